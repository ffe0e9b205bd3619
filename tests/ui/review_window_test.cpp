// The Cruise Review on the demo cruise: opened from the main menu's seventh button and by F12 on
// the acquisition form, its charts' series (points, bands, markers), the recalibration, the
// exports and printing. With RAVO_SCREENSHOT_DIR set, each view is saved there as a PNG file
// (scripts/screenshots.sh sets it to docs/guide/img).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QtCharts/QAbstractAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <QtCharts/QXYSeries>
#include <filesystem>

#include "app/login.h"
#include "app/main_menu.h"
#include "app/program.h"
#include "console/station_opening.h"
#include "model/session.h"
#include "pdf_checks.h"
#include "review/control_limits.h"
#include "support/c_numbers.h"
#include "support/form_elements.h"
#include "support/test_rig.h"
#include "support/windowed_program.h"
#include "ui/acquire_window.h"
#include "ui/form_host.h"
#include "ui/main_menu_window.h"
#include "ui/qt_printer.h"
#include "ui/review_charts.h"
#include "ui/review_window.h"
#include "ui_test_app.h"

namespace ravo {
namespace {

namespace fs = std::filesystem;

struct DemoReview : test::WindowedRig {
  QApplication& app = test::UiTestApp();

  DemoReview() {
    fs::copy(fs::path(RAVO_SOURCE_DIR) / "demo" / "home", rig.home.root(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    start();
  }
  ReviewWindow& openFromMenu() {
    QTest::mouseClick(windows.menu().reviewButton(), Qt::LeftButton);
    EXPECT_NE(windows.reviewIfBuilt(), nullptr);
    return *windows.reviewIfBuilt();
  }
  void screenshot(ReviewWindow& w, int tab, const char* name) {
    const QString dir = qEnvironmentVariable("RAVO_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    w.tabs()->setCurrentIndex(tab);  // at the window's own default size
    QTest::qWait(80);  // the layout and the charts settle once shown
    w.grab().save(QStringLiteral("%1/%2").arg(dir, QString::fromLatin1(name)));
  }
};

QXYSeries* Series(QChart* chart, const QString& name) {
  for (QAbstractSeries* s : chart->series())
    if (s->name() == name) return qobject_cast<QXYSeries*>(s);
  return nullptr;
}

int Points(QChart* chart, const QString& name) {
  QXYSeries* s = Series(chart, name);
  return s ? static_cast<int>(s->count()) : -1;
}

std::vector<double> History(test::TestRig& rig, const std::string& suffix) {
  std::vector<double> v;
  for (const std::string& line : rig.home.read("c:\\demo\\chl\\0707SCBOVA" + suffix))
    v.push_back(test::Number(line));
  return v;
}

TEST(ReviewWindow, TheMenusSeventhButtonOpensTheDemoCruisesControlChart) {
  DemoReview d;
  QPushButton* seventh = d.windows.menu().reviewButton();
  EXPECT_EQ(seventh->text(), "Cruise &Review");
  // The six stay as they are.
  EXPECT_EQ(d.windows.menu().button(MainMenuForm::kReloadCfg)->text(), "Reload ravo.cfg");
  ReviewWindow& w = d.openFromMenu();
  ASSERT_TRUE(w.isVisible());
  EXPECT_EQ(w.windowTitle(), "Cruise Review");
  EXPECT_EQ(w.accessibleName(), "Cruise Review");
  ASSERT_EQ(w.seriesBox()->count(), 5);
  EXPECT_EQ(w.seriesBox()->itemText(0), "Blanks (42 values)");
  EXPECT_EQ(w.seriesBox()->itemText(3), "Low solid standard (21 values)");
  EXPECT_EQ(w.seriesBox()->itemText(4), "High solid standard (21 values)");
  EXPECT_TRUE(w.problems()->count() == 0);

  // The low copro, drifting down over the last week, against its first 20 values: the drift is
  // caught by name (and its first 15 values, all above that mean, fire 10-x from the 10th on).
  w.seriesBox()->setCurrentIndex(1);
  const std::vector<double> low = History(d.rig, "3-1");
  ASSERT_EQ(low.size(), 21u);
  EXPECT_EQ(w.baselineFrom()->value(), 1);
  EXPECT_EQ(w.baselineTo()->value(), 20);
  const auto baseline = DefaultBaseline(low);
  ASSERT_TRUE(baseline);
  const FixedChart fixed = JudgeAgainstBaseline(low, *baseline);
  QChart* chart = w.controlChart();
  EXPECT_EQ(Points(chart, kValuesSeries), 21);
  EXPECT_NEAR(Series(chart, kBaselineMean)->at(1).y(), baseline->mean, 1e-12);
  EXPECT_NEAR(Series(chart, kActionLow)->at(0).y(), baseline->mean - 3 * baseline->sd, 1e-12);
  EXPECT_EQ(RuleNames(fixed.points[19].rules), "4-1s");
  EXPECT_EQ(RuleNames(fixed.points[20].rules), "1-3s, 2-2s, 4-1s");
  EXPECT_EQ(Points(chart, kRulePoints), fixed.actions);
  const QString counts = w.controlCounts()->text();
  EXPECT_TRUE(counts.contains("value 20 4-1s; value 21 1-3s, 2-2s, 4-1s")) << counts.toStdString();
  EXPECT_TRUE(counts.contains("The last value fires 1-3s, 2-2s, 4-1s: act.")) << counts.toStdString();
  // At most about 15 labels on the x axis.
  const auto* x = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).front());
  EXPECT_LE((x->max() - x->min()) / x->tickInterval(), 16);

  // A baseline the analyst picks: values 1 to 10.
  w.baselineTo()->setValue(10);
  EXPECT_NEAR(Series(w.controlChart(), kBaselineMean)->at(0).y(),
              BaselineOf(low, 0, 10)->mean, 1e-12);

  // The running band, kept as an option: each value against those before it.
  w.runningBand()->setChecked(true);
  const ControlChart expected = ControlLimits(low);
  chart = w.controlChart();
  EXPECT_EQ(Points(chart, kValuesSeries), 21);
  EXPECT_EQ(Points(chart, kMeanSeries), 20);  // the first value has nothing before it
  for (const QString& band : {kWarningHigh, kWarningLow, kActionHigh, kActionLow})
    EXPECT_EQ(Points(chart, band), 19) << band.toStdString();
  EXPECT_EQ(Points(chart, kActionPoints), expected.actions);
  EXPECT_EQ(Points(chart, kWarningPoints), expected.warnings);
  const ControlPoint& last = expected.points.back();
  EXPECT_NEAR(Series(chart, kActionHigh)->at(18).y(), last.mean + 3 * last.sd, 1e-12);
  EXPECT_TRUE(w.controlCounts()->text().contains(
      QStringLiteral("beyond 3 SD (action): %1").arg(expected.actions)));
  w.runningBand()->setChecked(false);
  w.seriesBox()->setCurrentIndex(0);
  w.seriesBox()->setCurrentIndex(1);  // another series and back: the default baseline again
  EXPECT_EQ(w.baselineTo()->value(), 20);
  d.screenshot(w, ReviewWindow::kControlTab, "review-control-chart.png");

  // A value appended by a save is drawn without a Reload.
  ASSERT_TRUE(d.rig.files.appendLine("c:\\demo\\chl\\0707SCBOVA3-1", "1.5301"));
  d.host.afterEvent();
  QTest::qWait(700);
  EXPECT_EQ(Points(w.controlChart(), kValuesSeries), 22);
  EXPECT_EQ(w.seriesBox()->currentIndex(), 1);
}

TEST(ReviewWindow, DepthProfileOfTheReadStationWithItsQcMarkers) {
  DemoReview d;
  ReviewWindow& w = d.openFromMenu();
  w.tabs()->setCurrentIndex(ReviewWindow::kProfileTab);
  ASSERT_EQ(w.stationBox()->count(), 1);  // only 012 holds readings
  EXPECT_EQ(w.stationBox()->currentText(), "90.0 60.0");
  QChart* chart = w.profileChart();
  EXPECT_EQ(Points(chart, "Chla, Proc # 012"), 8);
  EXPECT_EQ(Points(chart, "Phaeo, Proc # 012"), 8);
  // The surface sample's acid ratio, 2.08 at 2 m, is flagged "*"; the others are not.
  EXPECT_EQ(Points(chart, QcSeriesName("*")), 1);
  EXPECT_EQ(Points(chart, QcSeriesName("")), 7);
  QXYSeries* flagged = Series(chart, QcSeriesName("*"));
  EXPECT_EQ(flagged->at(0).y(), 2);
  // Depth increases downwards.
  const auto axes = chart->axes(Qt::Vertical);
  ASSERT_EQ(axes.size(), 1);
  EXPECT_TRUE(axes[0]->isReverse());
  EXPECT_EQ(qobject_cast<QValueAxis*>(axes[0])->min(), 0);
  // The concentrations start just under the one negative value (phaeo -0.035), not a whole step
  // below 0.
  const auto* concentration = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).value(0));
  ASSERT_NE(concentration, nullptr);
  EXPECT_LT(concentration->min(), -0.035);
  EXPECT_GT(concentration->min(), -0.2);
  // A hovered marker names its bottle and values.
  emit qobject_cast<QScatterSeries*>(flagged)->hovered(flagged->at(0), true);
  EXPECT_TRUE(w.hoverText()->text().startsWith("Tube 96, bottle 14, 2 m: Chla 0.550, Phaeo -0.035, acid ratio 2.08, QC *"))
      << w.hoverText()->text().toStdString();
  // The acid ratio against the same depths, on an axis of its own above the plot.
  EXPECT_EQ(Points(chart, kAcidRatioSeries), 8);
  EXPECT_EQ(chart->axes(Qt::Horizontal).size(), 2);
  EXPECT_NEAR(Series(chart, kAcidRatioSeries)->at(7).x(), 2.08, 1e-9);  // the surface sample
  // Each point labelled with its tube when asked, not only on hover.
  w.tubesAlways()->setChecked(true);
  int labels = 0;
  for (QGraphicsItem* item : w.profileChart()->childItems())
    if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item)) labels += !text->text().isEmpty();
  EXPECT_EQ(labels, 8);
  d.screenshot(w, ReviewWindow::kProfileTab, "review-depth-profile.png");
  w.tubesAlways()->setChecked(false);

  // Zoomed with the keyboard, reset with 0; the chart's numbers saved as CSV.
  chart = w.profileChart();
  const auto* depth = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).front());
  const double span = depth->max() - depth->min();
  auto* profileView = qobject_cast<QChartView*>(w.profileChart()->scene()->views().front());
  ASSERT_NE(profileView, nullptr);
  QTest::keyClick(profileView, Qt::Key_Plus);
  EXPECT_LT(depth->max() - depth->min(), span * 0.9);
  QTest::keyClick(profileView, Qt::Key_0);
  EXPECT_NEAR(depth->max() - depth->min(), span, 1e-9);
  const QString csv = QString::fromStdString(d.rig.home.root() + "/profile.csv");
  ASSERT_TRUE(w.saveChartData(csv));
  const auto data = d.rig.home.read(csv.toStdString());
  EXPECT_EQ(data.front(), "series,x,y");
  EXPECT_NE(std::find(data.begin(), data.end(), "\"Chla, Proc # 012\",0.55,2"), data.end());

  // Escape closes it; the menu's button opens it again.
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QTest::keyClick(w.stationBox(), Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(d.windows.menu().isVisible());
  d.openFromMenu();
  EXPECT_TRUE(w.isVisible());
}

