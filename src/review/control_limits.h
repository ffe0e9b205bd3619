#pragma once
// Control limits of a history series. The standard chart judges every value against a fixed
// baseline (a Levey-Jennings chart) by the common multi-rules, so a slow drift cannot widen its
// own band; the running band, each value against the values saved before it, is kept beside it.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace ravo {

enum class ControlState { Unjudged, Within, Warning, Action };

struct ControlPoint {
  double value = 0;
  // Mean and sample standard deviation (n - 1) of the values before this one; the mean needs
  // one earlier value, the deviation two (hasMean / hasSd say whether they exist).
  double mean = 0, sd = 0;
  bool hasMean = false, hasSd = false;
  // Outside +-2 SD of the earlier values is a warning, outside +-3 SD an action.
  ControlState state = ControlState::Unjudged;
};

struct ControlChart {
  std::vector<ControlPoint> points;
  int warnings = 0;  // beyond 2 SD but within 3 SD
  int actions = 0;   // beyond 3 SD
};

// The running band: each value against the values before it.
ControlChart ControlLimits(const std::vector<double>& values);

// The values a fixed chart's limits come from: `count` values from the `first` (from 0), their
// mean and sample SD.
struct ControlBaseline {
  size_t first = 0, count = 0;
  double mean = 0, sd = 0;
};
// The baseline of a cruise when the analyst picks none: its first 20 values, or all when fewer.
inline constexpr size_t kDefaultBaselineValues = 20;
// nullopt when the range holds fewer than two values.
std::optional<ControlBaseline> BaselineOf(const std::vector<double>& values, size_t first,
                                          size_t count);
std::optional<ControlBaseline> DefaultBaseline(const std::vector<double>& values);

// The multi-rules, each a bit of JudgedPoint::rules. A point is judged with the points before it.
enum ControlRule : unsigned {
  kRule1_3s = 1u << 0,  // beyond 3 SD
  kRule2_2s = 1u << 1,  // this and the one before beyond 2 SD on the same side
  kRuleR_4s = 1u << 2,  // this and the one before spanning 4 SD: one beyond +2 SD, one beyond -2
  kRule4_1s = 1u << 3,  // this and the three before beyond 1 SD on the same side
  kRule10_x = 1u << 4,  // this and the nine before on the same side of the mean
};
// "1-3s, 2-2s": the names of the rules set, in the order above; empty for none.
std::string RuleNames(unsigned rules);

struct JudgedPoint {
  double value = 0;
  double z = 0;  // (value - mean) / SD; infinite off a baseline without spread
  unsigned rules = 0;
  // A fired rule is an action; beyond 2 SD without one (1-2s) a warning.
  ControlState state = ControlState::Within;
};

struct FixedChart {
  ControlBaseline baseline;
  std::vector<JudgedPoint> points;
  int warnings = 0, actions = 0;
};

FixedChart JudgeAgainstBaseline(const std::vector<double>& values, const ControlBaseline& baseline);

}  // namespace ravo
