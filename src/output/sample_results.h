#pragma once
// Per-sample results: chlorophyll-a, phaeopigment, acid ratio and the depth-graded QC flag, and
// the station's running results file.
#include <optional>
#include <string>
#include <vector>

#include "model/run_state.h"
#include "model/station_data.h"
#include "model/station_identity.h"
#include "platform/files.h"
#include "platform/prompter.h"

namespace ravo {

// One sample's cells as its result line takes them (texts as the table holds them).
struct SampleCells {
  std::string tube, niskin, depth, filV, exV, rb, ra;
};
// What a sample's computation writes into the table: Chla, Phaeo, AcidR and QC, with the
// unrounded values behind the first three.
struct SampleResult {
  std::string chla, phaeo, acidR, qc;
  double chlaValue = 0, phaeoValue = 0, ratioValue = 0;
};
// The rule for readings at or below the blank: the live computation gives -99 only when Ra
// equals the blank; a recalculation whenever either corrected reading is not above 0.
enum class ResultRule { Sample, Recalc };

// The acidification method's arithmetic for one sample with calibration F and tau and the
// station's begin blank. nullopt when tau is 1 (the acid factor has no finite value).
std::optional<SampleResult> ComputeResult(double f, double tau, double blank,
                                          const SampleCells& cells, ResultRule rule);
// The sample's fixed-width line of the running results file.
std::string ResultLine(const SampleCells& cells, const SampleResult& result);

// Computes the sample just finished, its row chosen by the run's step, and appends its line to
// the station's results file. A tau of 1 computes nothing and is told once a station.
void ComputeSample(StationData& station, const RunState& run, StationIdentity& id, Files& files,
                   Prompter& prompter);
// Recomputes rows 1 to SampleCount; an empty begin blank of the run first takes the station's
// stored begin blank, or else its average blank. The caller shows the What's Next chooser.
void RecalcStation(StationData& station, RunState& run, StationIdentity& id, Files& files,
                   Prompter& prompter);
// The QC flag of an acid ratio at a depth rounded to a whole number: "" or "*" to "****".
std::string QcFlag(double acidRatio, int depth);

// The running results file's first two lines.
inline constexpr const char* kResultsTitleLine =
    "     TUBE NISK DEPTH  FILV EXTV    Rb      Ra     CHLA    PHAEO     AR   QC";
inline constexpr const char* kResultsRuleLine =
    "    ==========================================================================";

}  // namespace ravo
