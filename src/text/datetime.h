#pragma once
// Dates and times in the United States forms the program writes: short date "5/13/2003", long
// time "1:05:00 PM", and the general date-time text "5/13/2003 1:05:00 PM".
#include <optional>
#include <string>
#include <string_view>

namespace ravo {

struct DateTime {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0;
  bool operator==(const DateTime&) const = default;
};

std::string ShortDate(const DateTime& t);        // "5/13/2003"
std::string LongTime(const DateTime& t);         // "1:05:00 PM"
std::string GeneralDateTime(const DateTime& t);  // "5/13/2003 1:05:00 PM"

DateTime AddSeconds(const DateTime& t, long long seconds);
inline DateTime AddHours(const DateTime& t, int hours) { return AddSeconds(t, hours * 3600LL); }
// Seconds from `from` to `to` (negative when `to` is earlier).
long long SecondsBetween(const DateTime& from, const DateTime& to);

// Reads a date and time in the forms a CTD program or this program writes:
// "May 13 2003 12:00:00", "Jul 15 2007 10:05:23", "13 May 2003 12:00:00",
// "5/13/2003 1:05:00 PM", "5/13/2003 13:05:00", "2003-05-13 13:05:00". nullopt otherwise.
std::optional<DateTime> ParseDateTime(std::string_view text);

// A 12-hour time text ("1:23:45 PM") on the 24-hour clock ("13:23:45"): the hour without a
// leading zero, minutes and seconds as given. A text without " AM"/" PM" is returned as it is.
std::string To24HourTime(std::string_view time);

}  // namespace ravo
