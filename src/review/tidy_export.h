#pragma once
// The tidy export for pandas, R or a database import: UTF-8, RFC 4180 (CR LF line ends, a field
// quoted when it holds a comma, a quote or a line break), ISO 8601 dates and 24-hour times, one
// row per sample with every column of the station database layout and the calibration used.
#include <string>
#include <vector>

#include "review/cruise.h"

namespace ravo {

// The columns after those of the station database layout: the F, tau and blank the row's
// results were computed with.
inline constexpr const char* kTidyCalibrationColumns = "CalibrationF,CalibrationTau,CalibrationBlank";

// A date in a form the program writes or reads ("7/15/2007", "Jul 15 2007") as "2007-07-15";
// a text it cannot read is kept as it is.
std::string IsoDate(const std::string& date);
// A time ("4:52:40 AM", "13:05:00") as "04:52:40" on the 24-hour clock; else kept as it is.
std::string IsoTime(const std::string& time);
// Latin-1 bytes as UTF-8.
std::string Utf8FromLatin1(const std::string& text);

struct ExportCalibration;

// The header line and one line per sample of the cruise's read stations (UTF-8). With `final`,
// each station's results with its F and tau fill PostCalF to AR and the Calibration columns; the
// Temp columns keep the values the station's own calibration gives.
std::vector<std::string> TidyLines(const Cruise& cruise, const ExportCalibration* final = nullptr);

}  // namespace ravo
