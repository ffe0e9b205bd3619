// The base-file creation form and the recalculate-or-reload dialog, driven by keys and clicks on
// the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "console/create_base_handlers.h"
#include "console/station_opening.h"
#include "station/station_rig.h"
#include "ui/create_base_window.h"
#include "ui/recalc_window.h"
#include "ui_test_app.h"

namespace ravo::test {
namespace {

QApplication& App() { return test::UiTestApp(); }

// The windows and the handlers work on the same Session, the rig's `s`, so a test types into a
// window and then checks the session or the files under rig.home. Member order matters: `app`
// comes first because Qt needs its application object before any widget, and `s` refers into
// `rig`.
struct StationFormsTest : ::testing::Test {
  QApplication& app = App();
  StationRig rig;
  Session& s = rig.s;

  // Focus checks such as hasFocus() hold only in the active window, hence the wait. A failed
  // ASSERT here leaves this helper alone; the calling test runs on.
  void activate(QWidget& w) {
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  }
};

TEST_F(StationFormsTest, CreateFileWritesTheBaseFileAndOpensTheStation) {
  LoadCreateBaseForm(s);
  CreateBaseWindow w(s);
  activate(w);
  EXPECT_EQ(w.windowTitle(), "Create Chl Base File");
  EXPECT_EQ(w.text1(0)->text(), "001");
  auto* label = w.findChild<QLabel*>("Label1(2)");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->buddy(), w.text1(2));
  EXPECT_EQ(w.text1(3)->toolTip(), "Refer to Sample Log - Niskin Number of 1st Sample");
  EXPECT_EQ(w.quit()->toolTip(), "CAUTION!  Exits Data Logging Program");

  // Enter moves from field to field, as Tab does.
  w.text1(1)->setFocus();
  // typed[i - 1] belongs to field i, as loading the form has already filled field 0. Each pass
  // checks the focus before typing, so it proves that Return in the field before moved it on.
  const char* typed[] = {"90.90", "3", "7", "20", "5/13/2003", "1:05:00 PM"};
  for (int i = 1; i <= 6; ++i) {
    ASSERT_TRUE(w.text1(i)->hasFocus()) << "field " << i;
    QTest::keyClicks(w.text1(i), typed[i - 1]);
    QTest::keyClick(w.text1(i), Qt::Key_Return);
  }
  // The typed text is in the session before the button is clicked.
  EXPECT_EQ(s.createBase.text1[5], "5/13/2003");

