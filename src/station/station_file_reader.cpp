/*
 * Splits a station file's lines into the record array and judges what they hold. FillRecords runs
 * first; its line count goes through SampleCountOf, and the result tells RecordsHoldReadings how
 * many rows to search. Rows keep their line positions, so sample row n is record n + 4.
 */
#include "station/station_file_reader.h"

#include <algorithm>

#include "output/station_file_layouts.h"

namespace ravo {
namespace {

constexpr size_t kRecordRows = 105;
constexpr size_t kFirstSampleRow = 5;
constexpr int kFields = 14;
constexpr int kSampleFields = 5;  // 2, bottle, depth, volume filtered, extraction volume
constexpr int kMaxSamples = 100;

int WordCount(const std::string& text) {
  int words = 0;
  char previous = ' ';
  for (char c : text) {
    if (c != ' ' && previous == ' ') ++words;
    previous = c;
  }
  return words;
}

}  // namespace

RecordsRead FillRecords(const std::vector<std::string>& lines, StationRecords& records) {
  for (auto& row : records) row.fill(std::string());
  RecordsRead read;
  read.lineCount = static_cast<int>(lines.size());
  // The first two lines stay whole in field 0, so blanks inside them survive.
  if (!lines.empty()) records[kRecLineSta][0] = lines[0];
  if (lines.size() > 1) records[kRecFluorometer][0] = lines[1];
  for (size_t i = 2; i < lines.size(); ++i) {
    if (i >= kRecordRows) {
      read.firstDroppedLine = static_cast<int>(i) + 1;
      break;
    }
    // A tab separates fields as a blank does (a file edited in a spreadsheet or an editor).
    std::string line = lines[i];
    std::replace(line.begin(), line.end(), '\t', ' ');
    // A blank line still takes up its row, which stays empty, and is not reported as short.
    if (Trim(line).empty()) continue;
    const int words = WordCount(line);
    if (words > kFields) read.wideLines.push_back(static_cast<int>(i) + 1);
    if (i >= kFirstSampleRow && words < kSampleFields)
      read.shortLines.push_back(static_cast<int>(i) + 1);
    SplitWords(line, records[i]);
    if (i >= kFirstSampleRow)
      for (std::string& field : records[i])
        if (field == kEmptyStationField) field.clear();
  }
  return read;
}

// The first sample row with a line kind decides; later rows are not looked at.
bool RecordsHoldReadings(const StationRecords& records, int sampleCount) {
  for (int row = 1; row <= sampleCount; ++row) {
    const RecordRow& record = records[static_cast<size_t>(row) + 4];
    // A station file's sample line has its fixed "'1'" also where the row was never read.
    if (!record[kRecLineKind].empty())
      return !record[kRecRb].empty() || record[kRecSampleMark] == "'1'";
  }
  return false;
}

// 25 lines give 20 samples, 3 give 0 and 200 give 100.
int SampleCountOf(int lineCount) { return std::clamp(lineCount - 5, 0, kMaxSamples); }

// Puts the point before the last four digits: "12345" gives "1.2345", and "-87", padded to
// "00087", gives "-0.0087". A plus sign is dropped; text with anything but digits after the sign
// comes back unchanged.
std::string WithImpliedDecimals(const std::string& field) {
  const bool negative = !field.empty() && (field[0] == '-' || field[0] == '+');
  std::string digits = negative ? field.substr(1) : field;
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(),
                                     [](char c) { return c >= '0' && c <= '9'; }))
    return field;
  PadText(digits, 5, "L", "0");
  const std::string sign = negative && field[0] == '-' ? "-" : "";
  return sign + digits.substr(0, digits.size() - 4) + "." + digits.substr(digits.size() - 4);
}

}  // namespace ravo
