// The acquisition window on a real pseudo-terminal: instrument lines written into its far end
// appear in the window, and closing the far end mid-reading is told once, never spins, keeps
// what was read and can be recovered with a Start.
#include <gtest/gtest.h>
#include <time.h>
#include <unistd.h>

#include <QLineEdit>
#include <QPushButton>
#include <QDir>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <thread>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "console/acquire_setup.h"
#include "model/session.h"
#include "platform/posix_files.h"
#include "platform/posix_serial_line.h"
#include "platform/ravo_home.h"
#include "platform/system_clock.h"
#include "settings/settings_file.h"
#include "support/c_numbers.h"
#include "support/fake_dialogs.h"
#include "support/real_line_ports.h"
#include "support/linked_pty.h"
#include "support/temp_home.h"
#include "ui/acquire_window.h"
#include "ui/form_host.h"
#include "ui/reading_driver.h"
#include "ui_test_app.h"
#include "support/step_captioned.h"

namespace ravo {
namespace {

// Answers OK, Cancel (for OK/Cancel: never an endless retry) or Yes and remembers the questions.
class RecordingPrompter : public Prompter {
 public:
  std::vector<std::string> titles, prompts;
  Answer ask(const std::string& prompt, const std::string& title, Buttons buttons, Icon) override {
    titles.push_back(title);
    prompts.push_back(prompt);
    if (buttons == Buttons::Ok) return Answer::Ok;
    return buttons == Buttons::OkCancel ? Answer::Cancel : Answer::Yes;
  }
};

using Pty = test::LinkedPty;

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

std::string Reading(double value) { return test::InstrumentLine(value); }

class SerialWindowTest : public ::testing::Test,
                         protected test::RealLinePorts<SystemClock, RecordingPrompter> {
 protected:
  void SetUp() override {
    test::UiTestApp();
    MakeDefaultSettings(s.settings);
    home.write(kSettingsPath, {s.settings.lines.begin(), s.settings.lines.end()});
    pty = std::make_unique<Pty>(RavoHome());
    ASSERT_GE(pty->master, 0);
    LoadAcquireForm(s);
    // The reading logs of an open station, which every log tick writes.
    s.id.readingLogPath = "c:\\ravo\\chl001.log";
    s.id.tmpFilePath = "c:\\ravo\\chl001.tmp";
    s.acq.visible = true;
    host = std::make_unique<FormHost>(s, modal, [this] { return serial.descriptor(); });
    host->afterEvent();
  }

  QWidget* control(const std::string& name) { return host->acquireWindow().control(name); }
  QString shown(const std::string& name) {
    // A display field or a line edit: both show their text as the "text" property.
    QWidget* box = control(name);
    return box ? box->property("text").toString() : QStringLiteral("<no such box>");
  }
  void start() { QTest::mouseClick(control("Command1"), Qt::LeftButton); }
  // Sends one reading and waits until the window has counted it.
  bool sendAndWait(double value) {
    const QString count = QString::number(s.stats.readCount + 1);
    pty->send(Reading(value));
    return QTest::qWaitFor([&] { return shown("txtStats(0)") == count; }, 3000);
  }

  Session s{ports()};
  ModalState modal;
  std::unique_ptr<Pty> pty;
  std::unique_ptr<FormHost> host;
};

TEST_F(SerialWindowTest, InstrumentLinesAppearInTheWindow) {
  start();
  ASSERT_TRUE(serial.isOpen());
  ASSERT_TRUE(host->driver().watchingLine());

  ASSERT_TRUE(sendAndWait(1.234));
  EXPECT_EQ(shown("txtStats(1)"), QStringLiteral("1.234"));
  EXPECT_EQ(shown("Text1"), QString::fromLatin1(Reading(1.234).substr(2).c_str()));
  for (int i = 1; i < 10; ++i) ASSERT_TRUE(sendAndWait(1.0 + i / 10.0)) << i;
  // The window is full: the mean of 1.234, 1.1 ... 1.9 with four decimals, and its spread.
  EXPECT_EQ(shown("txtStats(0)"), QStringLiteral("10"));
  EXPECT_EQ(shown("txtReading"), QStringLiteral("1.4734"));
  EXPECT_EQ(shown("txtRead(9)"), QStringLiteral("1.900"));
  EXPECT_FALSE(shown("txtStats(2)").isEmpty());
  EXPECT_TRUE(prompter.titles.empty());
}

TEST_F(SerialWindowTest, ALostLineIsToldOnceDoesNotSpinKeepsTheReadingsAndCanBeReopened) {
  start();
  for (double v : {2.5, 2.6, 2.7}) ASSERT_TRUE(sendAndWait(v));
  const QString lastRaw = shown("txtStats(1)");

  pty->closeFarEnd();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !prompter.titles.empty(); }, 3000));
  const double cpuBefore = ProcessCpuSeconds();
  QTest::qWait(1000);
  const double cpuUsed = ProcessCpuSeconds() - cpuBefore;
  // A sanity bound, not a timing test: a spinning notifier would burn the whole second.
  EXPECT_LT(cpuUsed, 0.3);
  EXPECT_EQ(prompter.titles, std::vector<std::string>{"Serial line lost"});
  EXPECT_FALSE(host->driver().watchingLine());
  EXPECT_EQ(shown("txtStats(1)"), lastRaw);
  EXPECT_EQ(shown("txtStats(1)"), QStringLiteral("2.700"));

  // The instrument is back on a new pseudo-terminal; F10 returns to "&Start" and a Start
  // opens the line again.
  pty = std::make_unique<Pty>(RavoHome());
  QTest::keyClick(control("Command1"), Qt::Key_F10);
  ASSERT_EQ(s.acq.command1.caption, "&Start");
  start();
  ASSERT_TRUE(serial.isOpen());
  EXPECT_TRUE(host->driver().watchingLine());
  ASSERT_TRUE(sendAndWait(3.25));
  EXPECT_EQ(shown("txtStats(1)"), QStringLiteral("3.250"));
}

