#pragma once
// Recalibrating the cruise: every read station recomputed with a new F and tau by the program's
// own sample-result arithmetic, each with its own blank, written to a folder of its own under the
// data path ("recal-<F>-<tau>\"): a results file per station, the cruise database file in layout
// A and a summary table. The station files themselves are only read.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "output/sample_results.h"
#include "review/cruise.h"

namespace ravo {

class Files;

struct StationSampleResult {
  const CruiseSample* sample = nullptr;
  SampleCells cells;
  SampleResult result;
};

// The blank a station's results subtract: its stored begin blank, else the blank history's
// average, as a recalculation of the opened station takes it.
std::string StationBlank(const Cruise& cruise, const CruiseStation& station);

// Why no result can be computed with an F and tau (as line 5 or a calibration spells them):
// F must read as a number above 0 and tau as one above 1. Empty when they can be used.
std::string WhyNotComputed(const std::string& f, const std::string& tau);

// The station's samples computed with F and tau; nothing when they cannot be (WhyNotComputed).
std::vector<StationSampleResult> StationResults(const Cruise& cruise, const CruiseStation& station,
                                                double f, double tau);

// How an export writes a sample's result.
enum class ResultKind {
  Value,          // Chla, phaeo and acid ratio computed
  Skipped,        // Rb or Ra holds the skip marker (-99): missing
  BelowBlank,     // Rb or Ra not above the blank: below the detection limit
  NotComputed,    // the station's F or tau cannot be used: missing
};
ResultKind KindOf(const CruiseSample& sample, const SampleResult* result);

// New minus old over the samples with a result both times (mg/m^3): the medians and the largest
// changes by size.
struct ResultChanges {
  double medianChla = 0, largestChla = 0, medianPhaeo = 0, largestPhaeo = 0;
};
ResultChanges ChangesBetween(const std::vector<StationSampleResult>& before,
                             const std::vector<StationSampleResult>& after);
// A change as the summaries show it: "+0.012", "-0.003".
std::string SignedChange(double value);

// The F and tau an export's results take instead of those each station carries (a final data
// set's), with the words the export names them by.
struct ExportCalibration {
  struct Station {
    double f = 0, tau = 0;
    std::string fText, tauText;
  };
  std::string description;
  std::string postF, postTau;  // the post-cruise calibration's
  // The calibration record files the values come from ("cal-003.txt,cal-007.txt") and the date
  // of the calibration they carry (yyyymmdd), for the archive header.
  std::string calibrationFiles, calibrationDate;
  std::map<std::string, Station> byProcNum;

  const Station* of(const CruiseStation& station) const {
    const auto it = byProcNum.find(station.procNum);
    return it == byProcNum.end() ? nullptr : &it->second;
  }
};

// Proc # from first to last, both included.
struct ProcRange {
  int first = 0, last = 9999;
  bool holds(const std::string& procNum) const;
};

struct RecalSummaryRow {
  std::string procNum, lineSta;
  int samples = 0;
  // Why the old results cannot be computed ("tau is 1"); then the changes are not shown.
  std::string notComputed;
  // New minus old, over the samples with a result both times (mg/m^3); the largest by size.
  double medianChla = 0, largestChla = 0, medianPhaeo = 0, largestPhaeo = 0;
};

// One sample's Chla before and after, for the per-sample table and the old-against-new scatter;
// `both` is false when either has no result (then the change is not shown).
struct RecalSampleRow {
  std::string procNum, tube, depth;
  std::string oldChla, newChla;  // as the results show them; empty when not computed
  double oldValue = 0, newValue = 0;
  bool both = false;
  // New minus old in % of old; nullopt when old is 0 or either has no result.
  std::optional<double> changePercent;
};

struct RecalFile {
  std::string path;
  std::vector<std::string> lines;
};

struct Recalibration {
  std::string fText, tauText;
  std::string folder;  // ends in "\"
  std::vector<RecalSummaryRow> summary;
  std::vector<RecalSampleRow> samples;
  std::vector<RecalFile> files;  // results files, the database file, the summary
};

// F or tau as the folder name and the database file carry it: a plain decimal number ("0.0098",
// "2.05"); nullopt for anything else, so no text can reach a path but digits and one point.
std::optional<double> CalibrationNumber(const std::string& text);

// Everything the recalibration would write; nullopt with `error` when F or tau is unusable.
std::optional<Recalibration> PlanRecalibration(const Cruise& cruise, const std::string& fText,
                                               const std::string& tauText, ProcRange range,
                                               std::string& error);

// The summary as a text table, its title first.
std::vector<std::string> SummaryTable(const Recalibration& recal);

// Writes every planned file into a folder of its own (the folder's name & ".partial"), then
// renames it to the recalibration's folder, so a run cut short never leaves that folder half
// written. An earlier folder of the same name is kept as name & ".old" & N (`earlierKeptAs`).
// False with `error` naming the first file or folder that could not be written.
bool WriteRecalibration(Files& files, const Recalibration& recal, std::string& error,
                        std::string* earlierKeptAs = nullptr);

}  // namespace ravo
