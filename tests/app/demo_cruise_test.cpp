// The demo cruise that scripts/demo.sh starts (demo/home) holds what its guide promises: the
// login opens station 012, already read, so the recalculate-or-reload dialog comes up; the CTD
// files and the history files reach the station header.
#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>

#include "app/login.h"
#include "app/main_menu.h"
#include "app/program.h"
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
}

}  // namespace
}  // namespace ravo
