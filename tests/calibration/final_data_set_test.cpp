/*
 * Checks how a cruise's stations are recalculated from a pre-cruise and a post-cruise calibration,
 * combined as a plain mean or by each station's run date. The fixture writes a small cruise to a
 * test home; its tests plan the final data set in memory and can compare the final columns with
 * the at-sea columns kept in the same rows. Writing to disk is a separate step that takes the
 * finished plan. The exports are given that plan's calibration and must show the same values.
 */
#include "calibration/final_data_set.h"

#include <gtest/gtest.h>

#include "review/archive_export.h"
#include "review/review_fixture.h"
#include "review/tidy_export.h"

namespace ravo::test {
namespace {

// The fourth bottle's -990000 in both readings marks a skipped sample, which the final rows must
// show as -99.000 and not as a calculated value.
const std::vector<Bottle> kBottles = {{7, 150, "02752", "02049"}, {8, 60, "08550", "04550"},
                                      {9, 10, "12666", "06515"}, {10, 2, "-990000", "-990000"}};

// Index 1 gets Proc # 010 and any other index 015, so a test can tell from the text which
// calibration was named.
CalibrationSummary Cal(int index, double f, double tau, DateTime runDate) {
  CalibrationSummary c;
  c.index = index;
  c.runDate = c.saved = runDate;
  c.f = f, c.tau = tau;
  c.fText = FText(f), c.tauText = TauText(tau);
  c.procNum = index == 1 ? "010" : "015";
  return c;
}

const DateTime kPreDate{2007, 7, 10, 9, 0, 0}, kPostDate{2007, 8, 2, 16, 0, 0};

// Holds one sampled station, 001, a calibration run, 010, and the cruise's database file, all
// written before a test body runs.
struct FinalDataSetTest : ::testing::Test {
  ReviewRig rig;
  FinalDataSetTest() {
    rig.writeData("chl001", ReadStationLines("001", "93.3 70.0", kBottles));
    // A calibration run is no station of the data set.
    rig.writeData("chl010", ReadStationLines("010", "CAL PRE", {{7, 0, "02040", "01040"}}));
    rig.writeData("0707SCChldb.csv", {kLayoutAHeaderForTest(), DbLine("001", "7", "89"),
                                      DbLine("001", "8", "90"), DbLine("001", "9", "91"),
                                      DbLine("001", "10", "92")});
  }
  // Only for calibrations that give a plan; a test that expects a refusal calls PlanFinalDataSet
  // itself and looks at error.
  FinalDataSet plan(const CalibrationSummary& pre, const CalibrationSummary& post,
                    bool interpolate = false) {
    std::string error;
    auto set = PlanFinalDataSet(rig.read(), pre, post, interpolate, error);
    EXPECT_TRUE(set) << error;
    return *set;
  }
  // Starts at 1 to pass over the header, so rows[0] is bottle 7 and rows[3] the skipped bottle 10.
  static std::vector<std::vector<std::string>> Rows(const RecalFile& file) {
    std::vector<std::vector<std::string>> rows;
    for (size_t i = 1; i < file.lines.size(); ++i) rows.push_back(SplitCsvLine(file.lines[i]));
    return rows;
  }
};

// Layout B's columns, from 1.
constexpr size_t kTempAR = 11, kTempChl = 12, kTempPhae = 13, kPreCalF = 23, kPostCalF = 29,
                 kPostCalTau = 30, kAverCalF = 32, kAveCalTau = 33, kChloroA = 34, kPhaeo = 35,
                 kAR = 36;

// The mean of two equal calibrations is the station's own F and tau, so the recalculation has to
// land exactly on the at-sea columns, compared here as text.
TEST_F(FinalDataSetTest, TheStationsOwnCalibrationTwiceGivesTheAtSeaValues) {
  const FinalDataSet set = plan(Cal(1, 0.00987, 2.011, kPreDate), Cal(2, 0.00987, 2.011, kPostDate));
  EXPECT_EQ(set.folder, rig.data("final-2007-08-02\\"));
  ASSERT_EQ(set.files.size(), 3u);  // station 001's database file, the cruise's, the summary
  EXPECT_EQ(set.files[0].path, rig.data("final-2007-08-02\\0707SC001Chldb1.csv"));
  EXPECT_EQ(set.files[0].lines[0], kLayoutBHeader);
  EXPECT_EQ(set.files[1].lines, set.files[0].lines);  // the cruise holds the one station
  const auto rows = Rows(set.files[0]);
  ASSERT_EQ(rows.size(), 4u);
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 48u);
    EXPECT_EQ(row[kChloroA], row[kTempChl]);
    EXPECT_EQ(row[kPhaeo], row[kTempPhae]);
    EXPECT_EQ(row[kAR], row[kTempAR]);
    EXPECT_EQ(row[kPreCalF], "0.00987");
    EXPECT_EQ(row[kPostCalF], "0.00987");
    EXPECT_EQ(row[kPostCalTau], "2.011");
    EXPECT_EQ(row[kAverCalF], "0.00987");
    EXPECT_EQ(row[kAveCalTau], "2.011");
    EXPECT_EQ(row[17], "7/15/2007");  // every other column as the station save writes it
  }
  EXPECT_EQ(rows[3][kChloroA], "-99.000");  // the skipped sample stays skipped
  ASSERT_EQ(set.summary.size(), 1u);
  EXPECT_EQ(set.summary[0].largestChla, 0);
}

