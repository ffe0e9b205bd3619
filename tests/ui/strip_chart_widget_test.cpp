// Draws the strip chart offscreen and looks at the pixels of its bars.
#include "ui/strip_chart_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include "ui_test_app.h"

namespace ravo {
namespace {

QApplication& App() { return test::UiTestApp(); }

// 280 x 140 pixels: the data area runs from x 40 to 240, and from y 120 (0) up to 20 (1); bar i
// stands at x 40 + 2 i.
struct Chart {
  QApplication& app = App();
  StripChart model;
  Rgb color = kGreen;
  StripChartWidget widget{model, color};
  Chart() { widget.resize(280, 140); }

  QColor pixel(int x, int y) { return widget.grab().toImage().pixelColor(x, y); }
};

const QColor kWhite(Qt::white);

TEST(StripChartWidget, DrawsTheBarsOldestToNewestInTheRunsColour) {
  Chart c;
  c.model.addPoint(0.5f);
  for (int i = 0; i < 50; ++i) c.model.addPoint(0.0f);
  // The 0.5 is bar 50 of 101: x 140, from the baseline at y 120 up to y 70.
  EXPECT_EQ(c.pixel(140, 95), QColor(0, 255, 0));
  EXPECT_EQ(c.pixel(140, 60), kWhite);
  EXPECT_EQ(c.pixel(146, 95), kWhite);
  EXPECT_EQ(c.pixel(146, 120), QColor(0, 255, 0)) << "a 0 is a dot on the baseline";
  EXPECT_EQ(c.pixel(20, 60), kWhite);

  c.color = kRed;  // old bars take the new colour
  EXPECT_TRUE(c.widget.refresh());
  EXPECT_EQ(c.pixel(140, 95), QColor(255, 0, 0));

  c.model.addPoint(0.0f);  // a new reading moves the picture one bar to the left
  EXPECT_TRUE(c.widget.refresh());
  EXPECT_FALSE(c.widget.refresh());
  EXPECT_EQ(c.pixel(138, 95), QColor(255, 0, 0));
  EXPECT_EQ(c.pixel(143, 95), kWhite);
}

TEST(StripChartWidget, AValueAboveOneRisesAboveTheFrame) {
  Chart c;
  c.model.addPoint(1.125f);  // the newest bar, x 240, up to y 7.5
  EXPECT_EQ(c.pixel(240, 12), QColor(0, 255, 0));
  EXPECT_EQ(c.pixel(240, 3), kWhite);
}

TEST(StripChartWidget, IsNamedForAssistiveTechnology) {
  Chart c;
  EXPECT_EQ(c.widget.accessibleName(), "Strip chart");
  EXPECT_EQ(c.widget.toolTip(), "Visual aid for determining stable reading");
}

}  // namespace
}  // namespace ravo
