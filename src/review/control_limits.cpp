#include "review/control_limits.h"

#include <cmath>

namespace ravo {

ControlChart ControlLimits(const std::vector<double>& values) {
  ControlChart chart;
  // Welford's running mean and sum of squared deviations of the values seen so far.
  double mean = 0, m2 = 0;
  long n = 0;
  for (double x : values) {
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
    const double delta = x - mean;
    mean += delta / static_cast<double>(n);
    m2 += delta * (x - mean);
  }
  return chart;
}

}  // namespace ravo
