// The acquisition console as a new analyst meets it, on every window of the program under the real
// window host (offscreen), started from the main menu and logged in, with the real files of a
// temporary Ravo home: the keys, buttons and dialogs that once lost or overwrote readings and
// remarks, or left a step the analyst could not get out of. Every message box is scripted.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/program.h"
#include "output/sample_results.h"
#include "output/station_save.h"
#include "support/form_elements.h"
#include "support/test_rig.h"
#include "support/windowed_program.h"
#include "text/strings.h"
#include "ui/acquire_window.h"
#include "ui/edit_cfg_window.h"
#include "ui/form_host.h"
#include "ui/login_window.h"
#include "ui/main_menu_window.h"
#include "ui/run_remarks_window.h"
#include "ui/whats_next_window.h"
#include "ui_test_app.h"
#include "support/step_captioned.h"

namespace ravo {
namespace {

const std::string kData = "Q:\\zirka\\2007\\0707\\chl\\";

std::vector<std::string> BaseFile(const std::string& proc) {
  return {"90.90",      "BOVARK", "0.0 0.0 0.0 0.0", "0.0 0.0 0.0 0.0", proc + "   3 0.00987 2.011",
          "2 07    20  138 8 ", "2 08    20  138 8 ", "2 09    20  138 8 "};
}

bool AnyLineHas(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return Contains(l, text); });
}

class FieldTrial : public ::testing::Test, public test::WindowedRig {
 protected:
  void SetUp() override {
    rig.home.write(kData + "chl002", BaseFile("002"));
    start();
  }

  // "Run Samples", then the login: station 002 opens from its base file.
  void login() {
    QTest::mouseClick(windows.menu().button(MainMenuForm::kRunSamples), Qt::LeftButton);
    logIn();
  }
  void logIn() {
    ASSERT_TRUE(windows.login().isVisible());
    windows.login().combo1()->lineEdit()->selectAll();
    QTest::keyClicks(windows.login().combo1()->lineEdit(), "TQR");
    QTest::mouseClick(windows.login().cmdOK(), Qt::LeftButton);
    ASSERT_TRUE(acquire().isVisible());
    // The login's hiding reaches the window system as an event of its own: let it pass before the
    // form is made the active window.
    QTest::qWait(20);
    backToForm();
  }

  // The run as the reading of `rowsRead` samples leaves it: the begin blank, standards and copros
  // in, each sample's Rb and Ra stored and computed; after the last one "What's Next" with the
  // chooser up, else "Load Next Sample".
  void readStation(int rowsRead) {
    StationData& st = s.station;
    s.run.beginBlank = st.txtBlank[kBeginBlank] = "0.0039";
    st.txtBlank[kLowStd] = "10.0000", st.txtBlank[kHighStd] = "50.0000";
    st.txtBlank[kCopro1] = "1.5300", st.txtBlank[kCopro2] = "5.0300";
    ChooseEndReadings(s);
    for (int k = 0; k < 4; ++k) s.acq.option1[k].selected = k == 3;
    s.run.runMode = RunMode::Sample;
    const char* rb[] = {"0.8550", "0.9000", "0.9499"};
    const char* ra[] = {"0.4550", "0.4700", "0.5000"};
    for (int r = 1; r <= rowsRead; ++r) {
      cell(r, kColRb) = st.record(r)[7] = rb[r - 1];
      cell(r, kColRa) = st.record(r)[8] = ra[r - 1];
      st.currentRow = static_cast<int16_t>(r);
      SetStepCaptioned(s, "&Start");  // the results of the current row
      ComputeSample(s.station, s.run, s.id, s.ports.files, s.ports.prompter);
      s.run.lastRecorded = {-1, r, 4};  // as storing its Ra leaves it
    }
    if (rowsRead == st.sampleCount) {
      SetStepCaptioned(s, "What's Next");
      s.whatsNext.show();
    } else {
      st.currentRow = static_cast<int16_t>(rowsRead + 1);
      SetStepCaptioned(s, "Load Next Sample");
    }
    host.afterEvent();
  }

