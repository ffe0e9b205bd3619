#pragma once
// Timed steps that drive the simulated fluorometer, one per line:
//
//   <seconds> <state> [value]
//
// <seconds> is the time since the simulator started at which the step happens (steps happen in
// the order given, each no earlier than its time). <state> is what the cuvette now holds: empty,
// blank, low, high (the copros), solid-low, solid-high, sample, offscale; or acid (acidify what
// is there) or quit. [value] is the level to read instead of the usual one (for acid, the acid
// ratio). Blank lines and lines starting with "#" are ignored.
#include <optional>
#include <string>
#include <string_view>

#include "cuvette.h"

namespace ravo::sim {

struct Step {
  enum class Kind { Load, Acid, Quit };
  double at = 0;
  Kind kind = Kind::Load;
  Content content = Content::Empty;
  std::optional<double> value;
};

// False, with the reason in `error`, for a line that is not a step; `step` stays empty for a blank
// or comment line.
bool ParseStep(std::string_view line, std::optional<Step>& step, std::string& error);

// A number of a step or an option, the whole word, with a "." whatever the locale; nullopt for
// anything else.
std::optional<double> ParseNumber(std::string_view word);

}  // namespace ravo::sim
