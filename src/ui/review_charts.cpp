/*
 * Turns review results that are already computed into QtCharts charts, reads a chart's points back
 * as CSV lines, and gives the chart view its zoom and scroll keys. A builder fills its series,
 * adds them to a new chart and only then fits the axes, because FitAxes() attaches just the series
 * the chart holds at that moment. The chart is returned without a parent, so the caller takes it
 * over. Series names serve both the legend and the first CSV column, so changing one changes the
 * exported data too.
 */
#include "ui/review_charts.h"

#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QGraphicsSimpleTextItem>
#include <QKeyEvent>
#include <QPen>
#include <QWheelEvent>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>
#include <map>

#include "output/csv_field.h"
#include "ui/qt_text.h"

namespace ravo {
namespace {

const QColor kWarningColour(230, 140, 0), kActionColour(200, 0, 0);
const QColor kChlaColour(0, 128, 0), kPhaeoColour(140, 90, 30);

// The series has no owner until addSeries() hands it to a chart.
QLineSeries* Line(const QString& name, const QColor& colour, Qt::PenStyle style, qreal width = 1.5) {
  auto* s = new QLineSeries;
  s->setName(name);
  QPen pen(colour);
  pen.setStyle(style);
  pen.setWidthF(width);
  s->setPen(pen);
  return s;
}

QScatterSeries* Markers(const QString& name, const QColor& colour,
                        QScatterSeries::MarkerShape shape, qreal size) {
  auto* s = new QScatterSeries;
  s->setName(name);
  s->setColor(colour);
  s->setBorderColor(colour.darker(150));
  s->setMarkerShape(shape);
  s->setMarkerSize(size);
  return s;
}

// Both axes fitted to every series of the chart, with a margin.
void FitAxes(QChart* chart, QValueAxis* x, QValueAxis* y, double xMin, double xMax, double yMin,
             double yMax) {
  // The padding must not be zero, or a single value would give an axis of no length. With yMin and
  // yMax both 2 the pad is 0.1; with both 0 it is the floor of 0.001.
  const double xPad = xMax > xMin ? (xMax - xMin) * 0.05 : 1;
  const double yPad = yMax > yMin ? (yMax - yMin) * 0.08 : std::max(std::fabs(yMax) * 0.05, 0.001);
  x->setRange(xMin - xPad, xMax + xPad);
  y->setRange(yMin - yPad, yMax + yPad);
  // Rounds the range outwards to even tick steps, so a caller that needs an exact limit has to set
  // it after FitAxes().
  x->applyNiceNumbers();
  y->applyNiceNumbers();
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  // The axes must belong to the chart before a series can be attached to them, and a series added
  // later stays unattached.
  for (QAbstractSeries* s : chart->series()) {
    s->attachAxis(x);
    s->attachAxis(y);
  }
}

// The legend in a column beside the plot, where every name is shown whole at any chart width
// (a row above the plot cuts names short when the chart is narrow).
void PlaceLegend(QChart* chart) {
  chart->legend()->setAlignment(Qt::AlignRight);
  chart->legend()->setShowToolTips(true);
}

// The x axis of a history chart, the values in the order saved, with at most 15 labels whatever
// the count (a step of 1, 2 or 5 times a power of ten); the y axis fitted to lo and hi.
void FitOrderAxis(QChart* chart, size_t count, double lo, double hi) {
  // At least 2, so that an empty chart or one with a single value still gets an axis with some
  // length.
  const double n = std::max<double>(2, static_cast<double>(count));
  double step = 1;
  // Climbs 1, 2, 5, 10, 20... until 15 steps cover the count. For 100 values, 5 covers only 75, so
  // the step becomes 10 and the labels run 0, 10... 100.
  for (double decade = 1; step * 15 < n; decade *= 10)
    for (double m : {1.0, 2.0, 5.0})
      if (step * 15 < n) step = m * decade;
  auto* x = new QValueAxis;
  x->setTitleText(QStringLiteral("Value, in the order saved"));
  x->setLabelFormat(QStringLiteral("%d"));
  x->setTickType(QValueAxis::TicksDynamic);
  x->setTickAnchor(0);
  x->setTickInterval(step);
  auto* y = new QValueAxis;
  y->setTitleText(QStringLiteral("Reading"));
  y->setLabelFormat(QStringLiteral("%.4f"));
  FitAxes(chart, x, y, 1, n, lo, hi);
  // Replaces the padded and rounded range from FitAxes() with one free place at either end; the
  // ticks stay on multiples of the step because they are anchored at 0.
  x->setRange(0, n + 1);
}

struct QcStyle {
  QColor colour;
  QScatterSeries::MarkerShape shape;
};

// A flag not in the table is drawn like "****", so an unexpected one stands out instead of passing
// for a good value.
QcStyle StyleOf(const std::string& flag) {
  static const std::map<std::string, QcStyle> styles = {
      {"", {QColor(0, 128, 0), QScatterSeries::MarkerShapeCircle}},
      {"*", {QColor(200, 180, 0), QScatterSeries::MarkerShapeTriangle}},
      {"**", {QColor(230, 140, 0), QScatterSeries::MarkerShapeRectangle}},
      {"***", {QColor(220, 60, 0), QScatterSeries::MarkerShapeStar}},
      {"****", {QColor(170, 0, 0), QScatterSeries::MarkerShapePentagon}},
  };
  const auto it = styles.find(flag);
  return it == styles.end() ? styles.at("****") : it->second;
}

}  // namespace

QString QcSeriesName(const std::string& flag) {
  return flag.empty() ? QStringLiteral("QC none") : QStringLiteral("QC ") + ToQt(flag);
}

// The texts go into one arg() call, which fills the places in a single pass; a "%1" inside a tube
// or bottle text is therefore left as it is.
QString PointText(const ProfilePoint& p) {
  return QStringLiteral("Tube %1, bottle %2, %3 m: Chla %4, Phaeo %5, acid ratio %6, QC %7")
      .arg(p.tube.empty() ? QStringLiteral("?") : ToQt(p.tube), ToQt(p.bottle), ToQt(p.depthText),
           ToQt(p.chlaText), ToQt(p.phaeoText), ToQt(p.acidRText),
           p.qc.empty() ? QStringLiteral("none") : ToQt(p.qc));
}

QChart* MakeControlChart(const HistorySeries& series, const ControlChart& control) {
  auto* chart = new QChart;
  chart->setTitle(ToQt(series.title) + QStringLiteral(": every value against the values before it"));
  auto* values = Line(kValuesSeries, QColor(0, 0, 200), Qt::SolidLine, 1);
  values->setPointsVisible(true);
  auto* mean = Line(kMeanSeries, QColor(60, 60, 60), Qt::SolidLine);
  auto* warnHigh = Line(kWarningHigh, kWarningColour, Qt::DashLine);
  auto* warnLow = Line(kWarningLow, kWarningColour, Qt::DashLine);
  auto* actHigh = Line(kActionHigh, kActionColour, Qt::DashDotLine);
  auto* actLow = Line(kActionLow, kActionColour, Qt::DashDotLine);
  auto* warnings = Markers(kWarningPoints, kWarningColour, QScatterSeries::MarkerShapeTriangle, 13);
  auto* actions = Markers(kActionPoints, kActionColour, QScatterSeries::MarkerShapeRectangle, 13);
  // Starts inside out, so the first value passed to span() sets both ends.
  double lo = 1e300, hi = -1e300;
  auto span = [&](double v) { lo = std::min(lo, v), hi = std::max(hi, v); };
  for (size_t i = 0; i < control.points.size(); ++i) {
    const ControlPoint& p = control.points[i];
    const double x = static_cast<double>(i + 1);
    values->append(x, p.value);
    span(p.value);
    // The mean and limit lines take a point only where the value has a mean or deviation of its
    // own, so they can start later than the values and hold fewer points.
    if (p.hasMean) mean->append(x, p.mean);
    if (p.hasSd) {
      warnHigh->append(x, p.mean + 2 * p.sd), warnLow->append(x, p.mean - 2 * p.sd);
      actHigh->append(x, p.mean + 3 * p.sd), actLow->append(x, p.mean - 3 * p.sd);
      // The action limits are enough for the range, as the warning limits lie between them.
      span(p.mean + 3 * p.sd), span(p.mean - 3 * p.sd);
    }
    // The marks follow the state that came with the point; nothing is judged again here.
    if (p.state == ControlState::Warning) warnings->append(x, p.value);
    if (p.state == ControlState::Action) actions->append(x, p.value);
  }
  // The order of adding is also the order in which ChartDataLines() writes the series.
  for (QAbstractSeries* s : std::initializer_list<QAbstractSeries*>{
           actHigh, actLow, warnHigh, warnLow, mean, values, warnings, actions})
    chart->addSeries(s);
  // Without points lo and hi still hold their huge starting values, which no axis could show.
  if (control.points.empty()) lo = 0, hi = 1;
  FitOrderAxis(chart, control.points.size(), lo, hi);
  PlaceLegend(chart);
  return chart;
}

QChart* MakeFixedChart(const HistorySeries& series, const FixedChart& fixed) {
  auto* chart = new QChart;
  const ControlBaseline& b = fixed.baseline;
  // The baseline's first index counts from 0 and the title from 1: first 0 and count 20 read
  // "values 1 to 20".
  chart->setTitle(ToQt(series.title) +
                  QStringLiteral(": every value against the baseline of values %1 to %2")
                      .arg(b.first + 1)
                      .arg(b.first + b.count));
  auto* values = Line(kValuesSeries, QColor(0, 0, 200), Qt::SolidLine, 1);
  values->setPointsVisible(true);
  auto* mean = Line(kBaselineMean, QColor(60, 60, 60), Qt::SolidLine);
  auto* warnHigh = Line(kWarningHigh, kWarningColour, Qt::DashLine);
  auto* warnLow = Line(kWarningLow, kWarningColour, Qt::DashLine);
  auto* actHigh = Line(kActionHigh, kActionColour, Qt::DashDotLine);
  auto* actLow = Line(kActionLow, kActionColour, Qt::DashDotLine);
  auto* warnings =
      Markers(kWarningOnlyPoints, kWarningColour, QScatterSeries::MarkerShapeTriangle, 13);
  auto* actions = Markers(kRulePoints, kActionColour, QScatterSeries::MarkerShapeRectangle, 13);
  const double n = static_cast<double>(fixed.points.size());
  // Starts from the action limits, so these lines stay in view even when the values keep close to
  // the mean.
  double lo = b.mean - 3 * b.sd, hi = b.mean + 3 * b.sd;
  // The fixed lines across the whole chart.
  for (double x : {0.5, std::max(n, 1.0) + 0.5}) {
    // Two points make each line, half a place beyond the first and last value: 0.5 to 30.5 for 30
    // values, and 0.5 to 1.5 for none.
    mean->append(x, b.mean);
    warnHigh->append(x, b.mean + 2 * b.sd), warnLow->append(x, b.mean - 2 * b.sd);
    actHigh->append(x, b.mean + 3 * b.sd), actLow->append(x, b.mean - 3 * b.sd);
  }
  for (size_t i = 0; i < fixed.points.size(); ++i) {
    const JudgedPoint& p = fixed.points[i];
    const double x = static_cast<double>(i + 1);
    values->append(x, p.value);
    lo = std::min(lo, p.value), hi = std::max(hi, p.value);
    if (p.state == ControlState::Warning) warnings->append(x, p.value);
    if (p.state == ControlState::Action) actions->append(x, p.value);
  }
  for (QAbstractSeries* s : std::initializer_list<QAbstractSeries*>{
           actHigh, actLow, warnHigh, warnLow, mean, values, warnings, actions})
    chart->addSeries(s);
  FitOrderAxis(chart, fixed.points.size(), lo, hi);
  PlaceLegend(chart);
  return chart;
}

QChart* MakeProfileChart(const DepthProfile& profile, const std::vector<DepthProfile>& neighbours,
                         bool tubesAlways, const std::function<void(const QString&)>& hovered) {
  auto* chart = new QChart;
  chart->setTitle(QStringLiteral("Station ") + ToQt(profile.lineSta) +
                  QStringLiteral(": chlorophyll-a and phaeopigment against depth"));
  // One marker series per flag, shared by the casts, so the legend names a flag once. The map also
  // keeps the series sorted by flag.
  std::map<std::string, QScatterSeries*> flags;
  double maxValue = 0, maxDepth = 0, minValue = 0;
  const Qt::PenStyle castStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine};
  size_t castIndex = 0;
  for (const ProfileCast& cast : profile.casts) {
    // Casts are told apart by line style, as colour already separates Chla from Phaeo; the fifth
    // cast is solid again.
    const Qt::PenStyle style = castStyles[castIndex++ % 4];
    auto* chla = Line(QStringLiteral("Chla, Proc # ") + ToQt(cast.procNum), kChlaColour, style, 2);
    auto* phaeo =
        Line(QStringLiteral("Phaeo, Proc # ") + ToQt(cast.procNum), kPhaeoColour, style, 2);
    // Only Phaeo shows its own points, since the QC markers sit on the Chla points.
    phaeo->setPointsVisible(true);
    for (const ProfilePoint& p : cast.points) {
      chla->append(p.chla, p.depth);
      phaeo->append(p.phaeo, p.depth);
      maxValue = std::max({maxValue, p.chla, p.phaeo});
      minValue = std::min({minValue, p.chla, p.phaeo});
      maxDepth = std::max(maxDepth, p.depth);
      // A reference to the map's slot: null the first time a flag turns up, and filled below for
      // the points that follow.
      QScatterSeries*& marker = flags[p.qc];
      if (!marker) {
        const QcStyle st = StyleOf(p.qc);
        marker = Markers(QcSeriesName(p.qc), st.colour, st.shape, 12);
      }
      marker->append(p.chla, p.depth);
    }
    chart->addSeries(chla);
    chart->addSeries(phaeo);
  }
  // The neighbours' Chla, faint, for comparison.
  for (const DepthProfile& n : neighbours)
    for (const ProfileCast& cast : n.casts) {
      auto* line = Line(QStringLiteral("Chla, ") + ToQt(n.lineSta) + QStringLiteral(" (beside)"),
                        QColor(150, 190, 150, 140), Qt::SolidLine, 1.5);
      for (const ProfilePoint& p : cast.points) {
        line->append(p.chla, p.depth);
        // The neighbours widen the axes too, so their lines are not cut off.
        maxValue = std::max(maxValue, p.chla);
        minValue = std::min(minValue, p.chla);
        maxDepth = std::max(maxDepth, p.depth);
      }
      chart->addSeries(line);
    }
  for (auto& [flag, marker] : flags) {
    chart->addSeries(marker);
    // Without a callback the markers are still drawn, only not connected.
    if (!hovered) continue;
    // The hovered point is found by its place; points of one flag may share none.
    QObject::connect(marker, &QScatterSeries::hovered, marker,
                     [profile, hovered](const QPointF& at, bool state) {
                       // The pointer has left the point: an empty text tells the receiver to clear
                       // what it shows.
                       if (!state) return hovered(QString());
                       // Searches the handler's own copy of the profile, which stays valid after
                       // the caller's is gone. Where two points coincide, the first in cast order
                       // is reported.
                       for (const ProfileCast& cast : profile.casts)
                         for (const ProfilePoint& p : cast.points)
                           if (std::fabs(p.chla - at.x()) < 1e-9 && std::fabs(p.depth - at.y()) < 1e-9)
                             return hovered(PointText(p));
                     });
  }
  auto* x = new QValueAxis;
  x->setTitleText(QStringLiteral("mg/m^3"));
  x->setLabelFormat(QStringLiteral("%.2f"));
  auto* y = new QValueAxis;
  y->setTitleText(QStringLiteral("Depth (m)"));
  y->setLabelFormat(QStringLiteral("%d"));
  y->setReverse(true);  // depth increases downwards
  // Shows at least 0.1 mg/m^3 and 10 m, so a profile of zeros or a single surface sample still has
  // usable axes.
  FitAxes(chart, x, y, minValue, std::max(maxValue, 0.1), 0, std::max(maxDepth, 10.0));
  y->setMin(0);  // the surface at the top
  y->applyNiceNumbers();
  // The concentration axis starts at 0, or just below the lowest value where one is negative (a
  // phaeopigment a little under 0), its ticks on the nice steps from 0.
  const double step = (x->max() - x->min()) / std::max(1, x->tickCount() - 1);
  // The step was read before the minimum is moved below: a range of -0.5 to 2.5 with 7 ticks gives
  // 0.5, and the ticks stay at 0, 0.5, 1...
  x->setTickType(QValueAxis::TicksDynamic);
  x->setTickAnchor(0);
  x->setTickInterval(step);
  // minValue started at 0, so it is below 0 only when a value is negative. With a lowest value of
  // -0.1 and an axis maximum of 1.9 the axis starts at -0.2.
  x->setMin(minValue >= 0 ? 0 : minValue - 0.05 * (x->max() - minValue));