TEST_F(FinalDataSetTest, APostCruiseFChangesChlaByTheRatioOfTheMeanToTheStationsF) {
  // Post F twice the station's: the mean is 1.5 times it, and so is every Chla and phaeo.
  const FinalDataSet set = plan(Cal(1, 0.00987, 2.011, kPreDate), Cal(2, 0.01974, 2.011, kPostDate));
  const auto rows = Rows(set.files[0]);
  // (0.00987 + 0.01974) / 2 = 0.014805, which is 1.5 x 0.00987. The loop stops before bottle 10,
  // whose -99.000 must not be scaled.
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(rows[i][kAverCalF], "0.014805");
    EXPECT_EQ(rows[i][kPostCalF], "0.01974");
    // Both values are rounded to thousandths, so they can differ by 0.0005 + 1.5 x 0.0005 =
    // 0.00125 with the calculation still right.
    EXPECT_NEAR(Val(rows[i][kChloroA]), 1.5 * Val(rows[i][kTempChl]), 0.0015) << i;
    EXPECT_NEAR(Val(rows[i][kPhaeo]), 1.5 * Val(rows[i][kTempPhae]), 0.0015) << i;
    EXPECT_EQ(rows[i][kAR], rows[i][kTempAR]);
  }
  EXPECT_GT(set.summary[0].medianChla, 0);
  const auto table = FinalSummaryTable(set);
  EXPECT_NE(table[0].find("pre-cruise calibration 1 (2007-07-10, Proc # 010, F = 0.00987"),
            std::string::npos) << table[0];
  EXPECT_NE(table[0].find(", averaged"), std::string::npos);
}

TEST(FinalCalibration, InterpolationByDateGivesEachEndOnItsOwnDate) {
  const CalibrationSummary pre = Cal(1, 0.0100, 2.00, kPreDate);
  const CalibrationSummary post = Cal(2, 0.0110, 2.10, kPostDate);
  // A quarter of the way between the dates gives F = 0.0100 + 0.25 x 0.0010 = 0.01025 and tau =
  // 2.00 + 0.25 x 0.10 = 2.025.
  struct Case {
    std::optional<DateTime> at;
    double f, tau;
    // Whether the result came from a date: true even outside the two calibrations, where the
    // nearer one is used whole, and false when the mean stands in for a missing date.
    bool dated;
  } cases[] = {
      {kPreDate, 0.0100, 2.00, true},
      {kPostDate, 0.0110, 2.10, true},
      {AddSeconds(kPreDate, SecondsBetween(kPreDate, kPostDate) / 4), 0.01025, 2.025, true},
      {DateTime{2007, 7, 1, 0, 0, 0}, 0.0100, 2.00, true},  // before the pre-cruise calibration
      {DateTime{2007, 9, 1, 0, 0, 0}, 0.0110, 2.10, true},
      {std::nullopt, 0.0105, 2.05, false},  // no run date: the mean
  };
  for (const Case& c : cases) {
    const StationCalibration at = CalibrationAt(pre, post, true, c.at);
    EXPECT_NEAR(at.f, c.f, 1e-12);
    EXPECT_NEAR(at.tau, c.tau, 1e-12);
    EXPECT_EQ(at.dated, c.dated);
  }
  EXPECT_NEAR(CalibrationAt(pre, post, false, kPreDate).f, 0.0105, 1e-12);
}

TEST_F(FinalDataSetTest, InterpolatingGoesByEachStationsRunDate) {
  // Station 001 was read on 7/15/2007 13:05:09; a pre-cruise calibration that day at 13:05:09
  // gives it the pre values.
  const CalibrationSummary pre = Cal(1, 0.00987, 2.011, {2007, 7, 15, 13, 5, 9});
  // The plain mean would be (0.00987 + 0.0200) / 2 = 0.014935, so 0.00987 in the summary shows
  // that the date was used.
  const FinalDataSet set = plan(pre, Cal(2, 0.0200, 2.3, kPostDate), true);
  EXPECT_EQ(set.summary[0].fText, "0.00987");
  EXPECT_EQ(set.summary[0].tauText, "2.011");
  std::string error;
  // The calibrations are swapped, the August one given as pre-cruise, which must be refused and
  // not interpolated backwards.
  EXPECT_FALSE(PlanFinalDataSet(rig.read(), Cal(2, 0.02, 2.3, kPostDate), pre, true, error));
  EXPECT_NE(error.find("later than the pre-cruise one"), std::string::npos) << error;
}

