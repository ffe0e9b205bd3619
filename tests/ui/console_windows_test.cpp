// The What's Next chooser, the change-step and run remarks dialogs and the progress form under
// the real window host on the offscreen platform: clicks, double-clicks and keys reach the core
// handlers, with the questions answered by the scripted prompter.
// With RAVO_SCREENSHOT_DIR set, the chooser and the two dialogs are also saved there as PNG files.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "console/acquire_setup.h"
#include "acquire_dialogs.h"
#include "ui/progress_window.h"
#include "ui_test_app.h"
#include "support/step_captioned.h"

namespace ravo {
namespace {

class ConsoleWindowsTest : public ::testing::Test, protected test::AcquireDialogs {
 protected:
  void SetUp() override {
    test::UiTestApp();
    Session& s = rig.s;
    LoadAcquireForm(s);
    s.acq.visible = true;
    openStation();

    openDialogs();
    progress = std::make_unique<ProgressWindow>(s);
    host->addView(progress.get(), [&s] { return s.progress.visible; }, [this] { progress->refresh(); });
    host->afterEvent();
  }

  // A three-sample station whose files can be saved, the run at its last sample.
  void openStation() {
    Session& s = rig.s;
    rig.realFiles.createDir("c:\\data");
    rig.realFiles.createDir("c:\\backup");
    rig.home.write("c:\\data\\chl003", {"90.90", "BOVARK", "0.0 0.0 0.0 0.0", "0.0 0.0 0.0 0.0",
                                        "003   3 0.00987 2.011", "2 01    3  138 8 ",
                                        "2 02    3  138 8 ", "2 03    3  138 8 "});
    s.id.procNum = "003";
    s.id.dataPath = "c:\\data\\";
    s.id.backupRoot = "c:\\backup\\";
    s.id.baseFilePath = "c:\\data\\chl003";
    s.id.readingLogPath = "c:\\data\\chl003.csv";
    s.id.prnFilePath = "c:\\data\\chl003.prn";
    s.id.chldbPath = "c:\\data\\0707SCChldb.csv";
    s.id.tmpFilePath = "c:\\backup\\chl003.tmp";
    s.id.resultsPrnPath = "c:\\backup\\chl003.prn";
    s.station.txtStaInfo[kInfoProcNum] = "3";
    s.station.sampleCount = 3;
    for (int r = 1; r <= 3; ++r) {
      s.station.datalog.at(r, kColV) = std::to_string(20 + r);
      s.station.datalog.at(r, kColS) = "0" + std::to_string(r);
      s.station.datalog.at(r, kColDpt) = "3";
      s.station.datalog.at(r, kColRb) = "1.0000";
      s.station.datalog.at(r, kColRa) = "0.5000";
      RecordRow& rec = s.station.record(r);
      rec[kRecLineKind] = "2", rec[kRecBottle] = "0" + std::to_string(r), rec[kRecDepth] = "3";
    }
    s.station.currentRow = 3;
    SetStepCaptioned(s, "What's Next");
    s.run.runMode = RunMode::Sample;
  }

