#pragma once
// One world of the run explorer: a Session over in-memory files, a fed serial line, a fixed clock
// and a prompter that answers for the analyst, with the explorer's own account of the run. A
// world is copied whole (snapshot and restore), so that every state reached can be left and
// taken up again.
#include <array>
#include <deque>
#include <string>
#include <vector>

#include "explorer/memory_files.h"
#include "model/session.h"
#include "support/fake_dialogs.h"
#include "support/fed_serial_line.h"
#include "support/fixed_clock.h"

namespace ravo::explorer {

// Answers for one analyst action: each expected question (recognised by a part of its prompt)
// gets its answer; every other Yes/No question (a plausibility check during a reading) is
// answered Yes, every message OK.
class AnsweringPrompter : public Prompter {
 public:
  struct Expected {
    std::string promptPart;
    Answer answer;
  };
  std::deque<Expected> expected;
  std::vector<std::string> questions;  // Yes/No questions asked during the action
  std::vector<std::string> messages;   // OK-only messages told during the action

  Answer ask(const std::string& prompt, const std::string& title, Buttons buttons,
             Icon icon) override;
  void startAction() { expected.clear(), questions.clear(), messages.clear(); }
};

// A recorded value: a blank, standard or copro field txtBlank(k), or a cell of a sample row
// (Rb 3, Ra 4, FiltCom 12, ReadCom 13).
inline constexpr int kAnyField = -2;  // a record the explorer could not see: any field
struct FieldId {
  int blank = -1;
  int row = 0, column = 0;
  bool none() const { return blank == -1 && row == 0; }
  bool operator==(const FieldId&) const = default;
  std::string name() const;
};
// The recorded values in the order StationData::readings() gives them.
FieldId FieldAt(size_t index);

// What the analyst has done so far, as the invariants see it.
enum class Part { Begin, End };  // the begin readings, or the end readings after the samples
// The readings that have a begin and an end field: blanks, standards, copros.
enum class Group { Blank, Standard, Copro };
Group GroupOf(int blankField);
struct Model {
  std::array<Part, 3> parts{Part::Begin, Part::Begin, Part::Begin};
  Part& part(Group g) { return parts[static_cast<size_t>(g)]; }
  Part part(Group g) const { return parts[static_cast<size_t>(g)]; }
  void setAll(Part p) { parts.fill(p); }
  FieldId lastRecorded;  // the value a Start, a cuvette with Autoread or a Skip recorded last
  std::string cuvette;   // what the cuvette holds
  // Cuvettes put in so far: each reads a little differently (by up to 0.096), so that a value
  // recorded again is seen to change.
  int cuvettesIn = 0;
};

struct World {
  World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  MemoryFiles files;
  test::FixedClock clock;
  AnsweringPrompter prompter;
  test::FedSerialLine serial;
  test::FakeDialogs dialogs;
  test::FakeLauncher launcher;
  test::FakePrinter printer;
  Session s{Ports{files, clock, prompter, serial, dialogs, launcher, printer}};
  Model model;
  // The step captions of the current action: before it and before each of its passes; the run
  // mode and row before it.
  std::vector<std::string> captionsSeen;
  RunMode modeBefore = RunMode::Blank;
  int rowBefore = 0;
  // A pass of the action had Autoread watch the first sample's step.
  bool watchedFirstSample = false;

  // `count` readings of `value` as the fluorometer sends them, one pass each, a second apart; a
  // hold after a stored reading is waited out. Readings the program is not reading are not sent.
  void readings(double value, int count);
  // The passes the window layer runs after an event: once, and again while the step moves.
  void settle();
  // One pass; true when it moved the step.
  bool pass();

  struct Snapshot;
  Snapshot snapshot() const;
  void restore(const Snapshot& snap);
  // A signature of the run state and of which fields hold readings: states with the same one
  // are not explored twice.
  std::string signature() const;
};


struct World::Snapshot {
  SessionState session;
  MemoryFiles files;
  test::FixedClock clock;
  test::FedSerialLine serial;
  test::FakePrinter printer;
  Model model;
};

}  // namespace ravo::explorer
