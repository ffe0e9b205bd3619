#include "output/sample_results.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "console/session.h"
#include "text/format.h"
#include "text/numbers.h"
#include "text/strings.h"

namespace ravo {
namespace {

// The fallback volumes of a cell that holds no number.
constexpr double kDefaultExtraction = 8, kDefaultFiltered = 138;
constexpr double kNoResult = -99;

enum class Rule { Sample, Recalc };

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

void TellTauIsOne(Session& s) {
  if (s.id.tauWarningShown) return;
  s.id.tauWarningShown = true;
  s.ports.prompter.tell(
      "tau is 1: the acid ratio of the fluorometer must not be 1, so no results are computed.  "
      "Correct the tau field, then recalculate (F6).",
      kProgramTitle, Icon::Exclamation);
}

bool AskRetryWrite(Session& s) {
  return s.ports.prompter.ask("Unable to save read to file, fix filepath or network connection then "
                              "hit OK, Cancel will continue without saving.",
                              "Fix file or network problem then click OK; cancel to continue "
                              "without saving",
                              Buttons::OkCancel, Icon::None) == Answer::Ok;
}

// The first result line of a station creates the file under its title and rule lines. A retry
// looks again, so a file that appeared meanwhile does not get a second title.
void AppendResultLine(Session& s, const std::string& line) {
  const std::string& path = s.id.resultsPrnPath;
  do {
    const std::vector<std::string> lines =
        s.ports.files.exists(path)
            ? std::vector<std::string>{line}
            : std::vector<std::string>{kResultsTitleLine, kResultsRuleLine, line};
    if (s.ports.files.appendLines(path, lines, true)) return;
  } while (AskRetryWrite(s));
}

void ComputeRow(Session& s, int row, Rule rule) {
  StationData& st = s.station;
  StationTable& table = st.datalog;
  if (row < 1 || row >= StationTable::kRows) return;  // no sample row of the table
  table.row = row;
  const double f = Val(st.txtStaInfo[3]);
  const double tau = Val(st.txtStaInfo[4]);
  if (tau == 1) {
    TellTauIsOne(s);
    return;
  }
  const double k = tau / (tau - 1);

  const std::string tube = table.at(row, 0), niskin = table.at(row, 1), depth = table.at(row, 2);
  const std::string rbText = table.at(row, 3), raText = table.at(row, 4);
  const std::string filText = table.at(row, 9), exText = table.at(row, 10);

  double extraction = Val(exText), filtered = Val(filText);
  if (extraction == 0) extraction = kDefaultExtraction;
  if (filtered == 0) filtered = kDefaultFiltered;
  const double v = extraction / (filtered / 1000) * k;

  const double blank = Val(s.run.beginBlank);
  const double rb = Val(rbText) - blank, ra = Val(raText) - blank;
  const bool noResult = rule == Rule::Recalc ? (rb <= 0 || ra <= 0) : ra == 0;
  double chla = kNoResult, phaeo = kNoResult, ratio = kNoResult;
  if (!noResult) {
    chla = (rb - ra) * v * f;
    phaeo = (tau * ra - rb) * v * f;
    ratio = rb / ra;
  }

  table.at(row, 5) = FormatNumber(chla, "##0.000");
  table.at(row, 6) = FormatNumber(phaeo, "##0.000");
  table.at(row, 7) = FormatNumber(ratio, "0.00");
  table.at(row, 8) = QcFlag(ratio, RoundedDepth(depth));

  const std::string line = Padded(tube, 4, "L", "S") + Padded(niskin, 6, "L", "S") +
                           Padded(depth, 6, "L", "S") + Padded(filText, 6, "L", "S") +
                           Padded(exText, 5, "L", "S") + Padded(rbText, 8, "L", "S") +
                           Padded(raText, 8, "L", "S") + Padded(table.at(row, 5), 8, "L", "S") +
                           Padded(table.at(row, 6), 7, "L", "S") +
                           Padded(table.at(row, 7), 7, "L", "S") +
                           Padded(table.at(row, 8), 5, "L", "S");
  AppendResultLine(s, line);
}

}  // namespace

std::string QcFlag(double ar, int depth) {
  if (depth > 120) return ar >= 1.0 && ar <= 1.5 ? "" : Graded(ar, kDeep);
  // Between 80 and 120 m a ratio from 1.5 to 2.0 is never flagged, whatever the graded limits say.
  if (depth > 80) return ar >= 1.5 && ar <= 2.0 ? "" : Graded(ar, kLower);
  if (depth > 40) return Graded(ar, kMiddle);
  if (depth > 0) return Graded(ar, kUpper);
  return "";
}

bool AppendWithRetry(Session& s, const std::string& path, const std::vector<std::string>& lines) {
  do {
    if (s.ports.files.appendLines(path, lines, true)) return true;
  } while (AskRetryWrite(s));
  return false;
}

void ComputeSample(Session& s) {
  StationData& st = s.station;
  const std::string& caption = s.acq.command1.caption;
  // "&Start" and "What's Next" leave CurrentRow on the sample just finished; any other caption
  // means it has already moved on.
  const int offset = caption == "&Start" || caption == "What's Next" ? 0 : 1;
  int row = st.currentRow - offset;
  if (row < 1) {
    row = 1;
    st.currentRow = 1;
  }
  ComputeRow(s, row, Rule::Sample);
}

void RecalcStation(Session& s) {
  StationData& st = s.station;
  st.currentRow = st.sampleCount;
  for (int row = 1; row <= st.sampleCount; ++row) {
    if (s.run.beginBlank.empty()) {
      const std::string& stored = st.staRecords[2][0];
      if (Val(stored) > 0) s.run.beginBlank = stored;
      else if (Val(st.txtStaInfo[11]) > 0) s.run.beginBlank = st.txtStaInfo[11];
    }
    ComputeRow(s, row, Rule::Recalc);
  }
  s.whatsNext.select(5);
  s.whatsNext.show();
}

}  // namespace ravo
