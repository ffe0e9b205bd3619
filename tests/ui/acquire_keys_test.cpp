// The acquisition form's keys and double-clicks, pressed for real on the acquisition window under
// the real window host (offscreen), on a station opened from its base file; every message box is
// answered by the scripted prompter, which fails the test on any box it was not told of.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <memory>

#include "acquire_dialogs.h"
#include "acquisition/run_steps.h"
#include "model/session.h"
#include "opened_station.h"
#include "support/test_rig.h"
#include "text/strings.h"
#include "ui/acquire_window.h"
#include "ui_test_app.h"
#include "support/step_captioned.h"

namespace ravo {
namespace {

struct Box {
  const char* prompt;
  const char* title;
  Buttons buttons;
  Icon icon;
};
const Box kSaveBox{"Do you want to save the datalog?", "Save Data?", Buttons::YesNoCancel,
                   Icon::None};
const Box kOverrideBox{"Do you want to allow Ra > Rb?", "Override?", Buttons::YesNoCancel,
                       Icon::None};
const Box kChangeStepBox{"Do you want to reset the current process to another? Y/N",
                         "Change step?", Buttons::YesNo, Icon::Critical};
const Box kRecalcBox{"Recalculate all values? Y/N", "Recalculate?", Buttons::YesNo, Icon::Critical};
const Box kRestartBox{"Restart? Y/N", "Do you want to start over?", Buttons::YesNo, Icon::Critical};
const Box kResetBox{"This will reset the program! Y/N?", "Reset Program?", Buttons::YesNo,
                    Icon::None};
const Box kRelocateBox{"Do you want to reset the sample logging to this cell?  Y/N",
                       "Moving Data Aquistion to selected cell.", Buttons::YesNo, Icon::Critical};
const Box kNoSkipBox{"Do not use double-clicking to skip samples - use [Skip]; continue edit? Yes "
                     "to continue, No to cancel (then click [Skip])",
                     "Do not use the double-click relocate feature to skip samples!",
                     Buttons::YesNo, Icon::Critical};

class AcquireKeysTest : public ::testing::Test, public test::AcquireDialogs {
 public:  // the case tables check through the fixture
  void SetUp() override {
    test::UiTestApp();
    Session& s = rig.s;
    test::OpenStationForTest(s, rig.home, 3);
    openDialogs();
    midStation();
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    command1()->setFocus();
  }

  // Samples 1 and 2 read (their results not yet computed), the analyst about to load sample 3.
  void midStation() {
    Session& s = rig.s;
    s.run.runMode = RunMode::Sample;
    for (int k = 0; k < 4; ++k) s.acq.option1[k].selected = k == 3;
    SetBlankOption(s, BlankOption::End);
    s.run.beginBlank = s.station.txtBlank[kBeginBlank] = "0.0042";
    s.station.txtBlank[kCopro1] = "1.5300";
    s.station.txtBlank[kCopro2] = "2.0000";
    for (int row = 1; row <= 3; ++row)
      for (int col = 3; col <= 8; ++col) cell(row, col).clear();
    cell(1, kColRb) = "0.8550", cell(1, kColRa) = "0.4550";
    cell(2, kColRb) = "0.9000", cell(2, kColRa) = "0.4700";
    s.station.currentRow = 3;
    s.run.savedRb = 0.85f;
    s.run.allowRaOverRb = false;
    s.stats.lastRaw = "1.234";
    s.acq.txtReading = "0.9000";
    s.acq.txtMean[3] = "0.7777";
    s.stats.readCount = 7;
    SetStepCaptioned(s, "Load Next Sample");
    host->afterEvent();
  }

