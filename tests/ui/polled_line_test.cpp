// The reading driver on a line without a descriptor, as a Windows COM port is: a short timer asks
// the line for news, a pass reads what came with no other event, a silent line runs nothing, and a
// line that the read finds gone (the silence of a pulled adapter) is told lost once and no longer
// asked.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>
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

// A fed line whose loss shows only when it is read, as WinSerialLine's silence does.
class SilentlyGoneLine : public test::FedSerialLine {
 public:
  bool goneAtNextRead = false;
  int asked = 0;
  bool hasNews() {
    ++asked;
    return isOpen() && (!waiting().empty() || goneAtNextRead);
  }
  std::string read(size_t maxBytes) override {
    if (goneAtNextRead && isOpen()) hangUp();
    return FedSerialLine::read(maxBytes);
  }
};

class PolledLine : public ::testing::Test {
 protected:
  void SetUp() override {
    test::UiTestApp();
    MakeDefaultSettings(s.settings);
    LoadAcquireForm(s);
    s.acq.visible = true;
    SetStepCaptioned(s, "Reading Station Sample");
    std::string error;
    line.open(1, "9600,n,8,1", error);
    s.stats.loopRunning = true;
    host = std::make_unique<FormHost>(s, modal);
    host->driver().pollLine([this] { return line.hasNews(); });
    host->afterEvent();
    spin(50);  // the pass after the event
  }

  // Runs the event loop until `done` or `ms` have passed; whether `done` came.
  bool spin(int ms, const std::function<bool()>& done = [] { return false; }) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
  }

  test::TestRig rig;
  SilentlyGoneLine line;
  ModalState modal;
  Session s{Ports{rig.files, rig.clock, rig.prompter, line, rig.dialogs, rig.launcher,
                  rig.printer}};
  std::unique_ptr<FormHost> host;
};

TEST_F(PolledLine, APassReadsWhatCameWithNoOtherEventAndASilentLineRunsNone) {
  ASSERT_TRUE(host->driver().watchingLine());
  const long before = host->driver().passes();
  line.feed("F=1.2500 (RAW)\r\n");
  ASSERT_TRUE(spin(2000, [&] { return s.stats.readCount == 1; }));
  EXPECT_EQ(line.waiting(), "");
  // Nothing comes: the line is asked, and no pass runs.
  const long after = host->driver().passes();
  EXPECT_LE(after - before, 2);
  const int asked = line.asked;
  spin(10 * ReadingDriver::kLinePollMs);
  EXPECT_EQ(host->driver().passes(), after);
  EXPECT_GT(line.asked, asked);
}

TEST_F(PolledLine, ALineTheReadFindsGoneIsToldLostOnceAndNoLongerAsked) {
  rig.prompter.expect(
      "The fluorometer's serial line was lost (CommPort1): no readings arrive.\r\nThe readings "
      "taken so far are kept. Reconnect the fluorometer; the next Start opens the line again.",
      "Serial line lost", Buttons::Ok, Icon::Exclamation, Answer::Ok);
  line.goneAtNextRead = true;
  ASSERT_TRUE(spin(2000, [&] { return line.lost(); }));
  spin(5 * ReadingDriver::kLinePollMs);
  rig.prompter.verify();  // told once: a second telling would fail as unexpected
  EXPECT_FALSE(host->driver().watchingLine());
  const int asked = line.asked;
  spin(5 * ReadingDriver::kLinePollMs);
  EXPECT_EQ(line.asked, asked);
}

}  // namespace
}  // namespace ravo
