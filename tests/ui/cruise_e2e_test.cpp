// The whole program as the analyst uses it on a cruise, on the offscreen platform: every window
// of the program under the real window host and reading driver, the real files in a temporary
// Ravo home, the simulated fluorometer on a real pseudo-terminal. Everything is done through the
// widgets and keys; every question and message is scripted, exactly.
//
// The cruise: an empty home (the settings dialogue), the settings pointed at a test cruise in the
// editor, the login, station 001 created with the base-file form and read with Autoread (begin
// blank, both copros, four samples, one of them below the blank), "&Next Station", station 002
// prepared beforehand in a text editor with two casts (bottles 07 08 01 02) and its CTD files,
// its samples, the end blank and "Quit". Then every file on disk is checked against values
// worked out here from the readings the program stored.
//
// Levels: a steady 5.03 high copro never passes the default SD criterion in single precision, so
// the high copro standard here is one of 2.0 (setting 31 "2-0", its running average 2.000 in
// setting 32). The clock stands still (12/17/2026 1:23:45 PM); the 3 s hold after each stored
// reading is waited out by moving its steady time on, and otherwise that time follows the real
// time the test takes, so the log ticks run.
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/program.h"
#include "platform/posix_files.h"
#include "platform/posix_serial_line.h"
#include "support/c_numbers.h"
#include "support/fake_dialogs.h"
#include "support/form_elements.h"
#include "support/reading_log_lines.h"
#include "support/real_line_ports.h"
#include "support/fixed_clock.h"
#include "support/scoped_locale.h"
#include "support/scripted_prompter.h"
#include "support/temp_home.h"
#include "support/simulated_fluorometer.h"
#include "support/test_rig.h"
#include "support/windowed_program.h"
#include "text/numbers.h"
#include "text/strings.h"
#include "ui/acquire_window.h"
#include "ui/create_base_window.h"
#include "ui/edit_cfg_window.h"
#include "ui/form_host.h"
#include "ui/login_window.h"
#include "ui/main_menu_window.h"
#include "ui/whats_next_window.h"
#include "ui_test_app.h"

namespace ravo {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------------------------
// Expected texts, built here from first principles.

// A settings line: the value in 35 columns, the two-digit number, " - " and the title.
std::string CfgLine(const std::string& value, int nn, const std::string& title) {
  char number[4];
  std::snprintf(number, sizeof number, "%02d", nn);
  return Padded(value, 35, "R", "S") + number + " - " + title;
}

// Right-aligned in `width` blanks; a longer text whole.
std::string R(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}
std::string L(const std::string& text, size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}
using test::Fixed;
std::string Join(const std::vector<std::string>& v, const char* sep = ",") {
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) out += (i ? sep : "") + v[i];
  return out;
}
std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

constexpr const char* kLogHeader =
    "Sta,Samp,Step,Date,Time,Raw,Ave,RawRb,AveRb,AddAcid,AddAAve,RawRa,AveRa,Ave10";
constexpr const char* kColumnTitles =
    "     TUBE NISK DEPTH  FILV EXTV    Rb      Ra     CHLA    PHAEO     AR   QC";
const std::string kRule = "    " + std::string(74, '=');
constexpr const char* kLayoutA =
    "CruzID,OccLine,OccStation,ProcessingNumber,Niskin,SCTube Number,FiltrVolume,ExtractedVolume,"
    "Blank,Rb,Ra,TempCalcChl,Depth,DateFiltration,TimeFiltration,ReadDate,ReadTime,ReadBy,"
    "Fluorometer,Copro3-1,Copro2-5,PreCalibrF,PreCalibrTau,StationType,FluorCTD,CommFilterer,"
    "CommReader";
constexpr const char* kLayoutB =
    "CruzID,OccLine,OccStation,ProcessingNumber,Niskin,SCTube Number,FiltrVolume,ExtractedVolume,"
    "Blank,Rb,Ra,TempAR,TempCalcChl,TempCalcPhae,Depth,DateFiltration,TimeFiltration,ReadDate,"
    "ReadTime,ReadBy,Fluorometer,Copro3-1,Copro2-5,PreCalF,PreCalTau,QCFlag,CorrRb,CorrRa,"
    "CorrFlag,PostCalF,PostCalTau,AverBlank,AverCalF,AveCalTau,ChloroA,Phaeo,AR,HoursToRun,"
    "StaType1,StaType2,StaType3,TAUP,GV,RBB,RAA,CommFilterer,CommReader,FluorCTD";

// The clock stands at 12/17/2026 1:23:45 PM for the whole cruise.
constexpr const char* kDate = "12/17/2026";
constexpr const char* kDateTime = "12/17/2026 1:23:45 PM";


// ---------------------------------------------------------------------------------------------
// The program as main() builds it, on the real files and serial line with test clock and boxes.
struct WholeProgram : test::RealLinePorts<>, test::WindowedProgram {
  WholeProgram() : WindowedProgram(ports(), [this] { return serial.descriptor(); }) {}

  QApplication& app = test::UiTestApp();