TEST(ReviewWindow, RecalibrationShowsItsSummaryBeforeWritingItsOwnFolder) {
  DemoReview d;
  ReviewWindow& w = d.openFromMenu();
  w.tabs()->setCurrentIndex(ReviewWindow::kRecalTab);
  EXPECT_EQ(w.fEdit()->text(), "0.00987");  // the settings' calibration to start from
  w.fEdit()->setText("0.0100");
  w.tauEdit()->setText("2.05");
  ASSERT_TRUE(w.computeRecalibration());
  ASSERT_EQ(w.summaryTable()->rowCount(), 1);
  EXPECT_EQ(w.summaryTable()->item(0, 0)->text(), "012");
  EXPECT_EQ(w.summaryTable()->item(0, 2)->text(), "8");
  const std::string folder = "c:\\demo\\chl\\recal-0.0100-2.05\\";
  EXPECT_FALSE(d.rig.home.exists(folder + "chl012.prn"));  // shown first, written on request
  // Every sample old and new, and the scatter of old against new with the 1:1 line.
  ASSERT_EQ(w.sampleTable()->rowCount(), 8);
  EXPECT_EQ(w.sampleTable()->item(0, 0)->text(), "012");
  EXPECT_FALSE(w.sampleTable()->item(0, 5)->text().isEmpty());
  EXPECT_EQ(Points(w.oldNewChart(), kOldNewSeries), 8);
  EXPECT_EQ(Points(w.oldNewChart(), kOneToOne), 2);
  w.recalViews()->setCurrentIndex(2);
  d.screenshot(w, ReviewWindow::kRecalTab, "review-recalibration.png");
  w.recalViews()->setCurrentIndex(0);
  const std::string stationFile = d.rig.home.bytes("c:\\demo\\chl\\chl012");
  ASSERT_TRUE(w.writeRecalibration());
  EXPECT_TRUE(d.rig.home.exists(folder + "chl012.prn"));
  EXPECT_TRUE(d.rig.home.exists(folder + "0707SCChldb.csv"));
  EXPECT_TRUE(d.rig.home.exists(folder + "summary.txt"));
  EXPECT_EQ(d.rig.home.bytes("c:\\demo\\chl\\chl012"), stationFile);

  // An unusable tau is told and writes nothing.
  d.rig.prompter.allowAny();
  w.tauEdit()->setText("1");
  EXPECT_FALSE(w.computeRecalibration());
  EXPECT_EQ(w.summaryTable()->rowCount(), 0);
}

