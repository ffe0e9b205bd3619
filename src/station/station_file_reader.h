#pragma once
// Reading a base file or a station file into the record array: line 1 and line 2 whole into rows
// 0 and 1, every further line k split into blank-separated fields in row k - 1.
#include <array>
#include <string>
#include <vector>

#include "text/strings.h"

namespace ravo {

using StationRecords = std::array<RecordRow, 105>;

struct RecordsRead {
  int lineCount = 0;            // lines in the file; the sample count is this minus 5
  std::vector<int> wideLines;   // line numbers (from 1) with more than 14 fields
  std::vector<int> shortLines;  // sample lines with fewer than the 5 fields of a base file
  int firstDroppedLine = 0;     // the first line past the 100th sample, 0 when none
};

// Fills `records` (emptied first) from the lines of a station file. A blank line still takes
// its row; fields past the 14th and lines past row 104 are not loaded. Tabs count as blanks.
RecordsRead FillRecords(const std::vector<std::string>& lines, StationRecords& records);

// Whether the records hold a station file after a run (readings in field 7, or its "'1'" in
// field 6 on a row never read) rather than a base file: the first sample row that has any field
// decides, since an empty row holds none.
bool RecordsHoldReadings(const StationRecords& records, int sampleCount);

// The sample count of a file of `lineCount` lines: 0 to 100.
int SampleCountOf(int lineCount);

// A stored reading written as ten-thousandths ("01234") with its decimal point ("0.1234"); a
// short one is read with leading zeros ("123" is "0.0123"). Text that is not a whole number
// (an edited file) is kept as it is.
std::string WithImpliedDecimals(const std::string& field);

}  // namespace ravo
