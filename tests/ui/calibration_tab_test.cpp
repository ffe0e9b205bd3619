// The Cruise Review's Calibration tab on the demo cruise: the pre- and post-cruise CAL stations
// calibrated from the stock's absorbances and the dilutions, their rows, fit and residuals shown,
// saved, one put into the settings, the final data set written and the tab printed. With
// RAVO_SCREENSHOT_DIR set, the tab is saved there as a PNG file (scripts/screenshots.sh).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QtCharts/QChart>
#include <QtCharts/QXYSeries>
#include <filesystem>

#include "model/session.h"
#include "support/test_rig.h"
#include "support/windowed_program.h"
#include "ui/calibration_charts.h"
#include "ui/calibration_tab.h"
#include "ui/final_data_set_dialog.h"
#include "ui/main_menu_window.h"
#include "ui/qt_printer.h"
#include "ui/review_window.h"
#include "ui_test_app.h"

namespace ravo {
namespace {

namespace fs = std::filesystem;

// Drives the calibration tab through its real widgets on a temporary copy of the demo home, so
// nothing here writes into the source tree. The fixture opens the review window from the main
// menu, and its helpers press buttons, enter a run and read table cells. The first test is one
// long chain: two calibrations are calculated and saved, the second goes into the settings, and
// both feed the final data set, so a step cannot be moved without the ones before it. The second
// covers a refused calculation and printing to PDF. Questions and messages are scripted on the
// prompter before the action that raises them.
constexpr const char* kDilutions = "0.05/100,0.1/100,0.25/100,0.5/100,1/100";

struct DemoCalibration : test::WindowedRig {
  // Member initialisers run before the constructor body, so the application exists by the time
  // start() runs.
  QApplication& app = test::UiTestApp();
  ReviewWindow* review = nullptr;
  CalibrationTab* tab = nullptr;

