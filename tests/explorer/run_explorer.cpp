/*
 * Builds prepared states of a run, applies the offered analyst actions to them layer by layer and
 * checks rules on the recorded values after each one. MakeStartStates drives one world through
 * ordinary steps and keeps snapshots; Explore shares these out among threads, and ExploreFrom
 * searches from one of them in a world of its own. Trace and CheckSequence instead replay one
 * named sequence in the world they are given, which is left changed. A Checker collects the
 * findings of one search or replay.
 */
#include "explorer/run_explorer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <set>
#include <thread>
#include <unordered_set>

#include "acquisition/reading_loop.h"
#include "console/acquire_setup.h"
#include "console/station_opening.h"
#include "console/whats_next.h"
#include "explorer/analyst_actions.h"
#include "explorer/run_invariants.h"
#include "output/station_save.h"
#include "settings/settings_file.h"
#include "station/base_file.h"
#include "support/step_captioned.h"
#include "text/strings.h"

namespace ravo::explorer {
namespace {

constexpr const char* kDataPath = "Q:\\zirka\\2007\\0707\\chl\\";

void WriteBase(World& w, const std::string& procNum, int samples, bool secondCast) {
  std::vector<std::string> lines =
      BaseFileLines({procNum, "90.90", std::to_string(samples), samples, secondCast ? 1.0 : 7.0},
                    w.s.settings);
  if (secondCast) {  // the second half of the bottles again from 1: a second cast
    const size_t half = static_cast<size_t>(samples / 2);
    for (size_t i = 0; i < half; ++i) lines[5 + half + i] = lines[5 + i];
  }
  w.files.writeLines(std::string(kDataPath) + "chl" + procNum, lines);
}

// A fresh program with station 002 open at "&Start", as after the login.
void OpenFirstStation(World& w, bool secondCast) {
  SetValueField(w.s.settings[kMinReads], "4");  // a window of four readings keeps the runs short
  SetValueField(w.s.settings[kReadsToAverage], "4");
  SetValueField(w.s.settings[kCoproHighAverage], "2.000");
  SetValueField(w.s.settings[kBlankLimitBovark],
                "0.200");  // room for the cuvettes' differences in a blank
  w.files.writeLines(kSettingsPath, {w.s.settings.lines.begin(), w.s.settings.lines.end()});
  for (const char* dir : {"Q:\\zirka\\2007\\0707\\chl", "Q:\\zirka\\2007\\0707\\mrk", "D:\\backup"})
    w.files.createDir(dir);
  w.prompter.startAction();
  LoadAcquireForm(w.s);
  w.s.acq.loginRequested = false;
  w.s.station.combo1 = "TQR";
  WriteBase(w, "002", secondCast ? 4 : 2, secondCast);
  for (const char* next : {"003", "004", "005"}) WriteBase(w, next, 2, false);
  w.s.id.dataPath = kDataPath;
  w.s.id.baseFilePath = w.s.id.dataPath + "chl002";
  OpenStation(w.s, w.s.id.baseFilePath);
  SetStepCaptioned(w.s, "&Start");
  // The account of the run starts over, but the cuvette count goes on, so that readings after a
  // reopening continue the series of small differences instead of beginning it again.
  w.model = Model{.cuvettesIn = w.model.cuvettesIn};
}

// Tests `until` before each round, and a round applies a whole ordinary step. It also stops after
// 60 rounds or when there is no ordinary step, and returns nothing, so the caller goes on from
// whatever state was reached.
void Drive(World& w, const std::function<bool()>& until) {
  for (int i = 0; i < 60 && !until(); ++i) {
    const std::vector<const Action*> step = OrdinaryStep(w);
    if (step.empty()) break;
    for (const Action* a : step) Apply(w, *a);
  }
}

// The whole caption counts: "What's Next" and "What's Next?" are different steps.
bool At(const World& w, const std::string& caption) { return w.s.acq.command1.caption == caption; }

}  // namespace

std::vector<StartState> MakeStartStates(World& w) {
  std::vector<StartState> starts;
  const World::Snapshot fresh = w.snapshot();  // the program before it ever started
  auto keep = [&](const std::string& name) { starts.push_back({name, w.snapshot()}); };
  auto choose = [&](const std::string& action) { Apply(w, *FindAction(action)); };

  OpenFirstStation(w, false);
  keep("station at its start");
  Drive(w, [&] { return w.s.station.currentRow == 2; });
  keep("after the first sample");
  Drive(w, [&] { return At(w, "What's Next"); });
  keep("under What's Next");
  const World::Snapshot whatsNext = w.snapshot();
  choose("End Blank");
  Drive(w, [&] { return At(w, "What's Next?"); });
  keep("under What's Next?");
  w.restore(whatsNext);
  choose("Add samples");
  keep("after Add samples");
  w.restore(whatsNext);
  choose("Next Station");
  keep("after Next Station");

  w.restore(whatsNext);
  choose("Print/Save");
  const MemoryFiles saved = w.files;
  const int cuvettesIn = w.model.cuvettesIn;
  for (bool recalc : {true, false}) {
    w.restore(fresh);  // the program started again
    w.model.cuvettesIn = cuvettesIn;
    OpenFirstStation(w, false);
    // OpenFirstStation has just written new base files, so the finished run's files can replace
    // them only now; the station is then opened a second time, over the saved files.
    w.files = saved;
    w.s.id.baseFilePath = w.s.id.dataPath + "chl002";
    OpenStation(w.s, w.s.id.baseFilePath);
    if (recalc) RecalculateData(w.s);
    else ReloadBaseFile(w.s);
    // A station whose samples are read is at its end readings.
    if (StationHoldsReadings(w.s.station)) w.model.part(Group::Blank) = w.model.part(Group::Copro) = Part::End;
    SetStepCaptioned(w.s, "&Start");
    keep(recalc ? "reopened, Recalculate Data" : "reopened, Reload Base File");
  }

  w.restore(fresh);
  OpenFirstStation(w, true);
  Drive(w, [&] { return At(w, "What's Next"); });
  choose("Next Station");
  keep("after a second cast's Next Station");
  return starts;
}

std::string Violation::sequence() const {
  std::string out = start + ":";
  for (size_t i = 0; i < actions.size(); ++i) out += (i ? ", " : " ") + actions[i];
  return out;
}

namespace {

// Serves one search or one replay. The world and `found` belong to the caller; `start` and `path`
// must be set before the first check and stay valid while checks run.
struct Checker {
  World& w;
  std::vector<Violation>& found;
  std::set<std::string> seen;  // invariant and what, once each
  const std::string* start = nullptr;
  const std::vector<std::string>* path = nullptr;
  std::vector<std::string> recordedBefore, recordedAfter;
  std::unordered_set<std::string> reaching;  // states known to reach "What's Next"