  // The acid ratio against the same depths, on an axis of its own above the plot: a swapped or
  // mislabelled vial shows as a ratio out of line with its neighbours.
  auto* ratio = Line(kAcidRatioSeries, QColor(90, 60, 170), Qt::DotLine, 1.5);
  ratio->setPointsVisible(true);
  // Keeps the ratio axis from shrinking below 0 to 2.2 when the ratios are small.
  double maxRatio = 2;
  for (const ProfileCast& cast : profile.casts)
    for (const ProfilePoint& p : cast.points) {
      ratio->append(p.acidR, p.depth);
      maxRatio = std::max(maxRatio, p.acidR);
    }
  // Added only after FitAxes(), which would otherwise tie the ratios to the concentration axis. It
  // shares just the depth axis with the other series.
  chart->addSeries(ratio);
  auto* ratioAxis = new QValueAxis;
  ratioAxis->setTitleText(QStringLiteral("Acid ratio (Rb/Ra)"));
  ratioAxis->setLabelFormat(QStringLiteral("%.1f"));
  ratioAxis->setRange(0, maxRatio * 1.1);
  ratioAxis->applyNiceNumbers();
  ratioAxis->setLinePenColor(QColor(90, 60, 170));
  chart->addAxis(ratioAxis, Qt::AlignTop);
  ratio->attachAxis(ratioAxis);
  ratio->attachAxis(y);

