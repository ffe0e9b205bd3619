/*
 * Checks the stored history of calibrations on a test home folder: a record is saved as its own
 * text file plus a line in index.csv, both are read back, and an entry is looked up by index or
 * run date. The records come from a synthetic CAL station put through Calibrate, so F and tau are
 * known beforehand. Further tests take the solid standards from a reading log and carry an F and
 * tau into the settings, where a declined question or a failed write must change nothing.
 */
#include "calibration/calibration_record.h"

#include <gtest/gtest.h>

#include "cal_fixture.h"
#include "calibration/use_calibration.h"
#include "support/test_rig.h"

namespace ravo::test {
namespace {

// The same concentrations, in ug/L, that Record's stock and dilutions work out to: 4000 x 0.05/100
// = 2, up to 4000 x 1/100 = 40.
const std::vector<double> kFive = {2, 5, 10, 20, 40};

// Needs an f and tau that Calibrate accepts (tau above 1), since its result is used directly. The
// index is left for SaveCalibration to set, and saved is fixed so that the stored text doesn't
// depend on the clock.
CalibrationRecord Record(double f, double tau, DateTime runDate, const std::string& procNum) {
  const CruiseStation st = SyntheticCal(kFive, f, tau, 0.0040, procNum);
  std::string error;
  CalibrationRecord r;
  r.cal = *Calibrate(Cruise{}, st, {Given(kFive)}, error);
  r.saved = {2026, 12, 17, 13, 23, 45};
  r.runDate = runDate;
  r.fluorometer = "BOVARK";
  r.source.stock = "4000";
  r.source.dilutions = "0.05/100,0.125/100,0.25/100,0.5/100,1/100";
  r.solid = {0.5012, std::nullopt};
  return r;
}

TEST(CalibrationRecord, EachSaveAddsAFileAndAnIndexLineThatReadBack) {
  TestRig rig;
  CalibrationRecord pre = Record(0.01, 2.0, {2007, 7, 10, 9, 15, 0}, "010");
  CalibrationRecord post = Record(0.0105, 2.05, {2007, 8, 2, 16, 0, 0}, "015");
  std::string error;
  ASSERT_TRUE(SaveCalibration(rig.files, pre, error)) << error;
  ASSERT_TRUE(SaveCalibration(rig.files, post, error)) << error;
  EXPECT_EQ(pre.index, 1);
  EXPECT_EQ(post.index, 2);

  const auto file = rig.home.read("c:\\ravo\\calibrations\\cal001.txt");
  EXPECT_EQ(file, RecordLines(pre));
  auto has = [&](const std::string& line) {
    return std::find(file.begin(), file.end(), line) != file.end();
  };
  EXPECT_TRUE(has("Proc #: 010"));
  EXPECT_TRUE(has("Dilutions (stock mL / total mL): 0.05/100,0.125/100,0.25/100,0.5/100,1/100"));
  // The low reading 0.5012 times F = 0.01 is 0.005012 ug/mL, a thousand times that per litre.
  // Record gives no high reading, hence the line after.
  EXPECT_TRUE(has("Low solid standard: 0.5012 x F = 0.005012 ug/mL = 5.012 ug/L of extract"));
  EXPECT_TRUE(has("High solid standard: not read"));
  EXPECT_TRUE(has("R2: 1.000000  (straight line of C on Rb')"));
  const auto title = std::find_if(file.begin(), file.end(),
                                  [](const std::string& l) { return StartsWith(l, "  Row"); });
  ASSERT_NE(title, file.end());
  EXPECT_EQ(title[1].substr(0, 5), "    1");  // the first row of the table
  EXPECT_TRUE(EndsWith(title[1], "  used"));

  // The next calibration of the same series starts from these entries.
  const ConcentrationSource again = SourceOfRecord(file);
  EXPECT_EQ(again.stock, "4000");
  EXPECT_EQ(again.dilutions, pre.source.dilutions);
  EXPECT_EQ(again.concentrations, "");

  const auto history = ReadCalibrationHistory(rig.files);
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[0].procNum, "010");
  EXPECT_EQ(history[0].fText, "0.01");
  EXPECT_EQ(history[0].tauText, "2");
  EXPECT_EQ(history[1].fText, "0.0105");
  EXPECT_EQ(history[1].runDate, (DateTime{2007, 8, 2, 16, 0, 0}));
  EXPECT_EQ(history[1].file, "cal002.txt");