TEST(ReviewWindow, ExportsAskTheArchiveHeaderOnceAndPrintToPdf) {
  DemoReview d;
  ReviewWindow& w = d.openFromMenu();
  const QString sb = QString::fromStdString(d.rig.home.root() + "/pigments.sb");
  d.rig.prompter.expect("The archive header needs investigators; it is asked once and remembered.",
                        "Cruise Review", Buttons::Ok, Icon::Exclamation, Answer::Ok);
  EXPECT_FALSE(w.exportArchive(sb));
  EXPECT_EQ(w.focusWidget(), w.headerField(0));
  // The demo's home has no calibration history: the calibration files are asked too.
  EXPECT_EQ(w.headerField(7)->placeholderText(), "the calibration files sent with the data");
  const char* values[] = {"Ana Ruiz",   "Vantrel Survey", "ana@example.org",  "Vantrel",
                          "0707SC report.pdf", "Brennick", "BF-10", "cal-0707-pre.txt"};
  for (int i = 0; i < 8; ++i) w.headerField(i)->setText(values[i]);
  // Station 012 has its position and cast time from its CTD header.
  EXPECT_EQ(w.missingPlaces()->text(), "Every station has a position and a cast time.");
  d.screenshot(w, ReviewWindow::kExportTab, "review-export.png");
  ASSERT_TRUE(w.exportArchive(sb));
  const auto lines = d.rig.home.read(sb.toStdString());
  ASSERT_GT(lines.size(), 20u);
  EXPECT_EQ(lines.front(), "/begin_header");
  EXPECT_EQ(lines[1], "/investigators=Ana_Ruiz");
  EXPECT_EQ(lines.size() - (std::find(lines.begin(), lines.end(), "/end_header") - lines.begin()) - 1,
            8u);
  EXPECT_TRUE(d.rig.home.exists("c:\\ravo\\review\\archive-header.txt"));
  const QString csv = QString::fromStdString(d.rig.home.root() + "/pigments.csv");
  ASSERT_TRUE(w.exportCsv(csv));
  EXPECT_EQ(d.rig.home.read(csv.toStdString()).size(), 9u);
  // Station 012's CTD header gives its position and cast time.
  EXPECT_EQ(lines.back(), "90.0_60.0,20070715,02:58:41,31.8420,-121.1300,2,0.550,-0.035,1");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "/calibration_files=cal-0707-pre.txt"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "/station=90.0_60.0"), lines.end());
  // Never over one of the cruise's own files.
  const QString stationFile = QString::fromStdString(d.rig.home.native("c:\\demo\\chl\\chl012"));
  d.rig.prompter.expect(stationFile.toStdString() +
                            " is one of the cruise's own files; choose another name.",
                        "Cruise Review", Buttons::Ok, Icon::Exclamation, Answer::Ok);
  const std::string before = d.rig.home.bytes("c:\\demo\\chl\\chl012");
  EXPECT_FALSE(w.exportCsv(stationFile));
  EXPECT_EQ(d.rig.home.bytes("c:\\demo\\chl\\chl012"), before);

  // Printing: both charts as pages of their own, then the text page.
  const QString pdf = QString::fromStdString(d.rig.home.root() + "/review.pdf");
  QtPrinter printer(d.rig.prompter);
  printer.printToPdf(pdf);
  ReviewWindow printing(d.p.s, &printer);
  printing.resize(900, 650);
  printing.show();
  printing.print();
  QProcess info;
  info.start("pdfinfo", {pdf});
  ASSERT_TRUE(info.waitForFinished(10000));
  const QString pages = QString::fromLatin1(info.readAllStandardOutput());
  EXPECT_TRUE(pages.contains(QRegularExpression("Pages:\\s+3\\b"))) << pages.toStdString();
  // Inside the margins, the legends whole however small the window.
  test::ExpectInsideMargins(pdf, test::kTenMillimetres);
  const QString text = test::PdfToText({pdf, "-"}).simplified();
  for (const QString& legend : {kBaselineMean, kWarningHigh, kActionLow, QStringLiteral("Chla, Proc # 012")})
    EXPECT_TRUE(text.contains(legend)) << legend.toStdString() << " in " << text.toStdString();
}

