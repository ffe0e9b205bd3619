#include "script.h"

#include <cstdlib>
#include <sstream>

namespace ravo::sim {
namespace {

std::optional<double> Number(const std::string& word) {
  if (word.empty()) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(word.c_str(), &end);
  if (*end != '\0') return std::nullopt;
  return v;
}

}  // namespace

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
  const auto at = Number(when);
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
    const auto v = Number(value);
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