  AcquireWindow& acquire() { return host.acquireWindow(); }
  WhatsNextWindow& chooser() { return windows.whatsNext(); }
  QWidget* control(const std::string& name) { return acquire().control(name); }
  QPushButton* command(int i) {
    return qobject_cast<QPushButton*>(control("Command" + std::to_string(i)));
  }
  QTableWidget* table() { return qobject_cast<QTableWidget*>(control("datalog")); }
  std::string& cell(int row, int col) { return s.station.datalog.at(row, col); }
  std::string shownCell(int row, int col) {
    QTableWidgetItem* item =
        row == 0 ? table()->horizontalHeaderItem(col) : table()->item(row - 1, col);
    return item->text().toStdString();
  }
  // The analyst clicks into the acquisition form; the main button has the focus.
  void backToForm() {
    acquire().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&acquire()));
    command(1)->setFocus(Qt::OtherFocusReason);
  }
  void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
  static void choose(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2)); }
  void chooseAndOk(int k) {
    ASSERT_TRUE(chooser().isVisible());
    choose(chooser().option1(k));
    QTest::mouseClick(chooser().nextButton(), Qt::LeftButton);
  }
  void doubleClickCell(int row, int col) {
    const QPoint at = table()->visualItemRect(table()->item(row - 1, col)).center();
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(table()->viewport(), Qt::LeftButton, {}, at);
  }
  void relocateTo(int row, int col) {
    rig.prompter.expect("Do you want to reset the sample logging to this cell?  Y/N",
                        "Moving Data Aquistion to selected cell.", Buttons::YesNo, Icon::Critical,
                        Answer::Yes);
    rig.prompter.expect("Do not use double-clicking to skip samples - use [Skip]; continue edit? "
                        "Yes to continue, No to cancel (then click [Skip])",
                        "Do not use the double-click relocate feature to skip samples!",
                        Buttons::YesNo, Icon::Critical, Answer::Yes);
    doubleClickCell(row, col);
    rig.prompter.verify();
  }
  std::vector<std::string> file(const std::string& name) { return rig.home.read(kData + name); }
  // The analyst saves with Print/Save from the chooser.
  void printSave() {
    if (!chooser().isVisible()) {
      s.whatsNext.show();
      host.afterEvent();
    }
    chooseAndOk(5);
    ASSERT_TRUE(s.id.stationSaved);
  }
};

// Skip under the chooser has no sample to skip: the last sample's readings, its log and the saved
// station file keep the Ra that was read.
TEST_F(FieldTrial, SkipUnderWhatsNextKeepsTheLastSampleAsRead) {
  login();
  readStation(3);
  const std::string chla = shownCell(3, 5);
  QTest::mouseClick(command(5), Qt::LeftButton);

  EXPECT_EQ(shownCell(3, 3), "0.9499");
  EXPECT_EQ(shownCell(3, 4), "0.5000");
  EXPECT_EQ(shownCell(3, 5), chla);
  EXPECT_EQ(s.station.record(3)[kRecRa], "0.5000");
  EXPECT_FALSE(AnyLineHas(file("chl002.csv"), "-99"));
  EXPECT_TRUE(chooser().isVisible());
  EXPECT_EQ(s.acq.command1.caption, "What's Next");

  printSave();
  const auto station = file("chl002");
  ASSERT_EQ(station.size(), 8u);
  EXPECT_TRUE(EndsWith(station[7], "09499   05000")) << station[7];
}

