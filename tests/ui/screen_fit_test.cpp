// Every window of the program opens inside the screen, with its main buttons on the screen and
// whole, whatever the screen's size and scale factor. ctest runs this on the offscreen platform
// with a 1366x768 and a 1920x1080 screen at scale factors 1, 1.5 and 2 (tests/CMakeLists.txt);
// with RAVO_SCREENSHOT_DIR set (scripts/screenshots.sh), the creation form is saved there at scale
// 1, the Cruise Review at scale 2 (the acquisition form's picture at scale 2 is taken mid-run by
// ravo-screenshots).
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <filesystem>
#include <iostream>

#include "app/login.h"
#include "console/create_base_handlers.h"
#include "support/windowed_program.h"
#include "ui/acquire_window.h"
#include "ui/change_step_window.h"
#include "ui/create_base_window.h"
#include "ui/edit_cfg_window.h"
#include "ui/key_bar.h"
#include "ui/login_window.h"
#include "ui/main_menu_window.h"
#include "ui/progress_window.h"
#include "ui/recalc_window.h"
#include "ui/review_window.h"
#include "ui/run_remarks_window.h"
#include "ui/screen_fit.h"
#include "ui/serial_device_dialog.h"
#include "ui/whats_next_window.h"
#include "ui_test_app.h"

namespace ravo {
namespace {

namespace fs = std::filesystem;

std::string Describe(const QRect& r) {
  return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" +
         std::to_string(r.x()) + "+" + std::to_string(r.y());
}

QRect GlobalRect(const QWidget& w) { return {w.mapToGlobal(QPoint(0, 0)), w.size()}; }

bool InScrollArea(const QWidget* w) {
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (qobject_cast<const QAbstractScrollArea*>(p)) return true;
  return false;
}

// A control is on the screen, inside its window, and not squeezed below what shows its text.
void ExpectWholeOnScreen(const QWidget& control, const QWidget& window) {
  const QRect screen = window.screen()->availableGeometry();
  const QRect r = GlobalRect(control);
  const std::string name = (window.objectName() + " " + control.objectName() + " \"" +
                            control.property("text").toString() + "\"").toStdString();
  EXPECT_TRUE(screen.contains(r)) << name << " at " << Describe(r) << " on " << Describe(screen);
  EXPECT_TRUE(window.geometry().contains(r)) << name << " outside its window";
  EXPECT_GE(control.width(), control.minimumSizeHint().width()) << name << " squeezed";
}

// The window's frame lies inside the screen's available area; so do its buttons (those not in a
// part that scrolls, and `alsoWhole`).
void ExpectFits(QWidget& window, const std::vector<QWidget*>& alsoWhole = {}) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window)) << window.objectName().toStdString();
  QTest::qWait(30);  // the layout settles
  const QRect screen = window.screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(window.frameGeometry()))
      << window.objectName().toStdString() << " " << Describe(window.frameGeometry()) << " on "
      << Describe(screen) << " (minimum " << window.minimumSizeHint().width() << "x"
      << window.minimumSizeHint().height() << ")";
  for (QPushButton* b : window.findChildren<QPushButton*>())
    if (b->isVisible() && !InScrollArea(b)) ExpectWholeOnScreen(*b, window);
  for (QWidget* w : alsoWhole) ExpectWholeOnScreen(*w, window);
}

// Saves the window as `name` at the scale factor `scale` only.
void Screenshot(QWidget& window, const char* name, const char* scale) {
  const QString dir = qEnvironmentVariable("RAVO_SCREENSHOT_DIR");
  if (dir.isEmpty() || qEnvironmentVariable("QT_SCALE_FACTOR", "1") != QLatin1String(scale)) return;
  QTest::qWait(80);
  window.grab().save(QStringLiteral("%1/%2").arg(dir, QString::fromLatin1(name)));
}

// Every name of the chart's legend has the room its text needs.
void ExpectLegendWhole(QChart* chart) {
  const QFontMetricsF metrics(chart->legend()->font());
  for (QLegendMarker* marker : chart->legend()->markers()) {
    if (!marker->isVisible()) continue;
    EXPECT_LE(metrics.horizontalAdvance(marker->label()), chart->legend()->geometry().width())
        << marker->label().toStdString();
  }
}

