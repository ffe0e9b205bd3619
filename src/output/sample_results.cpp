#include "output/sample_results.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/write_retry.h"
#include "text/format.h"
#include "text/numbers.h"
#include "text/strings.h"

namespace ravo {
namespace {

// The fallback volumes of a cell that holds no number.
constexpr double kDefaultExtraction = 8, kDefaultFiltered = 138;
constexpr double kNoResult = -99;

struct Limits {
  double upper, lower;
};

// The graded limits of a depth band, "****" first.
using Band = std::array<Limits, 4>;
constexpr Band kDeep = {{{1.9, 0.7}, {1.8, 0.8}, {1.7, 0.9}, {1.6, 1.0}}};          // d > 120
constexpr Band kLower = {{{2.05, 0.8}, {1.95, 0.9}, {1.85, 1.0}, {1.75, 1.1}}};     // 80 < d <= 120
constexpr Band kMiddle = {{{2.15, 1.15}, {2.05, 1.25}, {1.95, 1.35}, {1.85, 1.45}}};  // 40 < d <= 80
constexpr Band kUpper = {{{2.3, 1.3}, {2.2, 1.4}, {2.1, 1.5}, {2.0, 1.6}}};         // 0 < d <= 40

std::string Graded(double ar, const Band& band) {
  for (size_t grade = 0; grade < band.size(); ++grade)
    if (ar > band[grade].upper || ar < band[grade].lower) return std::string(4 - grade, '*');
  return "";
}

int RoundedDepth(const std::string& cell) {
  const double depth = std::clamp(Val(cell), double{INT16_MIN}, double{INT16_MAX});
  return ToInt16(depth).value_or(0);
}

// Once a station: a tau of 1 is a field to correct, not one warning a sample.
void TellTauIsOne(StationIdentity& id, Prompter& prompter) {
  if (id.tauWarningShown) return;
  id.tauWarningShown = true;
  prompter.tell(
      "tau is 1: the acid ratio of the fluorometer must not be 1, so no results are computed.  "
      "Correct the tau field, then recalculate (F6).",
      kProgramTitle, Icon::Exclamation);
}

// The first result line of a station creates the file under its title and rule lines. A retry
// looks again, so a file that appeared meanwhile does not get a second title.
void AppendResultLine(const std::string& path, const std::string& line, Files& files,
                      Prompter& prompter) {
  do {
    const std::vector<std::string> lines =
        files.exists(path) ? std::vector<std::string>{line}
                           : std::vector<std::string>{kResultsTitleLine, kResultsRuleLine, line};
    if (files.appendLines(path, lines, true)) return;
  } while (AskRetryWrite(files, prompter, path));
}

void ComputeRow(StationData& st, const std::string& beginBlank, StationIdentity& id, int row,
                ResultRule rule, Files& files, Prompter& prompter) {
  StationTable& table = st.datalog;
  if (row < 1 || row >= StationTable::kRows) return;  // no sample row of the table
  table.row = row;
  const SampleCells cells{table.at(row, kColV), table.at(row, kColS), table.at(row, kColDpt), table.at(row, kColFilV),
                          table.at(row, kColExV), table.at(row, kColRb), table.at(row, kColRa)};
  const auto result = ComputeResult(Val(st.txtStaInfo[kInfoF]), Val(st.txtStaInfo[kInfoTau]),
                                    Val(beginBlank), cells, rule);
  if (!result) {
    TellTauIsOne(id, prompter);
    return;
  }
  table.at(row, kColChla) = result->chla;
  table.at(row, kColPhaeo) = result->phaeo;
  table.at(row, kColAcidR) = result->acidR;
  table.at(row, kColQC) = result->qc;
  AppendResultLine(id.resultsPrnPath, ResultLine(cells, *result), files, prompter);
}

}  // namespace

std::optional<SampleResult> ComputeResult(double f, double tau, double blank,
                                          const SampleCells& cells, ResultRule rule) {
  if (tau == 1) return std::nullopt;
  const double k = tau / (tau - 1);
  double extraction = Val(cells.exV), filtered = Val(cells.filV);
  if (extraction == 0) extraction = kDefaultExtraction;
  if (filtered == 0) filtered = kDefaultFiltered;
  const double v = extraction / (filtered / 1000) * k;

  const double rb = Val(cells.rb) - blank, ra = Val(cells.ra) - blank;
  const bool noResult = rule == ResultRule::Recalc ? (rb <= 0 || ra <= 0) : ra == 0;
  SampleResult r;
  r.chlaValue = r.phaeoValue = r.ratioValue = kNoResult;
  if (!noResult) {
    r.chlaValue = (rb - ra) * v * f;
    r.phaeoValue = (tau * ra - rb) * v * f;
    r.ratioValue = rb / ra;
  }
  r.chla = FormatNumber(r.chlaValue, "##0.000");
  r.phaeo = FormatNumber(r.phaeoValue, "##0.000");
  r.acidR = FormatNumber(r.ratioValue, "0.00");
  r.qc = QcFlag(r.ratioValue, RoundedDepth(cells.depth));
  return r;
}

std::string ResultLine(const SampleCells& c, const SampleResult& r) {
  return Padded(c.tube, 4, "L", "S") + Padded(c.niskin, 6, "L", "S") +
         Padded(c.depth, 6, "L", "S") + Padded(c.filV, 6, "L", "S") + Padded(c.exV, 5, "L", "S") +
         Padded(c.rb, 8, "L", "S") + Padded(c.ra, 8, "L", "S") + Padded(r.chla, 8, "L", "S") +
         Padded(r.phaeo, 7, "L", "S") + Padded(r.acidR, 7, "L", "S") + Padded(r.qc, 5, "L", "S");
}

std::string QcFlag(double ar, int depth) {
  if (depth > 120) return ar >= 1.0 && ar <= 1.5 ? "" : Graded(ar, kDeep);
  // Between 80 and 120 m a ratio from 1.5 to 2.0 is never flagged, whatever the graded limits say.
  if (depth > 80) return ar >= 1.5 && ar <= 2.0 ? "" : Graded(ar, kLower);
  if (depth > 40) return Graded(ar, kMiddle);
  if (depth > 0) return Graded(ar, kUpper);
  return "";
}

void ComputeSample(StationData& st, const RunState& run, StationIdentity& id, Files& files,
                   Prompter& prompter) {
  const RunStep step = run.step;
  // "&Start" and "What's Next" leave CurrentRow on the sample just finished; any other step
  // means it has already moved on.
  const int offset = step == RunStep::Start || step == RunStep::EndOfRun ? 0 : 1;
  int row = st.currentRow - offset;
  if (row < 1) {
    row = 1;
    st.currentRow = 1;
  }
  ComputeRow(st, run.beginBlank, id, row, ResultRule::Sample, files, prompter);
}

void RecalcStation(StationData& st, RunState& run, StationIdentity& id, Files& files,
                   Prompter& prompter) {
  st.currentRow = st.sampleCount;
  for (int row = 1; row <= st.sampleCount; ++row) {
    if (run.beginBlank.empty()) {
      const std::string& stored = st.staRecords[kRecBeginBlanks][0];
      if (Val(stored) > 0) run.beginBlank = stored;
      else if (Val(st.txtStaInfo[kInfoAveBlank]) > 0) run.beginBlank = st.txtStaInfo[kInfoAveBlank];
    }
    ComputeRow(st, run.beginBlank, id, row, ResultRule::Recalc, files, prompter);
  }
}

}  // namespace ravo
