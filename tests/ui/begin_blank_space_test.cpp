// The begin blank driven by the space bar alone, on the real acquisition window under the real
// window host, its reading driver reading a real pseudo-terminal whose far end the test writes
// the instrument's lines into. With RAVO_SCREENSHOT_DIR set, the window is saved mid-run as
// acquire-window-midrun.png there.
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "model/session.h"
#include "opened_station.h"
#include "platform/posix_files.h"
#include "platform/posix_serial_line.h"
#include "platform/ravo_home.h"
#include "platform/system_clock.h"
#include "settings/settings_file.h"
#include "support/c_numbers.h"
#include "support/fake_dialogs.h"
#include "support/real_line_ports.h"
#include "support/scripted_prompter.h"
#include "support/temp_home.h"
#include "ui/acquire_window.h"
#include "ui/form_host.h"
#include "ui/reading_driver.h"
#include "ui_test_app.h"

namespace ravo {
namespace {

// A pseudo-terminal whose far end the test holds, linked as $RAVO_HOME/com1.
struct Instrument {
  int master = -1;
  explicit Instrument(const std::string& home) {
    int slave = -1;
    char name[256] = {};
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0) return;
    ::close(slave);
    std::filesystem::create_symlink(name, std::filesystem::path(home) / "com1");
  }
  ~Instrument() {
    if (master >= 0) ::close(master);
  }
  void send(double value) const {
    const std::string line = test::InstrumentLine(value);
    ASSERT_EQ(::write(master, line.data(), line.size()), static_cast<ssize_t>(line.size()));
  }
};

class BeginBlankBySpace : public ::testing::Test, protected test::RealLinePorts<SystemClock> {
 protected:
  void SetUp() override {
    test::UiTestApp();
    MakeDefaultSettings(s.settings);
    home.write(kSettingsPath, {s.settings.lines.begin(), s.settings.lines.end()});
    instrument = std::make_unique<Instrument>(RavoHome());
    ASSERT_GE(instrument->master, 0);
    test::OpenStationForTest(s, home, 12);
    host = std::make_unique<FormHost>(s, modal, [this] { return line.descriptor(); });
    host->afterEvent();
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
  }

  AcquireWindow& window() { return host->acquireWindow(); }
  QPushButton* command1() { return qobject_cast<QPushButton*>(window().control("Command1")); }
  QString shown(const std::string& name) {
    // A display field or a line edit: both show their text as the "text" property.
    QWidget* box = window().control(name);
    return box ? box->property("text").toString() : QStringLiteral("<no such box>");
  }
  // The space bar, pressed on whatever has the focus (the main button, as the form keeps it).
  void space() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); }
  // Sends readings one at a time, each waited for until the window has taken it and shows it
  // (readings that come faster than the screen's frames are shown at the end of the frame).
  bool read(std::initializer_list<double> values) {
    for (double v : values) {
      const int before = s.stats.readIndex;
      instrument->send(v);
      if (!QTest::qWaitFor([&] { return s.stats.readIndex != before && showsTheReading(); }, 3000))
        return false;
    }
    return true;
  }
  bool showsTheReading() {
    const auto& a = s.acq;
    return shown("Text1") == QString::fromLatin1(a.text1.c_str()) &&
           shown("txtReading") == QString::fromLatin1(a.txtReading.c_str()) &&
           shown("txtStats(0)") == QString::fromLatin1(a.txtStats[0].c_str()) &&
           shown("txtStats(2)") == QString::fromLatin1(a.txtStats[2].c_str());
  }

  PosixSerialLine& line = serial;
  Session s{ports()};
  ModalState modal;
  std::unique_ptr<Instrument> instrument;
  std::unique_ptr<FormHost> host;
};

TEST_F(BeginBlankBySpace, SpaceStartsReadsAndSavesTheBeginBlank) {
  command1()->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), command1());
  ASSERT_EQ(command1()->text(), QStringLiteral("&Start"));

  space();
  EXPECT_EQ(s.acq.command1.caption, "Reading Begin Blank");
  EXPECT_EQ(command1()->text(), QStringLiteral("Reading Begin Blank"));
  ASSERT_TRUE(line.isOpen());
  EXPECT_TRUE(host->driver().watchingLine());

  // A press while reading only asks for patience.
  ASSERT_TRUE(read({0.0041, 0.0043, 0.0042}));
  space();
  EXPECT_EQ(s.acq.command1.caption, "Reading Begin Blank");
  EXPECT_EQ(s.acq.text4, "Wait! Read minimum number of reads before save...");

  ASSERT_TRUE(read({0.0040, 0.0042, 0.0041, 0.0043, 0.0042, 0.0041, 0.0042}));
  EXPECT_EQ(command1()->text(), QStringLiteral("Save &Blank"));
  EXPECT_EQ(command1()->toolTip(), QStringLiteral("Click to Save Blank"));
  EXPECT_EQ(shown("txtStats(0)"), QStringLiteral("10"));
  EXPECT_EQ(shown("txtReading"), QStringLiteral("0.0042"));
  EXPECT_EQ(QApplication::focusWidget(), command1());

  space();
  EXPECT_EQ(s.acq.command1.caption, "Load Copro 3-1");
  EXPECT_EQ(command1()->text(), QStringLiteral("Load Copro 3-1"));
  EXPECT_EQ(s.run.runMode, RunMode::Copros);
  EXPECT_EQ(s.run.beginBlank, "0.0042");
  EXPECT_EQ(shown("txtBlank(0)"), QStringLiteral("0.0042"));
  EXPECT_EQ(QApplication::focusWidget(), command1());
  // A blank saved by hand goes to no history file.
  EXPECT_FALSE(home.exists(std::string(test::kUiDataPath) + "0707SCBOVAblk"));

  // On through both copros by space, into the first sample, to see the window mid-run.
  auto readAndSave = [&](const char* reading, double level, const char* next) {
    space();
    ASSERT_EQ(s.acq.command1.caption, reading);
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(read({level + 0.0002 * (i % 3)})) << reading;
    space();
    EXPECT_EQ(s.acq.command1.caption, next) << reading;
  };
  readAndSave("Reading 3-1", 1.53, "Load Copro 2-5");
  readAndSave("Reading 2-5", 2.0, "Load 1st Sample");
  EXPECT_EQ(home.read(std::string(test::kUiDataPath) + "0707SCBOVA3-1"),
            std::vector<std::string>{s.station.txtBlank[kCopro1]});
  space();
  ASSERT_EQ(s.acq.command1.caption, "Reading Station Sample");
  ASSERT_TRUE(read({0.8512, 0.8520, 0.8515, 0.8518, 0.8511, 0.8516}));
  EXPECT_EQ(s.acq.text4, "Reading and averaging initial sample signal...");
  prompter.verify();

  const QString dir = qEnvironmentVariable("RAVO_SCREENSHOT_DIR");
  if (dir.isEmpty()) return;
  window().resize(1366, 728);
  QTest::qWait(50);
  EXPECT_TRUE(window().grab().save(dir + QStringLiteral("/acquire-window-midrun.png")));
}

}  // namespace
}  // namespace ravo
