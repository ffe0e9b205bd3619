// The run explorer's deep run: every sequence of analyst actions up to the depth (default 8)
// from every start state (four at a time by default), with at most one change-step choice or
// relocation in each sequence unless told otherwise, every invariant checked after every action. Run by hand before a
// change to the run steps is resolved:
//
//   build-release/bin/explorer_deep [depth [threads [by hand]]]
//
// Prints the depth, the states and sequences explored, the time, and each violation with the
// shortest action sequence that shows it; exits 1 when there is one. With --trace, a start
// state's name and actions, it prints what each action and the ordinary steps after it did.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "explorer/run_explorer.h"
#include "text/format.h"

int main(int argc, char** argv) {
  using namespace ravo::explorer;
  World world;
  const std::vector<StartState> starts = MakeStartStates(world);
  // explorer_deep --trace "start state" action... : the sequence and ordinary steps after it.
  if (argc > 2 && std::string(argv[1]) == "--trace") {
    for (const StartState& start : starts)
      if (start.name == argv[2])
        for (const std::string& line :
             Trace(world, start, std::vector<std::string>(argv + 3, argv + argc), 12))
          std::printf("%s\n", line.c_str());
    return 0;
  }
  const int depth = argc > 1 ? std::atoi(argv[1]) : 8;
  const int threads = argc > 2 ? std::atoi(argv[2]) : 4;
  // Change-step choices and relocations in one sequence: one by default (-1 for no bound).
  const int byHand = argc > 3 ? std::atoi(argv[3]) : 1;
  const Figures f = Explore(starts, depth, threads, byHand);
  std::printf("run explorer: depth %d (at most %d change-step choices or relocations), %zu start "
              "states, %zu states, %zu sequences, %s s, %zu violations\n",
              f.depth, f.byHand, starts.size(), f.states, f.sequences,
              ravo::FixedPoint(f.seconds, 1).c_str(), f.violations.size());
  for (const Violation& v : f.violations)
    std::printf("%s: %s (%s)\n    %s\n", v.invariant.c_str(), v.what.c_str(), v.detail.c_str(),
                v.sequence().c_str());
  return f.violations.empty() ? 0 : 1;
}
