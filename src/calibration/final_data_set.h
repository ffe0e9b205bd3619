#pragma once
// The cruise's final data set: every read station (calibration runs aside) recomputed by the
// program's own sample arithmetic, each with its own blank, with the mean of a pre-cruise and a
// post-cruise calibration, or with F and tau interpolated between them by the station's run date.
// Written to a folder of its own under the data path ("final-<post calibration's date>\"): each
// station's database file and the cruise's in layout B with the post-cruise and averaged columns
// filled, and a summary. The station files are only read.
#include <optional>
#include <string>
#include <vector>

#include "calibration/calibration_record.h"
#include "review/recalibration.h"

namespace ravo {

struct FinalSummaryRow {
  std::string procNum, lineSta;
  int samples = 0;
  std::string fText, tauText;  // the AverCalF and AveCalTau the station got
  double f = 0, tau = 0;
  bool dated = true;           // false: no run date, so the mean was used
  // Final minus at sea, over the samples with a result both times; the largest by size.
  double medianChla = 0, largestChla = 0, medianPhaeo = 0, largestPhaeo = 0;
};

struct FinalDataSet {
  CalibrationSummary pre, post;
  bool interpolate = false;
  std::string folder;  // ends in "\"
  std::vector<FinalSummaryRow> summary;
  std::vector<RecalFile> files;  // the station database files, the cruise's, the summary
};

// The F and tau a station gets: the mean of the two calibrations, or, interpolating, the
// straight line between their run dates at the station's run date (held at the nearer end
// outside them; the mean when the station has no run date).
struct StationCalibration {
  double f = 0, tau = 0;
  bool dated = true;
};
StationCalibration CalibrationAt(const CalibrationSummary& pre, const CalibrationSummary& post,
                                 bool interpolate, const std::optional<DateTime>& runDate);

// Everything the final data set would write; nullopt with `error` when the two calibrations
// cannot be interpolated (the post-cruise one not later than the pre-cruise one).
std::optional<FinalDataSet> PlanFinalDataSet(const Cruise& cruise, const CalibrationSummary& pre,
                                             const CalibrationSummary& post, bool interpolate,
                                             std::string& error);

// The summary as a text table, its title first.
std::vector<std::string> FinalSummaryTable(const FinalDataSet& set);

// Written as a recalibration is: whole into a folder of its own, renamed into place, an earlier
// one of the same name kept beside it.
bool WriteFinalDataSet(Files& files, const FinalDataSet& set, std::string& error,
                       std::string* earlierKeptAs = nullptr);

// The final values for the Cruise Review's exports: each station's F and tau, named by the two
// calibrations and the folder they were written to.
ExportCalibration ExportCalibrationOf(const FinalDataSet& set);

// The pre-cruise calibration to offer: the latest whose F and tau most read stations carry,
// else the first of the history; nullopt for an empty history.
std::optional<CalibrationSummary> DefaultPreCalibration(
    const std::vector<CalibrationSummary>& history, const Cruise& cruise);

}  // namespace ravo
