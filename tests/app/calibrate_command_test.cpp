// The calibration's command-line modes on a copy of the demo cruise: the pre- and post-cruise CAL
// stations calibrated, saved to the history and made into the final data set.
#include "app/calibrate_command.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "calibration/calibration_record.h"
#include "support/test_rig.h"

namespace ravo {
namespace {

namespace fs = std::filesystem;

// Pairs of mL of stock over total mL, one pair for each row of the CAL station. With the stock of
// 4034.447 ug/L found below, 0.05/100 comes to about 2.017 ug/L.
constexpr const char* kDilutions = "0.05/100,0.1/100,0.25/100,0.5/100,1/100";

// Every test gets its own copy of the demo home, so a record saved by one test is not in the
// history another reads. The rig has already put files there, and without overwrite_existing the
// copy would stop with an error at a name both have.
struct CalibrateCommand : ::testing::Test {
  test::TestRig rig;
  CalibrateCommand() {
    fs::copy(fs::path(RAVO_SOURCE_DIR) / "demo" / "home", rig.home.root(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  // Sends the arguments through the real parser first, with the program's name in front as
  // argv[0]. Arguments the parser itself refuses fail the test here, so the exit statuses checked
  // below are those of RunCalibrateCommand.
  CommandResult run(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"ravo"};
    argv.insert(argv.end(), args.begin(), args.end());
    const CommandLine c = ParseCommandLine(argv);
    EXPECT_FALSE(c.exit) << c.err;
    return RunCalibrateCommand(c, rig.files, rig.clock, rig.home.root());
  }
};

TEST_F(CalibrateCommand, TheDemosCalStationsGiveARecordEachAndTheFinalDataSet) {
  const CommandResult pre =
      run({"--calibrate", "010", "--absorbance", "0.3562,0.0025,1", "--dilutions", kDilutions});
  ASSERT_EQ(pre.exitStatus, 0) << pre.err;
  EXPECT_EQ(pre.err, "");
  // Entries ending in a newline also fix where the printed line ends; the others leave the rest of
  // it open. The CV is the SD over the mean: 0.00002694 / 0.00986438 is 0.27 %, and 0.00414 /
  // 2.0108 is 0.21 %.
  for (const char* line :
       {"Proc #: 010\n", "Line.Sta: CAL PRE\n", "Stock C0 (ug/L): 4034.447\n", "Rows used: 5\n",
        "F: 0.0098644  (mean of Fs 0.00986438, SD 0.00002694, CV 0.27 %)\n",
        "tau: 2.0108  (mean 2.01080, SD 0.00414, CV 0.21 %)\n", "R2: 0.999998",
        "CAL station read: 2007-07-10 09:10:05\n", "Low solid standard: 0.5008 x F",
        "Saved as calibration 1 in "})
    EXPECT_NE(pre.out.find(line), std::string::npos) << line << " in\n" << pre.out;
  // The typed concentrations, one of them left out.
  const CommandResult post = run({"--calibrate", "15", "--conc", "1.897,3.795,9.487,18.975,37.949",
                                  "--leave-out", "2"});
  ASSERT_EQ(post.exitStatus, 0) << post.err;
  EXPECT_NE(post.out.find("left out: left out by the analyst"), std::string::npos) << post.out;
  // Five concentrations were typed and row 2 was left out.
  EXPECT_NE(post.out.find("Rows used: 4\n"), std::string::npos);
  const auto history = ReadCalibrationHistory(rig.files);
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[0].fText, "0.0098644");
  // Typed as 15, kept in the record as the three-digit 015.
  EXPECT_EQ(history[1].procNum, "015");

  // Kept for the comparison at the end: making the final data set must leave the station file as
  // it was, byte for byte.
  const std::string station = rig.home.bytes("c:\\demo\\chl\\chl012");
  // Needs both records saved above. The first is named by its date and the second by its number in
  // the history, so both ways of naming one are tried.
  const CommandResult final =
      run({"--final", "7/10/2007", "2", "--interpolate", "--export-csv", "final.csv"});
  ASSERT_EQ(final.exitStatus, 0) << final.err;
  EXPECT_NE(final.out.find("interpolated by run date"), std::string::npos) << final.out;
  EXPECT_NE(final.out.find("012    90.0 60.0           8"), std::string::npos) << final.out;
  EXPECT_EQ(final.out.find("CAL"), std::string::npos) << "a calibration run in the data set";
  EXPECT_NE(final.out.find("Final values: " + rig.home.root() + "/final.csv (9 lines)"),
            std::string::npos)
      << final.out;
  const auto csv = rig.home.read(rig.home.root() + "/final.csv");
  // A heading line and the eight samples of station 012.
  ASSERT_EQ(csv.size(), 9u);
  EXPECT_NE(csv[1].find(",0.010105,2.0443,"), std::string::npos) << csv[1];  // PostCal
  const std::string folder = "c:\\demo\\chl\\final-2007-07-22\\";
  EXPECT_EQ(rig.home.read(folder + "0707SC012Chldb1.csv").size(), 9u);
  EXPECT_EQ(rig.home.read(folder + "0707SCChldb.csv").size(), 9u);
  EXPECT_TRUE(rig.home.exists(folder + "summary.txt"));
  EXPECT_EQ(rig.home.bytes("c:\\demo\\chl\\chl012"), station);
}

// A file of the data folder the cruise cannot read is said once, with its own outcome.
TEST_F(CalibrateCommand, AFileTheCruiseCannotReadIsSaidOnceAndTheCalibrationMade) {
  // Two lines, short of the five header lines a station file needs.
  rig.home.write("c:\\demo\\chl\\chl099", {"90.0 99.0", "BOVARK"});
  const CommandResult r =
      run({"--calibrate", "010", "--absorbance", "0.3562,0.0025,1", "--dilutions", kDilutions});
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  EXPECT_NE(r.err.find("chl099 has fewer than 5 header lines; not a station file"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("(left out)"), std::string::npos) << r.err;
}

TEST_F(CalibrateCommand, WhatItCannotUseIsSaidAndSavesNothing) {
  // Status 2 is for arguments that cannot be used, such as two sources of concentrations at once
  // or the zero total in 1/0. Status 1 is for good arguments with no readings behind them, as with
  // Proc # 013.
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{"--calibrate", "010"}, 2, "--calibrate takes --conc"},
      {{"--calibrate", "010", "--conc", "1,2", "--stock", "400"}, 2, "--calibrate takes --conc"},
      {{"--calibrate", "010", "--stock", "400"}, 2, "with --dilutions"},
      {{"--calibrate", "013", "--conc", "1,2"}, 1, "no station file with readings for Proc # 013"},
      {{"--calibrate", "010", "--conc", "1,x"}, 2, "a concentration is a number"},
      {{"--calibrate", "010", "--conc", "2"}, 2, "needs at least two rows"},
      {{"--calibrate", "010", "--stock", "4000", "--dilutions", "1/0"}, 2, "stock mL / total mL"},
      {{"--final", "1", "2"}, 2, "no calibration \"1\""},
      {{"--calibrate", "010", "--conc", "1,2", "--export-csv", "a.csv"}, 2, "go with --final"},
      {{"--final", "1", "2", "--recalibrate", "0.01", "2"}, 2, "--recalibrate does not go with"},
  };
  // The cases share one home, so the one that expects calibration 1 to be missing also relies on
  // the cases before it having saved nothing.
  for (const Case& k : cases) {
    const CommandResult r = run(k.args);
    EXPECT_EQ(r.exitStatus, k.status) << k.args.back();
    EXPECT_NE(r.err.find(k.err), std::string::npos) << r.err;
  }
  EXPECT_FALSE(rig.home.exists(kCalibrationIndex));
}

}  // namespace
}  // namespace ravo
