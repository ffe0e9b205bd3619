#include "text/format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace ravo {
namespace {

struct Pattern {
  int int_digits = 1;  // required integer digits ("0" before the point)
  int decimals = 0;
};

// The exponent after the "e" of a number's scientific form ("1.5e-05" gives -5).
int Exponent(std::string_view form) {
  std::string_view digits = form.substr(form.find('e') + 1);
  if (!digits.empty() && digits[0] == '+') digits.remove_prefix(1);
  int exponent = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), exponent);
  return exponent;
}

Pattern ParsePattern(std::string_view pattern) {
  Pattern p;
  const auto point = pattern.find('.');
  const std::string_view whole = pattern.substr(0, point);
  p.int_digits = 0;
  for (char c : whole)
    if (c == '0') ++p.int_digits;
  if (point != std::string_view::npos) p.decimals = static_cast<int>(pattern.size() - point - 1);
  return p;
}

// Digits of |value| rounded half away from zero to `decimals` places, taken from the decimal
// form with `significant` digits.
std::string Format(double value, std::string_view pattern, int significant) {
  const Pattern p = ParsePattern(pattern);
  if (!std::isfinite(value)) value = 0;
  const bool negative = std::signbit(value);
  // The decimal form printf's "%.*e" gives (d.ddddde[+-]xx), without printf's cost: readings
  // are formatted several times a pass.
  char buf[64];
  const std::to_chars_result form = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                                  std::chars_format::scientific, significant - 1);
  const std::string_view scientific(buf, static_cast<size_t>(form.ptr - buf));
  std::string mantissa;
  for (char c : scientific.substr(0, scientific.find('e')))
    if (c != '.') mantissa += c;
  const int exponent = Exponent(scientific);
  // Place the digits: integer part has exponent+1 digits.
  std::string digits;  // all digits, the point implied after `int_len` digits
  int int_len = exponent + 1;
  if (int_len <= 0) {
    digits = std::string(static_cast<size_t>(-int_len), '0') + mantissa;
    int_len = 0;
  } else {
    digits = mantissa;
    if (static_cast<int>(digits.size()) < int_len) digits.append(int_len - digits.size(), '0');
  }
  // Round to p.decimals places, half away from zero.
  const int keep = int_len + p.decimals;
  if (static_cast<int>(digits.size()) < keep) digits.append(keep - digits.size(), '0');
  bool round_up = static_cast<int>(digits.size()) > keep && digits[keep] >= '5';
  digits.resize(keep);
  if (round_up) {
    int i = keep - 1;
    for (; i >= 0; --i) {
      if (digits[i] == '9') {
        digits[i] = '0';
      } else {
        ++digits[i];
        break;
      }
    }
    if (i < 0) {
      digits.insert(digits.begin(), '1');
      ++int_len;
    }
  }
  std::string int_part = digits.substr(0, int_len);
  const std::string dec_part = digits.substr(int_len);
  while (!int_part.empty() && int_part.front() == '0') int_part.erase(int_part.begin());
  if (static_cast<int>(int_part.size()) < p.int_digits)
    int_part.insert(0, p.int_digits - int_part.size(), '0');
  std::string out = int_part;
  if (p.decimals > 0) out += "." + dec_part;
  const bool is_zero = (int_part.find_first_not_of('0') == std::string::npos) &&
                       (dec_part.find_first_not_of('0') == std::string::npos);
  if (negative && !is_zero) out.insert(out.begin(), '-');
  return out.empty() ? std::string("0") : out;
}

std::string General(double value, int significant) {
  if (value == 0 || !std::isfinite(value)) return "0";
  // printf's "%.*g", with a "." in every locale.
  char buf[64];
  const std::to_chars_result form =
      std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, significant);
  const std::string s(buf, form.ptr);
  const auto e = s.find('e');
  std::string mant = e == std::string::npos ? s : s.substr(0, e);
  if (mant.find('.') != std::string::npos) {
    while (mant.back() == '0') mant.pop_back();
    if (mant.back() == '.') mant.pop_back();
  }
  if (e == std::string::npos) {
    if (mant.rfind("0.", 0) == 0) return mant;      // "0.01"
    if (mant.rfind("-0.", 0) == 0) return mant;
    return mant;
  }
  const int exponent = Exponent(s);
  return mant + "E" + (exponent < 0 ? "-" : "+") + ZeroPadded(std::abs(exponent), 2);
}

}  // namespace

std::string FormatNumber(double value, std::string_view pattern) { return Format(value, pattern, 15); }
std::string FormatSingle(float value, std::string_view pattern) { return Format(value, pattern, 7); }
std::string GeneralNumber(double value) { return General(value, 15); }
std::string GeneralSingle(float value) { return General(value, 7); }

std::string ZeroPadded(long long value, int width) {
  char buf[24];
  const auto bits = static_cast<unsigned long long>(value);
  const unsigned long long magnitude = value < 0 ? 0ULL - bits : bits;  // LLONG_MIN too
  const std::to_chars_result end = std::to_chars(buf, buf + sizeof buf, magnitude);
  std::string digits(buf, end.ptr);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

std::string FixedPoint(double value, int decimals) {
  char buf[400];  // the widest double with a few decimals
  const std::to_chars_result end =
      std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  return end.ec == std::errc() ? std::string(buf, end.ptr) : std::string();
}

}  // namespace ravo
