#pragma once
// The run explorer: from each start state, every sequence of analyst actions up to a depth,
// breadth first, a state already seen (run state and which fields hold readings) not expanded
// again; every invariant checked after every action. A violation keeps the shortest sequence
// that shows it.
#include <string>
#include <vector>

#include "explorer/explorer_world.h"

namespace ravo::explorer {

struct StartState {
  std::string name;
  World::Snapshot snap;
};
// The start states: a station at its start, after its first sample, under "What's Next" and
// "What's Next?", after Next Station, Add samples and a second cast, reopened after Recalculate
// Data and after Reload Base File. Built by the ordinary analyst in `w`.
std::vector<StartState> MakeStartStates(World& w);

struct Violation {
  std::string invariant;  // "I1" to "I6" with the predicate's name
  std::string what, detail;
  std::string start;
  std::vector<std::string> actions;
  std::string sequence() const;  // "start: a, b, c"
};

struct Figures {
  int depth = 0;
  int byHand = -1;  // the bound on change-step choices and relocations in one sequence
  size_t states = 0;     // distinct states reached (from each start state)
  size_t sequences = 0;  // action sequences applied (each state's actions)
  double seconds = 0;
  std::vector<Violation> violations;  // the shortest sequence of each distinct fault
};

// Each start state is explored in a world of its own, `threads` of them at a time; the figures
// add up, a fault found from several start states is kept with its shortest sequence.
// `byHand` bounds the change-step choices and relocations in one sequence (-1: no bound).
Figures Explore(const std::vector<StartState>& starts, int depth, int threads = 1,
                int byHand = -1);

// Replays one sequence from a start state with every invariant checked after every action.
std::vector<Violation> CheckSequence(World& w, const StartState& start,
                                     const std::vector<std::string>& actions);

// One line per action of the sequence and of `ordinary` ordinary steps after it: the action, the
// step caption, run mode, options, row and the recorded values it changed. For reading a
// violation's sequence.
std::vector<std::string> Trace(World& w, const StartState& start,
                               const std::vector<std::string>& actions, int ordinary);

}  // namespace ravo::explorer
