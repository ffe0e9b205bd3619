/*
 * Plans a recalibration in memory first and writes it to disk in a separate step.
 * PlanRecalibration checks the new F and tau, then runs each chosen station through StationResults
 * twice, with its own calibration and with the new one, and pairs the two lists by index to get
 * the changes. From these it builds the file lines, the sample rows and the summary.
 * WriteRecalibration takes only that finished plan, so a refused F or tau touches no folder.
 * Results point into the cruise's samples, so the cruise must outlive them.
 */
#include "review/recalibration.h"

#include <algorithm>
#include <cmath>

#include "output/csv_field.h"
#include "output/station_file_layouts.h"
#include "platform/files.h"
#include "review/cruise_reader.h"
#include "text/format.h"
#include "text/numbers.h"
#include "text/strings.h"

namespace ravo {
namespace {

constexpr double kNoResult = -99;

bool HasResult(const SampleResult& r) { return r.ratioValue != kNoResult; }

// Works on its own copy, because sorting would break the caller's sample order. {1, 4, 2} gives 2;
// {10, 1, 4, 2} gives (2 + 4) / 2 = 3; an empty list gives 0.
double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t mid = v.size() / 2;
  return v.size() % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
}

// Compares by size but returns the signed value: {0.02, -0.05} gives -0.05. On a tie the earlier
// value stays.
double Largest(const std::vector<double>& v) {
  double largest = 0;
  for (double x : v)
    if (std::fabs(x) > std::fabs(largest)) largest = x;
  return largest;
}

std::string JoinCsv(const std::vector<std::string>& values) {
  std::string line;
  for (size_t i = 0; i < values.size(); ++i) line += (i ? "," : "") + CsvField(values[i]);
  return line;
}

// The value order must match the columns of kLayoutAHeader. F and tau are the recalibration's
// texts, not the station's, while the blank is the station's own.
std::string LayoutALine(const Cruise& cruise, const CruiseStation& st,
                        const StationSampleResult& r, const Recalibration& recal,
                        const std::string& blank) {
  std::string line, station;
  SplitLineSta(st.lineSta, line, station);
  const CruiseSample& s = *r.sample;
  return JoinCsv({cruise.paths.cruise, line, station, st.procNum, s.niskin, s.tube, s.filV, s.exV,
                  blank, s.rb, s.ra, r.result.chla, s.depth, s.filtrationDate, s.filtrationTime,
                  s.readDate, s.readTime, s.readBy, st.fluorometer, s.coproLow, s.coproHigh,
                  recal.fText, recal.tauText, st.castType, s.flV, s.commFilterer, s.commReader});
}

}  // namespace

// Entry i of both lists must be the same sample, which holds when both come from StationResults
// for one station. Samples lacking a result on either side are left out, and an empty list on
// either side gives four zeros.
ResultChanges ChangesBetween(const std::vector<StationSampleResult>& before,
                             const std::vector<StationSampleResult>& after) {
  std::vector<double> chla, phaeo;
  for (size_t i = 0; i < after.size() && i < before.size(); ++i) {
    if (!HasResult(before[i].result) || !HasResult(after[i].result)) continue;
    chla.push_back(after[i].result.chlaValue - before[i].result.chlaValue);
    phaeo.push_back(after[i].result.phaeoValue - before[i].result.phaeoValue);
  }
  return {Median(chla), Largest(chla), Median(phaeo), Largest(phaeo)};
}

std::string SignedChange(double value) {
  return (value > 0 ? "+" : "") + FormatNumber(value, "#0.000");
}

// A begin blank of 0 or less counts as not stored and falls through to the average. When neither
// is above 0 the text is empty, and layout A shows an empty blank.
std::string StationBlank(const Cruise& cruise, const CruiseStation& station) {
  return Val(station.beginBlank) > 0 ? station.beginBlank
         : Val(cruise.aveBlank) > 0  ? cruise.aveBlank
                                     : std::string();
}

std::string WhyNotComputed(const std::string& f, const std::string& tau) {
  const std::string ft = Trim(f), tt = Trim(tau);
  if (ft.empty()) return "has no F";
  if (!BeginsWithNumber(ft)) return "has F \"" + ft + "\", which does not read";
  if (Val(ft) <= 0) return "has F " + ft + ", not above 0";
  if (tt.empty()) return "has no tau";
  if (!BeginsWithNumber(tt)) return "has tau \"" + tt + "\", which does not read";
  if (Val(tt) <= 1) return "has tau " + tt + ", not above 1";
  return "";
}