  template <class W = QWidget>
  W* in(QWidget& window, const char* name) {
    auto* w = window.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  AcquireWindow& acquire() { return host.acquireWindow(); }
  QWidget* control(const char* name) { return in(acquire(), name); }
  void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
  // An option or check box is clicked on its box: it takes clicks on its box and caption only.
  void choose(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2)); }
  void type(QLineEdit* field, const std::string& text) {
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
    QTest::keyClicks(field, QString::fromLatin1(text.c_str()));
  }

  // Waits for `done`, letting the windows and the reading driver work; the hold after a stored
  // reading is waited out at once.
  bool waitFor(const std::function<bool()>& done, int ms = 15000) {
    QElapsedTimer real;
    real.start();
    const bool ok = QTest::qWaitFor(
        [&] {
          clock.advanceMs(real.restart());
          if (clock.ms < s.run.holdUntilMs) {
            clock.ms = s.run.holdUntilMs;
            host.afterEvent();
          }
          return done() || ::testing::Test::HasFailure() || s.programEnded;
        },
        ms);
    return ok && done();
  }
  const std::string& caption() const { return s.acq.command1.caption; }
  bool waitForCaption(const std::string& want, int ms = 15000) {
    const bool ok = waitFor([&] { return caption() == want; }, ms);
    EXPECT_TRUE(ok) << "waiting for \"" << want << "\", stopped at \"" << caption() << "\"";
    return ok;
  }
  // The analyst presses the space bar for the focused main button.
  void space() { QTest::keyClick(mainButton(), Qt::Key_Space); }
  // The main button with the keyboard focus, as the analyst has it (Enter puts it there).
  QWidget* mainButton() {
    QWidget* button = control("Command1");
    if (QApplication::focusWidget() != button) {
      acquire().activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&acquire()));
      button->setFocus(Qt::OtherFocusReason);
    }
    return button;
  }
};

// The readings of one sample: its level before acid and what the acid divides it by.
struct Sample {
  double level, acidRatio;
  const char* qc;  // the flag its acid ratio gets at its depth
};

// What the analyst reads and the table holds for one row, for the expected files.
struct Row {
  std::string v, s, dpt, filv, exv, rb, ra, chla, phaeo, ar, qc;
};

// ---------------------------------------------------------------------------------------------

// The cruise in the C locale and in ones with a decimal comma, set as QApplication sets the
// environment's (LC_NUMERIC too, as if nothing had set it back): every file holds the same bytes.
class CruiseEndToEnd : public ::testing::TestWithParam<const char*> {
 protected:
  test::ScopedLocale locale{GetParam()};
  WholeProgram w;

  // Puts the cuvette in, waits until the instrument shows it, then presses the space bar.
  void load(test::SimulatedFluorometer& sim, const std::string& step, double level) {
    sim.step(step);
    ASSERT_TRUE(w.waitFor([&] { return std::fabs(Val(w.s.stats.lastRaw) - level) < 0.01; }))
        << step << ": the instrument shows " << w.s.stats.lastRaw;
    w.space();
  }
  // One sample from "Load..." to its stored Ra.
  void readSample(test::SimulatedFluorometer& sim, const Sample& sample, bool belowBlank) {
    const int row = w.s.station.currentRow;
    SCOPED_TRACE("row " + std::to_string(row));
    load(sim, "sample " + Fixed(sample.level, 4), sample.level);
    ASSERT_TRUE(w.waitForCaption("Acidify"));
    sim.step("acid " + Fixed(sample.acidRatio, 4));
    if (belowBlank) {
      // Too little to show the acid in the window's spread: the analyst goes on by hand.
      const double ra = sample.level / sample.acidRatio;
      ASSERT_TRUE(w.waitFor([&] { return std::fabs(Val(w.s.stats.lastRaw) - ra) < 0.0006; }));
      w.space();
      ASSERT_EQ(w.caption(), "Reading Ra");
    }
    ASSERT_TRUE(w.waitFor([&] { return w.s.station.datalog.at(row, kColRa) != ""; }));
    EXPECT_NEAR(Val(w.s.station.datalog.at(row, kColRb)), sample.level, 0.002);
    EXPECT_NEAR(Val(w.s.station.datalog.at(row, kColRa)), sample.level / sample.acidRatio, 0.003);
  }

  // The row as the table holds it, with its results worked out from its Rb and Ra: with
  // k = tau / (tau - 1) and v = ExV / (FilV / 1000) * k, chla = (Rb' - Ra') * v * F and
  // phaeo = (tau * Ra' - Rb') * v * F, AR = Rb' / Ra', where Rb' and Ra' are less the begin blank.
  Row checkedRow(int r, double blank, const char* qc) {
    SCOPED_TRACE("row " + std::to_string(r));
    const StationTable& t = w.s.station.datalog;
    Row row{t.at(r, kColV), t.at(r, kColS), t.at(r, kColDpt), t.at(r, kColFilV), t.at(r, kColExV), t.at(r, kColRb), t.at(r, kColRa),
            t.at(r, kColChla), t.at(r, kColPhaeo), t.at(r, kColAcidR), t.at(r, kColQC)};
    const double F = 0.00987, tau = 2.011;
    const double k = tau / (tau - 1);            // 1.98912...
    const double v = 8 / (138 / 1000.0) * k;     // 115.31...
    const double rb = test::Number(row.rb) - blank, ra = test::Number(row.ra) - blank;
    EXPECT_EQ(row.chla, Fixed((rb - ra) * v * F, 3));
    EXPECT_EQ(row.phaeo, Fixed((tau * ra - rb) * v * F, 3));
    EXPECT_EQ(row.ar, Fixed(rb / ra, 2));
    EXPECT_EQ(row.qc, qc);
    // The readings as "#0.0000".
    EXPECT_EQ(row.rb, Fixed(test::Number(row.rb), 4));
    EXPECT_EQ(row.ra, Fixed(test::Number(row.ra), 4));
    return row;
  }
};

