/*
 * Builds a fixed table of named actions on first use and looks entries up by name. Each entry
 * pairs a test of whether it is offered with a function that queues the expected answers, calls
 * the program's own handler and lets the world settle. The flags beside them state what the action
 * should mean, so that a checker can compare this with what happened. Small factories build the
 * families of keys, relocations and chooser choices. Names serve as keys: OrdinaryStep finds its
 * cuvette by joining a prefix to the kind read from the step caption, so both sides must be spelt
 * alike.
 */
#include "explorer/analyst_actions.h"

#include "acquisition/run_steps.h"
#include "console/dialog_handlers.h"
#include "console/keys.h"
#include "console/navigation.h"
#include "console/whats_next.h"
#include "text/strings.h"

namespace ravo::explorer {
namespace {

bool Always(const World& w) { return !w.s.programEnded; }
bool ChooserUp(const World& w) { return Always(w) && w.s.whatsNext.visible; }

// A cell beginning with -99 marks a skipped reading: it is filled, but counts as no reading.
bool HoldsReading(const std::string& cell) {
  const std::string v = Trim(cell);
  return !v.empty() && !StartsWith(v, "-99");
}

// The first sample row whose cell in `column` holds a reading (stored) or nothing (unstored).
int FirstRow(const World& w, int column, bool stored) {
  // A skipped cell matches neither request: it holds no reading, yet is not empty. With Rb cells
  // "1.2", "-99" and "", the stored search gives row 1 and the unstored search row 3.
  const StationData& st = w.s.station;
  for (int r = 1; r <= st.sampleCount; ++r)
    if (HoldsReading(st.datalog.at(r, column)) == stored &&
        (stored || Trim(st.datalog.at(r, column)).empty()))
      return r;
  // Row 0 is the title row and so can stand for "none" here. Found turns it into -1, which
  // Relocation does not offer.
  return 0;
}

// A row to relocate to, or -1 (not offered) when there is none.
int Found(int row) { return row > 0 ? row : -1; }

// The answer is queued before the key is handled, because the question comes up inside the
// handler. The closure keeps only the pointer to the question, so pass a string literal or
// something that lives as long. With no question nothing is queued, and the prompter falls back on
// Yes.
Action Key(std::string name, Key key, const char* question = nullptr, Answer answer = Answer::Yes) {
  Action a;
  a.name = std::move(name);
  a.offered = Always;
  a.run = [key, question, answer](World& w) {
    if (question) w.prompter.expected.push_back({question, answer});
    HandleFormKey(w.s, key);
    w.settle();
  };
  return a;
}

// The row is worked out anew when the action is offered and again when it runs, so it follows the
// world of that moment. Row 0 passes the test and only a negative row is refused. The two answers
// are queued in the order the questions are expected, since the prompter compares just the front
// one.
Action Relocation(std::string name, std::function<int(const World&)> row, int column) {
  Action a;
  a.name = std::move(name);
  a.byHand = true;
  a.offered = [row](const World& w) { return Always(w) && row(w) >= 0; };
  a.run = [row, column](World& w) {
    w.prompter.expected.push_back({"reset the sample logging", Answer::Yes});
    w.prompter.expected.push_back({"Do not use double-clicking", Answer::Yes});
    RelocateToCell(w.s, row(w), column);
    w.settle();
  };
  return a;
}

Action Chooser(std::string name, std::function<void(World&)> run) {
  Action a;
  a.name = std::move(name);
  a.offered = ChooserUp;
  a.run = [run](World& w) {
    run(w);
    w.settle();
  };
  return a;
}

// Selects option k before pressing OK, whereas the double-click variant hands k straight to its
// handler.
Action ChooserOk(std::string name, int k) {
  return Chooser(std::move(name), [k](World& w) {
    w.s.whatsNext.select(k);
    WhatsNextOk(w.s);
  });
}

Action ChooserDoubleClick(std::string name, int k, const char* question, Answer answer) {
  return Chooser(std::move(name), [=](World& w) {
    if (question) w.prompter.expected.push_back({question, answer});
    WhatsNextDoubleClick(w.s, k);
  });
}

std::vector<Action> MakeActions() {
  std::vector<Action> all;
  // Takes its action by value, so flags must be set on the local before it is added; a later
  // change would not reach the table.
  auto add = [&all](Action a) -> Action& { return all.emplace_back(std::move(a)); };

  Action start;
  start.name = "Start";
  start.offered = Always;
  start.records = true;
  start.run = [](World& w) {
    // The space bar, then the main button, which has the focus, gets it too.
    if (!HandleFormKey(w.s, Key::Space)) Command1Click(w.s);
    w.settle();
  };
  add(start);
  // Copied from Start to keep its offering test and flags; only the name and the way of pressing
  // differ.
  Action click = start;
  click.name = "Click Start";
  click.run = [](World& w) {
    Command1Click(w.s);
    w.settle();
  };
  add(click);

  for (bool on : {true, false}) {
    Action a;
    a.name = on ? "Autoread on" : "Autoread off";
    a.records = on;  // a full window at a save step is saved at once
    // Offered only when it would change the box, so of the two actions just one is offered at a
    // time.
    a.offered = [on](const World& w) { return Always(w) && w.s.acq.check1.checked != on; };
    a.run = [on](World& w) {
      w.s.acq.check1.checked = on;
      w.settle();
    };
    add(a);
  }

  Action f2 = Key("F2 Yes", Key::F2, "save the datalog", Answer::Yes);
  f2.restarts = f2.saves = true;
  // No group is given with the part, which means that all groups of readings go back to Begin, not
  // one alone.
  f2.partAfter = Part::Begin;
  add(f2);
  add(Key("F2 No", Key::F2, "save the datalog", Answer::No));
  Action f5 = Key("F5", Key::F5);
  f5.replaces = true;
  add(f5);
  add(Key("F6 Yes", Key::F6, "Recalculate all values", Answer::Yes));
  add(Key("F6 No", Key::F6, "Recalculate all values", Answer::No));
  Action f7 = Key("F7", Key::F7);
  f7.replaces = true;
  add(f7);
  Action f8 = Key("F8 Yes", Key::F8, "Restart?", Answer::Yes);
  f8.restarts = true;
  f8.partAfter = Part::Begin;
  add(f8);
  add(Key("F8 No", Key::F8, "Restart?", Answer::No));
  Action f10 = Key("F10 Yes", Key::F10, "reset the program", Answer::Yes);
  f10.newStation = true;
  f10.partAfter = Part::Begin;
  add(f10);
  add(Key("F10 No", Key::F10, "reset the program", Answer::No));

  Action remark;
  remark.name = "F9 remark";
  remark.offered = Always;
  remark.remarks = true;
  remark.run = [](World& w) {
    HandleFormKey(w.s, Key::F9);
    RunRemarksForm& r = w.s.runRemarks;
    r.text1 = "cloudy";
    r.option1[1].selected = true;  // Reader
    r.option1[2].selected = true;  // Current/Last Run
    RunRemarksOk(w.s);
    RunRemarksCancel(w.s);
    w.settle();
  };
  add(remark);

  Action back;
  back.name = "Back";
  back.offered = Always;
  back.run = [](World& w) {
    BackClick(w.s);
    w.settle();
  };
  add(back);
  Action skip;
  skip.name = "Skip";
  skip.offered = Always;
  skip.records = true;
  skip.run = [](World& w) {
    SkipClick(w.s);
    w.settle();
  };
  add(skip);

  // The literal 0 bypasses Found on purpose: through it the title row would become -1 and never be
  // offered.
  add(Relocation("Relocate to the title row", [](const World&) { return 0; }, 3));
  add(Relocation("Relocate to a stored Rb", [](const World& w) { return Found(FirstRow(w, 3, true)); }, 3));
  add(Relocation("Relocate to a stored Ra", [](const World& w) { return Found(FirstRow(w, 4, true)); }, 4));
  add(Relocation("Relocate to an unstored Rb", [](const World& w) { return Found(FirstRow(w, 3, false)); }, 3));
  add(Relocation("Relocate to an unstored Ra", [](const World& w) { return Found(FirstRow(w, 4, false)); }, 4));
  // Borrows the row of the first empty Rb but aims at column 0, so it is not offered once no
  // sample row has an empty Rb.
  add(Relocation("Relocate to a V# cell", [](const World& w) { return Found(FirstRow(w, 3, false)); }, 0));
  // With three samples this is row 4, the first row beyond those in use.
  add(Relocation("Relocate past the last sample", [](const World& w) { return w.s.station.sampleCount + 1; }, 3));

  // The next station's begin readings are the end readings carried over.
  Action next = ChooserOk("Next Station", 0);
  next.newStation = next.saves = true;
  add(next);
  Action nextDc = ChooserDoubleClick("Next Station (double-click)", 0, nullptr, Answer::Yes);
  nextDc.newStation = nextDc.saves = true;
  add(nextDc);
  add(ChooserOk("Add samples", 1));
  Action endBlank = ChooserOk("End Blank", 2);
  endBlank.partAfter = Part::End;
  endBlank.partGroup = Group::Blank;
  add(endBlank);
  // The same double-click leads to either part, and the answer decides: Yes goes to Begin, No to
  // End. The flags of this action and the next must therefore agree with their answers. The
  // copros' pair works likewise.
  Action beginBlankDc = ChooserDoubleClick("End Blank (double-click), another begin blank", 2, "Run Another Begin Blank", Answer::Yes);
  beginBlankDc.partAfter = Part::Begin;
  beginBlankDc.partGroup = Group::Blank;
  add(beginBlankDc);
  Action endBlankDc = ChooserDoubleClick("End Blank (double-click), end blank", 2, "Run Another Begin Blank", Answer::No);
  endBlankDc.partAfter = Part::End;
  endBlankDc.partGroup = Group::Blank;
  add(endBlankDc);
  Action endStd = ChooserOk("End Standard", 3);
  endStd.partAfter = Part::End;
  endStd.partGroup = Group::Standard;
  add(endStd);
  Action endCopros = ChooserOk("End Copros", 4);
  endCopros.partAfter = Part::End;
  endCopros.partGroup = Group::Copro;
  add(endCopros);
  Action beginCoprosDc = ChooserDoubleClick("End Copros (double-click), begin copros", 4, "Run Another Set of Begin Copros", Answer::Yes);
  beginCoprosDc.partAfter = Part::Begin;
  beginCoprosDc.partGroup = Group::Copro;
  add(beginCoprosDc);
  Action endCoprosDc = ChooserDoubleClick("End Copros (double-click), end copros", 4, "Run Another Set of Begin Copros", Answer::No);
  endCoprosDc.partAfter = Part::End;
  endCoprosDc.partGroup = Group::Copro;
  add(endCoprosDc);
  Action printSave = ChooserOk("Print/Save", 5);
  printSave.saves = true;
  add(printSave);
  Action quit = ChooserOk("Quit", 6);
  quit.saves = true;
  add(quit);
  add(Chooser("Chooser Cancel", [](World& w) {
    w.prompter.expected.push_back({"CANCEL/ABORT", Answer::Yes});
    WhatsNextCancel(w.s);
  }));

  // The position in this list is the index of the dialog's option, so the order matters and the
  // loop's bound must match the length.
  const char* const kSteps[] = {"Start", "Load Blank", "Read Blank", "Load Copro 1",
                                "Read Copro 1", "Load Sample", "Read Rb", "Read Ra"};
  for (int k = 0; k < 8; ++k) {
    Action a;
    a.name = std::string("F4 to \"") + kSteps[k] + "\"";
    a.byHand = true;
    a.offered = Always;
    a.run = [k](World& w) {
      w.prompter.expected.push_back({"reset the current process", Answer::Yes});
      HandleFormKey(w.s, Key::F4);
      // The choice is made after F4 and before ResetToSelection, which acts on it.
      w.s.changeStep.option1[static_cast<size_t>(k)].selected = true;
      ResetToSelection(w.s);
      w.settle();
    };
    add(a);
  }

  for (const Cuvette& c : kCuvettes) {
    Action a;
    a.name = std::string("cuvette: ") + c.name;
    a.offered = Always;
    a.records = true;
    a.run = [c](World& w) {
      w.model.cuvette = c.name;
      // A negative value stands for an instrument that sends nothing: the clock moves on 14
      // seconds in one go and no line is fed.
      if (c.value < 0) {
        w.clock.advanceSeconds(kReadingsPerCuvette);
        w.settle();
      } else {
        // Shifts each cuvette by a thousandth, so that successive ones of a kind can be told apart
        // at the three decimals sent. With the counter at 2, a blank of 0.004 reads 0.006; the
        // shift wraps after 0.096. The counter belongs to the model, so a restored snapshot
        // repeats the same values.
        w.readings(c.value + 0.001 * (w.model.cuvettesIn++ % 97), kReadingsPerCuvette);
      }
    };
    add(a);
  }
  return all;
}

}  // namespace

const std::vector<Action>& AnalystActions() {
  // Built once and not changed afterwards, so the pointers FindAction and OrdinaryStep return stay
  // valid.
  static const std::vector<Action> actions = MakeActions();
  return actions;
}

const Action* FindAction(const std::string& name) {
  for (const Action& a : AnalystActions())
    if (a.name == name) return &a;
  return nullptr;
}

// The order of the tests matters. The high copro's id comes before the general "Copro", which
// would otherwise claim it as low: with ids 2-0 and 3-1, "Load Copro 2-0" is high and "Load Copro
// 3-1" low. Likewise a caption with "Sample" that ends in " Ra" is acid.
std::string KindNamedBy(const Session& s, const std::string& caption) {
  if (Contains(caption, "Blank")) return "blank";
  if (Contains(caption, "Low Standard")) return "low solid";
  if (Contains(caption, "High Standard")) return "high solid";
  if (Contains(caption, s.run.coproHighId)) return "high copro";
  if (Contains(caption, s.run.coproLowId) || Contains(caption, "Copro")) return "low copro";
  if (StartsWith(caption, "Acidif") || EndsWith(caption, " Ra")) return "acid";
  if (Contains(caption, "Sample") || EndsWith(caption, " Rb")) return "sample";
  return "";
}

std::string KindOfField(const FieldId& f) {
  static const char* const kBlankKinds[] = {"blank",      "blank",      "low solid", "low solid",
                                            "high solid", "high solid", "low copro", "low copro",
                                            "high copro", "high copro"};
  // Begin and end fields alternate, begin first: index 7 is "low copro" here and an end field for
  // IsEndField.
  if (f.blank >= 0) return kBlankKinds[f.blank];
  if (f.column == 3) return "sample";
  if (f.column == 4) return "acid";
  return "remark";
}

bool IsEndField(const FieldId& f) { return f.blank >= 0 && f.blank % 2 == 1; }

// Only chooses the actions; running them, cuvette first, is left to the caller.
std::vector<const Action*> OrdinaryStep(const World& w) {
  const std::string& caption = w.s.acq.command1.caption;
  if (w.s.programEnded || StartsWith(caption, "What's Next")) return {};
  const Action* start = FindAction("Start");
  if (caption == "&Start" || StartsWith(caption, "Save")) return {start};
  const std::string kind = KindNamedBy(w.s, caption);
  if (kind.empty()) return {};
  return {FindAction("cuvette: " + kind), start};
}

}  // namespace ravo::explorer