TEST_F(FinalDataSetTest, WritingLeavesTheStationFilesAsTheyWere) {
  const std::string station = rig.home.bytes(rig.data("chl001"));
  const FinalDataSet set = plan(Cal(1, 0.00987, 2.011, kPreDate), Cal(2, 0.0105, 2.05, kPostDate));
  std::string error;
  ASSERT_TRUE(WriteFinalDataSet(rig.files, set, error)) << error;
  EXPECT_EQ(rig.home.bytes(rig.data("chl001")), station);
  EXPECT_EQ(rig.home.read(rig.data("final-2007-08-02\\summary.txt")), FinalSummaryTable(set));
  // This file has the same name as the at-sea one in the data folder; the separate folder keeps
  // the two apart.
  EXPECT_EQ(rig.home.read(rig.data("final-2007-08-02\\0707SCChldb.csv")), set.files[1].lines);
  // A second run keeps the first beside it.
  std::string kept;
  ASSERT_TRUE(WriteFinalDataSet(rig.files, set, error, &kept)) << error;
  EXPECT_EQ(kept, rig.data("final-2007-08-02.old1"));
}

TEST_F(FinalDataSetTest, TheExportsTakeTheFinalValuesAndNameTheirCalibration) {
  const FinalDataSet set = plan(Cal(1, 0.00987, 2.011, kPreDate), Cal(2, 0.01974, 2.011, kPostDate));
  const ExportCalibration final = ExportCalibrationOf(set);
  const Cruise cruise = rig.read();
  const auto finalRows = Rows(set.files[0]);

  const auto tidy = TidyLines(cruise, &final);
  ASSERT_EQ(tidy.size(), 5u);  // the header and station 001's four samples; no calibration run
  for (size_t i = 1; i < tidy.size(); ++i) {
    const auto row = SplitCsvLine(tidy[i]);
    // 51 fields against 48 in the final file: the columns compared keep their subscripts, and the
    // calibration's F and tau stand at 48 and 49.
    ASSERT_EQ(row.size(), 51u);
    for (size_t c : {kTempChl, kPostCalF, kPostCalTau, kAverCalF, kAveCalTau, kChloroA, kPhaeo, kAR})
      EXPECT_EQ(row[c], finalRows[i - 1][c]) << "column " << c + 1;
    EXPECT_EQ(row[48], "0.014805");  // CalibrationF
    EXPECT_EQ(row[49], "2.011");
  }
  // Without it, the at-sea values as before: the final columns empty.
  EXPECT_EQ(SplitCsvLine(TidyLines(cruise)[1])[kChloroA], "");

  const auto sb = ArchiveLines(cruise, {}, {}, "final.sb", &final);
  const auto comment = std::find_if(sb.begin(), sb.end(), [](const std::string& l) {
    return l.find("acidification method") != std::string::npos;
  });
  ASSERT_NE(comment, sb.end());
  EXPECT_NE(comment->find("the F and tau of the final data set final-2007-08-02 (pre-cruise "
                          "calibration 1"),
            std::string::npos)
      << *comment;
  // The last four lines are station 001's samples, so the fourth from the end is bottle 7, the
  // same sample as finalRows[0].
  const auto first = SplitCsvLine(sb[sb.size() - 4]);
  EXPECT_EQ(first[6], finalRows[0][kChloroA]);
  EXPECT_EQ(first[7], finalRows[0][kPhaeo]);
}

TEST(FinalCalibration, ThePreCruiseDefaultIsTheOneTheStationsCarry) {
  Cruise cruise;
  CruiseStation st;
  st.read = true;
  st.f = "0.0105";
  st.tau = "2.05";
  cruise.stations = {st, st};
  const std::vector<CalibrationSummary> history = {Cal(1, 0.0100, 2.00, kPreDate),
                                                   Cal(2, 0.0105, 2.05, kPreDate),
                                                   Cal(3, 0.0110, 2.10, kPostDate)};
  EXPECT_EQ(DefaultPreCalibration(history, cruise)->index, 2);
  // No calibration has F = 0.0222, so the choice falls back to entry 1; with no history at all
  // there is nothing to choose.
  cruise.stations[0].f = cruise.stations[1].f = "0.0222";
  EXPECT_EQ(DefaultPreCalibration(history, cruise)->index, 1);
  EXPECT_FALSE(DefaultPreCalibration({}, cruise));
}

}  // namespace
}  // namespace ravo::test