// Rb and Ra in the station file: ten-thousandths, at least five digits.
std::string TenThousandths(const std::string& reading) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%05ld", std::lround(test::Number(reading) * 10000));
  return buf;
}
std::string StationFileLine(const Row& r) {
  return "2" + R(r.s, 4) + R(r.dpt, 5) + R(r.filv, 5) + R(r.exv, 3) + R("1", 4) + R("'1'", 4) +
         R(TenThousandths(r.rb), 8) + R(TenThousandths(r.ra), 8);
}
std::string ReportLine(const Row& r) {
  return R(r.v, 8) + R(r.s, 6) + R(r.dpt, 6) + R(r.filv, 6) + R(r.exv, 5) + R(r.rb, 8) +
         R(r.ra, 8) + R(r.chla, 8) + R(r.phaeo, 8) + R(r.ar, 7) + R(r.qc, 5);
}
std::string ResultLine(const Row& r) {
  return R(r.v, 4) + R(r.s, 6) + R(r.dpt, 6) + R(r.filv, 6) + R(r.exv, 5) + R(r.rb, 8) +
         R(r.ra, 8) + R(r.chla, 8) + R(r.phaeo, 7) + R(r.ar, 7) + R(r.qc, 5);
}
std::string Two(const std::string& left, const std::string& right) {
  return L(left, 34) + R(right, 30);
}

// The station's values on the form at the save, for the report and database lines.
struct StationForm {
  std::string procNum, lineSta, line, station, filtered, fltDate, fltTime, blank, endBlank,
      low, high, aveBlank, castType;
};
std::vector<std::string> ReportHeader(const StationForm& f, const std::string& cast) {
  return {"",
          "",
          "     V a n t r e l   F l u o r o m e t e r   D a t a   L o g",
          "",
          Two("    Expedition: Vantrel 0707SC", "Cast " + cast),
          Two("    Ship: Sable Crest", "    Station: " + f.lineSta),
          Two("    Filtered: " + f.filtered, "Fluorometer: BOVARK"),
          Two(std::string("    Read: ") + kDateTime, "F=0.00987, tau=2.011"),
          Two("    Read by: TQR", "begin/end: " + f.blank + "/" + f.endBlank),
          Two("", "Copro 3-1: " + f.low + "/"),
          Two("", "Copro 2-0: " + f.high + "/"),
          "",
          kColumnTitles,
          kRule};
}
// Layout A and B lines of one row; the read time on the 24-hour clock.
std::string DbLineA(const StationForm& f, const std::string& proc, const Row& r) {
  return Join({"0707SC", f.line, f.station, proc, r.s, r.v, r.filv, r.exv, f.blank, r.rb, r.ra,
               r.chla, r.dpt, f.fltDate, f.fltTime, kDate, "13:23:45", "TQR", "BOVARK", f.low,
               f.high, "0.00987", "2.011", f.castType, "", "", ""});
}
std::string DbLineB(const StationForm& f, const std::string& proc, const Row& r,
                    const std::string& readTime = "13:23:45") {
  std::vector<std::string> v = {"0707SC", f.line,  f.station, proc,     r.s,      r.v,
                                r.filv,   r.exv,   f.blank,   r.rb,     r.ra,     r.ar,
                                r.chla,   r.phaeo, r.dpt,     f.fltDate, f.fltTime, kDate,
                                readTime, "TQR",   "BOVARK",  f.low,    f.high,   "0.00987",
                                "2.011",  r.qc};
  v.resize(31);
  v.push_back(f.aveBlank);
  v.resize(48);
  return Join(v);
}

