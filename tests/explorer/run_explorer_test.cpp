// The run explorer at a short depth, and every action sequence that found a fault replayed with
// every invariant checked after every action.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "explorer/run_explorer.h"

namespace ravo::explorer {
namespace {

struct Explored {
  std::unique_ptr<World> world = std::make_unique<World>();
  std::vector<StartState> starts = MakeStartStates(*world);

  const StartState& start(const std::string& name) const {
    for (const StartState& s : starts)
      if (s.name == name) return s;
    throw std::runtime_error("no start state " + name);
  }
};

Explored& Shared() {
  static Explored explored;
  return explored;
}

std::string Describe(const std::vector<Violation>& violations) {
  std::string out;
  for (const Violation& v : violations)
    out += v.invariant + ": " + v.what + " (" + v.detail + ")\n    " + v.sequence() + "\n";
  return out;
}

TEST(RunExplorer, EveryStartStateIsReached) {
  const std::vector<std::string> expected = {
      "station at its start",       "after the first sample",    "under What's Next",
      "under What's Next?",         "after Add samples",         "after Next Station",
      "reopened, Recalculate Data", "reopened, Reload Base File", "after a second cast's Next Station"};
  std::vector<std::string> names;
  for (const StartState& s : Shared().starts) names.push_back(s.name);
  EXPECT_EQ(names, expected);
}

TEST(RunExplorer, NoSequenceOfThreeActionsBreaksAnInvariant) {
  Explored& e = Shared();
  const Figures f = Explore(e.starts, 3, 4);
  EXPECT_GT(f.states, 1000u);
  EXPECT_TRUE(f.violations.empty()) << Describe(f.violations);
}

// Each sequence that once broke an invariant.
struct FaultCase {
  const char* name;
  const char* start;
  std::vector<std::string> actions;
};

const FaultCase kFaultCases[] = {
    // F8 reset only the blank's option: the copros went into the end fields, and after the high
    // copro the run was at "What's Next" with no sample reachable.
    {"F8AfterNextStation", "reopened, Recalculate Data", {"Next Station", "F8 Yes"}},
    // F2 left the options at the end readings: the blank read next became the end blank.
    {"F2ThenTheBlank", "after the first sample", {"F2 Yes"}},
    // Back from the high copro's step to the low one's: F7 took the begin blank for the value
    // recorded last and wrote the low copro's reading into it.
    {"F7AfterBackFromTheHighCopro",
     "station at its start",
     {"Start", "cuvette: blank", "Start", "cuvette: low copro", "Start", "cuvette: low copro",
      "Start", "Back", "F7"}},
    // A row never read was written as readings of 0 by a save after a row past the last sample.
    {"RowNeverReadSavedWithoutReadings",
     "after the first sample",
     {"Relocate past the last sample", "Start", "cuvette: sample", "Start", "cuvette: acid",
      "Start", "cuvette: acid", "Start", "Print/Save"}},

    // The explorer's own finds.
    {"F2BeforeAnyReadingSavesNoZeros", "station at its start", {"F2 Yes"}},
    {"F8AfterTheFirstSample", "after the first sample", {"F8 Yes"}},
    {"F7AfterRelocatingToAStoredRa", "after the first sample", {"Relocate to a stored Ra", "F7"}},
    {"RaOfARowRelocatedToBeforeTheFirstStart", "station at its start",
     {"Relocate to an unstored Ra"}},
    {"RaOfARowRelocatedToWhileAutoreadWatches",
     "station at its start",
     {"Start", "Autoread on", "cuvette: blank", "Relocate to an unstored Ra"}},
    {"RaReachedByTheChangeStepDialogOnAnAddedRow",
     "reopened, Recalculate Data",
     {"Autoread on", "Add samples", "F4 to \"Read Ra\"", "cuvette: offscale", "Back"}},
    {"ChangeStepToStartThenStart", "station at its start", {"F4 to \"Start\""}},
    {"ChangeStepToStartThenTheSpaceBar", "station at its start", {"F2 Yes", "F4 to \"Start\""}},
    {"ChangeStepToStartWithTheSamplesSelected",
     "station at its start",
     {"Relocate to an unstored Rb", "F4 to \"Start\""}},
    {"F10WithTheSamplesSelected", "station at its start", {"Relocate to an unstored Rb", "F10 Yes"}},
    {"BlankAfterAStandbyAsksOnce",
     "station at its start",
     {"Autoread on", "F4 to \"Start\"", "Start", "F4 to \"Read Blank\"", "cuvette: low copro"}},
    {"ReopenedStationReadsEndBlanks",
     "reopened, Recalculate Data",
     {"Autoread on", "F4 to \"Read Blank\"", "cuvette: blank"}},
    {"RecalculatedStationPrintedGoesOn", "reopened, Recalculate Data", {"Print/Save"}},
    {"SkipDuringTheLowCoprosReading",
     "station at its start",
     {"Autoread on", "F4 to \"Read Copro 1\"", "Skip", "cuvette: blank"}},
    {"BackFromSaveRbOffersRbAgain",
     "station at its start",
     {"F4 to \"Read Rb\"", "cuvette: blank", "Back", "Autoread on", "cuvette: blank"}},
    {"EndBlankChosenAfterF2",
     "after the first sample",
     {"F2 Yes", "F6 Yes", "End Blank", "Skip", "F5"}},
    {"EndBlankChosenBeforeTheSamples",
     "station at its start",
     {"Autoread on", "F6 Yes", "End Blank", "Start", "cuvette: blank"}},
    {"F2AfterTheChangeStepDialogsRb", "station at its start", {"Autoread on", "F4 to \"Read Rb\"", "F2 Yes"}},
    {"F2AfterTheChangeStepDialogsRbThenTheBlank",
     "station at its start",
     {"Autoread on", "F4 to \"Read Rb\"", "F2 Yes", "Start", "cuvette: blank"}},
    {"F2AfterAStandby", "station at its start", {"F4 to \"Start\"", "Start", "F2 Yes"}},
    {"F5AfterRelocatingToAnUnstoredRa",
     "station at its start",
     {"Start", "cuvette: blank", "Relocate to an unstored Ra", "F5"}},
    {"F10AfterRelocatingThenStart",
     "station at its start",
     {"Start", "cuvette: blank", "Relocate to an unstored Rb", "F10 Yes", "Start"}},
    {"F5OnASkippedBeginBlankIsTheBlankSubtracted",
     "after the first sample",
     {"Autoread on", "F8 Yes", "Skip", "F5", "Relocate to a stored Ra", "cuvette: blank"}},
    // Found at depths 7 and 8.
    {"SkippedEndBlankSavesNoWindowAfterIt",
     "station at its start",
     {"Start", "F6 Yes", "cuvette: blank", "End Blank (double-click), end blank", "Autoread on",
      "Skip", "cuvette: blank"}},
    {"RaHeldAboveRbIsAcceptedByStart",
     "after the first sample",
     {"Start", "Autoread on", "cuvette: blank", "F2 Yes", "Skip", "F4 to \"Read Ra\"",
      "cuvette: offscale", "Back"}},
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.start << ": " << c.name; }

class FaultSequence : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultSequence, KeepsEveryInvariant) {
  Explored& e = Shared();
  const FaultCase& c = GetParam();
  const std::vector<Violation> found = CheckSequence(*e.world, e.start(c.start), c.actions);
  EXPECT_TRUE(found.empty()) << Describe(found);
}

INSTANTIATE_TEST_SUITE_P(RunExplorer, FaultSequence, ::testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ravo::explorer