  AcquireWindow& window() { return host->acquireWindow(); }
  QPushButton* command1() { return qobject_cast<QPushButton*>(window().control("Command1")); }
  QTableWidget* table() { return qobject_cast<QTableWidget*>(window().control("datalog")); }
  std::string& cell(int row, int col) { return rig.s.station.datalog.at(row, col); }
  // The cell as the window shows it (row 0 is the header).
  std::string shownCell(int row, int col) {
    QTableWidgetItem* item = row == 0 ? table()->horizontalHeaderItem(col) : table()->item(row - 1, col);
    return item->text().toStdString();
  }
  void setCaption(const std::string& caption) {
    SetStepCaptioned(rig.s, caption);
    host->afterEvent();
  }
  // The analyst clicks back into the acquisition form after a dialog took the focus.
  void backToForm() {
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    command1()->setFocus();
  }
  void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
  void expect(const Box& box, Answer answer) {
    rig.prompter.expect(box.prompt, box.title, box.buttons, box.icon, answer);
  }

  // What a command could change, to tell that it changed nothing.
  struct Snapshot {
    std::string caption;
    RunMode runMode;
    std::string text4;
    std::array<std::array<std::string, StationTable::kCols>, StationTable::kRows> cells;
    bool whatsNext, changeStep, allowRaOverRb;
    std::vector<std::string> files;
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot snapshot() {
    const Session& s = rig.s;
    return {s.acq.command1.caption, s.run.runMode, s.acq.text4, s.station.datalog.cells,
            s.whatsNext.visible, s.changeStep.visible, s.run.allowRaOverRb, rig.home.listFiles()};
  }

};

TEST_F(AcquireKeysTest, EveryCommandThatDiscardsWorkAsksAndNoOrCancelChangesNothing) {
  struct Case {
    Qt::Key key;
    const Box& box;
    Answer answer;
  };
  const Case cases[] = {
      {Qt::Key_F2, kSaveBox, Answer::No},        {Qt::Key_F2, kSaveBox, Answer::Cancel},
      {Qt::Key_F3, kOverrideBox, Answer::Cancel}, {Qt::Key_F4, kChangeStepBox, Answer::No},
      {Qt::Key_F6, kRecalcBox, Answer::No},      {Qt::Key_F8, kRestartBox, Answer::No},
      {Qt::Key_F10, kResetBox, Answer::No},
  };
  setCaption("Acidified");  // where F3 would act
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box.title);
    const Snapshot before = snapshot();
    expect(c.box, c.answer);
    press(c.key);
    rig.prompter.verify();
    EXPECT_TRUE(snapshot() == before);
    EXPECT_EQ(command1()->text(), QStringLiteral("Acidified"));
  }
}

TEST_F(AcquireKeysTest, YesCarriesOutTheCommand) {
  struct Case {
    const char* what;
    Qt::Key key;
    const Box& box;
    std::function<void(Session&)> setup;
    std::function<void(AcquireKeysTest&)> check;
  };
  const Case cases[] = {
      {"F3 once acidified lets an Ra above Rb be read", Qt::Key_F3, kOverrideBox,
       [](Session& s) { SetStepCaptioned(s, "Acidified"); },
       [](AcquireKeysTest& t) {
         EXPECT_EQ(t.command1()->text(), QStringLiteral("Reading Ra"));
         EXPECT_TRUE(t.rig.s.run.allowRaOverRb);
         EXPECT_EQ(t.rig.s.acq.text4, "Manual overide; Ra is higher than Rb but who cares.");
       }},
      {"F3 with the Standard run type changes nothing", Qt::Key_F3, kOverrideBox,
       [](Session& s) {
         SetStepCaptioned(s, "Acidified");
         s.acq.option1[3].selected = false;
         s.acq.option1[1].selected = true;
       },
       [](AcquireKeysTest& t) {
         EXPECT_EQ(t.rig.s.acq.command1.caption, "Acidified");
         EXPECT_FALSE(t.rig.s.run.allowRaOverRb);
       }},
      {"F6 while sampling computes the sample just finished", Qt::Key_F6, kRecalcBox,
       [](Session&) {},
       [](AcquireKeysTest& t) {
         EXPECT_EQ(t.shownCell(2, 5), "0.489");
         EXPECT_EQ(t.shownCell(2, 6), "0.047");
         EXPECT_EQ(t.shownCell(2, 7), "1.92");
         EXPECT_EQ(t.shownCell(1, 5), "");
         EXPECT_FALSE(t.rig.s.whatsNext.visible);
       }},
      {"F6 in the blank mode recomputes the station and offers Print/Save", Qt::Key_F6, kRecalcBox,
       [](Session& s) { s.run.runMode = RunMode::Blank; },
       [](AcquireKeysTest& t) {
         EXPECT_EQ(t.shownCell(1, 7), "1.89");
         EXPECT_EQ(t.shownCell(2, 7), "1.92");
         EXPECT_EQ(t.shownCell(3, 5), "-99.000");  // not read yet
         EXPECT_TRUE(t.whatsNext->isVisible());
         EXPECT_EQ(t.rig.s.whatsNext.option1[5].caption, "Print/Save");
         EXPECT_TRUE(t.rig.s.whatsNext.option1[5].selected);
       }},
      {"F8 restarts at the begin blank", Qt::Key_F8, kRestartBox, [](Session&) {},
       [](AcquireKeysTest& t) {
         const Session& s = t.rig.s;
         EXPECT_EQ(t.command1()->text(), QStringLiteral("Load Blank"));
         EXPECT_EQ(s.run.runMode, RunMode::Blank);
         EXPECT_EQ(s.stats.readCount, 0);
         EXPECT_EQ(s.run.chartColor, kMagenta);
         auto* option = qobject_cast<QRadioButton*>(t.window().control("Option1(0)"));
         EXPECT_EQ(option->text(), QStringLiteral("Begin Blank"));
         EXPECT_TRUE(option->isChecked());
         EXPECT_EQ(t.shownCell(1, 3), "0.8550");  // the readings stay
       }},
      {"F10 resets the program to a fresh form", Qt::Key_F10, kResetBox, [](Session&) {},
       [](AcquireKeysTest& t) {
         const Session& s = t.rig.s;
         EXPECT_EQ(t.command1()->text(), QStringLiteral("&Start"));
         EXPECT_EQ(s.run.runMode, RunMode::Blank);
         EXPECT_FALSE(s.run.rbOffered);
         EXPECT_EQ(s.station.currentRow, 1);
         EXPECT_EQ(t.shownCell(1, 3), "");
         EXPECT_EQ(t.shownCell(1, 1), "");
         EXPECT_EQ(t.shownCell(0, 3), "Rb");
         EXPECT_EQ(s.station.txtStaInfo[kInfoF], "0.00987");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    midStation();
    c.setup(rig.s);
    host->afterEvent();
    expect(c.box, Answer::Yes);
    press(c.key);
    rig.prompter.verify();
    c.check(*this);
    rig.s.whatsNext.visible = false;
    host->afterEvent();
  }
}

TEST_F(AcquireKeysTest, F4AndF9ShowTheirDialogsBesideTheForm) {
  expect(kChangeStepBox, Answer::Yes);
  press(Qt::Key_F4);
  EXPECT_TRUE(changeStep->isVisible());
  backToForm();
  press(Qt::Key_F9);  // F9 asks nothing
  rig.prompter.verify();
  EXPECT_TRUE(remarks->isVisible());
  EXPECT_TRUE(changeStep->isVisible());
  // Neither blocks the form: its keys still act.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  backToForm();
  rig.s.run.lastRecorded = {-1, 2, 4};  // the sample just finished
  press(Qt::Key_F7);
  EXPECT_EQ(shownCell(2, 4), "0.9000");
}

TEST_F(AcquireKeysTest, F2SavesTheStationFilesAndStartsOverAtTheBeginBlank) {
  const std::string data = test::kUiDataPath;
  const auto base = rig.home.read(data + "chl002");
  expect(kSaveBox, Answer::Yes);
  press(Qt::Key_F2);
  rig.prompter.verify();

  for (const char* name : {"chl002", "chl002Base", "chl002.prn", "chl002.htm", "0707SCChldb.csv",
                           "0707SC002Chldb1.csv"})
    EXPECT_TRUE(rig.home.exists(data + name)) << name;
  EXPECT_TRUE(rig.home.exists("D:\\backup\\0707SC002Chldb1.csv"));
  EXPECT_EQ(rig.home.read(data + "chl002Base"), base);
  // The station file: the header, then the rows up to the current one with Rb and Ra in
  // ten-thousandths.
  const auto station = rig.home.read(data + "chl002");
  ASSERT_EQ(station.size(), 5u + 3u);
  for (const auto& [line, rb, ra] : {std::tuple{5, "08550", "04550"}, {6, "09000", "04700"}}) {
    RecordRow fields{};
    SplitWords(station[static_cast<size_t>(line)], fields);
    EXPECT_EQ(fields[7], rb) << station[static_cast<size_t>(line)];
    EXPECT_EQ(fields[8], ra) << station[static_cast<size_t>(line)];
  }
  // The printed report went out, and the station's memory is in the settings file.
  ASSERT_EQ(rig.printer.documents.size(), 1u);
  EXPECT_GT(rig.printer.documents[0].size(), 3u);
  EXPECT_EQ(rig.printer.calls.back(), "end");
  EXPECT_EQ(Trim(Left(rig.home.read(kSettingsPath).at(21), 30)), "002");

  EXPECT_EQ(command1()->text(), QStringLiteral("Load Blank"));
  EXPECT_EQ(rig.s.run.runMode, RunMode::Blank);
  EXPECT_TRUE(qobject_cast<QRadioButton*>(window().control("Option1(0)"))->isChecked());
  EXPECT_EQ(rig.s.acq.text4, "Load Blank then press <spacebar> or click [Start] when stable");
}

// F5 and F7 replace the last recorded value with the last raw or the average reading, and a
// double-clicked ten-second mean with its own text; the step caption names the target.
TEST_F(AcquireKeysTest, ReplacementsWriteWhereTheStepCaptionPoints) {
  enum How { F5, F7, Mean3 };
  struct Case {
    How how;
    const char* caption;
    int row;          // CurrentRow
    int targetRow;    // the table cell written, or 0 for a blank field
    int target;       // its column, or the txtBlank index
    const char* value;  // null: nothing is written
    int computedRow;  // the row whose results are computed, or 0
    RunMode mode = RunMode::Sample;  // the part of the run the step is in
  };
  const Case cases[] = {
      {F7, "Load Next Sample", 3, 2, 4, "0.9000", 2},
      {F7, "What's Next", 3, 3, 4, "0.9000", 3},
      // The row before row 1 is the title row: nothing written, row 1 still computed.
      {F7, "Load Station Sample", 1, 0, 0, nullptr, 1},
      {F5, "Load Copro 2-5", 3, 0, 6, "1.234", 0, RunMode::Copros},
      {F5, "Load Copro 3-1", 3, 0, 0, "1.234", 0, RunMode::Copros},
      {Mean3, "Acidify", 3, 3, 3, "0.7777", 0},
      {Mean3, "Load Next Sample", 3, 2, 4, "0.7777", 0},
      {Mean3, "What's Next", 3, 0, 0, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.caption) + " by " + std::to_string(c.how));
    midStation();
    rig.s.station.currentRow = static_cast<int16_t>(c.row);
    rig.s.run.runMode = c.mode;
    // The begin blank is the value before the low copro while the begin copros are read.
    if (c.mode == RunMode::Copros) SetBlankOption(rig.s, BlankOption::Begin);
    setCaption(c.caption);
    auto readings = [&] {
      std::vector<std::string> cells;
      for (int row = 0; row <= 3; ++row) cells.insert(cells.end(), {shownCell(row, 3), shownCell(row, 4)});
      return cells;
    };
    const auto readingsBefore = readings();
    const auto blanks = rig.s.station.txtBlank;
    // The value the step names was recorded last.
    if (c.value) rig.s.run.lastRecorded = c.targetRow == 0 ? RunState::Recorded{c.target}
                                                           : RunState::Recorded{-1, c.targetRow, c.target};
    if (c.how == Mean3) QTest::mouseDClick(window().control("txtMean(3)"), Qt::LeftButton);
    else press(c.how == F5 ? Qt::Key_F5 : Qt::Key_F7);

    if (!c.value) {
      EXPECT_EQ(readings(), readingsBefore);
      EXPECT_EQ(rig.s.station.txtBlank, blanks);
    } else if (c.targetRow == 0) {
      EXPECT_EQ(rig.s.station.txtBlank[static_cast<size_t>(c.target)], c.value);
      auto* box = qobject_cast<QLineEdit*>(window().control("txtBlank(" + std::to_string(c.target) + ")"));
      EXPECT_EQ(box->text().toStdString(), c.value);
    } else {
      EXPECT_EQ(shownCell(c.targetRow, c.target), c.value);
    }
    for (int row = 1; row <= 3; ++row)
      EXPECT_EQ(shownCell(row, 5).empty(), row != c.computedRow) << "results of row " << row;
  }
}

TEST_F(AcquireKeysTest, EnterAndSpaceGoWhereTheFormSendsThem) {
  auto* field = qobject_cast<QLineEdit*>(window().control("txtStaInfo(9)"));
  // Enter in the station table moves to the main button; the cell is not typed into.
  QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, table()->visualItemRect(table()->item(2, 3)).center());
  ASSERT_EQ(QApplication::focusWidget(), table());
  press(Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), command1());
  EXPECT_EQ(cell(3, kColRb), "");

