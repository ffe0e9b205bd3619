#pragma once
// The calibration history under the Ravo home (c:\ravo\calibrations\): one small text file per
// calibration, the record an analyst reads, and one index line per calibration, which the
// program reads back to pick calibrations by number or date.
#include <optional>
#include <string>
#include <vector>

#include "calibration/calibration.h"
#include "text/datetime.h"

namespace ravo {

class Files;

inline constexpr const char* kCalibrationsDir = "c:\\ravo\\calibrations";
inline constexpr const char* kCalibrationIndex = "c:\\ravo\\calibrations\\index.csv";

// How the concentrations were given: typed per row, or a stock (typed, or from its absorbances)
// and each dilution's volumes. Texts as the analyst gave them; empty when not given.
struct ConcentrationSource {
  std::string concentrations;  // "C1,C2,..."
  std::string stock;           // C0, ug/L
  std::string absorbance;      // "A664 A750 b", when C0 was computed from them
  std::string dilutions;       // "S1/T1,S2/T2,..."
};

// The solid standards' readings at the CAL station, when it read them.
struct SolidStandards {
  std::optional<double> low, high;
};

struct CalibrationRecord {
  int index = 0;  // given when saved: one more than the last in the history
  DateTime saved;
  DateTime runDate;  // when the CAL station was read; the date a final data set goes by
  std::string fluorometer;  // setting 06
  Calibration cal;
  ConcentrationSource source;
  SolidStandards solid;
};

// One index line read back.
struct CalibrationSummary {
  int index = 0;
  DateTime saved, runDate;
  std::string fluorometer, procNum, lineSta;
  double f = 0, tau = 0;
  std::string fText, tauText;  // as settings 07 and 08 would carry them
  std::string file;            // the record file
};

// The concentrations the source gives: typed per row, or the stock (typed, or from "A664 A750 b")
// times each dilution. nullopt with `error` when they do not read.
std::optional<std::vector<std::optional<double>>> ConcentrationsOf(const ConcentrationSource& source,
                                                                   std::string& error);

// The calibration of a CAL station as a record: the concentrations of `source`, the rows the
// analyst left out and the limit from `entries`, the solid standards from the station's reading
// log (its file name & ".csv"), dated by the station's run (else `now`). nullopt with `error`.
std::optional<CalibrationRecord> MakeCalibrationRecord(Files& files, const Cruise& cruise,
                                                       const CruiseStation& station,
                                                       const ConcentrationSource& source,
                                                       CalibrationEntries entries,
                                                       const std::string& fluorometer,
                                                       const DateTime& now, std::string& error);

// When a station was read: its first sample's read date and time from the cruise database file,
// else its cast's time.
std::optional<DateTime> StationRunDate(const CruiseStation& station);

// The solid standards of a station's reading log: the average shown at the last tick of the
// "Save Low Standard" and "Save High Standard" steps.
SolidStandards SolidStandardsOfLog(const std::vector<std::string>& readingLog);

// F and tau in the forms settings 07 and 08 carry ("0.009870", "2.0110").
std::string FText(double f);
std::string TauText(double tau);
// A date and time in the record's form, "2007-07-10 08:15:00".
std::string IsoDateTime(const DateTime& t);

// The record file's lines: what was given, every row used and left out, and the numbers.
std::vector<std::string> RecordLines(const CalibrationRecord& record);

// How a saved record's concentrations were given, read back from its lines, so a later
// calibration of the same standard series starts from them.
ConcentrationSource SourceOfRecord(const std::vector<std::string>& recordLines);

// Every calibration in the index, oldest first; lines that do not read go to `problems`.
std::vector<CalibrationSummary> ReadCalibrationHistory(Files& files,
                                                       std::vector<std::string>* problems = nullptr);

// Saves the record as the next calibration of the history: its file first, then the index
// rewritten whole with its line, each written whole or not at all. Gives the record its index;
// false with `error` when nothing was added to the history.
bool SaveCalibration(Files& files, CalibrationRecord& record, std::string& error);

// A calibration named by its number ("3") or by its run date ("2007-07-10", "7/10/2007"; the last
// of that day); nullopt when none is.
std::optional<CalibrationSummary> FindCalibration(const std::vector<CalibrationSummary>& history,
                                                  const std::string& name);

}  // namespace ravo
