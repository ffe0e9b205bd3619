#pragma once
// The Cruise Review's charts (Qt Charts) drawn from the review core's models: the control chart
// of a history series and the depth profile of a station.
#include <QString>
#include <functional>

#include "review/control_limits.h"
#include "review/cruise.h"
#include "review/depth_profile.h"

class QChart;

namespace ravo {

// Series names, for the legend, the tests and assistive technology.
inline const QString kValuesSeries = QStringLiteral("Values");
inline const QString kMeanSeries = QStringLiteral("Running mean");
inline const QString kWarningHigh = QStringLiteral("+2 SD (warning)");
inline const QString kWarningLow = QStringLiteral("-2 SD (warning)");
inline const QString kActionHigh = QStringLiteral("+3 SD (action)");
inline const QString kActionLow = QStringLiteral("-3 SD (action)");
inline const QString kWarningPoints = QStringLiteral("Beyond 2 SD");
inline const QString kActionPoints = QStringLiteral("Beyond 3 SD");
inline const QString kBaselineMean = QStringLiteral("Baseline mean");
inline const QString kRulePoints = QStringLiteral("A rule fired (act)");
inline const QString kWarningOnlyPoints = QStringLiteral("Beyond 2 SD only (watch)");

// The marker series of a QC flag: "QC none", "QC *", ... "QC ****".
QString QcSeriesName(const std::string& flag);

// The running band: each value against the values before it.
QChart* MakeControlChart(const HistorySeries& series, const ControlChart& chart);
// The Levey-Jennings chart: fixed centre line and +-2 and +-3 SD lines of the baseline, the points
// a rule fired on and those only beyond 2 SD marked.
QChart* MakeFixedChart(const HistorySeries& series, const FixedChart& chart);

// `hovered` gets the text naming a point under the pointer (empty when it leaves).
QChart* MakeProfileChart(const DepthProfile& profile,
                         const std::function<void(const QString&)>& hovered);

// The text naming a profile point: tube, bottle, depth and values.
QString PointText(const ProfilePoint& p);

}  // namespace ravo