// An end blank or the end standards skipped mark only their own fields; the begin values the
// results were computed with reach the files, and the run goes back to the chooser.
TEST_F(FieldTrial, SkippingEndReadingsMarksOnlyTheirOwnFields) {
  login();
  readStation(3);
  const auto rows = s.station.datalog.cells;

  chooseAndOk(2);  // "&End Blank"
  ASSERT_EQ(s.acq.command1.caption, "Load Blank");
  QTest::mouseClick(command(5), Qt::LeftButton);
  EXPECT_EQ(s.station.txtBlank[kBeginBlank], "0.0039");
  EXPECT_EQ(s.station.txtBlank[kEndBlank], "-99.00");
  EXPECT_TRUE(chooser().isVisible());
  EXPECT_EQ(s.acq.command1.caption, "What's Next?");

  chooseAndOk(3);  // "End &Standard"
  ASSERT_EQ(s.acq.command1.caption, "Load Low Standard");
  QTest::mouseClick(command(5), Qt::LeftButton);
  const auto& b = s.station.txtBlank;
  EXPECT_EQ(b[kLowStd], "10.0000");
  EXPECT_EQ(b[kHighStd], "50.0000");
  EXPECT_EQ(b[kLowStdEnd], "-99.00");
  EXPECT_EQ(b[kHighStdEnd], "-99.00");
  EXPECT_TRUE(chooser().isVisible());
  EXPECT_EQ(s.acq.command1.caption, "What's Next");
  EXPECT_NE(s.run.runMode, RunMode::Sample);  // the last row is read: no sample to load
  EXPECT_EQ(s.station.datalog.cells, rows);

  printSave();
  const auto station = file("chl002");
  ASSERT_GE(station.size(), 4u);
  EXPECT_EQ(station[2], "0.0039 0.0039 0.0039 0.0039");
  EXPECT_EQ(station[3], "-99.00 -99.00 -99.00 -99.00");
  const auto db = file("0707SCChldb.csv");
  ASSERT_EQ(db.size(), 4u);
  for (size_t i = 1; i < db.size(); ++i) {
    std::vector<std::string> fields(1);
    for (char c : db[i]) {
      if (c == ',') fields.emplace_back();
      else fields.back() += c;
    }
    ASSERT_GT(fields.size(), 8u);
    EXPECT_EQ(fields[8], "0.0039") << db[i];  // the Blank column
  }
}

