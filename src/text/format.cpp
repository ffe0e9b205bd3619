#include "text/format.h"

#include <algorithm>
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

// A number's decimal digits: digit[0] stands for 10^exponent and each next one for the power
// below; no digits is zero.
struct Digits {
  char digit[64];  // as many as the scientific form below can hold
  int count = 0;
  int exponent = 0;
};

// |value| as the decimal printf's "%.*e" writes it with `significant` digits (without printf's
// cost: readings are formatted several times a pass), rounded half away from zero to `decimals`
// places. The digits stay on the stack; only the caller's result string is allocated.
Digits Rounded(double magnitude, int significant, int decimals) {
  char form[sizeof Digits::digit];
  const std::to_chars_result end = std::to_chars(form, form + sizeof form, magnitude,
                                                 std::chars_format::scientific, significant - 1);
  const std::string_view scientific(form, static_cast<size_t>(end.ptr - form));
  Digits d;
  int count = 0;  // a local, not d.count: the char stores could alias it and slow the loop
  for (char c : scientific.substr(0, scientific.find('e')))
    if (c != '.') d.digit[count++] = c;
  d.count = magnitude == 0 ? 0 : count;
  d.exponent = Exponent(scientific);
  // The first digit not shown is the one for 10^-(decimals+1).
  const long long dropped = static_cast<long long>(d.exponent) + decimals + 1;
  if (dropped >= d.count) return d;
  const bool up = dropped >= 0 && d.digit[dropped] >= '5';
  d.count = dropped < 0 ? 0 : static_cast<int>(dropped);
  if (!up) return d;
  int last = d.count - 1;
  while (last >= 0 && d.digit[last] == '9') --last;  // the nines become trailing zeros
  if (last >= 0) {
    ++d.digit[last];
    d.count = last + 1;
  } else {  // carried past the first digit: 9.99995 becomes 10.0000
    d.digit[0] = '1';
    d.count = 1;
    ++d.exponent;
  }
  return d;
}

std::string Format(double value, std::string_view pattern, int significant) {
  const Pattern p = ParsePattern(pattern);
  if (!std::isfinite(value)) value = 0;
  const Digits d = Rounded(std::fabs(value), significant, p.decimals);
  const bool minus = std::signbit(value) && d.count > 0;  // a rounded zero shows no sign
  const int int_width = std::max(d.count > 0 ? d.exponent + 1 : 0, p.int_digits);
  const size_t length = (minus ? 1 : 0) + static_cast<size_t>(int_width) +
                        (p.decimals > 0 ? 1 + static_cast<size_t>(p.decimals) : 0);
  if (length == 0) return "0";
  const auto digit = [&d](int place) {  // the digit for 10^place
    const long long i = static_cast<long long>(d.exponent) - place;
    return i >= 0 && i < d.count ? d.digit[i] : '0';
  };
  std::string out(length, '0');
  size_t at = 0;
  if (minus) out[at++] = '-';
  for (int place = int_width - 1; place >= 0; --place) out[at++] = digit(place);
  if (p.decimals > 0) {
    out[at++] = '.';
    for (int place = -1; place >= -p.decimals; --place) out[at++] = digit(place);
  }
  return out;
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