  // A key may be an index or a run date in either written form; one that matches nothing gives an
  // empty result.
  EXPECT_EQ(FindCalibration(history, "2")->procNum, "015");
  EXPECT_EQ(FindCalibration(history, "2007-07-10")->index, 1);
  EXPECT_EQ(FindCalibration(history, "8/2/2007")->index, 2);
  EXPECT_FALSE(FindCalibration(history, "3"));
  EXPECT_FALSE(FindCalibration(history, "7/11/2007"));
}

TEST(CalibrationRecord, AnIndexThatCannotBeWrittenLeavesTheHistoryAsItWas) {
  TestRig rig;
  CalibrationRecord first = Record(0.01, 2.0, {2007, 7, 10, 9, 15, 0}, "010");
  std::string error;
  ASSERT_TRUE(SaveCalibration(rig.files, first, error));
  const auto before = rig.home.read(kCalibrationIndex);
  // The index write is made to fail, and cal002.txt must then be gone too: a record file with no
  // index line would belong to no entry in the history.
  rig.files.failOn(FileOp::WriteLines, "index.csv", 1);
  CalibrationRecord second = Record(0.0105, 2.05, {2007, 8, 2, 16, 0, 0}, "015");
  EXPECT_FALSE(SaveCalibration(rig.files, second, error));
  EXPECT_NE(error.find("index.csv"), std::string::npos) << error;
  EXPECT_EQ(rig.home.read(kCalibrationIndex), before);
  EXPECT_FALSE(rig.home.exists("c:\\ravo\\calibrations\\cal002.txt"));
  EXPECT_EQ(ReadCalibrationHistory(rig.files).size(), 1u);
}

TEST(CalibrationRecord, TheSolidStandardsComeFromTheCalStationsReadingLog) {
  const std::vector<std::string> log = {
      "Sta,Samp,Step,Date,Time,Raw,Ave,RawRb,AveRb,AddAcid,AddAAve,RawRa,AveRa,Ave10",
      "010,,Reading Low Standard,7/10/2007,9:01:00 AM,0.501,0.5008,,,,,,,0.501",
      "010,,Save Low Standard,7/10/2007,9:01:01 AM,0.501,0.5011,,,,,,,0.501",
      "010,,Save Low Standard,7/10/2007,9:01:02 AM,0.502,0.5012,,,,,,,0.502",
      "010,,Load High Standard,7/10/2007,9:01:03 AM,0.502,0.5012,,,,,,,0.502",
  };
  // The later of the two saves wins, with its Ave of 0.5012 and not its Raw of 0.502. Loading the
  // high standard is no save, so high stays empty.
  const SolidStandards solid = SolidStandardsOfLog(log);
  ASSERT_TRUE(solid.low);
  EXPECT_DOUBLE_EQ(*solid.low, 0.5012);
  EXPECT_FALSE(solid.high);
}

TEST(UseForNextStations, AsksWithBothValuesThenWritesOnlySettings07And08WithABackup) {
  TestRig rig;
  // A copy, since UseForNextStations changes rig.s.settings in place once the answer is Yes.
  const SettingsLines before = rig.s.settings;
  rig.prompter.expect(
      "Settings 07 (Machine Factor) and 08 (Acid Ratio) hold F = 0.00987 and tau = 2.011.\r\n"
      "Use F = 0.009912 and tau = 2.0453 for the next stations?\r\nThe station open now keeps "
      "its own.",
      "Use calibration", Buttons::YesNo, Icon::Question, Answer::No);
  EXPECT_EQ(UseForNextStations(rig.s.settings, rig.files, rig.prompter, "0.009912", "2.0453"),
            UseOutcome::Declined);
  EXPECT_EQ(rig.home.read(kSettingsPath), std::vector<std::string>(before.lines.begin(), before.lines.end()));

  rig.prompter.allowAny(Answer::Yes);
  EXPECT_EQ(UseForNextStations(rig.s.settings, rig.files, rig.prompter, "0.009912", "2.0453"),
            UseOutcome::Written);
  const auto written = rig.home.read(kSettingsPath);
  ASSERT_EQ(written.size(), 41u);
  for (int nn = 0; nn < 41; ++nn) {
    if (nn != kMachineFactor && nn != kAcidRatio) {
      EXPECT_EQ(written[nn], before[nn]) << nn;
    }
  }
  EXPECT_EQ(rig.s.settings.value(kMachineFactor), "0.009912");
  EXPECT_EQ(rig.s.settings.value(kAcidRatio), "2.0453");
  EXPECT_EQ(written[kMachineFactor].substr(35), before[kMachineFactor].substr(35));
  // The file as it was is the backup of the last station run.
  EXPECT_EQ(rig.home.read("c:\\ravo\\ravo." + before.value(kProcNum)),
            std::vector<std::string>(before.lines.begin(), before.lines.end()));

  // A write that fails leaves the settings in memory as they were.
  rig.files.failOn(FileOp::WriteLines, "ravo.cfg");
  // The Yes allowed above answers this question too, so the failure comes from the write. The
  // value of the earlier successful call has to remain, not 0.0111.
  EXPECT_EQ(UseForNextStations(rig.s.settings, rig.files, rig.prompter, "0.0111", "2.2"),
            UseOutcome::Failed);
  EXPECT_EQ(rig.s.settings.value(kMachineFactor), "0.009912");
}

}  // namespace
}  // namespace ravo::test