// A remark for the sample just read shows in the table and reaches the reading log and both
// database files of the save; with no option chosen the analyst is told and nothing is filed.
TEST_F(FieldTrial, RunRemarksReachTheTableTheLogAndTheSave) {
  login();
  readStation(2);
  press(Qt::Key_F9);
  RunRemarksWindow& remarks = windows.runRemarks();
  ASSERT_TRUE(remarks.isVisible());
  auto* text = remarks.findChild<QLineEdit*>("Text1");
  QTest::keyClicks(text, "tubecracked");
  rig.prompter.expectTell(
      "Choose who makes the remark (Filterer or Reader) and which sample it is for (Current/Last "
      "Run or Next Sample), then click OK.  The remark was not stored.",
      kProgramTitle, Icon::Exclamation);
  QTest::mouseClick(remarks.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
  rig.prompter.verify();
  for (int r = 1; r <= 3; ++r) {
    EXPECT_EQ(s.station.record(r)[12], "");
    EXPECT_EQ(s.station.record(r)[11], "");
  }

  choose(remarks.findChild<QRadioButton*>("Option1(1)"));  // Reader
  choose(remarks.findChild<QRadioButton*>("Option1(2)"));  // Current/Last Run
  QTest::mouseClick(remarks.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
  EXPECT_EQ(s.station.record(2)[kRecReaderRemark], "tubecracked");
  EXPECT_EQ(shownCell(2, 13), "tubecracked");
  EXPECT_EQ(shownCell(2, 12), "");
  EXPECT_TRUE(AnyLineHas(file("chl002.csv"), "2,08,20,138,8,,,0.9000,0.4700,,,,tubecracked"));

  backToForm();
  rig.prompter.expect("Do you want to save the datalog?", "Save Data?", Buttons::YesNoCancel,
                      Icon::None, Answer::Yes);
  press(Qt::Key_F2);
  rig.prompter.verify();
  for (const char* db : {"0707SCChldb.csv", "0707SC002Chldb1.csv"}) {
    const auto lines = file(db);
    ASSERT_GE(lines.size(), 3u) << db;
    EXPECT_TRUE(Contains(lines[2], ",tubecracked")) << db << ": " << lines[2];
    EXPECT_FALSE(Contains(lines[1], "tubecracked")) << db;
  }
}

// F5 and F7 replace a value only where the step follows the reading of that value; elsewhere they
// change nothing and say so.
TEST_F(FieldTrial, F5AndF7ReplaceOnlyWhatTheStepIsReading) {
  login();
  struct Case {
    const char* what;
    const char* caption;
    RunMode mode;
    Qt::Key key;
  };
  const Case refused[] = {
      {"after the end copros", "What's Next", RunMode::Standby, Qt::Key_F7},
      {"after an end blank", "What's Next?", RunMode::Blank, Qt::Key_F7},
      {"an end blank about to be read", "Load Blank", RunMode::Blank, Qt::Key_F5},
      {"the standards about to be read", "Load Low Standard", RunMode::Standard, Qt::Key_F7},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    readStation(3);
    s.acq.txtReading = "1.5300";
    s.stats.lastRaw = "1.5301";
    SetStepCaptioned(s, c.caption);
    s.run.runMode = c.mode;
    host.afterEvent();
    backToForm();
    const auto cells = s.station.datalog.cells;
    const auto blanks = s.station.txtBlank;
    rig.prompter.expectTell(
        std::string(c.key == Qt::Key_F5 ? "F5" : "F7") + " replaced nothing: the step \"" +
            c.caption + "\" follows no recorded reading that the " +
            (c.key == Qt::Key_F5 ? "last raw reading" : "current average") + " could replace.",
        kProgramTitle, Icon::Exclamation);
    press(c.key);
    rig.prompter.verify();
    EXPECT_EQ(s.station.datalog.cells, cells);
    EXPECT_EQ(s.station.txtBlank, blanks);
  }

  // Where the step follows the reading, the value is replaced and the sample recomputed.
  readStation(2);
  s.acq.txtReading = "0.4800";
  host.afterEvent();
  backToForm();
  press(Qt::Key_F7);
  EXPECT_EQ(shownCell(2, 4), "0.4800");
  EXPECT_EQ(shownCell(2, 7), "1.88");  // (0.9000 - 0.0039) / (0.4800 - 0.0039)
}

// Typing another Proc # into the header with readings not saved asks first.
class ProcNumEdit : public FieldTrial {
 protected:
  void editProcNum(Answer answer, const std::function<void()>& alsoExpected = {}) {
    rig.home.write(kData + "chl005", BaseFile("005"));
    login();
    readStation(2);
    auto* field = qobject_cast<QLineEdit*>(control("txtStaInfo(0)"));
    QTest::mouseClick(field, Qt::LeftButton);
    field->selectAll();
    QTest::keyClicks(field, "5");
    rig.prompter.expect(
        "Station 002 has readings that are not saved yet.  Save it before opening station 005?",
        "Save Station?", Buttons::YesNoCancel, Icon::Exclamation, answer);
    if (alsoExpected) alsoExpected();
    if (answer == Answer::No)
      rig.prompter.expectTell("Station 002 was not saved; its readings are in its reading log " +
                                  kData + "chl002.csv.",
                              kProgramTitle, Icon::Exclamation);
    command(1)->setFocus(Qt::TabFocusReason);  // the focus leaves the field
    rig.prompter.verify();
  }
};

TEST_F(ProcNumEdit, CancelPutsTheOldNumberBack) {
  editProcNum(Answer::Cancel);
  EXPECT_EQ(s.id.procNum, "002");
  EXPECT_EQ(s.station.txtStaInfo[kInfoProcNum], "2");
  EXPECT_EQ(shownCell(2, 4), "0.4700");
  EXPECT_FALSE(rig.home.exists(kData + "chl002Base"));
}

TEST_F(ProcNumEdit, NoOpensTheStationAndSaysWhereTheReadingsAre) {
  editProcNum(Answer::No);
  EXPECT_EQ(s.id.procNum, "005");
  EXPECT_EQ(shownCell(2, 4), "");
  EXPECT_FALSE(rig.home.exists(kData + "chl002Base"));
}

TEST_F(ProcNumEdit, YesSavesTheStationThenOpensTheNewOne) {
  editProcNum(Answer::Yes);
  EXPECT_EQ(s.id.procNum, "005");
  EXPECT_EQ(file("chl002Base"), BaseFile("002"));
  const auto station = file("chl002");
  ASSERT_EQ(station.size(), 5u + 3u);
  EXPECT_TRUE(EndsWith(station[6], "09000   04700")) << station[6];
  EXPECT_EQ(shownCell(2, 4), "");
}

TEST_F(ProcNumEdit, YesWithASaveGivenUpOnKeepsTheStation) {
  rig.files.failOn(test::FileOp::WriteLines, "chl002.htm", 1);
  editProcNum(Answer::Yes, [this] {
    rig.prompter.expect(kSaveFailedPrompt, kSaveFailedTitle, Buttons::OkCancel, Icon::None,
                        Answer::Cancel);
  });
  EXPECT_EQ(s.id.procNum, "002");
  EXPECT_EQ(s.station.txtStaInfo[kInfoProcNum], "2");
  EXPECT_EQ(shownCell(2, 4), "0.4700");
}

// The settings editor closes at "Run Samples", asking about its edits; once the form runs no
// editor action reloads it, and an update never writes back values the file no longer holds.
TEST_F(FieldTrial, TheSettingsEditorDoesNotOutliveRunSamples) {
  QTest::mouseClick(windows.menu().button(MainMenuForm::kEditCfg), Qt::LeftButton);
  EditCfgWindow& editor = windows.editor();
  ASSERT_TRUE(editor.isVisible());
  editor.field(EditorField(kShip))->setFocus();
  editor.field(EditorField(kShip))->selectAll();
  QTest::keyClicks(editor.field(EditorField(kShip)), "Sable Dawn");
  rig.prompter.expect(
      "The settings editor has changes that are not in ravo.cfg.  Update ravo.cfg with them "
      "before running samples?",
      "Edit Ravo.cfg", Buttons::YesNoCancel, Icon::Exclamation, Answer::Cancel);
  QTest::mouseClick(windows.menu().button(MainMenuForm::kRunSamples), Qt::LeftButton);
  rig.prompter.verify();
  EXPECT_TRUE(editor.isVisible());
  EXPECT_TRUE(windows.menu().isVisible());

  rig.prompter.expect(
      "The settings editor has changes that are not in ravo.cfg.  Update ravo.cfg with them "
      "before running samples?",
      "Edit Ravo.cfg", Buttons::YesNoCancel, Icon::Exclamation, Answer::Yes);
  rig.prompter.expectTell("C:\\Ravo\\ravo.cfg updated.");
  QTest::mouseClick(windows.menu().button(MainMenuForm::kRunSamples), Qt::LeftButton);
  rig.prompter.verify();
  EXPECT_FALSE(editor.isVisible());
  EXPECT_EQ(Trim(rig.home.read(kSettingsPath).at(1).substr(0, 34)), "Sable Dawn");
  logIn();
  readStation(2);
  editor.close();  // nothing left to close: the run goes on
  EXPECT_EQ(s.run.runMode, RunMode::Sample);
  EXPECT_EQ(shownCell(1, 3), "0.8550");
  EXPECT_FALSE(windows.login().isVisible());
}

TEST_F(FieldTrial, AnEditorUpdateWritesOnlyWhatTheAnalystChanged) {
  QTest::mouseClick(windows.menu().button(MainMenuForm::kEditCfg), Qt::LeftButton);
  EditCfgWindow& editor = windows.editor();
  // Meanwhile the file gains a later station; the menu reloads it.
  auto cfg = rig.home.read(kSettingsPath);
  cfg[21] = "002" + cfg[21].substr(3);
  cfg[28] = "  4" + cfg[28].substr(3);
  rig.home.write(kSettingsPath, cfg);
  rig.prompter.expectTell("New ravo.cfg loaded.");
  QTest::mouseClick(windows.menu().button(MainMenuForm::kReloadCfg), Qt::LeftButton);
  editor.field(EditorField(kShip))->setFocus();
  editor.field(EditorField(kShip))->selectAll();
  QTest::keyClicks(editor.field(EditorField(kShip)), "Sable Dawn");
  rig.prompter.expectTell("C:\\Ravo\\ravo.cfg updated.");
  QTest::mouseClick(editor.button(kEditorUpdate), Qt::LeftButton);
  rig.prompter.verify();
  const auto written = rig.home.read(kSettingsPath);
  EXPECT_EQ(Trim(written.at(1).substr(0, 34)), "Sable Dawn");
  EXPECT_EQ(written.at(21), cfg[21]);
  EXPECT_EQ(written.at(28), cfg[28]);
}

// Back to "Load Blank" and relocation to a sample's cell put the run mode with the caption, so the
// next space reads what the caption says.
TEST_F(FieldTrial, BackAndRelocationKeepTheModeWithTheCaption) {
  login();
  SetStepCaptioned(s, "Load Copro 3-1");
  s.run.runMode = RunMode::Copros;
  host.afterEvent();
  QTest::mouseClick(command(4), Qt::LeftButton);  // Back
  EXPECT_EQ(s.acq.command1.caption, "Load Blank");
  EXPECT_EQ(s.run.runMode, RunMode::Blank);
  press(Qt::Key_Space);
  EXPECT_EQ(command(1)->text(), QStringLiteral("Read Blank"));

  readStation(3);
  chooseAndOk(2);  // "&End Blank"
  backToForm();
  s.stats.readCount = 12;  // the end blank is being read
  s.stats.windowMean = 0.9123f;
  relocateTo(2, 3);
  EXPECT_EQ(s.acq.command1.caption, "Load Station Sample");
  EXPECT_EQ(s.run.runMode, RunMode::Sample);
  backToForm();
  press(Qt::Key_Space);
  EXPECT_EQ(command(1)->text(), QStringLiteral("Reading Station Sample"));
  EXPECT_EQ(s.station.txtBlank[kEndBlank], "");
  EXPECT_FALSE(chooser().isVisible());
}

// Cancel then Yes on the chooser: Start and the space bar under "What's Next" bring it back.
TEST_F(FieldTrial, StartUnderWhatsNextShowsTheChooserAgain) {
  login();
  readStation(3);
  const auto cells = s.station.datalog.cells;
  for (bool bySpace : {false, true}) {
    rig.prompter.expect("ARE YOU SURE YOU WANT TO CANCEL/ABORT?! Y/N?", "DUMPING DATA!!!",
                        Buttons::YesNoCancel, Icon::Critical, Answer::Yes);
    QTest::mouseClick(chooser().stopButton(), Qt::LeftButton);
    rig.prompter.verify();
    ASSERT_FALSE(chooser().isVisible());
    backToForm();
    if (bySpace) press(Qt::Key_Space);
    else QTest::mouseClick(command(1), Qt::LeftButton);
    EXPECT_TRUE(chooser().isVisible()) << (bySpace ? "space" : "Start");
    EXPECT_EQ(s.acq.command1.caption, "What's Next");
  }
  EXPECT_EQ(s.station.datalog.cells, cells);
}

// F10 after "&Next Station" opens the station the analyst was on, and typing after F10 goes into
// the table cell that is highlighted.
TEST_F(FieldTrial, F10KeepsTheStationAndTheHighlightedCell) {
  rig.home.write(kData + "Chl003", BaseFile("003"));
  rig.home.write(kData + "Chl004", BaseFile("004"));  // the station after it: never opened here
  login();
  readStation(3);
  chooseAndOk(0);  // "&Next Station"
  ASSERT_EQ(s.id.procNum, "003");
  backToForm();

  QTest::mouseClick(table()->viewport(), Qt::LeftButton, {},
                    table()->visualItemRect(table()->item(1, 3)).center());
  ASSERT_EQ(table()->currentRow(), 1);
  rig.prompter.expect("This will reset the program! Y/N?", "Reset Program?", Buttons::YesNo,
                      Icon::None, Answer::Yes);
  press(Qt::Key_F10);
  rig.prompter.verify();
  logIn();
  EXPECT_EQ(s.id.procNum, "003");
  EXPECT_TRUE(Contains(s.id.baseFilePath, "003")) << s.id.baseFilePath;
  EXPECT_EQ(shownCell(1, 1), "07");

  table()->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(table()->currentRow(), 1);
  ASSERT_EQ(table()->currentColumn(), 3);
  QTest::keyClicks(table(), "x");
  EXPECT_EQ(shownCell(2, 3), "x");
  EXPECT_EQ(shownCell(0, 13), "ReadCom");
}

// A dialog that is already up but behind the acquisition form comes to the front when it is asked
// for again.
TEST_F(FieldTrial, ASecondF9OrTheChooserShownAgainComesToTheFront) {
  login();
  readStation(3);
  backToForm();
  press(Qt::Key_F9);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&windows.runRemarks()));
  backToForm();
  ASSERT_EQ(QApplication::activeWindow(), &acquire());
  press(Qt::Key_F9);
  EXPECT_TRUE(QTest::qWaitForWindowActive(&windows.runRemarks()));

  backToForm();
  ASSERT_TRUE(chooser().isVisible());
  QTest::mouseClick(command(1), Qt::LeftButton);  // Start under "What's Next"
  EXPECT_TRUE(QTest::qWaitForWindowActive(&chooser()));
}

}  // namespace
}  // namespace ravo
