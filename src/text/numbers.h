#pragma once
// Numbers held as text: every station value is a text, and a number is taken from its leading
// characters when one is needed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ravo {

// The number spelled by the leading characters of a text: an optional sign, digits and one
// decimal point; blanks anywhere in it are skipped. 0 when the text does not begin with a number.
double Val(std::string_view text);

// A whole number rounded to the nearest integer, halves to the even neighbour, held in 16 bits.
// nullopt when the rounded value does not fit (the caller reports it).
std::optional<int16_t> ToInt16(double value);

// ToInt16(Val(text)).
std::optional<int16_t> TextToInt16(std::string_view text);

// The number a typed field holds when its text, blanks at either end aside, is a number (sign,
// digits, one decimal point), rounded halves to even into 16 bits; nullopt for any other text.
std::optional<int16_t> WholeNumberText(std::string_view text);

// Rounds halves to even into a 64-bit whole number (the station file's ten-thousandths); a value
// beyond 64 bits gives the nearest end of the range, NaN gives 0.
int64_t RoundHalfEven(double value);

}  // namespace ravo
