/*
 * Judges the values of a history series in two ways. ControlLimits compares each value with the
 * mean and spread of those before it, so its band moves along with the series.
 * JudgeAgainstBaseline measures values against one fixed mean and SD, which BaselineOf or
 * DefaultBaseline must supply first, and applies rules that look back over earlier points. Both
 * walk the series in saving order, and that order decides the outcome.
 */
#include "review/control_limits.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace ravo {

ControlChart ControlLimits(const std::vector<double>& values) {
  ControlChart chart;
  // Welford's running mean and sum of squared deviations of the values seen so far.
  double mean = 0, m2 = 0;
  long n = 0;
  for (double x : values) {
    // The point is judged before its value enters the mean, so an outlier cannot widen the band it
    // is tested against. It does enter afterwards and counts for later points. With 10 and 12
    // saved, the mean is 11 and the SD 1.41; a following 14.5 is 3.5 off, between 2.83 and 4.24, a
    // warning.
    ControlPoint p;
    p.value = x;
    p.hasMean = n >= 1;
    p.hasSd = n >= 2;
    p.mean = mean;
    if (p.hasSd) {
      p.sd = std::sqrt(m2 / static_cast<double>(n - 1));
      const double off = std::fabs(x - mean);
      // A constant history has no spread: a value equal to it is within, any other is an action.
      p.state = off > 3 * p.sd ? ControlState::Action
                : off > 2 * p.sd ? ControlState::Warning
                                 : ControlState::Within;
      if (p.state == ControlState::Warning) ++chart.warnings;
      if (p.state == ControlState::Action) ++chart.actions;
    }
    chart.points.push_back(p);
    ++n;
    // The deviation is taken once from the old mean and once from the new; using the same mean
    // twice would give a wrong sum of squares.
    const double delta = x - mean;
    mean += delta / static_cast<double>(n);
    m2 += delta * (x - mean);
  }
  return chart;
}

}  // namespace ravo

namespace ravo {
namespace {

constexpr std::pair<unsigned, const char*> kRuleNames[] = {
    {kRule1_3s, "1-3s"}, {kRule2_2s, "2-2s"}, {kRuleR_4s, "R-4s"},
    {kRule4_1s, "4-1s"}, {kRule10_x, "10-x"}};

// Whether the `n` points ending at `last` all satisfy `test`.
template <typename Test>
bool LastAll(const std::vector<JudgedPoint>& points, size_t last, size_t n, Test test) {
  // Too few points so far means the rule cannot fire. The test also keeps last + 1 - n from
  // wrapping around, as both are unsigned.
  if (last + 1 < n) return false;
  for (size_t i = last + 1 - n; i <= last; ++i)
    if (!test(points[i].z)) return false;
  return true;
}

}  // namespace

std::optional<ControlBaseline> BaselineOf(const std::vector<double>& values, size_t first,
                                          size_t count) {
  // This has to come before the subtraction below, which would wrap around for a start past the
  // end.
  if (first >= values.size()) return std::nullopt;
  // A range running past the end is cut to what is there: of 12 values, first 10 and count 20
  // gives two values, while first 11 leaves one and so no baseline.
  count = std::min(count, values.size() - first);
  if (count < 2) return std::nullopt;
  double mean = 0, m2 = 0;
  for (size_t i = 0; i < count; ++i) {
    const double x = values[first + i];
    const double delta = x - mean;
    mean += delta / static_cast<double>(i + 1);
    m2 += delta * (x - mean);
  }
  return ControlBaseline{first, count, mean, std::sqrt(m2 / static_cast<double>(count - 1))};
}

std::optional<ControlBaseline> DefaultBaseline(const std::vector<double>& values) {
  return BaselineOf(values, 0, kDefaultBaselineValues);
}

std::string RuleNames(unsigned rules) {
  std::string names;
  for (const auto& [rule, name] : kRuleNames)
    if (rules & rule) names += (names.empty() ? "" : ", ") + std::string(name);
  return names;
}

FixedChart JudgeAgainstBaseline(const std::vector<double>& values, const ControlBaseline& b) {
  FixedChart chart;
  chart.baseline = b;
  const double inf = std::numeric_limits<double>::infinity();
  for (double x : values) {
    JudgedPoint p;
    p.value = x;
    // A baseline without spread: a value equal to its mean is on it, any other off every limit.
    p.z = b.sd > 0 ? (x - b.mean) / b.sd : x == b.mean ? 0 : x > b.mean ? inf : -inf;
    // The point is stored before the rules run, because LastAll counts the current point as the
    // last of its run.
    chart.points.push_back(p);
    const size_t i = chart.points.size() - 1;
    const auto& pts = chart.points;
    unsigned rules = 0;
    // Limits are strict: a z of exactly 3 does not fire this rule, and a z of exactly 0 breaks a
    // run on either side of the mean.
    if (std::fabs(p.z) > 3) rules |= kRule1_3s;
    if (LastAll(pts, i, 2, [](double z) { return z > 2; }) ||
        LastAll(pts, i, 2, [](double z) { return z < -2; }))
      rules |= kRule2_2s;
    if (i >= 1 && ((p.z > 2 && pts[i - 1].z < -2) || (p.z < -2 && pts[i - 1].z > 2)))
      rules |= kRuleR_4s;
    if (LastAll(pts, i, 4, [](double z) { return z > 1; }) ||
        LastAll(pts, i, 4, [](double z) { return z < -1; }))
      rules |= kRule4_1s;
    if (LastAll(pts, i, 10, [](double z) { return z > 0; }) ||
        LastAll(pts, i, 10, [](double z) { return z < 0; }))
      rules |= kRule10_x;
    // p was copied into the list, so the outcome is written to the stored point. A rule outranks
    // distance: the tenth value in a row above the mean is an action even at a z of 0.1.
    JudgedPoint& q = chart.points.back();
    q.rules = rules;
    q.state = rules ? ControlState::Action
              : std::fabs(q.z) > 2 ? ControlState::Warning
                                   : ControlState::Within;
    if (q.state == ControlState::Warning) ++chart.warnings;
    if (q.state == ControlState::Action) ++chart.actions;
  }
  return chart;
}

}  // namespace ravo