  QTest::mouseClick(w.createFile(), Qt::LeftButton);
  EXPECT_FALSE(s.createBase.visible);
  EXPECT_TRUE(s.acq.visible);
  // Five lines stand before the first sample, so 3 samples make 5 + 3 = 8 lines.
  EXPECT_EQ(rig.home.read(rig.data("chl001")).size(), 8u);
  EXPECT_EQ(s.station.sampleCount, 3);
  // Numbering starts at the 7 typed in field 3 and is padded to two digits: 07, 08, 09.
  EXPECT_EQ(s.station.datalog.at(1, kColS), "07");
  EXPECT_EQ(s.station.datalog.at(3, kColS), "09");
  EXPECT_EQ(s.station.txtStaInfo[kInfoVialNum], "20");
}

// The next station's form never carries the last one's entries into its header and files.
TEST_F(StationFormsTest, EachOpeningStartsFromTheFormsDesignTimeValues) {
  LoadCreateBaseForm(s);
  CreateBaseWindow w(s);
  activate(w);
  const char* typed[] = {"90.90", "103", "7", "20", "5/13/2003", "1:05:00 PM"};
  for (int i = 1; i <= 6; ++i) QTest::keyClicks(w.text1(i), typed[i - 1]);
  rig.prompter.expectTell("Max number of samples is 100!");
  QTest::mouseClick(w.createFile(), Qt::LeftButton);
  // One Backspace turns 103 into 10 only while the refused text stays unselected with the cursor
  // at its end.
  QTest::keyClick(w.text1(2), Qt::Key_Backspace);  // the count, 10
  QTest::mouseClick(w.createFile(), Qt::LeftButton);
  ASSERT_FALSE(s.createBase.visible);
  w.hide();

  // The new number must be set before the station opens, since field 0 is expected to show it.
  s.id.procNum = "002";
  rig.prompter.expect(rig.data("chl002") +
                          " not found!  Yes to create file, No to search, Cancel to load next sta.",
                      "Base File Not Found!", Buttons::YesNoCancel, Icon::None, Answer::Yes);
  // The assignment stores the path in the session and passes that same path on.
  OpenStation(s, s.id.baseFilePath = rig.data("chl002"));
  ASSERT_TRUE(s.createBase.visible);
  w.refresh();
  activate(w);
  EXPECT_EQ(w.text1(0)->text(), "002");
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(w.text1(i)->text().toStdString(), "") << "field " << i;
  EXPECT_EQ(w.focusWidget(), w.text1(0));

  // Only the count is typed, so a date or time found in the header below could only come from the
  // station before.
  QTest::keyClicks(w.text1(2), "2");
  QTest::mouseClick(w.createFile(), Qt::LeftButton);
  ASSERT_FALSE(s.createBase.visible);
  EXPECT_EQ(s.station.txtStaInfo[kInfoProcNum], "002");
  EXPECT_EQ(s.station.txtStaInfo[kInfoFltDate], "");
  EXPECT_EQ(s.station.txtStaInfo[kInfoFltrTime], "");
  EXPECT_EQ(rig.home.read(rig.data("chl002"))[0], "");
}

TEST_F(StationFormsTest, TooManySamplesPutsTheFocusBackOnTheCount) {
  LoadCreateBaseForm(s);
  CreateBaseWindow w(s);
  activate(w);
  // 101 is the smallest count over the limit of 100.
  QTest::keyClicks(w.text1(2), "101");
  // Moves the focus off the count first, so that the check below cannot pass merely because it
  // never left.
  w.text1(4)->setFocus();
  rig.prompter.expectTell("Max number of samples is 100!");
  QTest::mouseClick(w.createFile(), Qt::LeftButton);
  EXPECT_TRUE(w.text1(2)->hasFocus());
  EXPECT_TRUE(s.createBase.visible);
}

TEST_F(StationFormsTest, RecalculateDataOnAStationAlreadyRun) {
  auto lines = BaseLines("001", 2);
  // Both rows already hold a pair of readings, which makes opening the station offer the
  // recalculation.
  lines[5] = "2   7   10  138  8   1 '1'   08550   04550";
  lines[6] = "2   8   60  138  8   1 '1'   08550   04550";
  rig.writeData("chl001", lines);
  s.station.txtStaInfo[kInfoF] = "0.109";
  s.station.txtStaInfo[kInfoTau] = "2.288";
  OpenStation(s, s.id.baseFilePath = rig.data("chl001"));
  ASSERT_TRUE(s.recalc.visible);

  RecalcWindow w(s);
  activate(w);
  EXPECT_EQ(w.windowTitle(), "Data found - recalculate or reload base?");
  EXPECT_EQ(w.text1(4)->text(), "138");
  EXPECT_EQ(w.command1(0)->text(), "Recalculate Data");
  EXPECT_EQ(w.findChild<QLabel*>("Label1(1)")->toolTip(),
            "Enter beginning blank to use or Ravo will use ravo.cfg value");

  QTest::keyClicks(w.text1(0), "20");
  QTest::keyClicks(w.text1(1), "0.0050");
  QTest::mouseClick(w.command1(0), Qt::LeftButton);
  EXPECT_FALSE(s.recalc.visible);
  EXPECT_TRUE(s.whatsNext.visible);
  // The 20 typed in the first field replaces the 2 that both rows had and counts up by row.
  EXPECT_EQ(s.station.datalog.at(1, kColV), "20");
  EXPECT_EQ(s.station.datalog.at(2, kColV), "21");
  // Matches 0.109 x 2.288 / (2.288 - 1) x 400 x 8 / 138 = 4.490, where 400 is the difference of
  // the row's two readings up to a power of ten; a blank taken off both drops out.
  EXPECT_EQ(s.station.datalog.at(1, kColChla), "4.490");
  EXPECT_EQ(s.station.datalog.at(2, kColQC), "*");
}

// Closing the window itself, with no button pressed, must also clear the session's flag, which is
// what says whether the form is shown.
TEST_F(StationFormsTest, ClosingTheDialogCancelsIt) {
  s.recalc.visible = true;
  RecalcWindow w(s);
  activate(w);
  w.close();
  EXPECT_FALSE(s.recalc.visible);
}

}  // namespace
}  // namespace ravo::test
