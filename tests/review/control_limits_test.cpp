#include "review/control_limits.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ravo {
namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// Each case: a history and, for its last value, the mean and SD of the values before it (NaN
// where there are too few), its state and what it adds to the chart's counts.
struct Case {
  const char* name;
  std::vector<double> values;
  double mean, sd;
  ControlState last;
  int warnings, actions;
};

TEST(ControlLimits, EachValueAgainstTheValuesBeforeIt) {
  const Case cases[] = {
      {"one value", {0.0040}, kNan, kNan, ControlState::Unjudged, 0, 0},
      {"two values", {0.0040, 0.0050}, 0.0040, kNan, ControlState::Unjudged, 0, 0},
      {"constant, then the same", {5.03, 5.03, 5.03, 5.03}, 5.03, 0, ControlState::Within, 0, 0},
      {"constant, then another", {1.53, 1.53, 1.53, 1.54}, 1.53, 0, ControlState::Action, 0, 1},
      // 2, 4, 4, 4, 5, 5, 7, 9: mean 5, sample SD sqrt(32 / 7) = 2.138
      {"within", {2, 4, 4, 4, 5, 5, 7, 9, 8}, 5, std::sqrt(32.0 / 7), ControlState::Within, 0, 0},
      {"warning", {2, 4, 4, 4, 5, 5, 7, 9, 10}, 5, std::sqrt(32.0 / 7), ControlState::Warning, 1, 0},
      {"action", {2, 4, 4, 4, 5, 5, 7, 9, 12}, 5, std::sqrt(32.0 / 7), ControlState::Action, 0, 1},
      {"action below", {2, 4, 4, 4, 5, 5, 7, 9, -2}, 5, std::sqrt(32.0 / 7), ControlState::Action,
       0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ControlChart chart = ControlLimits(c.values);
    ASSERT_EQ(chart.points.size(), c.values.size());
    const ControlPoint& p = chart.points.back();
    EXPECT_EQ(p.value, c.values.back());
    EXPECT_EQ(p.hasMean, !std::isnan(c.mean));
    if (p.hasMean) EXPECT_NEAR(p.mean, c.mean, 1e-12);
    EXPECT_EQ(p.hasSd, !std::isnan(c.sd));
    if (p.hasSd) EXPECT_NEAR(p.sd, c.sd, 1e-12);
    EXPECT_EQ(p.state, c.last);
    const ControlChart before =
        ControlLimits(std::vector<double>(c.values.begin(), c.values.end() - 1));
    EXPECT_EQ(chart.warnings - before.warnings, c.warnings);
    EXPECT_EQ(chart.actions - before.actions, c.actions);
  }
}

TEST(ControlLimits, RunningMeansOfADriftingCopro) {
  // The first value has nothing before it; each later mean is that of the values before.
  const ControlChart chart = ControlLimits({1.53, 1.52, 1.54, 1.49, 1.40});
  EXPECT_FALSE(chart.points[0].hasMean);
  EXPECT_NEAR(chart.points[1].mean, 1.53, 1e-12);
  EXPECT_NEAR(chart.points[2].mean, 1.525, 1e-12);
  EXPECT_NEAR(chart.points[3].mean, 1.53, 1e-12);
  EXPECT_NEAR(chart.points[3].sd, 0.01, 1e-12);
  EXPECT_EQ(chart.points[3].state, ControlState::Action);  // 4 SD below
  EXPECT_EQ(chart.points[4].state, ControlState::Action);
  EXPECT_EQ(chart.actions, 2);
  EXPECT_TRUE(ControlLimits({}).points.empty());
}

}  // namespace
}  // namespace ravo
