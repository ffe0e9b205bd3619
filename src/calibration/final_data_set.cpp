/*
 * Recomputes a cruise's stations with a pre-cruise and a post-cruise calibration and prepares the
 * result as files for a folder of its own. PlanFinalDataSet does the work in memory: for each
 * station CalibrationAt gives F and tau, the samples are computed with the station's own values
 * and with the final ones, and both go into the database lines and the summary. WriteFinalDataSet
 * puts that plan on disk, and ExportCalibrationOf hands the same values to the exports.
 * DefaultPreCalibration suggests the calibration to start from.
 */
#include "calibration/final_data_set.h"

#include <algorithm>
#include <map>

#include "output/csv_field.h"
#include "output/station_file_layouts.h"
#include "review/cruise_reader.h"
#include "text/format.h"
#include "text/numbers.h"
#include "text/strings.h"

namespace ravo {
namespace {

// The first 10 characters of "2007-07-10 08:15:00" are the date.
std::string IsoDate(const DateTime& t) { return IsoDateTime(t).substr(0, 10); }

// Gives, for example, "3 (2007-07-10, Proc # 12, F = 0.00987, tau = 2.011)".
std::string Named(const CalibrationSummary& c) {
  return std::to_string(c.index) + " (" + IsoDate(c.runDate) + ", Proc # " + c.procNum +
         ", F = " + c.fText + ", tau = " + c.tauText + ")";
}

// A layout B line as the station save writes it, with the at-sea results in the Temp columns
// and the final ones in ChloroA, Phaeo and AR.
std::string LayoutBLine(const Cruise& cruise, const CruiseStation& st, const std::string& blank,
                        const StationSampleResult& atSea, const StationSampleResult& final,
                        const FinalDataSet& set, const std::string& fText,
                        const std::string& tauText) {
  std::string line, station;
  SplitLineSta(st.lineSta, line, station);
  // Both results must belong to the same sample: the sample's own fields are taken from `final`
  // alone, and its pointer must not be null.
  const CruiseSample& s = *final.sample;
  const SampleResult& a = atSea.result;
  const SampleResult& r = final.result;
  // The values stand in the column order of kLayoutBHeader, so the empty texts are placeholders
  // that keep later columns in place. st.f and st.tau are the station's own settings, set.post the
  // post-cruise calibration's, and fText and tauText what the station was finally given.
  const std::vector<std::string> values = {
      cruise.paths.cruise, line, station, st.procNum, s.niskin, s.tube, s.filV, s.exV, blank, s.rb,
      s.ra, a.acidR, a.chla, a.phaeo, s.depth, s.filtrationDate, s.filtrationTime, s.readDate,
      s.readTime, s.readBy, st.fluorometer, s.coproLow, s.coproHigh, st.f, st.tau, a.qc,
      "", "", "", set.post.fText, set.post.tauText, cruise.aveBlank, fText, tauText, r.chla,
      r.phaeo, r.acidR, "", "", "", "", "", "", "", "", s.commFilterer, s.commReader, s.flV};
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) text += (i ? "," : "") + CsvField(values[i]);
  return text;
}

std::string Described(const FinalDataSet& set) {
  return "pre-cruise calibration " + Named(set.pre) + ", post-cruise calibration " +
         Named(set.post) + (set.interpolate ? ", interpolated by run date" : ", averaged");
}

}  // namespace

StationCalibration CalibrationAt(const CalibrationSummary& pre, const CalibrationSummary& post,
                                 bool interpolate, const std::optional<DateTime>& runDate) {
  // The weight of the post-cruise calibration: 0 gives the pre-cruise values, 1 the post-cruise
  // ones and 0.5 the mean. It stays 0.5 when interpolation lacks a run date or a positive span.
  double w = 0.5;
  bool dated = true;
  if (interpolate) {
    // A station a quarter of the way through the span gets w = 0.25, so F between 0.0098 and
    // 0.0102 becomes 0.0099. The clamp keeps stations read before the first or after the second
    // calibration from being extrapolated.
    const long long span = SecondsBetween(pre.runDate, post.runDate);
    if (runDate && span > 0)
      w = std::clamp(static_cast<double>(SecondsBetween(pre.runDate, *runDate)) /
                         static_cast<double>(span),
                     0.0, 1.0);
    else
      dated = false;
  }
  // `dated` turns false only when interpolation was asked for and could not be done; plain
  // averaging needs no date and leaves it true.
  return {pre.f + w * (post.f - pre.f), pre.tau + w * (post.tau - pre.tau), dated};
}

