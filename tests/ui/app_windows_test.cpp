// Clicks through the real main menu, login and settings editor windows on the offscreen platform.
// With RAVO_SCREENSHOT_DIR set, the three windows are also saved there as PNG files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdlib>

#include "app/program.h"
#include "support/form_elements.h"
#include "support/test_rig.h"
#include "support/windowed_program.h"
#include "ui/acquire_window.h"
#include "ui/edit_cfg_window.h"
#include "ui/form_host.h"
#include "ui/login_window.h"
#include "ui/main_menu_window.h"
#include "ui_test_app.h"

namespace ravo {
namespace {

// The data path once the cruise has been changed to 0804SC.
constexpr const char* kNewDataPath = "Q:\\zirka\\2007\\0804\\chl\\";

QApplication& App() { return test::UiTestApp(); }

// The program and its three start-up windows under the real window host, which shows and hides
// them as their models say.
struct AppWindows : test::WindowedRig {
  QApplication& app = App();
  MainMenuWindow& menu = windows.menu();
  LoginWindow& login = windows.login();
  EditCfgWindow& editor = windows.editor();

  AppWindows() { start(); }
  void sync() { host.refreshAll(); }
  void activate(QWidget& w) {
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  }
  void screenshot(QWidget& w, const char* name) {
    const char* dir = std::getenv("RAVO_SCREENSHOT_DIR");
    if (!dir) return;
    QTest::qWait(50);  // the layout settles (scroll bars) once the window is shown
    w.grab().save(QString("%1/%2").arg(dir, name));
  }
};

std::string Text(const QLineEdit* e) { return e->text().toStdString(); }

TEST(AppWindows, MenuEditorAndLoginClickThrough) {
  AppWindows w;
  ASSERT_TRUE(w.menu.isVisible());
  EXPECT_EQ(w.menu.windowTitle(), "Vantrel Fluorometer Logging Program (Ravo) v2019.04");
  EXPECT_EQ(w.menu.button(MainMenuForm::kRunSamples)->text(), "Run Samples");
  EXPECT_EQ(w.menu.button(MainMenuForm::kReloadCfg)->toolTip(),
            "Click here if you edited/updated the ravo.cfg");
  EXPECT_EQ(Text(w.menu.field(kMenuLineSta)), "93.3 .7");
  EXPECT_EQ(w.menu.field(kMenuLastTube)->toolTip(), "Last sample run");
  w.screenshot(w.menu, "main-menu.png");

  // Edit ravo.cfg: the editor beside the menu.
  QTest::mouseClick(w.menu.button(MainMenuForm::kEditCfg), Qt::LeftButton);
  ASSERT_TRUE(w.editor.isVisible());
  EXPECT_TRUE(w.menu.isVisible());
  EXPECT_EQ(w.editor.windowTitle(), "Edit Ravo.cfg");
  auto* cruiseLabel = w.editor.findChild<QLabel*>("Label1(200)");
  ASSERT_NE(cruiseLabel, nullptr);
  EXPECT_EQ(cruiseLabel->buddy(), w.editor.field(EditorField(kCruise)));
  EXPECT_TRUE(w.editor.option(1)->isChecked());
  EXPECT_EQ(w.editor.option(0)->toolTip(), "Use average blank reading");
  w.screenshot(w.editor, "settings-editor.png");

  // A new cruise typed, then Tab away: the offer, answered Yes.
  w.activate(w.editor);
  w.editor.field(EditorField(kCruise))->setFocus(Qt::OtherFocusReason);
  w.editor.field(EditorField(kCruise))->selectAll();
  QTest::keyClicks(w.editor.field(EditorField(kCruise)), "0804SC");
  w.rig.prompter.expect(
      "Cruise has changed, do you want all cruise references like ZIRKA path to be changed "
      "automatically? Y/N",
      "Change Cruise Everywhere?", Buttons::YesNo, Icon::None, Answer::Yes);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  w.rig.prompter.verify();
  EXPECT_EQ(Text(w.editor.field(EditorField(kDataPath))), kNewDataPath);

  // Ave Blank, then Update: the file holds both.
  QTest::mouseClick(w.editor.option(0), Qt::LeftButton);
  w.rig.prompter.expectTell("C:\\Ravo\\ravo.cfg updated.");
  QTest::mouseClick(w.editor.button(kEditorUpdate), Qt::LeftButton);
  w.rig.prompter.verify();
  const auto cfg = w.rig.home.read(kSettingsPath);
  EXPECT_EQ(Left(cfg[3], 23), kNewDataPath);
  EXPECT_EQ(Left(cfg[17], 4), "AVE ");

  // Cancel/Menu goes on to the login.
  w.rig.home.write(std::string(kNewDataPath) + "chl002",
                   {"90.90", "BOVARK", "0.0 0.0 0.0 0.0", "0.0 0.0 0.0 0.0",
                    "002   1 0.00987 2.011", "2 07    3  138 8 "});
  w.rig.prompter.allowAny();  // the acquisition form's load may speak; not this test's subject
  QTest::mouseClick(w.editor.button(kEditorCancelMenu), Qt::LeftButton);
  w.rig.prompter = test::ScriptedPrompter();
  EXPECT_FALSE(w.editor.isVisible());
  EXPECT_FALSE(w.menu.isVisible());
  ASSERT_TRUE(w.login.isVisible());
  EXPECT_EQ(w.login.windowTitle(), "Login");
  EXPECT_EQ(w.login.combo1()->count(), 7);
  EXPECT_EQ(w.login.combo1()->itemText(0), "TQR");
  w.screenshot(w.login, "login.png");

  // OK on an empty box: refused, the box gets the focus back.
  w.activate(w.login);
  w.rig.prompter.expectTell("Invalid User Name, try again!", "Login");
  QTest::mouseClick(w.login.cmdOK(), Qt::LeftButton);
  w.rig.prompter.verify();
  EXPECT_TRUE(w.login.isVisible());
  EXPECT_TRUE(w.login.combo1()->hasFocus());

  // Initials that are not listed, confirmed with Enter, open the station.
  QTest::keyClicks(w.login.combo1(), "WXYZ");
  w.rig.prompter.allowAny();
  QTest::keyClick(w.login.combo1(), Qt::Key_Return);
  EXPECT_FALSE(w.login.isVisible());
  EXPECT_EQ(w.p.s.station.combo1, "WXYZ");
  EXPECT_EQ(w.p.s.id.baseFilePath, std::string(kNewDataPath) + "chl002");
  EXPECT_EQ(w.p.s.acq.command1.caption, "&Start");
  EXPECT_TRUE(w.host.acquireWindow().isVisible());
}

TEST(AppWindows, TheCloseButtonActsAsQuit) {
  AppWindows w;
  w.rig.prompter.expect("Do you want to Quit? Y/N", "Exit the Program?", Buttons::YesNoCancel,
                        Icon::Exclamation, Answer::No);
  w.menu.close();
  EXPECT_TRUE(w.menu.isVisible());
  EXPECT_FALSE(w.p.s.programEnded);

  // The login's close button ends the program at once.
  w.p.login.visible = true;
  w.sync();
  w.login.close();
  EXPECT_TRUE(w.p.s.programEnded);
  EXPECT_TRUE(w.rig.prompter.pending() == 0);
}

TEST(AppWindows, TheEditorFitsALaptopScreenWithoutSideways) {
  AppWindows w;
  QTest::mouseClick(w.menu.button(MainMenuForm::kEditCfg), Qt::LeftButton);
  EXPECT_LE(w.editor.width(), 1366);
  EXPECT_LE(w.editor.height(), 728);  // 768 less a panel
  // Every field wide enough for a full path.
  const QLineEdit* path = w.editor.field(EditorField(kDataPath));
  EXPECT_GE(path->width(), path->fontMetrics().horizontalAdvance(path->text()));
}

}  // namespace
}  // namespace ravo
