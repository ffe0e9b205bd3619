/*
 * Overwrites the value at the front of a settings line, leaving its title.
 */
#include "model/settings_lines.h"

namespace ravo {

void SetValueField(std::string& line, const std::string& value, Align align) {
  std::string field = value;
  if (align == Align::Right3) PadText(field, 3, "L", "S");
  PadText(field, static_cast<int>(kValueWidth), "R", "S");
  // On a line under 35 characters, substr would throw.
  const std::string rest = line.size() > kValueWidth ? line.substr(kValueWidth) : std::string();
  line = field + rest;
}

}  // namespace ravo
