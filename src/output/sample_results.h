#pragma once
// Per-sample results: chlorophyll-a, phaeopigment, acid ratio and the depth-graded QC flag, and
// the station's running results file.
#include <string>
#include <vector>

namespace ravo {

struct Session;

// Computes the sample just finished (its row chosen by the main button's caption).
void ComputeSample(Session& s);
// Recomputes rows 1 to SampleCount, then shows the What's Next chooser with "Print/Save" selected.
void RecalcStation(Session& s);
// The QC flag of an acid ratio at a depth rounded to a whole number: "" or "*" to "****".
std::string QcFlag(double acidRatio, int depth);

// The running results file's first two lines.
inline constexpr const char* kResultsTitleLine =
    "     TUBE NISK DEPTH  FILV EXTV    Rb      Ra     CHLA    PHAEO     AR   QC";
inline constexpr const char* kResultsRuleLine =
    "    ==========================================================================";

// Appends lines (synced to disk); while the write fails the analyst may retry (OK) or go on
// without it (Cancel). True when the lines were written.
bool AppendWithRetry(Session& s, const std::string& path, const std::vector<std::string>& lines);

}  // namespace ravo
