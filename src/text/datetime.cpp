/*
 * Turns date-time texts into DateTime fields and back, and does arithmetic by way of a day count.
 * Parsing cuts the text into tokens, recognises the date form from the first of them, leaves the
 * rest to the time reader and checks the ranges once at the end. Writing and arithmetic take their
 * DateTime as given, without that check. Days are 86400 seconds long: no time zone or daylight
 * saving takes part.
 */
#include "text/datetime.h"

#include <array>
#include <vector>

#include "text/format.h"
#include "text/strings.h"

namespace ravo {
namespace {

// The position plus one is the month number. Upper case is needed, since MonthFromName folds the
// given name before comparing.
constexpr std::array<const char*, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                  "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// The month must be 1 to 12, as it indexes the table.
int DaysInMonth(int y, int m) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Days since 1970-01-01 (proleptic Gregorian), after Howard Hinnant's civil calendar algorithms.
long long DaysFromCivil(int y, int m, int d) {
  // January and February count as the end of the year before, which puts the leap day last in the
  // counted year.
  y -= m <= 2;
  // Division truncates toward zero, so 399 is taken off a negative year to round down to its
  // 400-year era.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // For 2003-05-13 this gives (153 * 2 + 2) / 5 + 12 = 73 days since March 1; with era 5 and year
  // 3 of the era the result is day 12185.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The inverse of DaysFromCivil, through the same years that begin in March.
void CivilFromDays(long long z, int& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Leap days are taken out before dividing by 365, or the last days of long spans would fall into
  // the next year. Day 1168 of the era gives year 3 and leaves day 73, which is May 13.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long yy = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

bool Valid(const DateTime& t) {
  // The month is tested before DaysInMonth is called, and the short circuit keeps a bad month from
  // indexing its table.
  return t.month >= 1 && t.month <= 12 && t.day >= 1 && t.year >= 100 && t.year <= 9999 &&
         t.day <= DaysInMonth(t.year, t.month) && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 &&
         t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

std::vector<std::string> Tokens(std::string_view text) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : text) {
    // Commas separate like blanks, so "May 13, 2003" gives the same three tokens as "May 13 2003".
    if (c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n') {
      if (!cur.empty()) out.push_back(cur), cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

// A part of a date or time: one to four digits. Longer numbers name no date, and reading them
// as one would overflow.
std::optional<int> DatePart(std::string_view s) {
  if (s.empty() || s.size() > 4) return std::nullopt;
  int n = 0;
  for (char c : s) {
    if (!IsAsciiDigit(c)) return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

// Three letters decide, so "Sept" and "September" are both 9. The 0 for an unknown name serves as
// false in the conditions of ParseDateTime.
int MonthFromName(std::string_view name) {
  if (name.size() < 3) return 0;
  const std::string up = Upper(name.substr(0, 3));
  for (size_t i = 0; i < kMonths.size(); ++i)
    if (up == kMonths[i]) return static_cast<int>(i) + 1;
  return 0;
}

// Splits "a<sep>b<sep>c" into whole numbers; false unless every part is digits.
bool Numbers(std::string_view text, char sep, std::vector<int>& out) {
  out.clear();
  size_t pos = 0;
  while (true) {
    const auto next = text.find(sep, pos);
    // Without a further separator the part runs to the end of the text. A doubled or trailing
    // separator leaves an empty part, which DatePart refuses.
    const auto part = DatePart(text.substr(pos, next == std::string_view::npos ? next : next - pos));
    if (!part) return false;
    out.push_back(*part);
    if (next == std::string_view::npos) return true;
    pos = next + 1;
  }
}

bool ParseTime(const std::vector<std::string>& tok, size_t i, DateTime& t) {
  if (i >= tok.size()) return i == tok.size();  // a date alone is midnight
  std::vector<int> n;
  if (!Numbers(tok[i], ':', n) || n.size() < 2 || n.size() > 3) return false;
  t.hour = n[0];
  t.minute = n[1];
  t.second = n.size() == 3 ? n[2] : 0;
  if (i + 1 < tok.size()) {
    const std::string ampm = Upper(tok[i + 1]);
    if (ampm != "AM" && ampm != "PM") return false;
    // With AM or PM the hour must be 1 to 12 and nothing may follow. 12 AM becomes 0, 12 PM stays
    // 12 and 1 PM becomes 13; minutes and seconds are left to Valid.
    if (i + 2 != tok.size() || t.hour < 1 || t.hour > 12) return false;
    if (ampm == "AM" && t.hour == 12) t.hour = 0;
    if (ampm == "PM" && t.hour != 12) t.hour += 12;
  }
  return true;
}

}  // namespace

std::string ShortDate(const DateTime& t) {
  return ZeroPadded(t.month, 1) + "/" + ZeroPadded(t.day, 1) + "/" + ZeroPadded(t.year, 1);
}

std::string LongTime(const DateTime& t) {
  // Hours 0 and 12 both show as 12, and hour 13 shows as 1.
  int h = t.hour % 12;
  if (h == 0) h = 12;
  return ZeroPadded(h, 1) + ":" + ZeroPadded(t.minute, 2) + ":" + ZeroPadded(t.second, 2) +
         (t.hour < 12 ? " AM" : " PM");
}

std::string GeneralDateTime(const DateTime& t) { return ShortDate(t) + " " + LongTime(t); }

DateTime AddSeconds(const DateTime& t, long long seconds) {
  long long total = DaysFromCivil(t.year, t.month, t.day) * 86400LL + t.hour * 3600LL +
                    t.minute * 60LL + t.second + seconds;
  long long days = total / 86400, rest = total % 86400;
  // The remainder of a negative total is negative: one second before day 0 gives rest -1, which
  // becomes 86399 on day -1, or 23:59:59.
  if (rest < 0) rest += 86400, --days;
  DateTime out;
  CivilFromDays(days, out.year, out.month, out.day);
  out.hour = static_cast<int>(rest / 3600);
  out.minute = static_cast<int>(rest % 3600 / 60);
  out.second = static_cast<int>(rest % 60);
  return out;
}

long long SecondsBetween(const DateTime& from, const DateTime& to) {
  auto seconds = [](const DateTime& t) {
    return DaysFromCivil(t.year, t.month, t.day) * 86400LL + t.hour * 3600LL + t.minute * 60LL +
           t.second;
  };
  return seconds(to) - seconds(from);
}

std::optional<DateTime> ParseDateTime(std::string_view text) {
  const std::vector<std::string> tok = Tokens(text);
  if (tok.empty()) return std::nullopt;
  DateTime t;
  size_t next = 0;
  std::vector<int> n;
  if (Numbers(tok[0], '/', n) && n.size() == 3) {  // 5/13/2003
    t.month = n[0], t.day = n[1], t.year = n[2];
    next = 1;
  } else if (Numbers(tok[0], '-', n) && n.size() == 3) {  // 2003-05-13
    t.year = n[0], t.month = n[1], t.day = n[2];
    next = 1;
  } else if (tok.size() >= 3 && MonthFromName(tok[0]) && DatePart(tok[1]) && DatePart(tok[2])) {
    t.month = MonthFromName(tok[0]), t.day = *DatePart(tok[1]), t.year = *DatePart(tok[2]);
    next = 3;  // May 13 2003
  } else if (tok.size() >= 3 && DatePart(tok[0]) && MonthFromName(tok[1]) && DatePart(tok[2])) {
    t.day = *DatePart(tok[0]), t.month = MonthFromName(tok[1]), t.year = *DatePart(tok[2]);
    next = 3;  // 13 May 2003
  } else {
    return std::nullopt;
  }
  // Done before Valid, which refuses years below 100: 29 becomes 2029 and 30 becomes 1930.
  if (t.year < 100) t.year += t.year < 30 ? 2000 : 1900;
  if (!ParseTime(tok, next, t) || !Valid(t)) return std::nullopt;
  return t;
}

std::string To24HourTime(std::string_view time) {
  const std::string t = Trim(time);
  const bool am = EndsWith(t, " AM"), pm = EndsWith(t, " PM");
  if (!am && !pm) return t;
  // Cuts the blank and the two letters of the suffix. "12:05:00 AM" leaves "12:05:00" and ends as
  // "0:05:00".
  std::string clock = t.substr(0, t.size() - 3);
  const auto colon = clock.find(':');
  const auto given = DatePart(std::string_view(clock).substr(0, colon));
  if (!given || *given > 12) return t;  // not a 12-hour time: kept as it is
  int hour = *given;
  if (am && hour == 12) hour = 0;
  if (pm && hour != 12) hour += 12;
  return std::to_string(hour) + (colon == std::string::npos ? "" : clock.substr(colon));
}

}  // namespace ravo
