/*
 * Checks how a sample's two fluorometer readings become chlorophyll, phaeopigment, an acid ratio
 * and a depth-dependent quality flag, and how those results reach the results file. The fixture
 * holds one station's calibration and blank; a test fills table rows, then computes a single row
 * with ComputeSample or the whole station with RecalcStation. Both work on the same session, so
 * cells, begin blank and current row carry over from one step of a test to the next. File failures
 * and messages are scripted before the call that meets them.
 */
#include <gtest/gtest.h>

#include "output/sample_results.h"
#include "station/station_rig.h"
#include "support/step_captioned.h"

namespace ravo::test {
namespace {

constexpr const char* kResults = "C:\\ravo\\0707SCchl001.prn";

struct SampleResultsTest : ::testing::Test {
  StationRig rig;
  Session& s = rig.s;

  // With tau / (tau - 1) = 2.288 / 1.288 and the default readings well above the blank, a sample
  // has real results unless a test changes one of these values.
  SampleResultsTest() {
    s.id.resultsPrnPath = kResults;
    s.station.txtStaInfo[kInfoF] = "0.109";
    s.station.txtStaInfo[kInfoTau] = "2.288";
    s.run.beginBlank = "0.0050";
  }
  // Tube and bottle numbers follow the row, 41 and 7 for row 1, 44 and 10 for row 4, so a line of
  // the results file shows which row it came from. The result cells are not touched: a test that
  // reuses a row finds the old results there until it computes again.
  void sample(int row, const std::string& depth, const std::string& rb = "0.8550",
              const std::string& ra = "0.4550", const std::string& filV = "138",
              const std::string& exV = "8") {
    auto& t = s.station.datalog;
    t.at(row, kColV) = std::to_string(40 + row);
    t.at(row, kColS) = std::to_string(6 + row);
    t.at(row, kColDpt) = depth;
    t.at(row, kColRb) = rb;
    t.at(row, kColRa) = ra;
    t.at(row, kColFilV) = filV;
    t.at(row, kColExV) = exV;
  }
  std::vector<std::string> results(int row) const {
    return {rig.cell(row, kColChla), rig.cell(row, kColPhaeo), rig.cell(row, kColAcidR), rig.cell(row, kColQC)};
  }
  void computeSample() { ComputeSample(s.station, s.run, s.id, s.ports.files, s.ports.prompter); }
  void recalcStation() { RecalcStation(s.station, s.run, s.id, s.ports.files, s.ports.prompter); }
  // Computes the sample of `row` as the Start command does after "Save Ra".
  void compute(int row) {
    s.station.currentRow = static_cast<int16_t>(row);
    // Under this caption the current row itself is computed; under "Save Rb" it would be the row
    // before.
    SetStepCaptioned(s, "What's Next");
    computeSample();
  }
};

// Less the blank, Rb is 0.85 and Ra 0.45, so the ratio is 1.89. Chlorophyll is 0.109 * 2.288 /
// 1.288 * (0.85 - 0.45) * 8 / 0.138 = 4.490; phaeopigment has 2.288 * 0.45 - 0.85 = 0.1796 in
// place of the 0.4, which gives 2.016. Depth changes the flag alone.
TEST_F(SampleResultsTest, WorkedExampleWithItsFlagsByDepth) {
  const std::pair<std::string, std::string> depths[] = {
      {"10", ""}, {"60", "*"}, {"100", ""}, {"150", "***"}};
  int row = 0;
  for (const auto& [depth, flag] : depths) {
    sample(++row, depth);
    compute(row);
    EXPECT_EQ(results(row), (std::vector<std::string>{"4.490", "2.016", "1.89", flag})) << depth;
  }
  // Empty volume cells compute as 8 and 138 and stay blank in the result line.
  sample(5, "10", "0.8550", "0.4550", "", "");
  compute(5);
  EXPECT_EQ(results(5), (std::vector<std::string>{"4.490", "2.016", "1.89", ""}));

  const auto lines = rig.home.read(kResults);
  // Two heading lines, written once, then one line for each of the five computed samples: row n
  // stands at index n + 1.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "     TUBE NISK DEPTH  FILV EXTV    Rb      Ra     CHLA    PHAEO     AR   QC");
  EXPECT_EQ(lines[1], "    " + std::string(74, '='));
  EXPECT_EQ(lines[2], "  41     7    10   138    8  0.8550  0.4550   4.490  2.016   1.89     ");
  EXPECT_EQ(lines[5], "  44    10   150   138    8  0.8550  0.4550   4.490  2.016   1.89  ***");
  EXPECT_EQ(lines[6], "  45    11    10             0.8550  0.4550   4.490  2.016   1.89     ");
}

// Limits are tried from both sides: at 30 m 1.6 and 2.0 pass, 1.5999 and 2.0001 get a star. A band
// includes its deeper edge, so 1.45 is flagged at 40 m but not at 41 m. A depth of zero or less
// gets no flag, even for a ratio of 5.0.
TEST_F(SampleResultsTest, QcBandsAndTheirBoundaries) {
  struct Case {
    double ratio;
    int depth;
    const char* flag;
  };
  const Case cases[] = {
      {1.6, 30, ""},      {1.5999, 30, "*"}, {2.0, 30, ""},     {2.0001, 30, "*"},
      {2.31, 30, "****"}, {1.29, 30, "****"}, {1.45, 40, "**"}, {1.45, 41, ""},
      {1.84, 80, ""},     {1.86, 80, "*"},   {1.14, 80, "****"}, {2.16, 80, "****"},
      // 80 to 120 m: nothing from 1.5 to 2.0, although the graded limits start at 1.75.
      {1.96, 100, ""},    {2.0, 100, ""},    {2.01, 100, "***"}, {2.06, 100, "****"},
      {1.05, 100, "*"},   {0.95, 100, "**"}, {0.85, 100, "***"}, {0.79, 100, "****"},
      {1.5, 121, ""},     {1.65, 121, "*"},  {0.95, 121, "*"},  {1.95, 121, "****"},
      {5.0, 0, ""},       {0.1, -5, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QcFlag(c.ratio, c.depth), c.flag) << c.ratio << " at " << c.depth;
}

// 40.5 goes to the even 40, where 1.45 earns two stars; rounding half up would make it 41 and lose
// the flag. 41.5 goes to 42. An empty depth gets no flag, just like 0.
TEST_F(SampleResultsTest, DepthIsRoundedHalfToEvenForTheBand) {
  s.run.beginBlank = "";
  const std::pair<std::string, std::string> depths[] = {
      {"40.5", "**"}, {"41.5", ""}, {"", ""}, {"0", ""}};
  for (const auto& [depth, flag] : depths) {
    sample(1, depth, "1.45", "1.0");
    compute(1);
    EXPECT_EQ(rig.cell(1, kColQC), flag) << "depth \"" << depth << "\"";
  }
}

// While a next sample is being loaded or its Rb saved, the current row is already one ahead of the
// sample to compute, so row 3 computes row 2. The result never falls below row 1, and a current
// row of 0 is raised to 1.
TEST_F(SampleResultsTest, CaptionChoosesTheRow) {
  struct Case {
    std::string caption;
    int currentRow, computed, currentAfter;
  };
  const Case cases[] = {{"What's Next", 3, 3, 3}, {"&Start", 3, 3, 3},
                        {"Save Rb", 3, 2, 3},     {"Load Next Sample", 3, 2, 3},
                        {"Save Rb", 1, 1, 1},     {"Load Next Sample", 0, 1, 1}};
  for (const Case& c : cases) {
    // A filled chlorophyll cell is the sign of a computed row, so the results of the previous case
    // have to go first.
    for (int r = 1; r <= 3; ++r) sample(r, "10"), s.station.datalog.at(r, kColChla).clear();
    s.station.currentRow = static_cast<int16_t>(c.currentRow);
    SetStepCaptioned(s, c.caption);
    computeSample();
    for (int r = 1; r <= 3; ++r)
      EXPECT_EQ(!rig.cell(r, kColChla).empty(), r == c.computed) << c.caption << ", row " << r;
    EXPECT_EQ(s.station.currentRow, c.currentAfter) << c.caption;
  }
}

// ComputeSample takes the -99 readings as plain numbers: their difference is 0, hence 0.000, and
// -99.005 / -99.005 is 1.00. RecalcStation writes -99 results instead, flagged at 10 m but not at
// depth 0.
TEST_F(SampleResultsTest, SkippedSample) {
  sample(1, "10", "-99.000", "-99.000");
  sample(2, "0", "-99.000", "-99.000");
  compute(1);
  EXPECT_EQ(rig.cell(1, kColChla), "0.000");
  EXPECT_EQ(rig.cell(1, kColAcidR), "1.00");

  s.station.sampleCount = 2;
  recalcStation();
  EXPECT_EQ(results(1), (std::vector<std::string>{"-99.000", "-99.000", "-99.00", "****"}));
  EXPECT_EQ(results(2), (std::vector<std::string>{"-99.000", "-99.000", "-99.00", ""}));
}

TEST_F(SampleResultsTest, ReadingAtTheBlankGivesNoResult) {
  // ComputeSample gives -99 only for an Ra at the blank; RecalcStation for Rb or Ra at or below it.
  sample(1, "10", "0.0040", "0.0030");
  compute(1);
  EXPECT_EQ(rig.cell(1, kColAcidR), "0.50");  // (0.0040 - 0.0050) / (0.0030 - 0.0050)
  // Ra equals the blank, so the divisor of the acid ratio would be zero.
  sample(2, "10", "0.8550", "0.0050");
  compute(2);
  EXPECT_EQ(results(2), (std::vector<std::string>{"-99.000", "-99.000", "-99.00", "****"}));

  s.station.sampleCount = 1;
  recalcStation();
  EXPECT_EQ(rig.cell(1, kColChla), "-99.000");
}

// The stored begin blank is tried first, then the average blank; a zero in either counts as
// absent, and with both zero the begin blank stays empty.
TEST_F(SampleResultsTest, RecalcFillsAnEmptyBeginBlankOnce) {
  struct Case {
    std::string stored, average, blank;
  };
  const Case cases[] = {{"0.0050", "0.0040", "0.0050"},
                        {"0.0", "0.0040", "0.0040"},
                        {"0.0", "0.000", ""}};
  for (const Case& c : cases) {
    s.run.beginBlank = "";
    s.station.staRecords[kRecBeginBlanks][0] = c.stored;
    s.station.txtStaInfo[kInfoAveBlank] = c.average;
    s.station.sampleCount = 1;
    sample(1, "10");
    recalcStation();
    EXPECT_EQ(s.run.beginBlank, c.blank) << c.stored << " / " << c.average;
    EXPECT_EQ(s.station.currentRow, 1);
  }
  // A begin blank already set is kept.
  s.run.beginBlank = "0.0050";
  s.station.staRecords[kRecBeginBlanks][0] = "0.0100";
  recalcStation();
  EXPECT_EQ(s.run.beginBlank, "0.0050");
  EXPECT_EQ(rig.cell(1, kColChla), "4.490");
}

// The chooser it is followed by: RecalculateOfAnEmptyStationStillOpensTheChooser (console).
TEST_F(SampleResultsTest, RecalcOfAnEmptyStationComputesNothing) {
  s.station.sampleCount = 0;
  s.station.currentRow = 4;
  // The current row ends at the sample count, here 0, and no results file is created, not even its
  // headings.
  recalcStation();
  EXPECT_EQ(s.station.currentRow, 0);
  EXPECT_FALSE(rig.home.exists(kResults));
}

// The results need tau / (tau - 1), which has no value at 1. Three computations meet the bad tau
// but one message is expected, because tauWarningShown in the session remembers that it was given.
TEST_F(SampleResultsTest, TauOfOneWritesNoResultsAndIsToldOncePerStation) {
  s.station.txtStaInfo[kInfoTau] = "1";
  sample(1, "10");
  sample(2, "10");
  rig.prompter.expectTell(
      "tau is 1: the acid ratio of the fluorometer must not be 1, so no results are computed.  "
      "Correct the tau field, then recalculate (F6).",
      kProgramTitle, Icon::Exclamation);
  compute(1);
  compute(2);
  s.station.sampleCount = 2;
  recalcStation();
  EXPECT_EQ(results(1), (std::vector<std::string>{"", "", "", ""}));
  EXPECT_FALSE(rig.home.exists(kResults));
  EXPECT_TRUE(s.id.tauWarningShown);
}

TEST_F(SampleResultsTest, FailedResultsWriteCanBeRetriedOrSkipped) {
  const std::string prompt =
      "Unable to save read to file, fix filepath or network connection then hit OK, Cancel will "
      "continue without saving.";
  const std::string title =
      "Fix file or network problem then click OK; cancel to continue without saving";
  sample(1, "10");
  rig.files.failOn(FileOp::AppendLines, "0707SCchl001.prn", 1);
  rig.prompter.expect(prompt, title, Buttons::OkCancel, Icon::None, Answer::Ok);
  compute(1);
  // Two headings and one sample: the retry after OK adds the failed line once.
  EXPECT_EQ(rig.home.read(kResults).size(), 3u);

  rig.files.failOn(FileOp::AppendLines, "0707SCchl001.prn", 1);
  rig.prompter.expect(prompt, title, Buttons::OkCancel, Icon::None, Answer::Cancel);
  compute(1);
  EXPECT_EQ(rig.home.read(kResults).size(), 3u);
  // Cancel gives up the line in the file, not the results in the table.
  EXPECT_EQ(rig.cell(1, kColChla), "4.490");
}

}  // namespace
}  // namespace ravo::test