  // Keeps the first finding for each pair of invariant and `what`. A search goes through its
  // layers in order of length, so no later sequence from the same start is shorter than the one
  // kept. `path` holds the actions before `last`, which is added here.
  void report(const char* invariant, const std::optional<Finding>& f, const std::string& last) {
    if (!f || !seen.insert(std::string(invariant) + f->what).second) return;
    Violation v{invariant, f->what, f->detail, *start, *path};
    v.actions.push_back(last);
    found.push_back(std::move(v));
  }

  // Applies `a` to the state `before` (the world stands there) and checks the action's
  // invariants; the state reached is checked by `checkState`.
  void apply(const World::Snapshot& before, const Action& a) {
    const bool recording = Apply(w, a, recordedBefore, recordedAfter);
    const Transition t{before.session, before.model, w, a, recording, recordedBefore, recordedAfter};
    report("I1 RecordedValuesChangeOnlyByTheirStep", RecordedValuesChangeOnlyByTheirStep(t), a.name);
    report("I2 ReplacingChangesOnlyTheLastValue", ReplacingChangesOnlyTheLastValue(t), a.name);
    report("I4 NoQuestionAskedTwice", NoQuestionAskedTwice(w), a.name);
    report("I5 SamplesSubtractTheBeginBlank", SamplesSubtractTheBeginBlank(t), a.name);
    report("I6 SaveGivesBackTheReadings", SaveGivesBackTheReadings(t), a.name);
    if (a.restarts && !w.s.programEnded)
      report("I3 RestartLeadsToTheBeginReadings", RestartLeadsToTheBeginReadings(w), a.name);
  }
  void checkState(const std::string& last) {
    report("I4 OrdinaryKeysReachWhatsNext", OrdinaryKeysReachWhatsNext(w, reaching), last);
  }
};

// A path holds positions in AnalystActions() as single bytes, so that list must stay within 256
// entries.
std::vector<std::string> Names(const std::vector<uint8_t>& path) {
  std::vector<std::string> names;
  for (uint8_t i : path) names.push_back(AnalystActions()[i].name);
  return names;
}

// One start state's exploration, in a world of its own.
size_t ByHand(const std::vector<uint8_t>& path) {
  return static_cast<size_t>(std::count_if(path.begin(), path.end(), [](uint8_t i) {
    return AnalystActions()[i].byHand;
  }));
}

// A layer holds paths, not snapshots: each state is reached again by replaying its path from the
// start, so the same actions must lead to the same state every time. With a depth of 3, the pass
// with d = 2 applies the third actions, and the layer it builds is not expanded.
Figures ExploreFrom(const StartState& start, int depth, int byHand) {
  World w;
  Figures figures;
  std::unordered_set<size_t> seen;  // the states' signatures, hashed
  const std::vector<Action>& actions = AnalystActions();
  std::vector<std::vector<uint8_t>> layer = {{}};
  w.restore(start.snap);
  // A state is the same state only with as many actions by hand left.
  auto key = [&](size_t used) { return std::hash<std::string>{}(w.signature()) + used; };
  // The start counts as the first state. If its signature hashes to h, the same signature after
  // one action by hand has the key h + 1, even when `byHand` sets no bound.
  seen.insert(key(0));
  ++figures.states;
  Checker checker{w, figures.violations};
  checker.start = &start.name;
  for (int d = 0; d < depth && !layer.empty(); ++d) {
    std::vector<std::vector<uint8_t>> next;
    for (const std::vector<uint8_t>& path : layer) {
      w.restore(start.snap);
      for (uint8_t i : path) Apply(w, actions[i]);
      const World::Snapshot here = w.snapshot();
      const std::vector<std::string> names = Names(path);
      checker.path = &names;
      const size_t used = ByHand(path);
      for (size_t i = 0; i < actions.size(); ++i) {
        const Action& a = actions[i];
        if (!a.offered(w)) continue;
        // With a bound of 1, a path that already has one action by hand (used = 1) gets no second;
        // -1 switches the test off.
        if (a.byHand && byHand >= 0 && used >= static_cast<size_t>(byHand)) continue;
        ++figures.sequences;
        checker.apply(here, a);
        // The action's own invariants were checked above even if it led to a known state; only a
        // new state is itself checked and expanded.
        if (seen.insert(key(used + (a.byHand ? 1 : 0))).second) {
          ++figures.states;
          checker.checkState(a.name);
          std::vector<uint8_t> longer = path;
          longer.push_back(static_cast<uint8_t>(i));
          next.push_back(std::move(longer));
        }
        // The next action must be judged and applied at the end of `path`, not in the state just
        // reached.
        w.restore(here);
      }
    }
    layer = std::move(next);
  }
  return figures;
}

}  // namespace

Figures Explore(const std::vector<StartState>& starts, int depth, int threads, int byHand) {
  const auto began = std::chrono::steady_clock::now();
  std::vector<Figures> each(starts.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    // The atomic counter hands out each start once and each result has its own slot, so no lock is
    // needed and the order of `each` does not depend on the threads' timing.
    for (size_t i; (i = next++) < starts.size();) each[i] = ExploreFrom(starts[i], depth, byHand);
  };
  std::vector<std::thread> pool;
  // The calling thread works too: 4 threads are 3 in the pool and this one.
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();

  Figures figures;
  figures.depth = depth;
  figures.byHand = byHand;
  std::set<std::string> kept;
  for (const Figures& f : each) {
    figures.states += f.states;
    figures.sequences += f.sequences;
    for (const Violation& v : f.violations)
      if (kept.insert(v.invariant + v.what).second) figures.violations.push_back(v);
  }
  // Being stable, the sort leaves sequences of equal length in the order of their start states.
  std::stable_sort(figures.violations.begin(), figures.violations.end(),
                   [](const Violation& a, const Violation& b) {
                     return a.actions.size() < b.actions.size();
                   });
  figures.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  return figures;
}

std::vector<std::string> Trace(World& w, const StartState& start,
                               const std::vector<std::string>& actions, int ordinary) {
  std::vector<std::string> out;
  w.restore(start.snap);
  // Compares the readings by position with those before the action and names a changed one through
  // FieldAt, so both lists must come from readings() and have the same length.
  auto line = [&](const std::string& name, const std::vector<std::string>& before) {
    const Session& s = w.s;
    std::string l =
        name + " -> \"" + s.acq.command1.caption + "\" " + RunModeName(s.run.runMode) + " [";
    for (const Option& o : s.acq.option1) l += o.caption + (o.selected ? "*" : "") + ";";
    l += "] row " + std::to_string(s.station.currentRow);
    const std::vector<std::string> now = s.station.readings();
    for (size_t i = 0; i < now.size(); ++i)
      if (now[i] != before[i]) l += ", " + FieldAt(i).name() + " = " + now[i];
    if (!w.prompter.questions.empty()) l += ", asked: " + w.prompter.questions.back();
    if (!w.prompter.messages.empty()) l += ", told: " + w.prompter.messages.back();
    out.push_back(l);
  };
  line(start.name + " (" + w.s.id.baseFilePath + ", " + std::to_string(w.s.station.sampleCount) +
           " samples)",
       w.s.station.readings());
  for (const std::string& name : actions) {
    const std::vector<std::string> before = w.s.station.readings();
    const Action* a = FindAction(name);
    // The comma adds the message first and then returns `out`, so the lines traced up to the
    // unknown name are kept.
    if (!a) return out.push_back("unknown action " + name), out;
    Apply(w, *a);
    line(name, before);
  }
  for (int i = 0; i < ordinary; ++i) {
    const std::vector<const Action*> step = OrdinaryStep(w);
    if (step.empty()) break;
    for (const Action* a : step) {
      const std::vector<std::string> before = w.s.station.readings();
      Apply(w, *a);
      line("  (ordinary) " + a->name, before);
    }
  }
  // The path is worked out after the replay, from the base file path as it stands by then; a
  // missing file leaves only the heading.
  const std::string station = StationFilePath(w.s.id.baseFilePath);
  out.push_back("station file " + station + ":");
  for (const std::string& l : w.files.lines(station)) out.push_back("  " + l);
  return out;
}

std::vector<Violation> CheckSequence(World& w, const StartState& start,
                                     const std::vector<std::string>& actions) {
  std::vector<Violation> found;
  w.restore(start.snap);
  std::vector<std::string> path;
  Checker checker{w, found};
  checker.start = &start.name;
  checker.path = &path;
  for (const std::string& name : actions) {
    const Action* a = FindAction(name);
    // An unknown name becomes a finding, so a test that expects none fails instead of passing on a
    // shorter sequence.
    if (!a) {
      found.push_back({"unknown action", name, "", start.name, path});
      return found;
    }
    const World::Snapshot here = w.snapshot();
    checker.apply(here, *a);
    checker.checkState(name);
    // Added only after the checks, because report() appends the current action itself.
    path.push_back(name);
  }
  return found;
}

}  // namespace ravo::explorer
