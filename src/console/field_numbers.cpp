/*
 * Checks a field's characters first, so that Val only gets text that is a number throughout.
 */
#include "console/field_numbers.h"

#include "text/numbers.h"
#include "text/strings.h"

namespace ravo {

std::optional<int16_t> WholeNumberText(std::string_view text) {
  const std::string t = Trim(text);
  size_t i = 0;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  bool digits = false, point = false;
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9') digits = true;
    else if (t[i] == '.' && !point) point = true;
    else return std::nullopt;
  }
  // Empty text, a lone sign or a lone point gets through the loop.
  if (!digits) return std::nullopt;
  return ToInt16(Val(t));
}

}  // namespace ravo
