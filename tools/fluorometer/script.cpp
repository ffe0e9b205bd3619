/*
 * Turns one line of text into a step, or into a message saying why it is not one. The line is
 * split at white space and its words are checked in turn, with ParseNumber reading the time and
 * the optional value. The caller's step is filled only after all checks have passed, so a refused
 * line leaves it empty.
 */
#include "script.h"

#include <charconv>
#include <sstream>

namespace ravo::sim {

std::optional<double> ParseNumber(std::string_view word) {
  // from_chars does not accept a leading plus. It also stops quietly at the first character it
  // cannot use, hence the comparison with the end: "12s" is refused, not read as 12.
  if (word.starts_with('+')) word.remove_prefix(1);
  double v = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  if (word.empty() || ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return v;
}

bool ParseStep(std::string_view line, std::optional<Step>& step, std::string& error) {
  step.reset();
  std::istringstream in{std::string(line)};
  std::string when, state, value, extra;
  in >> when;
  if (when.empty() || when[0] == '#') return true;
  in >> state >> value >> extra;
  if (!extra.empty()) {
    error = "too many words (a step is: <seconds> <state> [value])";
    return false;
  }
  Step s;
  const auto at = ParseNumber(when);
  if (!at || *at < 0) {
    error = "\"" + when + "\" is not a time in seconds";
    return false;
  }
  s.at = *at;
  if (state == "acid") {
    s.kind = Step::Kind::Acid;
  } else if (state == "quit") {
    s.kind = Step::Kind::Quit;
  } else if (const auto c = ContentNamed(state)) {
    s.content = *c;
  } else {
    error = state.empty() ? "the state is missing" : "\"" + state + "\" is not a state";
    return false;
  }
  if (!value.empty()) {
    const auto v = ParseNumber(value);
    if (!v || *v <= 0) {
      error = "\"" + value + "\" is not a positive value";
      return false;
    }
    s.value = v;
  }
  step = s;
  return true;
}

}  // namespace ravo::sim