std::optional<FinalDataSet> PlanFinalDataSet(const Cruise& cruise, const CalibrationSummary& pre,
                                             const CalibrationSummary& post, bool interpolate,
                                             std::string& error) {
  // Equal run dates are refused as well, since the span is the divisor in CalibrationAt. Averaging
  // has no such condition.
  if (interpolate && SecondsBetween(pre.runDate, post.runDate) <= 0) {
    error = "Interpolating by date needs the post-cruise calibration " + Named(post) +
            " to be later than the pre-cruise one " + Named(pre) + ".";
    return std::nullopt;
  }
  FinalDataSet set;
  set.pre = pre;
  set.post = post;
  set.interpolate = interpolate;
  // Only the post-cruise calibration's date names the folder, so plans with another pre-cruise
  // calibration or the other method share the name.
  set.folder = cruise.paths.dataPath + "final-" + IsoDate(post.runDate) + "\\";

  RecalFile cruiseFile{set.folder + cruise.paths.cruise + "Chldb.csv", {kLayoutBHeader}};
  for (const CruiseStation& st : cruise.stations) {
    // Calibration runs are left out along with stations that were not read, so neither appears in
    // the files or the summary.
    if (!st.read || IsCalStation(st)) continue;
    const StationCalibration cal = CalibrationAt(pre, post, interpolate, StationRunDate(st));
    // The texts are rounded to five significant digits, while the final results below are computed
    // with the unrounded cal.f and cal.tau.
    const std::string fText = FText(cal.f), tauText = TauText(cal.tau);
    const auto atSea = StationResults(cruise, st, Val(st.f), Val(st.tau));
    const auto final = StationResults(cruise, st, cal.f, cal.tau);
    const std::string blank = StationBlank(cruise, st);
    RecalFile stationFile{set.folder + cruise.paths.cruise + st.procNum + "Chldb1.csv",
                          {kLayoutBHeader}};
    // The two result lists are paired by position, and the shorter one ends the loop. Each line
    // goes both to the station's file and to the cruise's.
    for (size_t i = 0; i < final.size() && i < atSea.size(); ++i) {
      const std::string line = LayoutBLine(cruise, st, blank, atSea[i], final[i], set, fText, tauText);
      stationFile.lines.push_back(line);
      cruiseFile.lines.push_back(line);
    }
    const ResultChanges change = ChangesBetween(atSea, final);
    set.summary.push_back({st.procNum, st.lineSta, static_cast<int>(final.size()), fText, tauText,
                           cal.f, cal.tau, cal.dated, change.medianChla, change.largestChla, change.medianPhaeo,
                           change.largestPhaeo});
    set.files.push_back(std::move(stationFile));
  }
  set.files.push_back(std::move(cruiseFile));
  // The table is built from set.summary, so it has to come after the loop over the stations.
  set.files.push_back({set.folder + "summary.txt", FinalSummaryTable(set)});
  return set;
}

std::vector<std::string> FinalSummaryTable(const FinalDataSet& set) {
  std::vector<std::string> lines = {
      "Final data set: " + Described(set),
      "Changes are final minus at sea, mg/m^3.",
      "Proc#  Line.Sta      Samples  AverCalF   AveCalTau  Chla median  Chla largest  "
      "Phaeo median  Phaeo largest"};
  for (const FinalSummaryRow& r : set.summary)
    lines.push_back(Padded(r.procNum, 6, "R", "S") + " " + Padded(r.lineSta, 13, "R", "S") + " " +
                    Padded(std::to_string(r.samples), 7, "L", "S") + "  " +
                    Padded(r.fText, 9, "R", "S") + "  " + Padded(r.tauText, 9, "R", "S") + " " +
                    Padded(SignedChange(r.medianChla), 11, "L", "S") + "  " +
                    Padded(SignedChange(r.largestChla), 12, "L", "S") + "  " +
                    Padded(SignedChange(r.medianPhaeo), 12, "L", "S") + "  " +
                    Padded(SignedChange(r.largestPhaeo), 13, "L", "S") +
                    (r.dated ? "" : "  (no run date: the mean)"));
  // A title and column heads alone would look like a broken table, so an empty summary says why.
  if (set.summary.empty()) lines.emplace_back("No read station besides the calibration runs.");
  return lines;
}

bool WriteFinalDataSet(Files& files, const FinalDataSet& set, std::string& error,
                       std::string* earlierKeptAs) {
  // The recalibration's writer already puts a planned folder in place whole or not at all.
  Recalibration folder;
  folder.folder = set.folder;
  folder.files = set.files;
  return WriteRecalibration(files, folder, error, earlierKeptAs);
}

ExportCalibration ExportCalibrationOf(const FinalDataSet& set) {
  ExportCalibration e;
  e.description = "final data set final-" + IsoDate(set.post.runDate) + " (" + Described(set) + ")";
  e.postF = set.post.fText;
  e.postTau = set.post.tauText;
  // With one calibration used as both pre and post, its record file is named once.
  e.calibrationFiles = set.pre.file == set.post.file ? set.post.file
                                                     : set.pre.file + "," + set.post.file;
  // The post-cruise calibration's date, which the final folder is named by.
  e.calibrationDate = ZeroPadded(set.post.runDate.year, 4) + ZeroPadded(set.post.runDate.month, 2) +
                      ZeroPadded(set.post.runDate.day, 2);
  for (const FinalSummaryRow& r : set.summary)
    e.byProcNum[r.procNum] = {r.f, r.tau, r.fText, r.tauText};
  return e;
}

std::optional<CalibrationSummary> DefaultPreCalibration(
    const std::vector<CalibrationSummary>& history, const Cruise& cruise) {
  if (history.empty()) return std::nullopt;
  // Counts the read stations for each pair of F and tau. The pairs are compared as numbers parsed
  // from text, so "0.009870" in a station and "0.00987" in the index are the same key.
  std::map<std::pair<double, double>, int> carried;
  for (const CruiseStation& st : cruise.stations)
    if (st.read && !IsCalStation(st)) ++carried[{Val(st.f), Val(st.tau)}];
  std::optional<CalibrationSummary> best;
  int bestCount = 0;
  for (const CalibrationSummary& c : history) {
    const auto it = carried.find({Val(c.fText), Val(c.tauText)});
    // The `>=` lets the later calibration win a tie, as when two in the history have the same F
    // and tau. With 5 stations carrying one pair and 3 another, the pair with 5 wins whatever the
    // order.
    if (it != carried.end() && it->second >= bestCount) best = c, bestCount = it->second;
  }
  // When no calibration matches a station's values, the first of the history is offered.
  return best ? best : history.front();
}

}  // namespace ravo