  DemoCalibration() {
    // The demo files must be in the home before start(), and they replace files of the same name
    // already there.
    fs::copy(fs::path(RAVO_SOURCE_DIR) / "demo" / "home", rig.home.root(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    start();
    // The review window is fetched only after this click, which is what brings it up.
    QTest::mouseClick(windows.menu().reviewButton(), Qt::LeftButton);
    review = windows.reviewIfBuilt();
    review->tabs()->setCurrentIndex(ReviewWindow::kCalibrationTab);
    tab = review->findChild<CalibrationTab*>();
  }
  // Finds a button by its full caption, so the ampersand that marks the shortcut key must be part
  // of the text. A caption that is not found fails the test and gives null.
  QPushButton* button(const QString& text) {
    for (QPushButton* b : tab->findChildren<QPushButton*>())
      if (b->text() == text) return b;
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
  }
  void calibrate(int station, const char* absorbance) {
    tab->stationBox()->setCurrentIndex(station);
    // Qt emits activated only when a user picks an entry, not on setCurrentIndex, so the helper
    // emits it itself to act like a real choice.
    emit tab->stationBox()->activated(station);
    tab->absorbanceEdit()->clear();
    QTest::keyClicks(tab->absorbanceEdit(), QString::fromLatin1(absorbance));
    tab->dilutionsEdit()->setText(QString::fromLatin1(kDilutions));
    QTest::mouseClick(button(QStringLiteral("Calcul&ate")), Qt::LeftButton);
  }
  QString cell(int row, int column) const { return tab->rowTable()->item(row, column)->text(); }
  // Does nothing unless the environment variable names a folder. The short wait lets the resized
  // window lay itself out and repaint before it is grabbed.
  void screenshot(const char* name) {
    const QString dir = qEnvironmentVariable("RAVO_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    review->resize(1100, 900);
    QTest::qWait(80);
    review->grab().save(QStringLiteral("%1/%2").arg(dir, QString::fromLatin1(name)));
  }
};

// Looks a series up by its name in the chart. Null means that no series has the name, or that the
// one found is not an XY series.
QXYSeries* Series(QChart* chart, const QString& name) {
  for (QAbstractSeries* s : chart->series())
    if (s->name() == name) return qobject_cast<QXYSeries*>(s);
  return nullptr;
}

TEST(ReviewWindow, TheCalibrationTabCalibratesTheDemosCalStationsAndMakesTheFinalDataSet) {
  DemoCalibration d;
  ASSERT_NE(d.tab, nullptr);
  EXPECT_EQ(d.review->tabs()->tabText(ReviewWindow::kCalibrationTab), "Calibra&tion");
  ASSERT_EQ(d.tab->stationBox()->count(), 2);
  EXPECT_EQ(d.tab->stationBox()->itemText(0), "010  CAL PRE (5 rows)");
  EXPECT_EQ(d.tab->stationBox()->itemText(1), "015  CAL POST (5 rows)");
  EXPECT_EQ(d.tab->historyList()->count(), 0);

  d.calibrate(0, "0.3562,0.0025,1");
  ASSERT_TRUE(d.tab->record()) << d.tab->status()->text().toStdString();
  QTableWidget* table = d.tab->rowTable();
  ASSERT_EQ(table->rowCount(), 5);
  EXPECT_EQ(d.cell(0, CalibrationTab::kRb), "0.2092");
  EXPECT_EQ(d.cell(0, CalibrationTab::kC), "2.017");
  // Fs is C / (1000 * Rb'), with Rb' the reading less the blank: 0.2092 - 0.0040 = 0.2052, and
  // 2.01722 / 205.2 = 0.0098305.
  EXPECT_EQ(d.cell(0, CalibrationTab::kFs), "0.0098305");
  EXPECT_EQ(d.cell(0, CalibrationTab::kTau), "2.0059");
  // In percent: 0.0098305 / 0.0098644 - 1 = -0.34 %.
  EXPECT_EQ(d.cell(0, CalibrationTab::kDeviation), "-0.34");
  // The last dilution, 1/100, is twenty times the first, 0.05/100, and so is its concentration:
  // 40.344 / 20 = 2.017.
  EXPECT_EQ(d.cell(4, CalibrationTab::kC), "40.344");
  for (int r = 0; r < 5; ++r) {
    EXPECT_EQ(table->item(r, CalibrationTab::kUse)->checkState(), Qt::Checked);
    EXPECT_LT(std::abs(d.cell(r, CalibrationTab::kLoop).toDouble()), 0.5);  // the loop closes
  }
  const QString numbers = d.tab->numbers()->text();
  for (const char* part : {"F = 0.0098644 (SD 0.0000269, CV 0.27 %)", "F_fit = 0.0098636",
                           "R\u00b2 = 0.999998", "tau = 2.0108 (SD 0.0041, CV 0.21 %)",
                           "5 of 5 rows used, blank 0.0040"})
    EXPECT_TRUE(numbers.contains(QString::fromUtf8(part))) << numbers.toStdString();

  // The fit: every row's C against its Rb', and the line of F_fit through the origin.
  QXYSeries* used = Series(d.tab->fitChart(), kUsedRows);
  ASSERT_NE(used, nullptr);
  ASSERT_EQ(used->count(), 5);
  // The x value is already less the blank, so this row's Rb is 4.0917 + 0.0040 = 4.0957.
  EXPECT_NEAR(used->at(4).x(), 4.0917, 1e-9);
  EXPECT_NEAR(used->at(4).y(), 40.34447, 1e-4);
  QXYSeries* fit = Series(d.tab->fitChart(), kFitLine);
  ASSERT_EQ(fit->count(), 2);
  // The line has just two points, and the second gives the slope, which is 1000 * F_fit because C
  // = 1000 * F * Rb'.
  EXPECT_NEAR(fit->at(1).y() / fit->at(1).x(), 1000 * 0.00986365, 1e-4);
  QXYSeries* residuals = Series(d.tab->residualChart(), kDeviations);
  ASSERT_EQ(residuals->count(), 5);
  EXPECT_NEAR(residuals->at(0).y(), -0.34, 0.005);
  EXPECT_NEAR(Series(d.tab->residualChart(), kLimitHigh)->at(0).y(), 10, 1e-12);

  // A row unticked is left out and drawn apart; ticked again it is used.
  table->item(0, CalibrationTab::kUse)->setCheckState(Qt::Unchecked);
  // Changing the check state is enough to recalculate; Calculate is not pressed again.
  EXPECT_EQ(d.tab->record()->cal.used, 4);
  EXPECT_EQ(d.cell(0, CalibrationTab::kUse), "left out by the analyst");
  EXPECT_EQ(Series(d.tab->fitChart(), kLeftOutRows)->count(), 1);
  table->item(0, CalibrationTab::kUse)->setCheckState(Qt::Checked);
  EXPECT_EQ(d.tab->record()->cal.used, 5);

  QTest::mouseClick(d.button(QStringLiteral("Sa&ve calibration")), Qt::LeftButton);
  EXPECT_EQ(d.tab->historyList()->count(), 1);
  EXPECT_TRUE(d.rig.home.exists("c:\\ravo\\calibrations\\cal001.txt"));
  EXPECT_TRUE(d.tab->recordView()->toPlainText().startsWith("Ravo calibration 1\n"));
  EXPECT_FALSE(d.button(QStringLiteral("Sa&ve calibration"))->isEnabled());  // saved once
  d.screenshot("review-calibration.png");

  // The post-cruise run, its stock's own absorbances.
  d.calibrate(1, "0.3348,0.0021,1");
  ASSERT_TRUE(d.tab->record());
  EXPECT_TRUE(d.tab->numbers()->text().contains("F = 0.010114")) << d.tab->numbers()->text().toStdString();
  // Saving the first run disabled this button, so a second history entry also shows that the new
  // calculation enabled it again.
  QTest::mouseClick(d.button(QStringLiteral("Sa&ve calibration")), Qt::LeftButton);
  ASSERT_EQ(d.tab->historyList()->count(), 2);

  d.rig.prompter.expect(
      "Settings 07 (Machine Factor) and 08 (Acid Ratio) hold F = 0.00987 and tau = 2.011.\r\nUse "
      "F = 0.010114 and tau = 2.0454 for the next stations?\r\nThe station open now keeps its own.",
      "Use calibration", Buttons::YesNo, Icon::Question, Answer::Yes);
  QTest::mouseClick(d.button(QStringLiteral("Use for the ne&xt stations")), Qt::LeftButton);
  d.rig.prompter.verify();
  // The new factor is checked in the running session, the acid ratio in the settings file on disk.
  // Only the first six characters of that line are compared, since the value is just its
  // beginning.
  EXPECT_EQ(d.s.settings.value(kMachineFactor), "0.010114");
  EXPECT_EQ(d.rig.home.read(kSettingsPath)[kAcidRatio].substr(0, 6), "2.0454");

  // The final data set from the two.
  QTest::mouseClick(d.button(QStringLiteral("&Final data set...")), Qt::LeftButton);
  // The click returns while the dialog is still open, so it can be found among the tab's children.
  FinalDataSetDialog* dialog = d.tab->findChild<FinalDataSetDialog*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->preBox()->currentText().startsWith("1: 2007-07-10, Proc # 010"));
  EXPECT_TRUE(dialog->postBox()->currentText().startsWith("2: 2007-07-22, Proc # 015"));
  ASSERT_EQ(dialog->summaryTable()->rowCount(), 1);
  EXPECT_EQ(dialog->summaryTable()->item(0, 0)->text(), "012");
  // Without interpolation F is the mean of the two runs: (0.0098644 + 0.010114) / 2 = 0.0099892.
  EXPECT_EQ(dialog->summaryTable()->item(0, 3)->text(), "0.0099892");
  dialog->interpolateBox()->setChecked(true);
  // Interpolated, F lies about 0.40 of the way from the first run to the second: 0.0098644 + 0.40
  // * 0.0002496 is about 0.0099649.
  EXPECT_EQ(dialog->summaryTable()->item(0, 3)->text(), "0.0099649");
  if (const QString dir = qEnvironmentVariable("RAVO_SCREENSHOT_DIR"); !dir.isEmpty()) {
    QTest::qWait(80);
    dialog->grab().save(dir + QStringLiteral("/review-final-data-set.png"));
  }
  // Kept to show below that writing the final data set leaves the station file byte for byte as it
  // was.
  const std::string station = d.rig.home.bytes("c:\\demo\\chl\\chl012");
  QTest::mouseClick(dialog->writeButton(), Qt::LeftButton);
  EXPECT_TRUE(d.rig.home.exists("c:\\demo\\chl\\final-2007-07-22\\0707SC012Chldb1.csv"));
  EXPECT_TRUE(dialog->status()->text().startsWith("Written to "));
  EXPECT_EQ(d.rig.home.bytes("c:\\demo\\chl\\chl012"), station);

  // The review's exports with these final values.
  const QString csv = QString::fromStdString(d.rig.home.root() + "/final.csv");
  ASSERT_TRUE(dialog->exportCsv(csv));
  const auto rows = d.rig.home.read(csv.toStdString());
  ASSERT_EQ(rows.size(), 9u);
  // These columns hold the post-cruise run's own values, not the interpolated 0.0099649, although
  // interpolation is still ticked.
  EXPECT_NE(rows[1].find(",0.010114,2.0454,"), std::string::npos) << rows[1];  // PostCalF, tau
  d.rig.prompter.expect("The archive header needs investigators; give it once on the Cruise "
                        "Review's Export tab.",
                        "Final data set", Buttons::Ok, Icon::Exclamation, Answer::Ok);
  EXPECT_FALSE(dialog->exportArchive(QString::fromStdString(d.rig.home.root() + "/final.sb")));
}

TEST(ReviewWindow, TheCalibrationTabRefusesTooFewRowsAndPrintsItsChartsAndRecord) {
  DemoCalibration d;
  d.tab->stationBox()->setCurrentIndex(0);
  // Concentrations entered directly take the place of stock and dilutions. One value for five rows
  // leaves rows 2 to 5 without any, which the message lists row by row.
  d.tab->concentrationsEdit()->setText("2.017");
  d.rig.prompter.expect("A calibration needs at least two rows with a concentration, Rb above Ra "
                        "and both above the blank; 010 has 1 (row 2 has no concentration above 0; "
                        "row 3 has no concentration above 0; row 4 has no concentration above 0; "
                        "row 5 has no concentration above 0).",
                        "Calibration", Buttons::Ok, Icon::Exclamation, Answer::Ok);
  EXPECT_FALSE(d.tab->calculate());
  // A refused calculation leaves no rows behind and nothing to save.
  EXPECT_EQ(d.tab->rowTable()->rowCount(), 0);
  EXPECT_FALSE(d.button(QStringLiteral("Sa&ve calibration"))->isEnabled());

  d.tab->concentrationsEdit()->setText("2.017,4.034,10.086,20.172,40.344");
  ASSERT_TRUE(d.tab->calculate());
  const QString pdf = QString::fromStdString(d.rig.home.root() + "/calibration.pdf");
  // Declared before the tab that holds a pointer to it, so it is destroyed after that tab.
  QtPrinter printer(d.rig.prompter);
  printer.printToPdf(pdf);
  // A second tab on the same session, built here so that it prints through the PDF printer.
  CalibrationTab printing(d.s, &printer);
  printing.resize(1000, 800);
  printing.show();
  printing.concentrationsEdit()->setText("2.017,4.034,10.086,20.172,40.344");
  ASSERT_TRUE(printing.calculate());
  printing.print();
  QProcess info;
  info.start("pdfinfo", {pdf});
  // Needs the pdfinfo tool on the path; if it cannot be started, the wait returns false and the
  // test stops here.
  ASSERT_TRUE(info.waitForFinished(10000));
  const QString pages = QString::fromLatin1(info.readAllStandardOutput());
  // The word boundary keeps a count such as 30 from passing as 3.
  EXPECT_TRUE(pages.contains(QRegularExpression("Pages:\\s+3\\b"))) << pages.toStdString();
}

}  // namespace
}  // namespace ravo
