#pragma once
// The Cruise Review's charts (Qt Charts) drawn from the review core's models: the control chart
// of a history series and the depth profile of a station.
#include <QString>
#include <QtCharts/QChartView>
#include <functional>
#include <string>
#include <vector>

#include "review/control_limits.h"
#include "review/cruise.h"
#include "review/depth_profile.h"
#include "review/recalibration.h"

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

inline const QString kAcidRatioSeries = QStringLiteral("Acid ratio");
inline const QString kOneToOne = QStringLiteral("1:1");
inline const QString kOldNewSeries = QStringLiteral("Samples");

// `hovered` gets the text naming a point under the pointer (empty when it leaves). The acid
// ratio is drawn against depth on an axis of its own above the plot; `neighbours` (the stations
// before and after on the same line) as faint Chla lines; with `tubesAlways` each point carries
// its tube's number.
QChart* MakeProfileChart(const DepthProfile& profile, const std::vector<DepthProfile>& neighbours,
                         bool tubesAlways, const std::function<void(const QString&)>& hovered);

// Old against new Chla of every sample with both, and the 1:1 line.
QChart* MakeOldNewChart(const Recalibration& recal);

// A chart's numbers as CSV: "series,x,y" and one line per point of each line or marker series.
std::vector<std::string> ChartDataLines(const QChart& chart);

// A chart view that zooms and pans: drag a rectangle or turn the wheel to zoom, +/- and the
// arrow keys to zoom and pan, 0 or Home (or resetZoom) to show the whole chart again.
class ZoomableChartView : public QChartView {
 public:
  ZoomableChartView();
  void resetZoom();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
};

// The text naming a profile point: tube, bottle, depth and values.
QString PointText(const ProfilePoint& p);

}  // namespace ravo
