#pragma once
// Numbers as the tests write their expected texts and the instrument's lines, and read numbers
// back: with a "." in every locale, as printf and strtod do in the C locale (the tests run under
// the analyst's locale too).
#include <charconv>
#include <string>
#include <string_view>

namespace ravo::test {

// printf's "%*.*f": blanks in front up to `width`.
inline std::string Fixed(double value, int decimals, size_t width = 0) {
  char buf[400];
  const auto end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  const std::string digits(buf, end.ptr);
  return std::string(digits.size() < width ? width - digits.size() : 0, ' ') + digits;
}

// The whole text as a number; NaN when it is not one.
inline double Number(std::string_view text) {
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() ? value : 0.0 / 0.0;
}

// A reading as the fluorometer sends it: "F=%7.4f (RAW)" and CR LF.
inline std::string InstrumentLine(double value) { return "F=" + Fixed(value, 4, 7) + " (RAW)\r\n"; }

}  // namespace ravo::test
