/*
 * Turns one calibration into two Qt charts: concentration against blank-corrected reading with the
 * fitted line, and each row's percent deviation between its limit lines. Both sort the rows into a
 * used and a left-out series by the row's own used(), so the charts show the fit and do not
 * compute it. Each builder fills its series, adds them to the chart and only then calls Axes. The
 * chart owns its series and axes, and the caller owns the returned chart.
 */
#include "ui/calibration_charts.h"

#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QPen>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>

namespace ravo {
namespace {

const QColor kUsedColour(0, 90, 200), kLeftOutColour(160, 160, 160), kLimitColour(200, 0, 0);

QScatterSeries* Markers(const QString& name, const QColor& colour,
                        QScatterSeries::MarkerShape shape) {
  auto* s = new QScatterSeries;
  s->setName(name);
  s->setColor(colour);
  s->setBorderColor(colour.darker(150));
  s->setMarkerShape(shape);
  s->setMarkerSize(11);
  return s;
}

QLineSeries* Line(const QString& name, const QColor& colour, Qt::PenStyle style) {
  auto* s = new QLineSeries;
  s->setName(name);
  QPen pen(colour);
  pen.setStyle(style);
  pen.setWidthF(1.5);
  s->setPen(pen);
  return s;
}

// Call this after the last addSeries: it attaches the axes to the series the chart holds at that
// moment, and one added later would not be scaled by them. An empty range is widened to one unit,
// so a calibration without rows still gets a usable plot.
void Axes(QChart* chart, const QString& xTitle, const QString& yTitle, double xMax, double yMin,
          double yMax, const char* yFormat) {
  auto* x = new QValueAxis;
  x->setTitleText(xTitle);
  x->setRange(0, xMax > 0 ? xMax * 1.05 : 1);
  x->applyNiceNumbers();
  auto* y = new QValueAxis;
  y->setTitleText(yTitle);
  y->setLabelFormat(QString::fromLatin1(yFormat));
  y->setRange(yMin, yMax > yMin ? yMax : yMin + 1);
  y->applyNiceNumbers();
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  for (QAbstractSeries* s : chart->series()) {
    s->attachAxis(x);
    s->attachAxis(y);
  }
}

// Starts from 0, so no rows, or only negative readings, give 0, which Axes shows as 0 to 1.
double LargestRbNet(const Calibration& cal) {
  double largest = 0;
  for (const CalibrationRow& r : cal.rows) largest = std::max(largest, r.rbNet);
  return largest;
}

}  // namespace

QChart* MakeFitChart(const Calibration& cal) {
  auto* chart = new QChart;
  chart->setTitle(QStringLiteral("Proc # %1: chlorophyll-a of each dilution against its reading")
                      .arg(QString::fromLatin1(cal.procNum.c_str())));
  auto* used = Markers(kUsedRows, kUsedColour, QScatterSeries::MarkerShapeCircle);
  auto* left = Markers(kLeftOutRows, kLeftOutColour, QScatterSeries::MarkerShapeRectangle);
  double cMax = 0;
  for (const CalibrationRow& r : cal.rows) {
    // A row without a concentration or with no reading above the blank goes in neither series.
    if (!r.c || r.rbNet <= 0) continue;
    (r.used() ? used : left)->append(r.rbNet, *r.c);
    cMax = std::max(cMax, *r.c);
  }
  const double xMax = LargestRbNet(cal);
  auto* fit = Line(kFitLine, QColor(0, 128, 0), Qt::SolidLine);
  fit->append(0, 0);
  // With fFit 0.002 and a largest reading of 500 the line ends at (525, 1050). The y axis allows
  // 8% against the line's 5%, here at least 1080, so the end stays in view.
  fit->append(xMax * 1.05, 1000 * cal.fFit * xMax * 1.05);
  // Added first so that the points are drawn over the line.
  chart->addSeries(fit);
  chart->addSeries(used);
  chart->addSeries(left);
  Axes(chart, QStringLiteral("Rb less the blank"), QStringLiteral("C, ug/L of extract"), xMax, 0,
       std::max(cMax, 1000 * cal.fFit * xMax) * 1.08, "%.1f");
  return chart;
}

QChart* MakeResidualChart(const Calibration& cal) {
  auto* chart = new QChart;
  chart->setTitle(QStringLiteral("Each row's Fs against F, %"));
  auto* used = Markers(kDeviations, kUsedColour, QScatterSeries::MarkerShapeCircle);
  auto* left = Markers(kLeftOutRows, kLeftOutColour, QScatterSeries::MarkerShapeRectangle);
  // Starting at the limit keeps both limit lines in view when the deviations are small.
  double extent = cal.limitPercent;
  for (const CalibrationRow& r : cal.rows) {
    if (r.fs <= 0) continue;
    (r.used() ? used : left)->append(r.rbNet, r.deviationPercent);
    extent = std::max(extent, std::fabs(r.deviationPercent));
  }
  const double xMax = LargestRbNet(cal) * 1.05;
  auto* high = Line(kLimitHigh, kLimitColour, Qt::DashLine);
  auto* low = Line(kLimitLow, kLimitColour, Qt::DashLine);
  high->append(0, cal.limitPercent), high->append(xMax, cal.limitPercent);
  low->append(0, -cal.limitPercent), low->append(xMax, -cal.limitPercent);
  chart->addSeries(high);
  chart->addSeries(low);
  chart->addSeries(used);
  chart->addSeries(left);
  Axes(chart, QStringLiteral("Rb less the blank"), QStringLiteral("Fs - F, % of F"),
       xMax, -extent * 1.2, extent * 1.2, "%.1f");
  return chart;
}

}  // namespace ravo