// A port that will not open mid-station is told with its reason (here: the device the link names
// is gone), and the station's readings keep the program open at "&Start": the analyst fixes the
// cable and goes on.
TEST_F(SerialWindowTest, APortThatWillNotOpenMidStationKeepsTheProgramAndItsReadings) {
  start();
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(sendAndWait(0.005)) << i;
  ASSERT_EQ(s.acq.command1.caption, "Save &Blank");
  start();
  ASSERT_EQ(shown("txtBlank(0)"), QStringLiteral("0.0050"));

  const std::string device = pty->device;
  pty->closeFarEnd();  // the instrument is gone, and with it the device com1 links to
  ASSERT_TRUE(QTest::qWaitFor([&] { return !prompter.titles.empty(); }, 3000));
  QTest::keyClick(control("Command1"), Qt::Key_F10);
  ASSERT_EQ(s.acq.command1.caption, "&Start");
  start();
  ASSERT_FALSE(prompter.prompts.empty());
  EXPECT_EQ(prompter.prompts.back(),
            " CommPort1 is not talking, fix then restart.\r\n\r\n" + RavoHome() + "/com1 links to " +
                device +
                ", which is gone: the adapter is unplugged or the instrument's program is not "
                "running. Plug it in again, or link " + RavoHome() +
                "/com1 to the fluorometer's device.\r\nThe readings of this station are kept: fix "
                "the connection, then Start again or save the station.");
  EXPECT_FALSE(s.programEnded);
  EXPECT_TRUE(host->acquireWindow().isVisible());
  EXPECT_EQ(s.acq.command1.caption, "&Start");
  EXPECT_EQ(shown("txtBlank(0)"), QStringLiteral("0.0050"));

  pty = std::make_unique<Pty>(RavoHome());
  start();
  ASSERT_TRUE(serial.isOpen());
  ASSERT_TRUE(sendAndWait(0.006));
}

TEST_F(SerialWindowTest, APortThatWillNotOpenBeforeAnyReadingEndsTheProgram) {
  pty->closeFarEnd();
  start();
  ASSERT_EQ(prompter.prompts.size(), 1u);
  EXPECT_NE(prompter.prompts[0].find("/com1 links to "), std::string::npos) << prompter.prompts[0];
  EXPECT_TRUE(s.programEnded);
}

// Every step that reads opens the line: one begun from a run type chosen before the first Start,
// and the next step after the line was lost.
TEST_F(SerialWindowTest, EveryStepThatReadsOpensTheLine) {
  QTest::mouseClick(control("Option1(0)"), Qt::LeftButton);
  ASSERT_EQ(s.acq.command1.caption, "Load Blank");
  start();
  ASSERT_EQ(s.acq.command1.caption, "Read Blank");
  ASSERT_TRUE(serial.isOpen());
  ASSERT_TRUE(sendAndWait(0.005));

  pty->closeFarEnd();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !prompter.titles.empty(); }, 3000));
  pty = std::make_unique<Pty>(RavoHome());
  QTest::mouseClick(control("Option1(3)"), Qt::LeftButton);
  ASSERT_EQ(s.acq.command1.caption, "Load Station Sample");
  start();
  ASSERT_EQ(s.acq.command1.caption, "Reading Station Sample");
  ASSERT_TRUE(serial.isOpen());
  pty->send(Reading(1.5));
  EXPECT_TRUE(QTest::qWaitFor([&] { return shown("txtStats(1)") == QStringLiteral("1.500"); }, 3000));
  EXPECT_EQ(s.stats.readCount, 1);
}