TEST_P(CruiseEndToEnd, ACruiseFromAnEmptyHomeThroughTwoStationsToQuit) {
  ASSERT_TRUE(locale.set()) << GetParam() << " is not installed (scripts/install-deps.sh makes it)";
  test::ScriptedPrompter& ask = w.prompter;
  Session& s = w.s;
  // What the analyst prepared with a text editor and the CTD software left: station 002's base
  // file with two casts (bottles 07 and 08 of the first, 01 and 02 of the second) at four depths,
  // its CTD header and bottle marks; and the backup and mark folders made by hand.
  fs::create_directories(w.home.root() + "/c/test/backup");
  fs::create_directories(w.home.root() + "/c/test/mrk");
  const std::vector<std::string> base002 = {
      "93.3 60.0", "BOVARK", "0.0 0.0 0.0 0.0", "0.0 0.0 0.0 0.0", "002   4 0.00987 2.011",
      "2 07    10  138 8 ", "2 08    60  138 8 ", "2 01    100  138 8 ", "2 02    150  138 8 "};
  w.home.write("c:\\test\\CTD\\0707002.hdr",
               {"* Sea-Bird SBE 9 Data File:", "** Station: 93.3 60.0", "** Cast Type: ROS",
                "* System UpLoad Time = Dec 17 2026 08:10:00"});
  w.home.write("c:\\test\\mrk\\0707002.mrk",
               {"mark 1  Dec 17 2026 08:20:00", "mark 2  Dec 17 2026 08:40:00"});

  // Start-up on an empty home: no settings file; the analyst does not look for one.
  ask.expect("Missing cfg file! Do you want to look for it?", "CFG file missing!", Buttons::YesNo,
             Icon::None, Answer::No);
  ask.expectTell("Ravo.cfg will be created after you fill-out the StaInfo boxes.");
  w.start();
  ask.verify();
  MainMenuWindow& menu = w.windows.menu();
  ASSERT_TRUE(menu.isVisible());
  const std::vector<std::string> defaultCfg = w.home.read("c:\\ravo\\ravo.cfg");
  ASSERT_EQ(defaultCfg.size(), 41u);
  EXPECT_EQ(defaultCfg[0], "0707SC" + std::string(29, ' ') + "00 - Cruise");
  EXPECT_EQ(defaultCfg[3], CfgLine("Q:\\zirka\\2007\\0707\\chl\\", 3, "data output path"));

  // "Edit ravo.cfg": the test cruise's folders, station numbers from 001, the 2.0 copro.
  w.click(menu.button(MainMenuForm::kEditCfg));
  EditCfgWindow& editor = w.windows.editor();
  ASSERT_TRUE(editor.isVisible());
  w.type(editor.field(EditorField(kDataPath)), "c:\\test\\chl\\");
  w.type(editor.field(EditorField(kCtdHeaderDir)), "c:\\test\\mrk\\");
  w.type(editor.field(EditorField(kBackupRoot)), "c:\\test\\backup\\");
  w.type(editor.field(EditorField(kReadInterval)), "250");  // a log tick four times a second
  w.type(editor.field(EditorField(kProcNum)), "0");
  w.type(editor.field(EditorField(kCoproHighId)), "2-0");
  w.type(editor.field(EditorField(kCoproHighAverage)), "2.000");
  ask.expectTell("C:\\Ravo\\ravo.cfg updated.");
  w.click(editor.button(kEditorUpdate));
  ask.verify();
  std::vector<std::string> cfg = defaultCfg;
  cfg[3] = CfgLine("c:\\test\\chl\\", 3, "data output path");
  cfg[4] = CfgLine("c:\\test\\mrk\\", 4, "CTD hdr file dir");
  cfg[5] = CfgLine("c:\\test\\backup\\", 5, "Ravo Backup Root Dir (Do Not Change!)");
  cfg[11] = CfgLine("250", 11, "Tmp file read interval: 100=.1 secs");
  cfg[21] = CfgLine("0", 21, "Proc #    (required for importing sta info)");
  cfg[31] = CfgLine("2-0", 31, "Coproporphyrin High standard");
  cfg[32] = CfgLine("2.000", 32, "Coproporphyrin High running average");
  const std::vector<std::string> editedCfg = cfg;
  EXPECT_EQ(w.home.read("c:\\ravo\\ravo.cfg"), editedCfg);
  // The backup of the file before the update, under the processing number of setting 21 (1).
  EXPECT_EQ(w.home.read("c:\\ravo\\ravo.001"), defaultCfg);

  // "Cancel/Menu" goes on to the login; the backup folder gets its placeholder.
  w.click(editor.button(kEditorCancelMenu));
  LoginWindow& login = w.windows.login();
  ASSERT_TRUE(login.isVisible());
  EXPECT_FALSE(menu.isVisible());
  EXPECT_EQ(w.home.read("c:\\test\\backup\\Readme.txt"),
            std::vector<std::string>{
                "Do not delete this file, it is used as a placeholder for ravo.exe."});

  // Log in: station 001 has no base file yet; the analyst creates it.
  QTest::keyClicks(login.combo1(), "TQR");
  ask.expect(
      "c:\\test\\chl\\chl001 not found!  Yes to create file, No to search, Cancel to load next "
      "sta.",
      "Base File Not Found!", Buttons::YesNoCancel, Icon::None, Answer::Yes);
  w.click(login.cmdOK());
  ask.verify();
  CreateBaseWindow& create = w.windows.createBase();
  ASSERT_TRUE(create.isVisible());
  EXPECT_FALSE(login.isVisible());
  EXPECT_EQ(create.text1(0)->text(), QStringLiteral("001"));
  w.type(create.text1(1), "90.90");
  w.type(create.text1(2), "4");
  w.type(create.text1(3), "7");
  w.type(create.text1(4), "2");
  w.type(create.text1(5), "12/16/2026");
  w.type(create.text1(6), "11:30 PM");
  ask.expect(
      "The data folder c:\\test\\chl\\ does not exist.  Yes to create it, No to go on without it.",
      "Data Folder Not Found!", Buttons::YesNo, Icon::Exclamation, Answer::Yes);
  w.click(create.createFile());
  ask.verify();
  ASSERT_TRUE(w.acquire().isVisible());
  EXPECT_FALSE(create.isVisible());
  // Written as the base-file layout: the sample count after three blanks, bottles from 07.
  const std::vector<std::string> base001 = {
      "90.90", "BOVARK", "0.0 0.0 0.0 0.0", "0.0 0.0 0.0 0.0", "001   4 0.00987 2.011",
      "2 07    3  138 8 ", "2 08    3  138 8 ", "2 09    3  138 8 ", "2 10    3  138 8 "};
  EXPECT_EQ(w.home.read("c:\\test\\chl\\chl001"), base001);
  // Station 002 as prepared beforehand.
  w.home.write("c:\\test\\chl\\chl002", base002);
  ASSERT_EQ(s.station.sampleCount, 4);
  EXPECT_EQ(s.station.datalog.at(1, kColV), "2");  // vials numbered on from tube count 1
  EXPECT_EQ(s.station.txtStaInfo[kInfoAveBlank], "0.000");  // no history yet

  // Autoread on; the blank is in; [Start].
  test::SimulatedFluorometer sim(w.home.root(), {"--noise", "0.0003", "--seed", "29"});
  ASSERT_TRUE(sim.running());
  sim.step("blank");
  ASSERT_TRUE(w.waitFor([&] { return fs::is_symlink(fs::path(w.home.root()) / "com1"); }, 5000));
  w.choose(w.control("Check1"));
  ASSERT_TRUE(s.acq.check1.checked);
  w.click(w.control("Command1"));
  ASSERT_TRUE(w.serial.isOpen());
  EXPECT_EQ(w.caption(), "Reading Begin Blank");

  // Begin blank and copros are saved by Autoread; the analyst changes the cuvettes.
  ASSERT_TRUE(w.waitForCaption("Load Copro 3-1"));
  load(sim, "low", 1.53);
  ASSERT_TRUE(w.waitForCaption("Load Copro 2-0"));
  load(sim, "high 2.0", 2.0);
  ASSERT_TRUE(w.waitForCaption("Load Station Sample"));
  const StationData& st = s.station;
  const std::string blank1 = st.txtBlank[kBeginBlank], low = st.txtBlank[kCopro1],
                    high = st.txtBlank[kCopro2];
  EXPECT_NEAR(Val(blank1), 0.004, 0.0003);
  EXPECT_NEAR(Val(low), 1.53, 0.002);
  EXPECT_NEAR(Val(high), 2.0, 0.002);
  EXPECT_EQ(s.run.beginBlank, blank1);

  // Four samples at depth 3; the third (bottle 09) reads below the blank, which the analyst
  // accepts. Flags at depth 3: none for 1.6 to 2.0, "*" 2.0-2.1, "**" 2.1-2.2, "****" below 1.3.
  // AR = (L - b) / (L / r - b) with b = 0.004: 1.2 / 1.8 gives 1.81, 0.9 / 2.05 gives 2.06,
  // 0.003 / 1.9 gives (-0.001) / (-0.0024) = 0.4, 1.6 / 2.15 gives 2.16.
  const Sample station1[4] = {{1.2, 1.8, ""}, {0.9, 2.05, "*"}, {0.003, 1.9, "****"},
                              {1.6, 2.15, "**"}};
  for (int i = 0; i < 4; ++i) {
    if (i == 2)
      ask.expect("Average sample read is less than the blank! OK? Y/N",
                 "Sample Reading is Lower than Blank!", Buttons::YesNo, Icon::Critical,
                 Answer::Yes);
    ASSERT_NO_FATAL_FAILURE(readSample(sim, station1[i], i == 2));
    if (i < 3) {
      ASSERT_TRUE(w.waitForCaption("Load Next Sample"));
    }
  }
  ASSERT_TRUE(w.waitForCaption("What's Next"));
  ask.verify();
  WhatsNextWindow& chooser = w.windows.whatsNext();
  ASSERT_TRUE(w.waitFor([&] { return chooser.isVisible(); }));
  EXPECT_TRUE(chooser.check2(0)->isChecked());  // printer online (setting 36)
  EXPECT_TRUE(chooser.check2(1)->isChecked());  // database files (setting 37)

  std::vector<Row> rows1;
  for (int r = 1; r <= 4; ++r) rows1.push_back(checkedRow(r, Val(blank1), station1[r - 1].qc));
  EXPECT_EQ(rows1[0].v, "2");
  EXPECT_EQ(rows1[3].v, "5");
  EXPECT_EQ(rows1[2].s, "09");
  // The records as the reading log gets them: the five base fields, two empty, Rb and Ra.
  std::vector<std::string> records1;
  for (const Row& r : rows1)
    records1.push_back("2," + r.s + ",3,138,8,,," + r.rb + "," + r.ra + ",,,,");

  // "&Next Station": the save, the settings, station 002.
  w.choose(chooser.option1(0));
  w.click(chooser.nextButton());
  ASSERT_TRUE(w.waitFor([&] { return !chooser.isVisible(); }));
  EXPECT_EQ(s.id.procNum, "002");
  EXPECT_EQ(w.caption(), "Load Sample");
  EXPECT_EQ(st.txtStaInfo[kInfoLineSta], "93.3 60.0");  // from the CTD header
  EXPECT_EQ(st.txtStaInfo[kInfoFltDate], kDate);        // the last mark, 8:40, plus one hour
  EXPECT_EQ(st.txtStaInfo[kInfoFltrTime], "9:40:00 AM");
  EXPECT_EQ(st.txtStaInfo[kInfoAveBlank], blank1);  // the blank history: one value
  EXPECT_EQ(st.txtStaInfo[kInfoAveCopro1], low);
  EXPECT_EQ(st.txtStaInfo[kInfoAveCopro2], high);
  EXPECT_EQ(st.datalog.at(1, kColV), "6");  // vials numbered on from station 001's last, 5
  EXPECT_EQ(w.printer.documents.size(), 1u);

  // Station 002: the begin blank stays; flags by depth: 10 none (1.81), 60 "*" (0.8 / 1.9 gives
  // 1.91), 100 "****" (1.4 / 2.3 gives 2.31), 150 "**" (0.6 / 1.72 gives 1.73).
  const Sample station2[4] = {{1.0, 1.8, ""}, {0.8, 1.9, "*"}, {1.4, 2.3, "****"},
                              {0.6, 1.72, "**"}};
  for (int i = 0; i < 4; ++i) {
    ASSERT_NO_FATAL_FAILURE(readSample(sim, station2[i], false));
    if (i < 3) {
      ASSERT_TRUE(w.waitForCaption("Load Next Sample"));
    }
  }
  ASSERT_TRUE(w.waitForCaption("What's Next"));
  ASSERT_TRUE(w.waitFor([&] { return chooser.isVisible(); }));
  std::vector<Row> rows2;
  for (int r = 1; r <= 4; ++r) rows2.push_back(checkedRow(r, Val(blank1), station2[r - 1].qc));
  std::vector<std::string> records2;
  for (const Row& r : rows2)
    records2.push_back("2," + r.s + "," + r.dpt + ",138,8,,," + r.rb + "," + r.ra + ",,,,");

  // "&End Blank", the blank read by Autoread, then "Quit".
  w.choose(chooser.option1(2));
  w.click(chooser.nextButton());
  ASSERT_TRUE(w.waitForCaption("Load Blank"));
  load(sim, "blank", 0.004);
  ASSERT_TRUE(w.waitForCaption("What's Next?"));
  ASSERT_TRUE(w.waitFor([&] { return chooser.isVisible(); }));
  EXPECT_TRUE(chooser.option1(5)->isChecked());  // "Print/Save" preselected
  const std::string endBlank = st.txtBlank[kEndBlank];
  EXPECT_NEAR(Val(endBlank), 0.004, 0.0003);
  w.choose(chooser.option1(6));
  w.click(chooser.nextButton());
  ASSERT_TRUE(w.waitFor([&] { return s.programEnded; }, 5000));
  ask.verify();
  EXPECT_EQ(s.id.procNum, "003");  // the second cast went on as station 003
  EXPECT_FALSE(w.serial.isOpen());

  // ---- The files.
  const std::string chl = "c:\\test\\chl\\", backup = "c:\\test\\backup\\";
  const std::string history = chl + "0707SCBOVA";

  // Every file, by its name on disk; station 002's names are spelt as the next station opens
  // them ("Chl" & ProcNum; names compare without regard to letter case). No dated copy: each
  // station was saved once.
  const std::vector<std::string> expectedFiles = {
      "c/ravo/ravo.001", "c/ravo/ravo.003", "c/ravo/ravo.cfg",
      "c/test/CTD/0707002.hdr",
      "c/test/backup/0707SC001Chldb1.csv", "c/test/backup/0707SC003Chldb1.csv",
      "c/test/backup/Readme.txt",
      "c/test/backup/chl001.prn", "c/test/backup/chl001.tmp",
      "c/test/backup/chl002.prn", "c/test/backup/chl002.tmp",
      "c/test/chl/0707SC001Chldb1.csv", "c/test/chl/0707SC002Chldb1.csv",
      "c/test/chl/0707SCBOVA2-0", "c/test/chl/0707SCBOVA3-1", "c/test/chl/0707SCBOVAblk",
      "c/test/chl/0707SCChldb.csv",
      "c/test/chl/Chl002", "c/test/chl/Chl002.csv", "c/test/chl/Chl002.htm",
      "c/test/chl/Chl002.prn", "c/test/chl/Chl002Base",
      "c/test/chl/chl001", "c/test/chl/chl001.csv", "c/test/chl/chl001.htm",
      "c/test/chl/chl001.prn", "c/test/chl/chl001Base", "c/test/chl/chl003",
      "c/test/mrk/0707002.mrk"};
  EXPECT_EQ(w.home.listFiles(), expectedFiles);
  const std::regex stamped(".*[0-9]{9,}[AP]M$");  // a save stamp: 1217202612345PM
  for (const std::string& f : w.home.listFiles()) {
    EXPECT_FALSE(std::regex_match(f, stamped)) << f;
  }

  // Base copies: the files as they were before the first save.
  EXPECT_EQ(w.home.read(chl + "chl001Base"), base001);
  EXPECT_EQ(w.home.read(chl + "Chl002Base"), base002);

  // Station files: the header (begin blank four times, the end blank or again the begin blank,
  // "Proc #  count  F  tau"), then one fixed-width line per row; the second cast in its own file.
  const std::string b4 = Join({blank1, blank1, blank1, blank1}, " ");
  const std::string e4 = Join({endBlank, endBlank, endBlank, endBlank}, " ");
  std::vector<std::string> station001 = {"90.90", "BOVARK", b4, b4, "001  4  0.00987  2.011"};
  for (const Row& r : rows1) station001.push_back(StationFileLine(r));
  EXPECT_EQ(w.home.read(chl + "chl001"), station001);
  EXPECT_EQ(StationFileLine(rows1[0]).substr(0, 26), "2  07    3  138  8   1 '1'");
  EXPECT_EQ(w.home.read(chl + "chl002"),
            (std::vector<std::string>{"93.3 60.0", "BOVARK", b4, e4, "002  4  0.00987  2.011",
                                      StationFileLine(rows2[0]), StationFileLine(rows2[1])}));
  EXPECT_EQ(w.home.read(chl + "chl003"),
            (std::vector<std::string>{"93.3 60.0", "BOVARK", b4, e4, "003  4  0.00987  2.011",
                                      StationFileLine(rows2[2]), StationFileLine(rows2[3])}));

  // Text and HTML reports, and the printed ones.
  const StationForm form1{"001", "90.90", "90", "90", "", "12/16/2026", "11:30 PM", blank1, "",
                          low, high, "0.000", ""};
  const StationForm form2{"002", "93.3 60.0", "93.3", "60.0", "12/17/2026 9:40:00 AM",
                          kDate, "9:40:00 AM", blank1, endBlank, low, high, blank1, "ROS"};
  std::vector<std::string> report1 = ReportHeader(form1, "001");
  for (const Row& r : rows1) report1.push_back(ReportLine(r));
  EXPECT_EQ(w.home.read(chl + "chl001.prn"), report1);
  EXPECT_EQ(ReportLine(rows1[0]).size(), 75u);
  std::vector<std::string> report2 = ReportHeader(form2, "002");
  report2.push_back(ReportLine(rows2[0]));
  report2.push_back(ReportLine(rows2[1]));
  report2 = Concat(report2, ReportHeader(form2, "003"));  // the second cast's header
  report2.push_back(ReportLine(rows2[2]));
  report2.push_back(ReportLine(rows2[3]));
  EXPECT_EQ(w.home.read(chl + "chl002.prn"), report2);

  auto html = [](std::vector<std::string> header, const std::vector<Row>& rows) {
    std::vector<std::string> out = {"<html>", "<body>", "<pre>", "<B>" + header[2] + " "};
    out.insert(out.end(), header.begin() + 3, header.end());
    out[6] += "</B>";
    for (const Row& r : rows) out.push_back(ReportLine(r));
    return Concat(out, {"</pre>", "</body>", "</html>"});
  };
  EXPECT_EQ(w.home.read(chl + "chl001.htm"), html(ReportHeader(form1, "001"), rows1));
  EXPECT_EQ(w.home.read(chl + "chl002.htm"), html(ReportHeader(form2, "002"), rows2));

  ASSERT_EQ(w.printer.documents.size(), 2u);
  std::vector<std::string> printed2 = ReportHeader(form2, "002");
  for (const Row& r : rows2) printed2.push_back(ReportLine(r));
  EXPECT_EQ(w.printer.documents[0], report1);
  EXPECT_EQ(w.printer.documents[1], printed2);

  // The running results files: title, rule, one fixed-width line per sample.
  std::vector<std::string> results1 = {kColumnTitles, kRule}, results2 = results1;
  for (const Row& r : rows1) results1.push_back(ResultLine(r));
  for (const Row& r : rows2) results2.push_back(ResultLine(r));
  EXPECT_EQ(w.home.read(backup + "chl001.prn"), results1);
  EXPECT_EQ(w.home.read(backup + "chl002.prn"), results2);

  // Reading logs and their temporary copies: the header, tick lines of 14 fields with only the
  // step's pair filled, and the record line of each sample in row order.
  auto checkLog = [&](const std::string& log, const std::string& tmp, const std::string& proc,
                      const std::vector<std::string>& records) {
    SCOPED_TRACE(log);
    const std::vector<std::string> lines = w.home.read(log);
    ASSERT_GT(lines.size(), 12u);
    EXPECT_EQ(lines[0], kLogHeader);
    std::vector<std::string> logged;
    for (size_t i = 1; i < lines.size(); ++i) {
      const std::vector<std::string> f = test::SplitAtCommas(lines[i]);
      if (f.size() == test::kRecordLineFields) {
        logged.push_back(lines[i]);
        continue;
      }
      SCOPED_TRACE(lines[i]);
      ASSERT_EQ(f.size(), test::kTickLineFields);
      EXPECT_EQ(f[test::kTickProcNum], proc);
      EXPECT_EQ(f[test::kTickDate], kDate);
      EXPECT_EQ(f[test::kTickTime], "1:23:45 PM");
      const std::string& step = f[test::kTickStep];
      const size_t pair = test::TickPair(step);
      for (size_t p = 0; p < 4; ++p) {
        EXPECT_EQ(f[test::TickRaw(p)].empty(), p != pair) << p;
      }
    }
    EXPECT_EQ(logged, records);
    std::vector<std::string> copy(lines.begin() + 1, lines.end());
    for (std::string& l : copy)
      if (test::SplitAtCommas(l).size() == test::kRecordLineFields) l += ",**";
    EXPECT_EQ(w.home.read(tmp), copy);
  };
  checkLog(chl + "chl001.csv", backup + "chl001.tmp", "001", records1);
  checkLog(chl + "chl002.csv", backup + "chl002.tmp", "002", records2);

  // History files: one accepted value a line.
  EXPECT_EQ(w.home.read(history + "blk"), (std::vector<std::string>{blank1, endBlank}));
  EXPECT_EQ(w.home.read(history + "3-1"), std::vector<std::string>{low});
  EXPECT_EQ(w.home.read(history + "2-0"), std::vector<std::string>{high});

  // Database files: the cruise file (layout A) with one header and every row of both stations;
  // the station files (layout B) named by the number the save started with; the backup summary
  // named by the number it ended with, its read time as the stamp has it.
  std::vector<std::string> cruiseDb = {kLayoutA}, db001 = {kLayoutB}, db002 = {kLayoutB};
  for (const Row& r : rows1) {
    cruiseDb.push_back(DbLineA(form1, "001", r));
    db001.push_back(DbLineB(form1, "001", r));
  }
  for (int i = 0; i < 4; ++i) {
    const std::string proc = i < 2 ? "002" : "003";
    cruiseDb.push_back(DbLineA(form2, proc, rows2[i]));
    db002.push_back(DbLineB(form2, proc, rows2[i]));
  }
  EXPECT_EQ(w.home.read(chl + "0707SCChldb.csv"), cruiseDb);
  EXPECT_EQ(w.home.read(chl + "0707SC001Chldb1.csv"), db001);
  EXPECT_EQ(w.home.read(chl + "0707SC002Chldb1.csv"), db002);
  EXPECT_EQ(test::SplitAtCommas(cruiseDb[1]).size(), 27u);
  EXPECT_EQ(test::SplitAtCommas(db001[1]).size(), 48u);
  EXPECT_EQ(w.home.read(backup + "0707SC001Chldb1.csv"),
            (std::vector<std::string>{kLayoutB, DbLineB(form1, "001", Row{}, "1:23:45 PM")}));
  EXPECT_EQ(w.home.read(backup + "0707SC003Chldb1.csv"),
            (std::vector<std::string>{kLayoutB, DbLineB(form2, "003", Row{}, "1:23:45 PM")}));

  // The settings file: the last station run. After station 001: Proc # 001, its Line.Sta, the
  // filtration date and time as typed, the last log tick, the analyst, the last vial 5; after
  // station 002 (ended as 003): its CTD values, the cast's upload time, the last vial 9.
  cfg = editedCfg;
  cfg[21] = CfgLine("001", 21, "Proc #    (required for importing sta info)");
  cfg[22] = CfgLine("90.90", 22, "Sta       (importable from hdr file, if available)");
  cfg[25] = CfgLine("12/16/2026 11:30 PM", 25, "Filtration Date (Last Sample)");
  cfg[26] = CfgLine("12/17/2026,1:23:45 PM", 26, "Run Date (Last Sample)");
  cfg[27] = CfgLine("TQR", 27, "Last analyst");
  cfg[28] = CfgLine("  5", 28, "Tube count (incremented from last tube)");
  const std::vector<std::string> cfgAfter001 = cfg;
  cfg[21] = CfgLine("003", 21, "Proc #    (required for importing sta info)");
  cfg[22] = CfgLine("93.3 60.0", 22, "Sta       (importable from hdr file, if available)");
  cfg[24] = CfgLine("Dec 17 2026 08:10:00", 24, "Cast Date (importable from hdr file, if available)");
  cfg[25] = CfgLine("12/17/2026 9:40:00 AM", 25, "Filtration Date (Last Sample)");
  cfg[28] = CfgLine("  9", 28, "Tube count (incremented from last tube)");
  EXPECT_EQ(w.home.read("c:\\ravo\\ravo.cfg"), cfg);
  // Backups: before the editor's update and at each save, under the save's processing number.
  EXPECT_EQ(w.home.read("c:\\ravo\\ravo.001"), Concat(defaultCfg, editedCfg));
  EXPECT_EQ(w.home.read("c:\\ravo\\ravo.003"), cfgAfter001);
}

