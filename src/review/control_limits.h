#pragma once
// Control limits of a history series: each value judged against the values saved before it.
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

ControlChart ControlLimits(const std::vector<double>& values);

}  // namespace ravo
