/*
 * Pins down, character by character, the lines that a station save writes: the station file's
 * header and sample lines, and the comma-separated lines of two database layouts and the station
 * summary. Most inputs come from the station 007 fixture, changed in place to reach fallbacks and
 * odd texts. The header builder also writes to the station's blank fields, so the order of steps
 * in its test matters. Database lines are taken apart again with SplitCsv, so that column counts
 * and quoting are checked as a reader of the file would see them.
 */
#include "output/station_file_layouts.h"

#include <gtest/gtest.h>

#include "output/csv_field.h"
#include "output_fixture.h"

namespace ravo::test {
namespace {

// Cells not named here stay empty.
RowCells Row(std::string s, std::string dpt, std::string filv, std::string exv, std::string rb,
             std::string ra) {
  RowCells row;
  row[kColS] = s, row[kColDpt] = dpt, row[kColFilV] = filv, row[kColExV] = exv;
  row[kColRb] = rb, row[kColRa] = ra;
  return row;
}

// Readings are written without a decimal point: 1.2345 becomes 12345 and 0.6789 becomes 06789,
// while the skipped mark -99.000 becomes -990000.
TEST(StationFileLine, FixedWidthFieldsWithReadingsInTenThousandths) {
  const struct {
    RowCells row;
    const char* line;
  } cases[] = {
      {Row("7", "10", "138", "8", "1.2345", "0.6789"), "2   7   10  138  8   1 '1'   12345   06789"},
      {Row("7", "10", "138", "10", "-99.000", "-99.000"),
       "2   7   10  138 10   1 '1' -990000 -990000"},
      // A text that fills or overflows its field is written whole, one blank from its neighbour.
      {Row("12345", "10", "138", "8", "0", "0"), "2 12345   10  138  8   1 '1'   00000   00000"},
      {Row("7", "10", "138.5", "8", "1.2345", "0.6789"),
       "2   7   10 138.5  8   1 '1'   12345   06789"},
      {Row("7", "10", "138", "10.0", "1.2345", "0.6789"),
       "2   7   10  138 10.0   1 '1'   12345   06789"},
      {Row("7", "1000.5", "138", "8", "1234.5678", "0"),
       "2   7 1000.5  138  8   1 '1' 12345678   00000"},
      // Empty cells keep their place; a row of nothing is an empty line.
      {Row("", "", "", "", "-99.000", "-99.000"), "2  ''   ''   '' ''   1 '1' -990000 -990000"},
      {Row("", "", "", "", "", ""), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(StationFileLine(c.row), c.line);
}

// -0.00004 is -0.4 ten-thousandths and rounds to zero without keeping its minus sign. Empty or
// non-numeric cells count as zero. The twenty nines are held as 1e20, so the field is 1e24 written
// out in full.
TEST(StationFileLine, ReadingsRoundToWholeTenThousandthsWithAtLeastFiveDigits) {
  const struct {
    const char* cell;
    const char* field;
  } cases[] = {{"0.0001", "00001"}, {"12.5", "125000"}, {"1.2345", "12345"},
               {"", "00000"},       {"n/a", "00000"},   {"-0.00004", "00000"},
               // far beyond 64 bits: still a number, not an overflow
               {"99999999999999999999", "1000000000000000000000000"}};
  for (const auto& c : cases) EXPECT_EQ(TenThousandths(c.cell), c.field) << c.cell;
}

// A blank outranks a point, otherwise "93.3 70.0" would break after 93. Without a blank the first
// point divides, so "93.3.7" gives 93 and 3.7; with neither, the whole text is the line and the
// station is empty.
TEST(SplitLineSta, BlankThenPointThenWholeText) {
  const struct {
    const char *text, *line, *station;
  } cases[] = {{"93.3 70.0", "93.3", "70.0"}, {"90.90", "90", "90"},
               {"93.3.7", "93", "3.7"},       {"MOBRA", "MOBRA", ""},
               {"", "", ""}};
  for (const auto& c : cases) {
    // Filled beforehand to show that both outputs are overwritten, even when the result is empty.
    std::string line = "old", station = "old";
    SplitLineSta(c.text, line, station);
    EXPECT_EQ(line, c.line) << c.text;
    EXPECT_EQ(station, c.station) << c.text;
  }
}

TEST(StationHeader, FiveLinesWithTheBlankFallbacks) {
  OutputRig rig;
  auto& b = rig.s.station.txtBlank;
  // With no end blank, the fourth header line repeats the begin blank.
  b[kEndBlank] = "";
  EXPECT_EQ(WriteStationHeader(rig.s.station, rig.s.run),
            (std::vector<std::string>{"93.3 70.0", "BOVARK", "0.0050 0.0050 0.0050 0.0050",
                                      "0.0050 0.0050 0.0050 0.0050",
                                      "007  12  0.00987  2.011"}));

  // A begin blank of zero is replaced by the run's, and the replacement is also stored in the
  // form's field. It has to be zeroed again before the next case, or the 0.0045 would be kept.
  b[kBeginBlank] = "0";
  rig.s.run.beginBlank = "0.0045";
  EXPECT_EQ(WriteStationHeader(rig.s.station, rig.s.run)[2], "0.0045 0.0045 0.0045 0.0045");
  EXPECT_EQ(b[kBeginBlank], "0.0045");

  b[kBeginBlank] = "0";
  rig.s.run.beginBlank = "";
  EXPECT_EQ(WriteStationHeader(rig.s.station, rig.s.run)[3], "0.0040 0.0040 0.0040 0.0040");
  EXPECT_EQ(b[kBeginBlank], "0.0040");  // the "AveBlank" field, kept on the form
}

TEST(DatabaseLines, LayoutsKeepTheirColumnsAndValues) {
  OutputRig rig;
  EXPECT_EQ(SplitCsv(kLayoutAHeader).size(), 27u);
  EXPECT_EQ(SplitCsv(kLayoutBHeader).size(), 48u);

  const RowCells row = TrimmedRow(rig.s.station.datalog, 1);
  DatabaseStamp stamp{"MOBRA", "", "12/17/2026", "13:23:45"};
  EXPECT_EQ(DatabaseLineA(rig.s.station, rig.s.id, row, stamp),
            "0707SC,MOBRA,,007,7,101,138,8,0.0050,0.1000,0.0500,4.490,10,12/16/2026,10:00:00 AM,"
            "12/17/2026,13:23:45,TQR,BOVARK,1.5300,5.0300,0.00987,2.011,ROS,0.5,,");
  EXPECT_EQ(DatabaseLineB(rig.s.station, rig.s.id, row, stamp),
            "0707SC,MOBRA,,007,7,101,138,8,0.0050,0.1000,0.0500,1.89,4.490,2.016,10,12/16/2026,"
            "10:00:00 AM,12/17/2026,13:23:45,TQR,BOVARK,1.5300,5.0300,0.00987,2.011,*,,,,,,"
            "0.0040,,,,,,,,,,,,,,,,0.5");

  // The summary shares layout B's 48 columns but describes no single sample, so bottle, tube,
  // volumes, readings, results, depth and flag stay blank. The column numbers in the loop count
  // from 1, the indexes below it from 0.
  const auto summary = SplitCsv(StationSummaryLine(rig.s.station, rig.s.id, stamp));
  ASSERT_EQ(summary.size(), 48u);
  for (int col : {5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 26, 46, 47, 48})
    EXPECT_EQ(summary[static_cast<size_t>(col - 1)], "") << "column " << col;
  EXPECT_EQ(summary[8], "0.0050");
  EXPECT_EQ(summary[31], "0.0040");
}

TEST(DatabaseLines, TextsWithCommasOrQuotesStayOneColumn) {
  EXPECT_EQ(CsvField("plain text"), "plain text");
  // A comma, quote or line break puts the field in quotes, and each quote inside is doubled.
  EXPECT_EQ(CsvField("ok, \"cloudy\""), "\"ok, \"\"cloudy\"\"\"");
  EXPECT_EQ(CsvField("two\r\nlines"), "\"two\r\nlines\"");

  OutputRig rig;
  RowCells row = TrimmedRow(rig.s.station.datalog, 1);
  row[kColReadCom] = "bubbles, re-read";
  rig.s.station.combo1 = "T\"Q";
  const DatabaseStamp stamp{"93.3", "70.0", "12/17/2026", "13:23:45"};
  const auto a = SplitCsv(DatabaseLineA(rig.s.station, rig.s.id, row, stamp));
  // Without quoting, the comma in the remark would make a 28th column.
  ASSERT_EQ(a.size(), 27u);
  EXPECT_EQ(a[26], "bubbles, re-read");
  EXPECT_EQ(a[17], "T\"Q");
  const auto b = SplitCsv(DatabaseLineB(rig.s.station, rig.s.id, row, stamp));
  ASSERT_EQ(b.size(), 48u);
  EXPECT_EQ(b[46], "bubbles, re-read");
}

}  // namespace
}  // namespace ravo::test