ResultKind KindOf(const CruiseSample& sample, const SampleResult* result) {
  if (!result) return ResultKind::NotComputed;
  // Must come before the result test, or a skipped sample without a result would be reported as
  // below the blank.
  if (Val(sample.rb) <= kNoResult || Val(sample.ra) <= kNoResult) return ResultKind::Skipped;
  return HasResult(*result) ? ResultKind::Value : ResultKind::BelowBlank;
}

std::vector<StationSampleResult> StationResults(const Cruise& cruise, const CruiseStation& station,
                                                double f, double tau) {
  std::vector<StationSampleResult> results;
  if (f <= 0 || tau <= 1) return results;
  const double blank = Val(StationBlank(cruise, station));
  for (const CruiseSample& s : station.samples) {
    const SampleCells cells{s.tube, s.niskin, s.depth, s.filV, s.exV, s.rb, s.ra};
    const auto result = ComputeResult(f, tau, blank, cells, ResultRule::Recalc);
    // One refused sample drops the whole list, so a list is either empty or matches
    // station.samples index for index. ChangesBetween and the sample rows rely on this.
    if (!result) return {};
    results.push_back({&s, cells, *result});
  }
  return results;
}

bool ProcRange::holds(const std::string& procNum) const {
  const double n = Val(procNum);
  return n >= first && n <= last;
}

std::optional<double> CalibrationNumber(const std::string& text) {
  const std::string t = Trim(text);
  const size_t digits = static_cast<size_t>(std::count_if(
      t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }));
  const size_t points = static_cast<size_t>(std::count(t.begin(), t.end(), '.'));
  // Digits and points must account for the whole trimmed text, which shuts out signs, exponents
  // and path characters. "2.05" has 3 + 1 = 4 of 4 characters and passes; "1e3" has 2 of 3 and
  // does not.
  if (digits == 0 || points > 1 || digits + points != t.size()) return std::nullopt;
  return Val(t);
}

std::optional<Recalibration> PlanRecalibration(const Cruise& cruise, const std::string& fText,
                                               const std::string& tauText, ProcRange range,
                                               std::string& error) {
  const auto f = CalibrationNumber(fText), tau = CalibrationNumber(tauText);
  if (!f || *f <= 0) {
    error = "F must be a number above 0, written with digits and one point (\"" + fText + "\")";
    return std::nullopt;
  }
  if (!tau || *tau <= 1) {
    error = "tau must be a number above 1, written with digits and one point (\"" + tauText +
            "\")";
    return std::nullopt;
  }
  Recalibration recal;
  recal.fText = Trim(fText);
  recal.tauText = Trim(tauText);
  // Named from the texts, not the numbers, so "2.05" and "2.050" give different folders.
  recal.folder = cruise.paths.dataPath + "recal-" + recal.fText + "-" + recal.tauText + "\\";

  RecalFile database{recal.folder + cruise.paths.cruise + "Chldb.csv", {kLayoutAHeader}};
  for (const CruiseStation& st : cruise.stations) {
    if (!st.read || IsCalStation(st) || !range.holds(st.procNum)) continue;
    const std::string why = WhyNotComputed(st.f, st.tau);
    // With an unusable old calibration `before` stays empty, but the new results are still
    // computed and written; only the comparison is missing.
    const auto before = why.empty() ? StationResults(cruise, st, Val(st.f), Val(st.tau))
                                    : std::vector<StationSampleResult>{};
    const auto after = StationResults(cruise, st, *f, *tau);
    const std::string blank = StationBlank(cruise, st);
    RecalFile results{recal.folder + "chl" + st.procNum + ".prn",
                      {kResultsTitleLine, kResultsRuleLine}};
    for (size_t i = 0; i < after.size(); ++i) {
      const StationSampleResult& r = after[i];
      results.lines.push_back(ResultLine(r.cells, r.result));
      database.lines.push_back(LayoutALine(cruise, st, r, recal, blank));
      RecalSampleRow row{st.procNum, r.sample->tube, r.sample->depth, "", "", 0, 0, false, {}};
      // The bounds test covers an empty `before`.
      const bool hadOld = i < before.size() && HasResult(before[i].result);
      if (hadOld) row.oldChla = before[i].result.chla, row.oldValue = before[i].result.chlaValue;
      if (HasResult(r.result)) row.newChla = r.result.chla, row.newValue = r.result.chlaValue;
      row.both = hadOld && HasResult(r.result);
      // An old value of 0 would divide by zero, so the percentage stays unset. From 0.50 to 0.55
      // it is 0.05 / 0.50 * 100 = 10.
      if (row.both && row.oldValue != 0)
        row.changePercent = (row.newValue - row.oldValue) / row.oldValue * 100;
      recal.samples.push_back(std::move(row));
    }
    const ResultChanges change = ChangesBetween(before, after);
    recal.summary.push_back({st.procNum, st.lineSta, static_cast<int>(after.size()), why,
                             change.medianChla, change.largestChla, change.medianPhaeo,
                             change.largestPhaeo});
    recal.files.push_back(std::move(results));
  }
  // Added after the loop because its lines gather across all the stations. The summary follows,
  // since SummaryTable needs every summary row in place.
  recal.files.push_back(std::move(database));
  recal.files.push_back({recal.folder + "summary.txt", SummaryTable(recal)});
  return recal;
}