  if (tubesAlways) {
    // Each Chla point named by its tube, kept beside its point as the plot moves or zooms.
    std::vector<std::pair<QGraphicsSimpleTextItem*, QPointF>> labels;
    // Positions are worked out on this series' axes. The ratio series was added last, so with any
    // cast present the front one is a concentration series; it also means the list is not empty.
    QAbstractSeries* anchor = chart->series().front();
    for (const ProfileCast& cast : profile.casts)
      for (const ProfilePoint& p : cast.points) {
        // The chart is the label's parent and deletes it, so the pointers copied into `place` last
        // as long as the chart.
        auto* label = new QGraphicsSimpleTextItem(ToQt(p.tube.empty() ? "?" : p.tube), chart);
        label->setBrush(QColor(40, 40, 40));
        labels.emplace_back(label, QPointF(p.chla, p.depth));
      }
    auto place = [chart, anchor, labels] {
      for (const auto& [label, at] : labels) {
        const QPointF pos = chart->mapToPosition(at, anchor);
        label->setPos(pos + QPointF(6, -label->boundingRect().height() - 2));
        // A label is not clipped to the plot, so one whose point has been zoomed or scrolled out
        // has to be hidden.
        label->setVisible(chart->plotArea().contains(pos));
      }
    };
    // The chart is the context object, so the connection ends with it.
    QObject::connect(chart, &QChart::plotAreaChanged, chart, place);
    for (QAbstractAxis* a : chart->axes())
      if (auto* v = qobject_cast<QValueAxis*>(a))
        QObject::connect(v, &QValueAxis::rangeChanged, chart, place);
  }
  PlaceLegend(chart);
  return chart;
}

