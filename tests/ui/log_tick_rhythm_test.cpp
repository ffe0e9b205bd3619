// Timer1 under the real window host, on a fake steady clock that the test moves in 50 ms steps:
// the log tick keeps its 1 s phase through the 3 s holds after stored readings (a tick that fell
// due in a hold runs once when it ends), goes on while a question of the run is open, and waits
// only while its own failure box is.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <functional>
#include <memory>
#include <vector>

#include "console/acquire_setup.h"
#include "settings/settings_file.h"
#include "support/test_rig.h"
#include "ui/form_host.h"
#include "ui/reading_driver.h"
#include "ui_test_app.h"
#include "support/step_captioned.h"

namespace ravo {
namespace {

constexpr const char* kLog = "c:\\ravo\\chl001.csv";

// Stands in for a message box: counted as open while the test's handler moves the clock on.
class BoxPrompter : public Prompter {
 public:
  explicit BoxPrompter(ModalState& modal) : modal_(modal) {}
  std::function<Answer(const std::string& prompt)> whileOpen;
  std::vector<std::string> asked;
  Answer ask(const std::string& prompt, const std::string&, Buttons, Icon) override {
    asked.push_back(prompt);
    ModalScope open(modal_);
    return whileOpen ? whileOpen(prompt) : Answer::Ok;
  }

 private:
  ModalState& modal_;
};

class LogTickRhythm : public ::testing::Test {
 protected:
  void SetUp() override {
    test::UiTestApp();
    MakeDefaultSettings(s.settings);
    LoadAcquireForm(s);
    s.id.procNum = "001";
    s.id.readingLogPath = kLog;
    s.id.tmpFilePath = "c:\\ravo\\chl001.tmp";
    s.acq.visible = true;
    s.run.logInterval = 1000;
    s.run.timer1Enabled = true;
    SetStepCaptioned(s, "Reading Station Sample");
    std::string error;
    rig.serial.open(1, "9600,n,8,1", error);
    s.stats.loopRunning = true;
    host = std::make_unique<FormHost>(s, modal);
    host->afterEvent();  // the phase starts here, at 0
  }

  // Moves the clock on in 50 ms steps, letting the host work after each; notes when ticks ran.
  void spend(int64_t ms) {
    for (int64_t t = 0; t < ms; t += 50) {
      rig.clock.advanceMs(50);
      host->driver().update();
      for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
      const size_t lines = rig.home.read(kLog).size();
      for (; logged < lines; ++logged) ticks.push_back(rig.clock.ms);
    }
  }
  void holdFor(int64_t ms) {
    s.run.holdUntilMs = rig.clock.ms + ms;  // as a stored reading does
    host->afterEvent();
  }

  test::TestRig rig;
  ModalState modal;
  BoxPrompter prompter{modal};
  Session s{Ports{rig.files, rig.clock, prompter, rig.serial, rig.dialogs, rig.launcher,
                  rig.printer}};
  std::unique_ptr<FormHost> host;
  size_t logged = 0;
  std::vector<int64_t> ticks;
};

TEST_F(LogTickRhythm, KeepsItsPhaseThroughHoldsAndTicksOnceForAHold) {
  spend(2500);
  holdFor(3000);  // until 5500: the ticks due at 3000, 4000 and 5000 come as one, at its end
  spend(4700);
  holdFor(3000);  // 7200 to 10200
  spend(4800);
  EXPECT_EQ(ticks, (std::vector<int64_t>{1000, 2000, 5500, 6000, 7000, 10200, 11000, 12000}));
}

TEST_F(LogTickRhythm, GoesOnWhileAQuestionOfTheRunIsOpenAndWaitsForItsOwnFailureBox) {
  // An offscale reading in the run: the pass asks, and the box stays open for 3.2 s.
  s.stats.readCount = 20;
  prompter.whileOpen = [&](const std::string&) {
    spend(3200);
    return Answer::Ok;
  };
  spend(500);
  rig.serial.feed("F=60.0000 (RAW)\r\n");
  host->afterEvent();  // the event that brings the bytes to a pass (no descriptor to watch here)
  QCoreApplication::processEvents();
  ASSERT_EQ(prompter.asked.size(), 1u) << ::testing::PrintToString(prompter.asked);
  EXPECT_EQ(ticks, (std::vector<int64_t>{1000, 2000, 3000}));

  // The tick's own failure box holds further ticks until it is answered; the one that fell due
  // meanwhile then runs at once.
  rig.files.failOn(test::FileOp::AppendLines, "chl001.csv", 1);
  prompter.whileOpen = [&](const std::string& prompt) {
    EXPECT_EQ(prompt.rfind("Unable to save read to file", 0), 0u) << prompt;
    spend(1500);
    return Answer::Cancel;
  };
  spend(1100);  // the tick due at 4000 fails; its box is up till 5500, then Cancel
  EXPECT_EQ(prompter.asked.size(), 2u);
  // The tick due at 5000 fell due under the box: it runs once the box is answered (the next
  // 50 ms step), and the phase goes on.
  EXPECT_EQ(ticks, (std::vector<int64_t>{1000, 2000, 3000, 5550, 6000}));
}

}  // namespace
}  // namespace ravo
