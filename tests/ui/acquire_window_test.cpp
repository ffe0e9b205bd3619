// The acquisition window on the offscreen platform: events reach the core handlers, the widgets
// show the models, keys reach the form before its controls, input waits out the hold.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "console/acquire_setup.h"
#include "support/test_rig.h"
#include "ui/acquire_window.h"
#include "ui/display_field.h"
#include "ui/form_host.h"
#include "ui/reading_driver.h"
#include "ui_test_app.h"
#include "support/step_captioned.h"

namespace ravo {
namespace {

class AcquireWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::UiTestApp();
    LoadAcquireForm(rig.s);
    rig.s.acq.visible = true;
    host = std::make_unique<FormHost>(rig.s, modal);
    host->afterEvent();
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
  }

  AcquireWindow& window() { return host->acquireWindow(); }
  template <class W = QWidget>
  W* control(const std::string& name) {
    auto* w = qobject_cast<W*>(window().control(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QTableWidget* table() { return control<QTableWidget>("datalog"); }
  void click(const std::string& name) { QTest::mouseClick(control(name), Qt::LeftButton); }
  void key(Qt::Key k, const QString& text = {}) {
    QTest::keyClick(QApplication::focusWidget(), k, Qt::NoModifier);
    (void)text;
  }

  test::TestRig rig;
  ModalState modal;
  std::unique_ptr<FormHost> host;
};

TEST_F(AcquireWindowTest, SpaceOnTheFocusedMainButtonRunsTheStartCommand) {
  auto* command1 = control<QPushButton>("Command1");
  command1->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), command1);
  ASSERT_EQ(rig.s.acq.command1.caption, "&Start");

  QTest::keyClick(command1, Qt::Key_Space);
  EXPECT_EQ(rig.serial.opens.size(), 1u);  // the Start from "&Start" opened the line
  EXPECT_NE(rig.s.acq.command1.caption, "&Start");
  EXPECT_EQ(command1->text().toStdString(), rig.s.acq.command1.caption);
  EXPECT_TRUE(host->driver().passesAllowed());  // a reading runs
}

TEST_F(AcquireWindowTest, EnterInAnyFieldGoesToTheFormAndMovesTheFocusToTheMainButton) {
  auto* field = control<QLineEdit>("txtStaInfo(5)");
  QSignalSpy returned(field, &QLineEdit::returnPressed);
  click("txtStaInfo(5)");
  ASSERT_EQ(QApplication::focusWidget(), field);

  key(Qt::Key_Return);
  EXPECT_EQ(returned.count(), 0);  // consumed by the form: the field never saw it
  EXPECT_EQ(QApplication::focusWidget(), control("Command1"));
  EXPECT_EQ(rig.s.acq.focus, "Command1");

  // A function key is the form's too, whichever control has the focus.
  click("txtStaInfo(5)");
  rig.prompter.expectTell("Help is not available yet, look at tips with mouseover");
  key(Qt::Key_F1);
  rig.prompter.verify();
}

TEST_F(AcquireWindowTest, ChoosingARunTypeShowsItsStepAndMovesTheFocus) {
  click("txtStaInfo(2)");
  click("Option1(1)");
  EXPECT_EQ(rig.s.run.runMode, RunMode::Standard);
  EXPECT_EQ(control<QPushButton>("Command1")->text(), QStringLiteral("Load Low Standard"));
  EXPECT_TRUE(control<QRadioButton>("Option1(1)")->isChecked());
  EXPECT_EQ(QApplication::focusWidget(), control("Command1"));
}

TEST_F(AcquireWindowTest, EditedVialNumberRenumbersTheTableWhenTheFieldIsLeft) {
  rig.s.station.sampleCount = 3;
  auto* vial = control<QLineEdit>("txtStaInfo(7)");
  click("txtStaInfo(7)");
  vial->selectAll();
  QTest::keyClicks(vial, "20");
  EXPECT_EQ(rig.s.station.txtStaInfo[kInfoVialNum], "20");
  click("txtStaInfo(5)");  // the focus leaves Vial #
  for (int row = 1; row <= 3; ++row)
    EXPECT_EQ(table()->item(row - 1, 0)->text(), QString::number(19 + row)) << row;
  EXPECT_EQ(table()->item(3, 0)->text(), QString());
}

TEST_F(AcquireWindowTest, TypingIntoTheTableFollowsTheProgramsRuleOnTheCurrentCell) {
  QTableWidget* t = table();
  const QRect cell = t->visualItemRect(t->item(0, 3));
  QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(rig.s.station.datalog.row, 1);
  EXPECT_EQ(rig.s.station.datalog.col, 3);

  QTest::keyClicks(t, "1.5");
  QTest::keyClick(t, Qt::Key_Backspace);
  QTest::keyClick(t, Qt::Key_Eacute, Qt::NoModifier);  // beyond code 127: no change
  EXPECT_EQ(rig.s.station.datalog.at(1, kColRb), "1.");
  EXPECT_EQ(t->item(0, 3)->text(), QStringLiteral("1."));
  // Row 0 is the fixed title row, bold; the operator's columns stay white, the rest grey.
  EXPECT_EQ(t->horizontalHeaderItem(3)->text(), QStringLiteral("Rb"));
  EXPECT_TRUE(t->horizontalHeaderItem(3)->font().bold());
  EXPECT_EQ(t->item(50, 2)->background().color(), QColor(0xE0, 0xE0, 0xE0));
  EXPECT_EQ(t->item(50, 4)->background().style(), Qt::NoBrush);
}

TEST_F(AcquireWindowTest, DoubleClickingATenSecondMeanReplacesTheLastValue) {
  SetStepCaptioned(rig.s, "Acidify");
  rig.s.run.runMode = RunMode::Sample;
  rig.s.acq.txtMean[3] = "1.2345";
  rig.s.run.lastRecorded = {-1, 1, 3};  // row 1's Rb was stored last
  host->afterEvent();
  QTest::mouseDClick(control("txtMean(3)"), Qt::LeftButton);
  EXPECT_EQ(rig.s.station.datalog.at(1, kColRb), "1.2345");
  EXPECT_EQ(table()->item(0, 3)->text(), QStringLiteral("1.2345"));
}

TEST_F(AcquireWindowTest, InputWaitsOutTheHoldAfterAStoredReading) {
  rig.clock.ms = 10'000;
  rig.s.run.holdUntilMs = 13'000;
  host->afterEvent();
  click("Command1");
  QTest::keyClick(control<QPushButton>("Command1"), Qt::Key_Space);
  EXPECT_TRUE(rig.serial.opens.empty());

  rig.clock.ms = 13'001;
  click("Command1");
  EXPECT_EQ(rig.serial.opens.size(), 1u);
}

TEST_F(AcquireWindowTest, InputWaitsOutAHoldBegunWhileTheDisplayIsHeldBack) {
  // Readings come 20 ms apart: the pass that stores one (and begins the hold) is shown later.
  rig.clock.ms = 10'000;
  ++rig.s.chart.revision;
  host->driver().afterWork();
  rig.clock.ms += 20;
  ++rig.s.chart.revision;
  rig.s.run.holdUntilMs = rig.clock.ms + 3000;
  host->driver().afterWork();
  click("Command1");
  EXPECT_TRUE(rig.serial.opens.empty());
}

// A child that, as it goes with its window, moves the focus to itself, as Qt does when the
// focused control of a window being destroyed goes.
class FocusOnDestruction : public QWidget {
 public:
  using QWidget::QWidget;
  ~FocusOnDestruction() override { emit qApp->focusChanged(nullptr, this); }
};

// Quitting with the window shown destroys its children after the window stopped being an
// AcquireWindow: a focus change then must not reach its slot (undefined behaviour).
TEST_F(AcquireWindowTest, DestroyingTheShownWindowTakesNoFocusChangeFromItsChildren) {
  new FocusOnDestruction(&window());
  rig.s.acq.focus = "before the window went";
  host.reset();
  EXPECT_EQ(rig.s.acq.focus, "before the window went");
}

TEST_F(AcquireWindowTest, TheCloseButtonIsTheFormsQuit) {
  rig.prompter.expect("Do You Want to Quit? Y/N", "Do You Want to Quit? Y/N", Buttons::YesNoCancel,
                      Icon::Critical, Answer::No);
  EXPECT_FALSE(window().close());
  EXPECT_TRUE(window().isVisible());
  EXPECT_FALSE(rig.s.programEnded);

  rig.prompter.expect("Do You Want to Quit? Y/N", "Do You Want to Quit? Y/N", Buttons::YesNoCancel,
                      Icon::Critical, Answer::Yes);
  window().close();
  EXPECT_TRUE(rig.s.programEnded);
  EXPECT_FALSE(window().isVisible());
}

// The Autoread box reaches the model however it changes: a click, QCheckBox::toggle() or a screen
// reader's Toggle action; the next refresh keeps what was set.
TEST_F(AcquireWindowTest, TheAutoreadBoxFollowsItsStateHoweverItIsTicked) {
  auto* box = control<QCheckBox>("Check1");
  box->toggle();
  EXPECT_TRUE(rig.s.acq.check1.checked);
  host->afterEvent();
  EXPECT_TRUE(box->isChecked());

  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
  ASSERT_NE(accessible, nullptr);
  ASSERT_NE(accessible->actionInterface(), nullptr);
  accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_FALSE(rig.s.acq.check1.checked);
  host->afterEvent();
  EXPECT_FALSE(box->isChecked());

  click("Check1");
  EXPECT_TRUE(rig.s.acq.check1.checked);
  // The model set by a handler shows, and showing it changes nothing back.
  rig.s.acq.check1.checked = false;
  host->afterEvent();
  EXPECT_FALSE(box->isChecked());
  EXPECT_FALSE(rig.s.acq.check1.checked);
}

// What the reading driver lets run, by the state of the run.
TEST_F(AcquireWindowTest, ReadingPassesAndLogTicksRunOnlyWhenNothingHoldsThem) {
  ReadingDriver& d = host->driver();
  rig.s.run.logInterval = 1000;
  struct Case {
    const char* what;
    bool running, timer1, paused, modalOpen;
    int64_t holdLeftMs;
    int16_t interval;
    bool passes, ticks;
  };
  const Case cases[] = {
      {"idle", false, false, false, false, 0, 1000, false, false},
      {"reading", true, true, false, false, 0, 1000, true, true},
      {"box open", true, true, false, true, 0, 1000, false, false},
      {"hold", true, true, false, false, 2000, 1000, false, false},
      {"paused", true, true, true, false, 0, 1000, false, true},
      {"interval 0", true, true, false, false, 0, 0, true, false},
  };
  for (const Case& c : cases) {
    rig.s.stats.loopRunning = c.running;
    rig.s.run.timer1Enabled = c.timer1;
    rig.s.acq.command2.caption = c.paused ? "&Resume" : "&Pause";
    rig.s.run.holdUntilMs = rig.clock.ms + c.holdLeftMs;
    rig.s.run.logInterval = c.interval;
    if (c.modalOpen) modal.begin();
    d.update();
    EXPECT_EQ(d.passesAllowed(), c.passes) << c.what;
    EXPECT_EQ(d.logTimerActive(), c.ticks) << c.what;
    if (c.modalOpen) modal.end();
  }
}

TEST_F(AcquireWindowTest, AnEditTheModelDoesNotKeepIsPutBackAndOnlyChangedTextsAreSet) {
  // The window keeps what it last showed: a refresh with nothing changed sets no text.
  auto* reading = control<DisplayField>("txtReading");
  QSignalSpy set(reading, &DisplayField::textChanged);
  rig.s.acq.txtReading = "1.2345";
  window().refresh();
  window().refresh();
  EXPECT_EQ(set.count(), 1);
  EXPECT_EQ(reading->text(), QStringLiteral("1.2345"));

  // The analyst types into a field; the model goes back to what it held before the typing
  // (as a handler that refuses the text does): the field shows the model's text again.
  rig.s.station.txtStaInfo[kInfoFiltrVol] = "93.3";
  window().refresh();
  auto* field = control<QLineEdit>("txtStaInfo(5)");
  field->setFocus();
  QTest::keyClicks(field, "x");
  ASSERT_EQ(field->text(), QStringLiteral("93.3x"));
  rig.s.station.txtStaInfo[kInfoFiltrVol] = "93.3";
  window().refresh();
  EXPECT_EQ(field->text(), QStringLiteral("93.3"));
}

}  // namespace
}  // namespace ravo