struct Program : test::WindowedRig {
  QApplication& app = test::UiTestApp();

  // `sizesFile`: where the window sizes the analyst chose are remembered (none: nowhere).
  explicit Program(const QString& sizesFile = {}) {
    fs::copy(fs::path(RAVO_SOURCE_DIR) / "demo" / "home", rig.home.root(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    if (!sizesFile.isEmpty())
      host.rememberSizesIn(std::make_unique<QSettings>(sizesFile, QSettings::IniFormat));
    start();
  }
  // Shows one form by its model, as the program does, and checks it; then hides it again.
  void expectFits(bool& visible, QWidget& window, const std::vector<QWidget*>& alsoWhole = {}) {
    visible = true;
    host.afterEvent();
    ExpectFits(window, alsoWhole);
    visible = false;
    host.afterEvent();
  }
};

TEST(ScreenFit, EveryWindowAndItsMainButtonsLieInsideTheScreen) {
  Program w;
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  std::cout << "screen " << Describe(screen) << " at scale "
            << qEnvironmentVariable("QT_SCALE_FACTOR", "1").toStdString() << "\n";
  ExpectFits(w.windows.menu(), {w.windows.menu().helpButton()});

  QTest::mouseClick(w.windows.menu().button(1), Qt::LeftButton);  // the settings editor
  ExpectFits(w.windows.editor());
  w.p.editor.visible = false;
  w.host.afterEvent();

  LoadCreateBaseForm(w.s);  // the next station's number in its first field
  w.s.createBase.visible = false;
  w.expectFits(w.s.createBase.visible, w.windows.createBase());
  w.s.createBase.visible = true;
  w.host.afterEvent();
  Screenshot(w.windows.createBase(), "create-base.png", "1");
  w.s.createBase.visible = false;
  w.host.afterEvent();
  w.expectFits(w.s.recalc.visible, w.windows.recalc());
  w.expectFits(w.s.changeStep.visible, w.windows.changeStep());
  w.expectFits(w.s.runRemarks.visible, w.windows.runRemarks());
  w.expectFits(w.s.progress.visible, w.windows.progress());
  w.expectFits(w.s.whatsNext.visible, w.windows.whatsNext());
  w.expectFits(w.p.login.visible, w.windows.login());

  AcquireWindow& acquire = w.host.acquireWindow();
  std::vector<QWidget*> keys = {acquire.control("StatusBar1")};
  for (QLabel* panel : acquire.control("StatusBar1")->findChildren<QLabel*>()) keys.push_back(panel);
  w.expectFits(w.s.acq.visible, acquire, keys);

  w.windows.openReview();
  ReviewWindow& review = *w.windows.reviewIfBuilt();
  ExpectFits(review);
  ExpectLegendWhole(review.controlChart());
  review.tabs()->setCurrentIndex(1);
  QTest::qWait(30);
  ExpectLegendWhole(review.profileChart());
  review.tabs()->setCurrentIndex(0);
  Screenshot(review, "review-scale2.png", "2");
  review.close();

  SerialDeviceSource none;
  none.list = [] { return std::vector<SerialDevice>{}; };
  SerialDeviceDialog serial(1, none, &w.windows.editor());
  FitIntoScreen(serial);
  serial.show();
  ExpectFits(serial);
}

// A window the analyst made larger opens at that size at the next start, but never larger than
// the screen.
TEST(ScreenFit, AWindowOpensAtTheSizeTheAnalystGaveItAndStillInsideTheScreen) {
  QTemporaryDir dir;
  const QString sizes = dir.filePath("windows.ini");
  QSize chosen;
  {
    Program w(sizes);
    MainMenuWindow& menu = w.windows.menu();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    chosen = menu.size() + QSize(40, 30);
    menu.resize(chosen);
    w.p.menu.visible = false;  // the menu hides as Run Samples hides it
    w.host.afterEvent();
  }
  {
    Program w(sizes);
    EXPECT_EQ(w.windows.menu().size(), chosen);
  }
  QSettings(sizes, QSettings::IniFormat).setValue("FrmMain/size", QSize(5000, 4000));
  Program w(sizes);
  ExpectFits(w.windows.menu());
}

}  // namespace
}  // namespace ravo