  void showChooser() {
    rig.s.whatsNext.show();
    host->afterEvent();
    ASSERT_TRUE(whatsNext->isVisible());
  }
  // Option buttons and check boxes answer clicks on their indicator and text, not on the empty
  // rest of a row the layout widened.
  static QPoint onIndicator(QWidget* w) { return QPoint(8, w->height() / 2); }
  static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, onIndicator(w)); }
  static void doubleClick(QWidget* w) { QTest::mouseDClick(w, Qt::LeftButton, {}, onIndicator(w)); }
  void screenshot(QWidget& w, const char* name) {
    const QString dir = qEnvironmentVariable("RAVO_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    EXPECT_TRUE(w.grab().save(dir + "/" + name));
  }

  std::unique_ptr<ProgressWindow> progress;
};

TEST_F(ConsoleWindowsTest, ChooserShowsItsChoicesAndSavesOnOk) {
  showChooser();
  EXPECT_EQ(whatsNext->windowTitle(), "Select What's Next");
  EXPECT_EQ(whatsNext->option1(3)->text(), "End &Standard");
  EXPECT_EQ(whatsNext->option1(3)->toolTip(), "Run Low & High Standards");
  EXPECT_EQ(whatsNext->nextButton()->toolTip(), "Select what's next then click [OK]");
  EXPECT_TRUE(whatsNext->check2(0)->isChecked());  // setting 36 is "01"
  screenshot(*whatsNext, "whats-next.png");

  click(whatsNext->check2(0));
  EXPECT_FALSE(rig.s.whatsNext.check2[0].checked);
  click(whatsNext->option1(5));
  EXPECT_TRUE(rig.s.whatsNext.option1[5].selected);
  QTest::mouseClick(whatsNext->nextButton(), Qt::LeftButton);

  EXPECT_TRUE(rig.home.exists("c:\\data\\chl003Base"));
  EXPECT_FALSE(whatsNext->isVisible());
  EXPECT_FALSE(progress->isVisible());
  showChooser();
  EXPECT_TRUE(whatsNext->option1(5)->isChecked());  // hidden, never unloaded
}

// "Print/Save" with both switches on, from the real chooser: every file the save writes is on
// disk afterwards and the printed report went to the printer as one document.
TEST_F(ConsoleWindowsTest, PrintSaveFromTheChooserWritesEveryFileOfTheSave) {
  showChooser();
  ASSERT_TRUE(whatsNext->check2(0)->isChecked());
  ASSERT_TRUE(whatsNext->check2(1)->isChecked());
  click(whatsNext->option1(5));
  QTest::mouseClick(whatsNext->nextButton(), Qt::LeftButton);

  for (const char* file :
       {"c:\\data\\chl003",             // the station file, three sample lines
        "c:\\data\\chl003Base",         // the base file as it was
        "c:\\data\\chl003.prn",         // the text report
        "c:\\data\\chl003.htm",         // the HTML report
        "c:\\data\\0707SCChldb.csv",    // the cruise database file
        "c:\\data\\0707SC003Chldb1.csv",  // the station database file
        "c:\\backup\\0707SC003Chldb1.csv",  // the backup summary
        "c:\\ravo\\ravo.003"})          // the settings backup
    EXPECT_TRUE(rig.home.exists(file)) << file;
  EXPECT_EQ(rig.home.read("c:\\data\\chl003").size(), 5u + 3u);
  EXPECT_EQ(rig.home.read("c:\\data\\0707SCChldb.csv").size(), 1u + 3u);
  EXPECT_EQ(rig.home.read("c:\\backup\\0707SC003Chldb1.csv").size(), 1u + 1u);
  ASSERT_EQ(rig.printer.documents.size(), 1u);
  EXPECT_EQ(rig.printer.documents[0].size(), 14u + 3u);  // the header block and three rows
  EXPECT_FALSE(whatsNext->isVisible());
}

TEST_F(ConsoleWindowsTest, DoubleClickingAChoiceCarriesItOut) {
  showChooser();
  rig.prompter.expect("Run Another Begin Blank = Y or End Blank = N", "Begin or End Blank?",
                      Buttons::YesNo, Icon::None, Answer::No);
  doubleClick(whatsNext->option1(2));
  rig.prompter.verify();
  EXPECT_EQ(rig.s.run.runMode, RunMode::Blank);
  EXPECT_EQ(rig.s.acq.command1.caption, "Load Blank");
  EXPECT_EQ(rig.s.acq.option1[0].caption, "End Blank");
  EXPECT_FALSE(whatsNext->isVisible());
}

TEST_F(ConsoleWindowsTest, F5AndF7OnTheChooserWriteIntoTheAcquisitionForm) {
  showChooser();
  rig.s.acq.txtReading = "0.567";
  rig.s.acq.txtStats[1] = "1.234";  // the raw reading shown
  whatsNext->nextButton()->setFocus();
  rig.s.run.lastRecorded = {-1, 3, 4};  // the last sample's Ra
  QTest::keyClick(whatsNext->nextButton(), Qt::Key_F7);
  EXPECT_EQ(rig.s.station.datalog.at(3, kColRa), "0.567");
  SetStepCaptioned(rig.s, "Load Copro 2-5");
  rig.s.run.runMode = RunMode::Copros;
  rig.s.run.lastRecorded = {6};  // the low copro
  QTest::keyClick(whatsNext->option1(1), Qt::Key_F5);
  EXPECT_EQ(rig.s.station.txtBlank[kCopro1], "1.234");
  EXPECT_TRUE(whatsNext->isVisible());
}

TEST_F(ConsoleWindowsTest, ClosingTheChooserAsksCancelsQuestion) {
  showChooser();
  rig.prompter.expect("ARE YOU SURE YOU WANT TO CANCEL/ABORT?! Y/N?", "DUMPING DATA!!!",
                      Buttons::YesNoCancel, Icon::Critical, Answer::No);
  whatsNext->close();
  EXPECT_TRUE(whatsNext->isVisible());
  rig.prompter.expect("ARE YOU SURE YOU WANT TO CANCEL/ABORT?! Y/N?", "DUMPING DATA!!!",
                      Buttons::YesNoCancel, Icon::Critical, Answer::Yes);
  QTest::mouseClick(whatsNext->stopButton(), Qt::LeftButton);
  EXPECT_FALSE(whatsNext->isVisible());
  EXPECT_FALSE(rig.home.exists("c:\\data\\chl003Base"));
}

TEST_F(ConsoleWindowsTest, ChangeStepResetsToTheClickedStep) {
  rig.s.changeStep.visible = true;
  host->afterEvent();
  ASSERT_TRUE(changeStep->isVisible());
  EXPECT_EQ(changeStep->windowTitle(), "Change Ravo Process");
  EXPECT_EQ(changeStep->findChild<QLabel*>("Label1")->buddy(), changeStep->text1());
  screenshot(*changeStep, "change-step.png");

  click(changeStep->option1(7));
  QTest::mouseClick(changeStep->command1(0), Qt::LeftButton);
  EXPECT_EQ(rig.s.acq.command1.caption, "Read Ra");
  EXPECT_TRUE(rig.s.run.rbOffered);
  EXPECT_FALSE(changeStep->isVisible());

  // Shown again it is a fresh dialog; Cancel leaves the step alone.
  rig.s.changeStep.visible = true;
  host->afterEvent();
  EXPECT_FALSE(changeStep->option1(7)->isChecked());
  click(changeStep->option1(1));
  QTest::mouseClick(changeStep->command1(1), Qt::LeftButton);
  EXPECT_EQ(rig.s.acq.command1.caption, "Read Ra");
  EXPECT_FALSE(changeStep->isVisible());
}

TEST_F(ConsoleWindowsTest, RunRemarksStoresTheTypedRemarkAndStaysOpen) {
  rig.s.runRemarks.visible = true;
  SetStepCaptioned(rig.s, "Load Next Sample");
  host->afterEvent();
  ASSERT_TRUE(remarks->isVisible());
  EXPECT_EQ(remarks->findChild<QLabel*>("Label1")->buddy(), remarks->text1());
  click(remarks->option1(1));
  click(remarks->option1(2));
  QTest::keyClicks(remarks->text1(), "tube cracked");
  screenshot(*remarks, "run-remarks.png");
  QTest::mouseClick(remarks->okButton(), Qt::LeftButton);
  EXPECT_EQ(rig.s.station.record(2)[kRecReaderRemark], "tube cracked");  // the sample just finished
  EXPECT_TRUE(remarks->isVisible());

  click(remarks->option1(3));
  QTest::mouseClick(remarks->okButton(), Qt::LeftButton);
  EXPECT_EQ(rig.s.station.record(3)[kRecReaderRemark], "tube cracked");
  QTest::mouseClick(remarks->cancelButton(), Qt::LeftButton);
  EXPECT_FALSE(remarks->isVisible());
  rig.s.runRemarks.visible = true;
  host->afterEvent();
  EXPECT_EQ(remarks->text1()->text(), "tube cracked");
  EXPECT_TRUE(remarks->option1(3)->isChecked());
}

TEST_F(ConsoleWindowsTest, ProgressFormIsOnScreenDuringTheSave) {
  bool shownAtSave = false;
  QString messageAtSave;
  showChooser();
  click(whatsNext->option1(6));
  rig.s.progress.drawNow = [&, draw = rig.s.progress.drawNow] {
    draw();
    if (rig.s.progress.label1 == "Printing And Saving Data...") {
      shownAtSave = progress->isVisible();
      messageAtSave = progress->label1()->text();
    }
  };
  QTest::mouseClick(whatsNext->nextButton(), Qt::LeftButton);
  EXPECT_TRUE(shownAtSave);
  EXPECT_EQ(messageAtSave, "Printing And Saving Data...");
  EXPECT_EQ(progress->windowTitle(), "Saving, Printing Data... Please Wait");
  EXPECT_FALSE(progress->isVisible());
  EXPECT_TRUE(rig.s.programEnded);
}

}  // namespace
}  // namespace ravo
