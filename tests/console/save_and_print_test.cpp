#include "console/save_and_print.h"

#include "console_fixture.h"

namespace ravo::test {
namespace {

// Keeping the station in the settings file shows it and moves the Vial # field on; the lines
// written: StationUpdateTest (tests/settings/settings_file_test.cpp).
class StationSettingsShownTest : public ConsoleTest {
 protected:
  StationSettingsShownTest() {
    s.id.procNum = "042";
    s.station.numberCounter = 7;
  }
};

TEST_F(StationSettingsShownTest, ShowsTheStationAndSetsTheVialNumberToTheTubeCount) {
  SaveStationSettings(s);
  EXPECT_EQ(s.acq.text4, "Saving Station 042");
  EXPECT_EQ(s.station.txtStaInfo[kInfoVialNum], "  7");
}

TEST_F(StationSettingsShownTest, From990TheVialNumberIsEmptied) {
  s.id.procNum = "990";
  s.station.txtStaInfo[kInfoVialNum] = "  9";
  SaveStationSettings(s);
  EXPECT_EQ(s.acq.text4, "Saving Station 990");
  EXPECT_EQ(s.station.txtStaInfo[kInfoVialNum], "");
}

}  // namespace
}  // namespace ravo::test
