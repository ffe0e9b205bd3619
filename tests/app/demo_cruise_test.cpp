// The demo cruise that scripts/demo.sh starts (demo/home) holds what its guide promises: the
// login opens station 012, already read, so the recalculate-or-reload dialog comes up; the CTD
// files and the history files reach the station header.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>

#include "app/login.h"
#include "app/main_menu.h"
#include "app/program.h"
#include "review/control_limits.h"
#include "review/cruise_reader.h"
#include "support/test_rig.h"
#include "text/numbers.h"

namespace ravo {
namespace {

namespace fs = std::filesystem;

TEST(DemoCruise, TheLoginOpensTheStationAlreadyReadWithItsCtdAndHistory) {
  test::TestRig rig;
  fs::copy(fs::path(RAVO_SOURCE_DIR) / "demo" / "home", rig.home.root(),
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  Program p{rig.s.ports};
  StartProgram(p);
  EXPECT_EQ(p.menu.text1[0], "011");
  RunSamples(p);
  AnswerLoginRequest(p);
  p.login.combo1 = "TQR";
  LoginOk(p);

  const Session& s = p.s;
  EXPECT_EQ(s.id.procNum, "012");
  EXPECT_TRUE(s.recalc.visible);
  EXPECT_EQ(s.station.sampleCount, 8);
  EXPECT_EQ(s.station.datalog.at(1, kColV), "89");  // numbered on from the tube count, 88
  EXPECT_EQ(s.station.datalog.at(1, kColRb), "0.2752");
  EXPECT_EQ(s.station.datalog.at(8, kColRa), "0.4516");
  EXPECT_EQ(s.station.txtStaInfo[kInfoLineSta], "90.0 60.0");  // from the CTD header
  EXPECT_EQ(s.id.castType, "ROS");
  EXPECT_EQ(s.station.txtStaInfo[kInfoFltrTime], "4:52:40 AM");  // an hour after the last bottle
  const double aveBlank = Val(s.station.txtStaInfo[kInfoAveBlank]);
  EXPECT_GT(aveBlank, 0.0035);
  EXPECT_LT(aveBlank, 0.0045);

  // The low copro drifts down over the last week; the high one stays.
  auto history = [&](const std::string& id) {
    std::vector<double> v;
    for (const std::string& line : rig.home.read("c:\\demo\\chl\\0707SCBOVA" + id))
      v.push_back(Val(line));
    return v;
  };
  auto mean = [](auto first, auto last) {
    return std::accumulate(first, last, 0.0) / static_cast<double>(last - first);
  };
  const auto low = history("3-1"), high = history("2-5");
  ASSERT_GE(low.size(), 20u);
  EXPECT_LT(mean(low.end() - 5, low.end()), mean(low.begin(), low.begin() + 14) - 0.015);
  EXPECT_NEAR(mean(high.end() - 5, high.end()), mean(high.begin(), high.begin() + 14), 0.006);

  // Against its first 20 values the review catches the drift by name; the high copro fires none.
  const Cruise cruise = ReadCruise(rig.files, s.settings);
  ASSERT_EQ(cruise.history[1].values, low);
  const FixedChart drift = JudgeAgainstBaseline(low, *DefaultBaseline(low));
  EXPECT_TRUE(drift.points[19].rules & kRule4_1s);
  EXPECT_TRUE(drift.points[20].rules & kRule1_3s);
  const FixedChart steady = JudgeAgainstBaseline(high, *DefaultBaseline(high));
  EXPECT_EQ(steady.points.back().rules, 0u);
}

// The calibration runs before and after the cruise hold what the simulated fluorometer's steps
// beside them read: each dilution's level as its Rb, that level over the acid ratio as its Ra.
TEST(DemoCruise, ItsCalibrationRunsHoldWhatTheirFluorometerStepsRead) {
  test::TestRig rig;
  fs::copy(fs::path(RAVO_SOURCE_DIR) / "demo" / "home", rig.home.root(),
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  SettingsLines settings;
  for (size_t i = 0; const std::string& line : rig.home.read(kSettingsPath)) settings.lines[i++] = line;
  const Cruise cruise = ReadCruise(rig.files, settings);
  EXPECT_TRUE(cruise.problems.empty());
  const std::pair<const char*, const char*> runs[] = {{"010", "cal-pre.steps"},
                                                      {"015", "cal-post.steps"}};
  for (const auto& [proc, steps] : runs) {
    SCOPED_TRACE(proc);
    const CruiseStation* st = cruise.station(proc);
    ASSERT_NE(st, nullptr);
    EXPECT_TRUE(st->read);
    EXPECT_TRUE(IsCalStation(*st));
    EXPECT_EQ(st->beginBlank, "0.0040");
    std::ifstream file(fs::path(RAVO_SOURCE_DIR) / "demo" / steps);
    std::vector<double> levels, ratios;
    for (std::string line; std::getline(file, line);) {
      std::istringstream words(line);
      std::string at, state, value;
      words >> at >> state >> value;
      if (state == "sample") levels.push_back(Val(value));
      if (state == "acid") ratios.push_back(Val(value));
    }
    ASSERT_EQ(levels.size(), 5u);
    ASSERT_EQ(ratios.size(), 5u);
    ASSERT_EQ(st->samples.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
      EXPECT_NEAR(Val(st->samples[i].rb), levels[i], 1e-9) << "row " << i + 1;
      EXPECT_NEAR(Val(st->samples[i].ra), levels[i] / ratios[i], 0.00006) << "row " << i + 1;
      EXPECT_FALSE(st->samples[i].readDate.empty());  // its run date, from the database file
    }
  }
}

}  // namespace
}  // namespace ravo
