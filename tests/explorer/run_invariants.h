#pragma once
// The invariants of the run, checked after every analyst action. Each is a small predicate that
// returns what went wrong, nothing when the action kept it.
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "explorer/analyst_actions.h"
#include "explorer/explorer_world.h"

namespace ravo::explorer {

// One action as the invariants see it: the state before it (with the explorer's account), the
// world after it, and the action.
struct Transition {
  const SessionState& before;
  const Model& modelBefore;
  const World& after;
  const Action& action;
  bool recording;  // the action recorded values (a cuvette only with Autoread on)
  // StationData::readings() before and after the action.
  const std::vector<std::string>& recordedBefore;
  const std::vector<std::string>& recordedAfter;
};

struct Finding {
  std::string what;    // the same for every sequence that shows the same fault
  std::string detail;  // values and rows of this sequence
};

// I1: a recorded value changes only by the action that records or replaces it, and then only to
// a reading of the kind its step names, a begin field only in the begin part and an end field
// only in the end part.
std::optional<Finding> RecordedValuesChangeOnlyByTheirStep(const Transition& t);
// I2: F5 and F7 change at most the value recorded last.
std::optional<Finding> ReplacingChangesOnlyTheLastValue(const Transition& t);
// I3 (after F8 or F2 answered Yes): Start presses and the matching cuvettes record the begin
// blank, the begin low and high copros and then reach a sample, in that order.
std::optional<Finding> RestartLeadsToTheBeginReadings(World& w);
// I4: from this state ordinary keys reach the samples' steps and "What's Next"; and the action
// that led here asked no question twice.
// `reaching` holds the signatures of states known to reach it; the states of a run that reaches
// it are added.
std::optional<Finding> OrdinaryKeysReachWhatsNext(World& w, std::unordered_set<std::string>& reaching);
std::optional<Finding> NoQuestionAskedTwice(const World& w);
// I5: the results of a sample computed by the action subtract the begin blank.
std::optional<Finding> SamplesSubtractTheBeginBlank(const Transition& t);
// I6: after a save the station file gives back every recorded reading, and nothing for a row
// never read.
std::optional<Finding> SaveGivesBackTheReadings(const Transition& t);

// The recording half of an action: what the explorer's account learns from it (the value
// recorded last, the part of the run). Also used by the ordinary analyst.
void Account(World& w, const Action& a, const std::vector<std::string>& recordedBefore,
             const std::vector<std::string>& recordedAfter, bool recording);
// Runs an action with its account; returns whether it recorded values. The recorded values
// before and after it are left in `before` and `after`.
bool Apply(World& w, const Action& a, std::vector<std::string>& before,
           std::vector<std::string>& after);
bool Apply(World& w, const Action& a);

}  // namespace ravo::explorer
