#pragma once
// The Calibration tab's charts (Qt Charts): each dilution's C against its blank-corrected Rb with
// the line of the fitted F, and each row's deviation of Fs from F in %.
#include <QString>

#include "calibration/calibration.h"

class QChart;

namespace ravo {

// Series names, for the legend, the tests and assistive technology.
inline const QString kUsedRows = QStringLiteral("Rows used");
inline const QString kLeftOutRows = QStringLiteral("Rows left out");
inline const QString kFitLine = QStringLiteral("C = 1000 F_fit Rb'");
inline const QString kDeviations = QStringLiteral("Fs - F, %");
inline const QString kLimitHigh = QStringLiteral("+limit");
inline const QString kLimitLow = QStringLiteral("-limit");

QChart* MakeFitChart(const Calibration& cal);
QChart* MakeResidualChart(const Calibration& cal);

}  // namespace ravo
