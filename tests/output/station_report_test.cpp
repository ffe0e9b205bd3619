/*
 * Checks the station report in its text, HTML and printed forms, from the heading block down to a
 * single sample line. The three headers share one set of fields and one clock; the HTML is
 * compared with the text header line by line, and the printer's recorded calls show the order of
 * output. Widths are checked as well as words, since the columns line up only through padding.
 */
#include "output/station_report.h"

#include <gtest/gtest.h>

#include "output_fixture.h"

namespace ravo::test {
namespace {

TEST(ReportHeader, TwoColumnLinesOfTheTextReport) {
  OutputRig rig;
  rig.s.id.procNum = "001";
  rig.s.station.txtBlank[kEndBlank] = "";
  const auto lines = TextReportHeader(rig.s.station, rig.s.id, rig.s.run, rig.clock);
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[4], "    Expedition: Vantrel 0707SC                          Cast 001");
  EXPECT_EQ(lines[4].size(), 64u);
  EXPECT_EQ(lines[5], TwoColumnLine("    Ship: Sable Crest", "    Station: 93.3 70.0"));
  EXPECT_EQ(lines[6], TwoColumnLine("    Filtered: 12/16/2026 10:00:00 AM", "Fluorometer: BOVARK"));
  EXPECT_EQ(lines[7], TwoColumnLine("    Read: 12/17/2026 1:23:45 PM", "F=0.00987, tau=2.011"));
  EXPECT_EQ(lines[8], TwoColumnLine("    Read by: TQR", "begin/end: 0.0050/"));
  EXPECT_EQ(lines[9], std::string(34, ' ') + "      Copro 3-1: 1.5300/1.5400");
  EXPECT_EQ(lines[10], std::string(34, ' ') + "      Copro 2-5: 5.0300/5.0400");
  EXPECT_EQ(lines[12].size(), 75u);
  EXPECT_EQ(lines[13], "    " + std::string(74, '='));
  for (size_t i : {0u, 1u, 3u, 11u}) EXPECT_EQ(lines[i], "") << i;
}

// The left text is padded to 34 characters and the right one aligned to the end of a field of 30,
// 64 in all. A left text of 38 characters therefore moves the right column by 4, and "x" still
// gets its 29 blanks.
TEST(ReportHeader, LongTextsPushTheRightColumnAndAreNeverCut) {
  const std::string left = "    Ship: A very long ship name indeed";  // 38 characters
  const std::string right = "    Station: A station name over thirty";
  EXPECT_EQ(TwoColumnLine(left, "x"), left + std::string(29, ' ') + "x");
  EXPECT_EQ(TwoColumnLine(left, right), left + right);
  EXPECT_EQ(TwoColumnLine("", "").size(), 64u);
}

TEST(ReportHeader, HtmlFormMarksUpTitleAndEscapesFieldTexts) {
  OutputRig rig;
  rig.s.station.txtStaInfo[kInfoLineSta] = "A<B & C";
  const auto text = TextReportHeader(rig.s.station, rig.s.id, rig.s.run, rig.clock);
  const auto html = HtmlReportHeader(rig.s.station, rig.s.id, rig.s.run, rig.clock);
  // Three tag lines replace the two blank lines that open the text header, so from the title on
  // each line stands one index later.
  ASSERT_EQ(html.size(), 15u);
  EXPECT_EQ(html[0], "<html>");
  EXPECT_EQ(html[1], "<body>");
  EXPECT_EQ(html[2], "<pre>");
  EXPECT_EQ(html[3], "<B>     V a n t r e l   F l u o r o m e t e r   D a t a   L o g ");
  EXPECT_EQ(html[4], "");
  EXPECT_EQ(html[5], text[4]);
  // Escaped after the columns are laid out, so the page shows them aligned.
  EXPECT_EQ(html[6], "    Ship: Sable Crest" + std::string(23, ' ') +
                         "    Station: A&lt;B &amp; C</B>");
  for (size_t i = 7; i < html.size(); ++i) EXPECT_EQ(html[i], text[i - 1]) << i;
}

TEST(ReportHeader, PrintedInTheReportFontAndStopsAtAPrinterError) {
  OutputRig rig;
  EXPECT_TRUE(PrintReportHeader(rig.s.station, rig.s.id, rig.s.run, rig.clock, rig.printer));
  // Printing the header also stamps the session's read time from the clock.
  EXPECT_EQ(rig.s.id.readDateTime, "12/17/2026 1:23:45 PM");
  // The font call and one call for each of the 14 header lines.
  ASSERT_EQ(rig.printer.calls.size(), 15u);
  EXPECT_EQ(rig.printer.calls[0], "font COURIER NEW 12");
  EXPECT_EQ(rig.printer.calls[3], "line      V a n t r e l   F l u o r o m e t e r   D a t a   L o g");

  rig.printer.calls.clear();
  rig.printer.fail = true;
  EXPECT_FALSE(PrintReportHeader(rig.s.station, rig.s.id, rig.s.run, rig.clock, rig.printer));
  // The font is the first thing sent, so a failure there keeps any header line from following.
  EXPECT_EQ(rig.printer.calls, std::vector<std::string>{"font COURIER NEW 12"});
}

TEST(ReportSampleLine, RightAlignedColumnsUnderTheTitles) {
  RowCells row;
  row[kColV] = "12", row[kColS] = "7", row[kColDpt] = "10", row[kColFilV] = "138";
  row[kColExV] = "8", row[kColRb] = "0.8550", row[kColRa] = "0.4550", row[kColChla] = "4.490";
  row[kColPhaeo] = "2.016", row[kColAcidR] = "1.89", row[kColQC] = "*";
  EXPECT_EQ(ReportSampleLine(row),
            "      12     7    10   138    8  0.8550  0.4550   4.490   2.016   1.89    *");
  // An empty flag keeps its width as blanks. The nine-character tube number overflows its field of
  // 8 and shifts the rest by one, rather than being cut.
  row[kColQC] = "";
  row[kColV] = "123456789";
  EXPECT_EQ(ReportSampleLine(row),
            "123456789     7    10   138    8  0.8550  0.4550   4.490   2.016   1.89     ");
}

}  // namespace
}  // namespace ravo::test