TEST(ReviewWindow, F12OnTheAcquisitionFormShowsTheOpenStationGrowing) {
  DemoReview d;
  RunSamples(d.p);
  AnswerLoginRequest(d.p);
  d.p.login.combo1 = "TQR";
  LoginOk(d.p);
  d.host.afterEvent();
  ASSERT_TRUE(d.p.s.acq.visible);
  AcquireWindow& acquire = d.host.acquireWindow();
  QTest::keyClick(&acquire, Qt::Key_F12);
  ReviewWindow* w = d.windows.reviewIfBuilt();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->isVisible());
  ASSERT_GE(w->stationBox()->count(), 2);
  EXPECT_EQ(w->stationBox()->itemText(0), "Open station 012 (90.0 60.0)");
  w->stationBox()->setCurrentIndex(0);
  EXPECT_EQ(Points(w->profileChart(), "Chla, Proc # 012"), -1);  // no results yet

  // "Recalculate Data" fills the table's results: the open station's profile follows.
  RecalculateData(d.p.s);
  d.host.afterEvent();  // within half a second of the last look: looked at once it is over
  QTest::qWait(700);
  EXPECT_EQ(Points(w->profileChart(), "Chla, Proc # 012"), 8);
  EXPECT_TRUE(w->hoverText()->text().startsWith("Point at a marker"));
}

}  // namespace
}  // namespace ravo
