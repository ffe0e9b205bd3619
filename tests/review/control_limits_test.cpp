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

// A baseline's mean and sample SD: the first 20 values by default, or all when fewer; a range the
// analyst picks; none from fewer than two values.
TEST(FixedBaseline, MeanAndSdOfTheValuesItIsMadeOf) {
  std::vector<double> v = {2, 4, 4, 4, 5, 5, 7, 9};
  auto b = DefaultBaseline(v);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->count, 8u);
  EXPECT_NEAR(b->mean, 5, 1e-12);
  EXPECT_NEAR(b->sd, std::sqrt(32.0 / 7), 1e-12);
  for (int i = 0; i < 20; ++i) v.push_back(100);  // past the 20th value: not in the baseline
  b = DefaultBaseline(v);
  EXPECT_EQ(b->count, 20u);
  EXPECT_NEAR(b->mean, (40.0 + 12 * 100) / 20, 1e-12);
  b = BaselineOf(v, 1, 3);  // 4, 4, 4
  EXPECT_NEAR(b->mean, 4, 1e-12);
  EXPECT_EQ(b->sd, 0);
  EXPECT_FALSE(BaselineOf(v, 27, 5));  // one value left
  EXPECT_FALSE(DefaultBaseline({1.5}));
  EXPECT_EQ(RuleNames(kRule1_3s | kRule10_x), "1-3s, 10-x");
}

// Each case: values judged against a baseline of known mean and SD, and the rules each point
// fires ("" for none) with its state.
TEST(FixedBaseline, EachPointNamesTheRuleItFires) {
  constexpr auto W = ControlState::Within, A = ControlState::Warning, X = ControlState::Action;
  struct Case {
    const char* name;
    double mean, sd;
    std::vector<double> values;
    std::vector<std::string> rules;
    std::vector<ControlState> states;
  };
  const Case cases[] = {
      {"within", 10, 1, {10.5, 9.2, 11.9}, {"", "", ""}, {W, W, W}},
      {"beyond 2 SD alone warns (1-2s)", 10, 1, {12.5, 10, 7.5}, {"", "", ""}, {A, W, A}},
      {"1-3s either side", 10, 1, {13.2, 10, 6.5}, {"1-3s", "", "1-3s"}, {X, W, X}},
      {"2-2s", 10, 1, {12.1, 12.4, 9, 7.8, 7.9}, {"", "2-2s", "", "", "2-2s"}, {A, X, W, A, X}},
      {"2-2s needs the same side", 10, 1, {12.1, 9, 12.4}, {"", "", ""}, {A, W, A}},
      {"R-4s", 10, 1, {12.2, 7.7}, {"", "R-4s"}, {A, X}},
      {"4-1s", 10, 1, {11.1, 11.2, 11.5, 11.3, 8.5}, {"", "", "", "4-1s", ""}, {W, W, W, X, W}},
      {"10-x", 10, 1, std::vector<double>(10, 9.9),
       {"", "", "", "", "", "", "", "", "", "10-x"}, {W, W, W, W, W, W, W, W, W, X}},
      {"several at once", 10, 1, {12.5, 13.5}, {"", "1-3s, 2-2s"}, {A, X}},
      {"a baseline without spread", 5, 0, {5, 5.01}, {"", "1-3s"}, {W, X}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FixedChart chart = JudgeAgainstBaseline(c.values, {0, 2, c.mean, c.sd});
    ASSERT_EQ(chart.points.size(), c.values.size());
    for (size_t i = 0; i < c.values.size(); ++i) {
      EXPECT_EQ(RuleNames(chart.points[i].rules), c.rules[i]) << "point " << i + 1;
      EXPECT_EQ(chart.points[i].state, c.states[i]) << "point " << i + 1;
    }
  }
}

// A copro that drifts down slowly after 20 steady values (1.00 +- 0.01): the running band widens
// with the drift and calls points 27 and 28 within; the fixed baseline catches them by name.
TEST(FixedBaseline, ASlowDriftTheRunningBandCallsWithinIsCaught) {
  std::vector<double> v;
  for (int i = 0; i < 10; ++i) v.insert(v.end(), {0.99, 1.01});
  for (int k = 1; k <= 11; ++k) v.push_back(1 - 0.003 * k);  // 0.997 down to 0.967
  const auto baseline = DefaultBaseline(v);
  ASSERT_TRUE(baseline);
  EXPECT_NEAR(baseline->mean, 1.0, 1e-12);
  EXPECT_NEAR(baseline->sd, std::sqrt(20 * 0.0001 / 19), 1e-12);
  const FixedChart fixed = JudgeAgainstBaseline(v, *baseline);
  const ControlChart running = ControlLimits(v);
  for (size_t i = 0; i < 20; ++i) EXPECT_EQ(fixed.points[i].rules, 0u) << "point " << i + 1;
  const char* expected[] = {"", "", "", "", "", "", "4-1s", "2-2s, 4-1s", "2-2s, 4-1s",
                            "2-2s, 4-1s, 10-x", "1-3s, 2-2s, 4-1s, 10-x"};
  for (size_t i = 20; i < v.size(); ++i)
    EXPECT_EQ(RuleNames(fixed.points[i].rules), expected[i - 20]) << "point " << i + 1;
  EXPECT_EQ(running.points[26].state, ControlState::Within);
  EXPECT_EQ(running.points[27].state, ControlState::Within);
  EXPECT_EQ(running.actions, 0);
  EXPECT_EQ(fixed.actions, 5);
}

}  // namespace
}  // namespace ravo
