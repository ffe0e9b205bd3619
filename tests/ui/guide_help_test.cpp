// F1 and the main menu's Help open the analyst's guide at the page for the window in use; the
// acquisition form's own F1 message stays for when no guide is found.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <vector>

#include "app/login.h"
#include "app/main_menu.h"
#include "support/windowed_program.h"
#include "ui/acquire_window.h"
#include "ui/application.h"
#include "ui/guide_help.h"
#include "ui/main_menu_window.h"
#include "ui_test_app.h"

namespace ravo {
namespace {

// The program with its windows on the demo cruise and a guide in `folder`, F1 wired as main() wires it; the pages
// asked for are collected instead of opened.
struct HelpedProgram : test::WindowedRig {
  Application& app = dynamic_cast<Application&>(test::UiTestApp());
  GuideHelp help;
  std::vector<QUrl> opened;

  explicit HelpedProgram(const QString& folder) : help(folder) {
    help.openUrl = [this](const QUrl& url) {
      opened.push_back(url);
      return true;
    };
    app.filterKeyPresses(&help);
    host.openHelp = [this](const QWidget* window) { return help.open(window); };
    std::filesystem::copy(std::filesystem::path(RAVO_SOURCE_DIR) / "demo" / "home", rig.home.root(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    start();
  }
  ~HelpedProgram() { app.filterKeyPresses(nullptr); }
  // The acquisition form, reached as the analyst does: Run Samples and a login.
  AcquireWindow& acquisitionForm() {
    RunSamples(p);
    AnswerLoginRequest(p);
    p.login.combo1 = "TQR";
    LoginOk(p);
    host.afterEvent();
    EXPECT_TRUE(s.acq.visible);
    return host.acquireWindow();
  }
  void pressF1(QWidget& window) {
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_F1);
  }
};

struct Guide {
  QTemporaryDir dir;
  Guide() {
    QFile page(dir.filePath("index.html"));
    EXPECT_TRUE(page.open(QIODevice::WriteOnly));
  }
  QUrl page(const QString& file, const QString& anchor = {}) const {
    QUrl url = QUrl::fromLocalFile(QDir(dir.path()).filePath(file));
    if (!anchor.isEmpty()) url.setFragment(anchor);
    return url;
  }
};

TEST(GuideHelp, F1AndHelpOpenTheGuideAtTheWindowsPage) {
  Guide guide;
  HelpedProgram w(guide.dir.path());
  MainMenuWindow& menu = w.windows.menu();
  w.pressF1(menu);
  QTest::mouseClick(menu.helpButton(), Qt::LeftButton);
  const QUrl menuPage = guide.page("index.html", "starting-the-main-menu-and-the-settings");
  EXPECT_EQ(w.opened, (std::vector<QUrl>{menuPage, menuPage}));

  // On the acquisition form F1 opens the guide instead of the form's message.
  w.pressF1(w.acquisitionForm());
  ASSERT_EQ(w.opened.size(), 3u);
  EXPECT_EQ(w.opened.back(), guide.page("index.html", "a-station-step-by-step"));
  EXPECT_TRUE(w.rig.prompter.asked().empty());
}

TEST(GuideHelp, WithoutAGuideF1TellsWhatTheFormSaysAndHelpSaysWhereTheGuideComesFrom) {
  HelpedProgram w{QString()};
  w.rig.prompter.expectTell(
      "The analyst's guide is not installed here: it comes with the Ravo package "
      "(/usr/share/doc/ravo/guide) and is rendered into guide/ by a build.",
      "Help", Icon::Information);
  QTest::mouseClick(w.windows.menu().helpButton(), Qt::LeftButton);
  w.rig.prompter.verify();

  AcquireWindow& acquire = w.acquisitionForm();
  w.rig.prompter.expectTell("Help is not available yet, look at tips with mouseover");
  w.pressF1(acquire);
  w.rig.prompter.verify();
  EXPECT_TRUE(w.opened.empty());
}

// Run from the build, the program finds the guide the build rendered from docs/guide.
TEST(GuideHelp, TheBuildsGuideIsFoundBesideItsPrograms) {
  test::UiTestApp();
  const QString folder = GuideHelp::FindGuide();
  ASSERT_FALSE(folder.isEmpty()) << "no guide/index.html beside " << RAVO_BIN_DIR;
  EXPECT_EQ(QDir(folder).canonicalPath(), QDir(RAVO_BIN_DIR "/../guide").canonicalPath());
  for (const char* page : {"index.html", "first-station.html", "cruise-review.html"})
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(page))) << page;
}

}  // namespace
}  // namespace ravo