// Nothing arrives, nothing runs but the log tick; a busy line is read on and on, never taken for
// one that hung up.
TEST_F(SerialWindowTest, ASilentLineRunsNoPassAndABusyLineStaysWatched) {
  start();
  ASSERT_TRUE(sendAndWait(1.0));
  QTest::qWait(50);
  const long passes = host->driver().passes();
  QTest::qWait(400);
  EXPECT_EQ(host->driver().passes(), passes);

  std::atomic<bool> stop{false};
  pty->nonBlocking();
  std::thread writer([&] {
    const std::string chunk = [] {
      std::string c;
      for (int i = 0; i < 100; ++i) c += Reading(1.25);
      return c;
    }();
    size_t offset = 0;
    while (!stop) {
      const ssize_t n = ::write(pty->master, chunk.data() + offset, chunk.size() - offset);
      if (n > 0) offset = (offset + static_cast<size_t>(n)) % chunk.size();
      else usleep(1000);
    }
  });
  int looked = 0, unwatched = 0;
  QTimer sampler;
  QObject::connect(&sampler, &QTimer::timeout, [&] {
    ++looked;
    if (!host->driver().watchingLine()) ++unwatched;
  });
  sampler.start(10);
  QTest::qWait(400);
  sampler.stop();
  stop = true;
  writer.join();
  EXPECT_GT(looked, 10);
  EXPECT_LE(unwatched, 2) << "of " << looked;
  EXPECT_GT(host->driver().passes(), passes + 20);
}

// With RAVO_SCREENSHOT_DIR set, saves the window mid-run as acquire-window.png there.
TEST_F(SerialWindowTest, ScreenshotMidRun) {
  const QString dir = qEnvironmentVariable("RAVO_SCREENSHOT_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "RAVO_SCREENSHOT_DIR not set";
  start();  // opens the line
  StationData& st = s.station;
  const char* depths[] = {"2", "10", "20", "30", "40", "50", "60", "75", "100", "125", "150", "200"};
  for (int r = 1; r <= 12; ++r) {
    st.datalog.at(r, kColV) = std::to_string(137 + r);
    st.datalog.at(r, kColS) = std::to_string(r);
    st.datalog.at(r, kColDpt) = depths[r - 1];
    st.datalog.at(r, kColFilV) = "138";
    st.datalog.at(r, kColExV) = "8";
    if (r < 5) {
      st.datalog.at(r, kColRb) = r == 1 ? "12.3456" : "0.8" + std::to_string(r) + "50";
      st.datalog.at(r, kColRa) = r == 1 ? "6.5432" : "0.4" + std::to_string(r) + "50";
      st.datalog.at(r, kColChla) = "0.55" + std::to_string(r);
      st.datalog.at(r, kColPhaeo) = "0.20" + std::to_string(r);
      st.datalog.at(r, kColAcidR) = "1.89";
    }
  }
  st.sampleCount = 12;
  st.currentRow = 5;
  st.txtStaInfo[kInfoFltDate] = "12/17/2026";
  st.txtStaInfo[kInfoFltrTime] = "1:05:00 PM";
  st.txtStaInfo[kInfoAveBlank] = "0.0051";
  st.combo1 = "ABC";
  st.txtBlank[kBeginBlank] = "0.0050";
  st.txtBlank[kLowStd] = "0.5012";
  st.txtBlank[kHighStd] = "5.0311";
  for (int q = 1; q <= 7; ++q) s.acq.txtMean[q] = "0.91" + std::to_string(20 + q);
  s.run.runMode = RunMode::Sample;
  SetStepCaptioned(s, "Load Next Sample");
  s.acq.option1[3].selected = true;
  host->afterEvent();
  QTest::mouseClick(control("Command1"), Qt::LeftButton);
  ASSERT_EQ(s.acq.command1.caption, "Reading Station Sample");
  for (int i = 0; i < 24; ++i) ASSERT_TRUE(sendAndWait(0.9123 + 0.0004 * ((i * 7) % 5))) << i;
  QWidget& w = host->acquireWindow();
  w.resize(1366, 728);
  QTest::qWait(50);
  ASSERT_TRUE(w.grab().save(dir + QStringLiteral("/acquire-window.png")));
  // The other two tabs, to look at (not kept with the documents).
  auto* tabs = qobject_cast<QTabWidget*>(control("SSTab1"));
  for (int i = 1; i < tabs->count(); ++i) {
    tabs->setCurrentIndex(i);
    tabs->grab().save(QDir::tempPath() + QStringLiteral("/acquire-tab%1.png").arg(i));
  }
}

}  // namespace
}  // namespace ravo