QChart* MakeOldNewChart(const Recalibration& recal) {
  auto* chart = new QChart;
  chart->setTitle(QStringLiteral("Chla per sample: at sea against F = %1, tau = %2")
                      .arg(ToQt(recal.fText), ToQt(recal.tauText)));
  auto* points = Markers(kOldNewSeries, kChlaColour, QScatterSeries::MarkerShapeCircle, 9);
  // The least extent of the axes, used when no sample has both values or all are tiny.
  double top = 0.1;
  for (const RecalSampleRow& r : recal.samples) {
    // A sample lacking either value has no place on this chart.
    if (!r.both) continue;
    points->append(r.oldValue, r.newValue);
    top = std::max({top, r.oldValue, r.newValue});
  }
  auto* same = Line(kOneToOne, QColor(120, 120, 120), Qt::DashLine, 1);
  same->append(0, 0);
  // Reaches as far as the 5 % padding of the x axis, a little past the largest value.
  same->append(top * 1.05, top * 1.05);
  chart->addSeries(same);
  chart->addSeries(points);
  auto* x = new QValueAxis;
  x->setTitleText(QStringLiteral("Chla at sea (mg/m^3)"));
  x->setLabelFormat(QStringLiteral("%.2f"));
  auto* y = new QValueAxis;
  y->setTitleText(QStringLiteral("Chla recalibrated (mg/m^3)"));
  y->setLabelFormat(QStringLiteral("%.2f"));
  FitAxes(chart, x, y, 0, top, 0, top);
  // The padding put both minimums below 0: for a top of 2, x would start at -0.1 or lower and y at
  // -0.16 or lower.
  x->setMin(0);
  y->setMin(0);
  PlaceLegend(chart);
  return chart;
}

