#pragma once
// Everything the analyst can do at the acquisition form, one action each: the keys with every
// answer to the question they ask, the buttons, relocation to each kind of cell, the chooser's
// and the change-step dialog's choices, and what the cuvette holds while readings arrive.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "explorer/explorer_world.h"

namespace ravo::explorer {

struct Action {
  std::string name;
  std::function<bool(const World&)> offered;  // whether the analyst can do it now
  std::function<void(World&)> run;
  // What the action means, for the invariants.
  bool records = false;       // a Start, a cuvette or a Skip: records the value its step names
  bool replaces = false;      // F5 or F7: replaces the value recorded last
  bool remarks = false;       // writes a remark
  bool restarts = false;      // F8 or F2 answered Yes: the run starts again at the begin blank
  bool newStation = false;    // the station is replaced (next station, reset)
  bool saves = false;         // the station is saved
  // The part of the run the analyst is in afterwards: of one group of readings, or of all.
  std::optional<Part> partAfter;
  std::optional<Group> partGroup;
  // A change-step choice or a relocation: moves the run by hand. A deep run may bound how many of
  // them one sequence takes.
  bool byHand = false;
};

// The cuvettes: what the fluorometer reads while one is in.
struct Cuvette {
  const char* name;
  double value;
};
inline constexpr Cuvette kCuvettes[] = {
    {"blank", 0.004},       {"low copro", 1.53}, {"high copro", 2.0}, {"low solid", 0.5},
    {"high solid", 3.0},    {"sample", 1.2},     {"acid", 0.625},     {"offscale", 60.0},
    {"silence", -1}};
// Readings that arrive while one cuvette is in: enough for a window, its save and an Ra's five
// more.
inline constexpr int kReadingsPerCuvette = 14;

const std::vector<Action>& AnalystActions();
const Action* FindAction(const std::string& name);

// The ordinary analyst: at each step the cuvette the step names and Start, Autoread off. Returns
// the actions taken, empty when the step names nothing the analyst could do.
std::vector<const Action*> OrdinaryStep(const World& w);

// The kind of reading a step caption names ("blank", "low copro", ... "sample", "acid"), empty
// when it names none.
std::string KindNamedBy(const Session& s, const std::string& caption);
// The kind of reading a recorded field holds.
std::string KindOfField(const FieldId& field);
bool IsEndField(const FieldId& field);  // an end blank, standard or copro field

}  // namespace ravo::explorer
