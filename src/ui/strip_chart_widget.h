#pragma once
// The strip chart pctCanvas: the last 101 readings as vertical bars, oldest on the left, in the
// run's bar colour. It draws the core's StripChart model and keeps nothing of its own but the
// background picture.
#include <QPixmap>
#include <QPointF>
#include <QWidget>
#include <cstdint>

#include "model/run_state.h"
#include "model/strip_chart.h"

namespace ravo {

class StripChartWidget : public QWidget {
  Q_OBJECT
 public:
  // `chartColor` is read at every drawing, so a new colour recolours the old bars too.
  StripChartWidget(const StripChart& chart, const Rgb& chartColor, QWidget* parent = nullptr);

  // Called after every core event: schedules a redraw when a point was added or the colour
  // changed since the last drawing. Returns whether it did.
  bool refresh();

  QSize sizeHint() const override { return {200, 150}; }
  // The readings drawn: the model's revision counts every reading taken.
  const StripChart& model() const { return chart_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // User coordinates: x from -0.2 (left edge) to 1.2, y from 1.2 (top edge) to -0.2, so the data
  // area 0..1 sits in the middle with a margin of 0.2 on every side.
  QPointF toPixel(double x, double y) const;
  void drawBackground();

  const StripChart& chart_;
  const Rgb& chartColor_;
  QPixmap background_;
  uint64_t drawnRevision_ = 0;
  Rgb drawnColor_;
};

}  // namespace ravo