std::vector<std::string> ChartDataLines(const QChart& chart) {
  std::vector<std::string> lines = {"series,x,y"};
  for (QAbstractSeries* s : chart.series()) {
    const auto* xy = qobject_cast<const QXYSeries*>(s);
    // Only series made of x and y points can be written as rows.
    if (!xy) continue;
    // Quoted as CSV, so a series name holding a comma keeps its column; numbers in the C form.
    const std::string name = CsvField(FromQt(xy->name()));
    // These are the stored data values, so zooming does not alter them. A ratio row in a profile
    // chart has the ratio as its x, not a concentration.
    for (const QPointF& p : xy->points())
      lines.push_back(name + "," + FromQt(QString::number(p.x(), 'g', 10)) + "," +
                      FromQt(QString::number(p.y(), 'g', 10)));
  }
  return lines;
}

ZoomableChartView::ZoomableChartView() {
  setRubberBand(QChartView::RectangleRubberBand);  // drag to zoom; a right click zooms out
}

void ZoomableChartView::resetZoom() {
  if (chart()) chart()->zoomReset();
}

void ZoomableChartView::keyPressEvent(QKeyEvent* event) {
  QChart* c = chart();
  if (!c) return QChartView::keyPressEvent(event);
  switch (event->key()) {
    case Qt::Key_Plus:
    // On many keyboards plus is Shift with this key, so zooming in works without Shift.
    case Qt::Key_Equal: c->zoomIn(); break;
    case Qt::Key_Minus: c->zoomOut(); break;
    // A tenth of the visible plot, so the same key moves by less data the further the chart is
    // zoomed in.
    case Qt::Key_Left: c->scroll(-c->plotArea().width() / 10, 0); break;
    case Qt::Key_Right: c->scroll(c->plotArea().width() / 10, 0); break;
    case Qt::Key_Up: c->scroll(0, c->plotArea().height() / 10); break;
    case Qt::Key_Down: c->scroll(0, -c->plotArea().height() / 10); break;
    case Qt::Key_0:
    case Qt::Key_Home: c->zoomReset(); break;
    // Returns before accept(), leaving other keys to the base class.
    default: return QChartView::keyPressEvent(event);
  }
  event->accept();
}

void ZoomableChartView::wheelEvent(QWheelEvent* event) {
  QChart* c = chart();
  // A purely sideways wheel movement has no y part and is passed on.
  if (!c || event->angleDelta().y() == 0) return QChartView::wheelEvent(event);
  // 1.25 times 0.8 is 1, so a step in and a step out bring back the same scale.
  c->zoom(event->angleDelta().y() > 0 ? 1.25 : 0.8);
  event->accept();
}

}  // namespace ravo