INSTANTIATE_TEST_SUITE_P(Locales, CruiseEndToEnd, ::testing::Values("C", "de_DE.UTF-8"),
                         [](const auto& info) {
                           std::string name = info.param;  // de_DE_UTF_8
                           std::replace_if(name.begin(), name.end(),
                                           [](char c) { return c == '.' || c == '-'; }, '_');
                           return name;
                         });

// F10 clears the station and runs the acquisition form's load again, which ends by bringing up
// the login; logging in opens the station to be read.
TEST(CruiseWindows, F10ResetBringsBackTheLoginWhichOpensTheStation) {
  test::UiTestApp();
  test::TestRig rig;
  test::WindowedProgram w{rig.s.ports};
  w.start();
  rig.home.write("Q:\\zirka\\2007\\0707\\chl\\chl002",
                 {"90.90", "BOVARK", "0.0 0.0 0.0 0.0", "0.0 0.0 0.0 0.0", "002   1 0.00987 2.011",
                  "2 07    3  138 8 "});

  QTest::mouseClick(w.windows.menu().button(MainMenuForm::kRunSamples), Qt::LeftButton);
  ASSERT_TRUE(w.windows.login().isVisible());
  QTest::keyClicks(w.windows.login().combo1(), "TQR");
  QTest::mouseClick(w.windows.login().cmdOK(), Qt::LeftButton);
  AcquireWindow& acquire = w.host.acquireWindow();
  ASSERT_TRUE(acquire.isVisible());
  ASSERT_EQ(w.s.station.datalog.at(1, kColS), "07");

  rig.prompter.expect("This will reset the program! Y/N?", "Reset Program?", Buttons::YesNo,
                      Icon::None, Answer::Yes);
  acquire.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&acquire));
  acquire.control("Command1")->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(acquire.control("Command1"), Qt::Key_F10);
  rig.prompter.verify();
  EXPECT_TRUE(w.windows.login().isVisible());
  EXPECT_FALSE(acquire.isVisible());
  EXPECT_EQ(w.s.station.datalog.at(1, kColS), "");
  EXPECT_FALSE(w.s.acq.loginRequested);

  w.windows.login().combo1()->lineEdit()->selectAll();
  QTest::keyClicks(w.windows.login().combo1()->lineEdit(), "PWV");
  QTest::mouseClick(w.windows.login().cmdOK(), Qt::LeftButton);
  EXPECT_FALSE(w.windows.login().isVisible());
  ASSERT_TRUE(acquire.isVisible());
  EXPECT_EQ(w.s.id.baseFilePath, "Q:\\zirka\\2007\\0707\\chl\\chl002");
  EXPECT_EQ(w.s.station.datalog.at(1, kColS), "07");
  EXPECT_EQ(w.s.station.combo1, "PWV");
  EXPECT_EQ(w.s.acq.command1.caption, "&Start");
}

}  // namespace
}  // namespace ravo
