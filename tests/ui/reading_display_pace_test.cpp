// Readings are shown at the rate a person reads them: every reading is taken at once, the windows
// follow at most once in FormHost::kReadingDisplayMs while readings come faster, and a reading
// after a pause is shown at once. On a fake steady clock, so nothing here is timed.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>
#include <memory>

#include "console/acquire_setup.h"
#include "settings/settings_file.h"
#include "support/step_captioned.h"
#include "support/test_rig.h"
#include "ui/form_host.h"
#include "ui/reading_driver.h"
#include "ui_test_app.h"

namespace ravo {
namespace {

class ReadingDisplayPace : public ::testing::Test {
 protected:
  void SetUp() override {
    test::UiTestApp();
    MakeDefaultSettings(s.settings);
    LoadAcquireForm(s);
    s.id.procNum = "001";
    s.id.readingLogPath = "c:\\ravo\\chl001.csv";
    s.id.tmpFilePath = "c:\\ravo\\chl001.tmp";
    SetStepCaptioned(s, "Reading Station Sample");
    std::string error;
    rig.serial.open(1, "9600,n,8,1", error);
    s.stats.loopRunning = true;
    host = std::make_unique<FormHost>(s, modal);
    // A window that counts its refreshes and notes the readings each one showed.
    host->addView(&window, [] { return true; }, [this] {
      ++refreshes;
      shownReadings = s.chart.revision;
    });
    host->afterEvent();
    refreshes = 0;
  }

  // One reading on the line, brought to a pass by the next turn of the event loop. The values
  // swing too far for the reading to be accepted and held.
  void reading(int i) {
    rig.serial.feed(i % 2 ? "F= 1.2000 (RAW)\r\n" : "F= 1.6000 (RAW)\r\n");
    host->driver().update();
    QCoreApplication::processEvents();
  }

  test::TestRig rig;
  ModalState modal;
  Session& s = rig.s;
  std::unique_ptr<FormHost> host;
  QWidget window;
  int refreshes = 0;
  uint64_t shownReadings = 0;
};

TEST_F(ReadingDisplayPace, ReadingsFasterThanAPersonReadsAreAllTakenButShownTenTimesASecond) {
  const uint64_t before = s.chart.revision;
  for (int i = 0; i < 100; ++i) {
    reading(i);
    rig.clock.advanceMs(20);
  }
  EXPECT_EQ(s.chart.revision - before, 100u);  // every reading taken and on the chart
  EXPECT_GE(refreshes, 15);
  EXPECT_LE(refreshes, 25);
  EXPECT_GT(shownReadings, before + 90);  // the display kept up, a tenth of a second behind

  // After a pause, the next reading is on the windows by the next turn of the event loop.
  rig.clock.advanceMs(FormHost::kReadingDisplayMs);
  const int shown = refreshes;
  reading(1);
  EXPECT_EQ(refreshes, shown + 1);
  EXPECT_EQ(shownReadings, s.chart.revision);
}

TEST_F(ReadingDisplayPace, AtOneReadingASecondEveryReadingIsShownAtOnce) {
  for (int i = 0; i < 5; ++i) {
    reading(i);
    EXPECT_EQ(shownReadings, s.chart.revision) << i;
    rig.clock.advanceMs(1000);
  }
  EXPECT_EQ(refreshes, 5);
}

}  // namespace
}  // namespace ravo