std::vector<std::string> SummaryTable(const Recalibration& recal) {
  std::vector<std::string> lines = {
      "Recalibration with F = " + recal.fText + " and tau = " + recal.tauText +
          " (changes are new minus old, mg/m^3)",
      "Proc#  Line.Sta      Samples  Chla median  Chla largest  Phaeo median  Phaeo largest"};
  for (const RecalSummaryRow& r : recal.summary) {
    if (!r.notComputed.empty()) {
      lines.push_back(Padded(r.procNum, 6, "R", "S") + " " + Padded(r.lineSta, 13, "R", "S") +
                      " " + Padded(std::to_string(r.samples), 7, "L", "S") +
                      "  not computed: line 5 " + r.notComputed);
      continue;
    }
    // The widths 6, 13, 7, 11, 12, 12 and 13 line up with the heading above, so change both
    // together.
    lines.push_back(Padded(r.procNum, 6, "R", "S") + " " + Padded(r.lineSta, 13, "R", "S") + " " +
                    Padded(std::to_string(r.samples), 7, "L", "S") + "  " +
                    Padded(SignedChange(r.medianChla), 11, "L", "S") + "  " +
                    Padded(SignedChange(r.largestChla), 12, "L", "S") + "  " +
                    Padded(SignedChange(r.medianPhaeo), 12, "L", "S") + "  " +
                    Padded(SignedChange(r.largestPhaeo), 13, "L", "S"));
  }
  if (recal.summary.empty()) lines.emplace_back("No station with readings in the range.");
  return lines;
}

bool WriteRecalibration(Files& files, const Recalibration& recal, std::string& error,
                        std::string* earlierKeptAs) {
  // Drops the closing backslash so that suffixes can be added to the name; the folder must not be
  // empty.
  const std::string folder = recal.folder.substr(0, recal.folder.size() - 1);
  // Written whole into a folder of its own and renamed into place, so the folder under the
  // recalibration's name is never half written. One left by a run cut short holds nothing that
  // was ever shown: it is emptied and used again.
  const std::string partial = folder + ".partial";
  if (files.dirExists(partial)) {
    for (const std::string& name : files.fileNames(partial)) files.removeFile(partial + "\\" + name);
  } else if (!files.createDir(partial)) {
    error = "Unable to create the folder " + files.nativePath(partial);
    return false;
  }
  for (const RecalFile& f : recal.files) {
    // Keeps only the part after the folder, so each planned path must begin with recal.folder, as
    // PlanRecalibration builds them.
    const std::string path = partial + "\\" + f.path.substr(recal.folder.size());
    if (!files.writeLines(path, f.lines)) {
      error = "Unable to write " + files.nativePath(path);
      return false;
    }
  }
  // An earlier run with the same F and tau is kept beside it, never written over.
  if (files.dirExists(folder)) {
    std::string kept;
    int n = 0;
    // Takes the first free number: with ".old1" and ".old2" present, the earlier run becomes
    // ".old3".
    do kept = folder + ".old" + std::to_string(++n);
    while (files.dirExists(kept) || files.exists(kept));
    if (!files.rename(folder, kept)) {
      error = "Unable to move the earlier " + files.nativePath(folder) + " aside to " +
              files.nativePath(kept);
      return false;
    }
    if (earlierKeptAs) *earlierKeptAs = kept;
  }
  // Comes last, once the files are written and the name is free. If it fails, the new files stay
  // in the partial folder and an earlier run stays under its ".old" name.
  if (!files.rename(partial, folder)) {
    error = "Unable to rename " + files.nativePath(partial) + " to " + files.nativePath(folder);
    return false;
  }
  return true;
}

}  // namespace ravo
