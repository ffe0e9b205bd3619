#include "console/keys.h"
#include "console_fixture.h"

namespace ravo::test {
namespace {

// F6 in blank mode recalculates the whole station and offers "Print/Save" in the chooser, even
// for a station of no samples (the recalculation itself: tests/output/sample_results_test.cpp).
TEST_F(ConsoleTest, RecalculateOfAnEmptyStationStillOpensTheChooser) {
  s.run.runMode = RunMode::Blank;
  s.station.sampleCount = 0;
  s.station.currentRow = 4;
  rig.prompter.expect("Recalculate all values? Y/N", "Recalculate?", Buttons::YesNo,
                      Icon::Critical, Answer::Yes);
  HandleFormKey(s, Key::F6);
  EXPECT_EQ(s.station.currentRow, 0);
  EXPECT_TRUE(s.whatsNext.visible);
  EXPECT_TRUE(s.whatsNext.option1[5].selected);
  EXPECT_FALSE(s.whatsNext.option1[0].selected);
  EXPECT_FALSE(rig.home.exists(s.id.resultsPrnPath));
}

}  // namespace
}  // namespace ravo::test