  // Space under a "Load" step: the form does nothing with it, the focused field types it.
  setCaption("Load Blank");
  QTest::mouseClick(field, Qt::LeftButton);
  ASSERT_EQ(QApplication::focusWidget(), field);
  press(Qt::Key_Space);
  EXPECT_EQ(rig.s.acq.command1.caption, "Load Blank");
  EXPECT_EQ(field->text(), QStringLiteral(" "));

  // Space on "&Start": the form sets the step of the selected run type, then the field types it.
  setCaption("&Start");
  press(Qt::Key_Space);
  EXPECT_EQ(rig.s.acq.command1.caption, "Load Sample");
  EXPECT_EQ(rig.s.acq.command1.tooltip, "Load Sample then click here when stable");
  EXPECT_EQ(field->text(), QStringLiteral("  "));
  EXPECT_TRUE(rig.serial.opens.empty());

  // Space on the main button under "Load Sample" is the Start command: the sample is read.
  command1()->setFocus();
  press(Qt::Key_Space);
  EXPECT_EQ(command1()->text(), QStringLiteral("Reading Station Sample"));
}

TEST_F(AcquireKeysTest, DoubleClickingACellRelocatesTheRunAfterTwoQuestions) {
  struct Case {
    int row, col;
    Answer second;
    const char* caption;  // after; the caption before is "Load Next Sample"
    int currentRow;
    bool rbOffered;
  };
  const Case cases[] = {
      {2, 3, Answer::Yes, "Load Station Sample", 2, false},
      {1, 4, Answer::Yes, "Acidify", 1, true},
      {5, 0, Answer::Yes, "Load Next Sample", 5, false},  // past the last sample is allowed
      {1, 4, Answer::No, "Load Next Sample", 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.row) + " column " + std::to_string(c.col));
    midStation();
    rig.s.run.rbOffered = false;
    expect(kRelocateBox, Answer::Yes);
    expect(kNoSkipBox, c.second);
    // A double-click as the mouse makes it: a click, then the second press.
    const QPoint at = table()->visualItemRect(table()->item(c.row - 1, c.col)).center();
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(table()->viewport(), Qt::LeftButton, {}, at);
    rig.prompter.verify();
    EXPECT_EQ(command1()->text().toStdString(), c.caption);
    EXPECT_EQ(rig.s.station.currentRow, c.currentRow);
    EXPECT_EQ(rig.s.run.rbOffered, c.rbOffered);
  }
}

}  // namespace
}  // namespace ravo
