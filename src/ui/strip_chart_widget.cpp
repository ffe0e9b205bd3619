#include "ui/strip_chart_widget.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <array>

namespace ravo {
namespace {

constexpr double kLeft = -0.2, kTop = 1.2, kSpan = 1.4;
constexpr double kTickLength = 0.02;
constexpr double kBarStep = 0.01;
constexpr int kBarWidthPx = 3;
constexpr int kLabelPoints = 6;

}  // namespace

StripChartWidget::StripChartWidget(const StripChart& chart, const Rgb& chartColor,
                                   QWidget* parent)
    : QWidget(parent), chart_(chart), chartColor_(chartColor) {
  setObjectName(QStringLiteral("pctCanvas"));
  setAccessibleName(QStringLiteral("Strip chart"));
  setToolTip(QStringLiteral("Visual aid for determining stable reading"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  drawnRevision_ = chart_.revision;
  drawnColor_ = chartColor_;
}

bool StripChartWidget::refresh() {
  if (chart_.revision == drawnRevision_ && chartColor_ == drawnColor_) return false;
  drawnRevision_ = chart_.revision;
  drawnColor_ = chartColor_;
  update();
  return true;
}

QPointF StripChartWidget::toPixel(double x, double y) const {
  return {(x - kLeft) / kSpan * width(), (kTop - y) / kSpan * height()};
}

void StripChartWidget::drawBackground() {
  const qreal ratio = devicePixelRatioF();
  background_ = QPixmap(size() * ratio);
  background_.setDevicePixelRatio(ratio);
  background_.fill(Qt::white);

  QPainter p(&background_);
  p.setPen(QPen(palette().color(QPalette::WindowText), 1));
  p.drawRect(QRectF(toPixel(0, 1), toPixel(1, 0)));

  QFont font = p.font();
  font.setPointSize(kLabelPoints);
  p.setFont(font);
  const QFontMetricsF metrics(font);
  auto tick = [&](double y, const QString& label) {
    const QPointF inner = toPixel(0, y), outer = toPixel(-kTickLength, y);
    p.drawLine(inner, outer);
    // The label ends just left of its tick, centred on it, within the left margin.
    const double w = metrics.horizontalAdvance(label);
    const QRectF box(outer.x() - 2 - w, outer.y() - metrics.height() / 2, w, metrics.height());
    p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, label);
  };
  tick(0, QStringLiteral("Min"));
  tick(1, QStringLiteral("Max"));
}

void StripChartWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  background_ = QPixmap();  // drawn again at the new size
}

void StripChartWidget::paintEvent(QPaintEvent*) {
  if (background_.isNull() || background_.deviceIndependentSize().toSize() != size())
    drawBackground();
  QPainter p(this);
  p.drawPixmap(0, 0, background_);

  const Rgb c = chartColor_;
  // Each bar is the rectangle a 3-pixel line with square ends covers, from the baseline to its
  // value (a 0 still shows as a dot on the baseline): filled, not stroked, as the chart is drawn
  // again after every reading.
  constexpr int kHalf = kBarWidthPx / 2;
  std::array<QRect, StripChart::kSlots> bars;
  for (int i = 0; i < StripChart::kSlots; ++i) {
    const double x = i * kBarStep;
    const QPoint base = toPixel(x, 0).toPoint(), top = toPixel(x, chart_.bar(i)).toPoint();
    const int y0 = std::min(base.y(), top.y()), y1 = std::max(base.y(), top.y());
    bars[static_cast<size_t>(i)] =
        QRect(QPoint(base.x() - kHalf, y0 - kHalf), QPoint(base.x() + kHalf, y1 + kHalf));
  }
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(c.r, c.g, c.b));
  p.drawRects(bars.data(), static_cast<int>(bars.size()));
  drawnRevision_ = chart_.revision;
  drawnColor_ = c;
}

}  // namespace ravo
