#include "text/numbers.h"

#include <charconv>
#include <cmath>

#include "text/strings.h"

namespace ravo {

double Val(std::string_view text) {
  std::string spelled;
  bool sign_seen = false, digit_seen = false, point_seen = false;
  for (char c : text) {
    if (c == ' ' || c == '\t') continue;
    if ((c == '-' || c == '+') && !sign_seen && !digit_seen && !point_seen) {
      sign_seen = true;
      if (c == '-') spelled += c;
    } else if (IsAsciiDigit(c)) {
      digit_seen = true;
      spelled += c;
    } else if (c == '.' && !point_seen) {
      point_seen = true;
      spelled += c;
    } else {
      break;
    }
  }
  if (!digit_seen) return 0.0;
  // from_chars reads a "." in every locale (strtod would stop at it under a decimal comma).
  double value = 0;
  const char* first = spelled.data();
  const char* last = first + spelled.size();
  if (std::from_chars(first, last, value).ec == std::errc::result_out_of_range) {
    // Beyond a double either way: infinite when a digit before the point is not 0, else 0.
    const bool large = spelled.find_first_of("123456789") < spelled.find('.');
    value = large ? HUGE_VAL : 0.0;
    if (spelled[0] == '-') value = -value;
  }
  return value;
}

std::optional<int16_t> ToInt16(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  const double rounded = std::nearbyint(value);  // default rounding mode: halves to even
  if (rounded < INT16_MIN || rounded > INT16_MAX) return std::nullopt;
  return static_cast<int16_t>(rounded);
}

std::optional<int16_t> TextToInt16(std::string_view text) { return ToInt16(Val(text)); }

std::optional<int16_t> WholeNumberText(std::string_view text) {
  const std::string t = Trim(text);
  size_t i = 0;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  bool digits = false, point = false;
  for (; i < t.size(); ++i) {
    if (IsAsciiDigit(t[i])) digits = true;
    else if (t[i] == '.' && !point) point = true;
    else return std::nullopt;
  }
  if (!digits) return std::nullopt;
  return ToInt16(Val(t));
}

int64_t RoundHalfEven(double value) {
  const double rounded = std::nearbyint(value);
  // Converting a value beyond 64 bits is undefined: it saturates instead, and NaN gives 0.
  if (std::isnan(rounded)) return 0;
  if (rounded >= 0x1p63) return INT64_MAX;
  if (rounded < -0x1p63) return INT64_MIN;
  return static_cast<int64_t>(rounded);
}

}  // namespace ravo
