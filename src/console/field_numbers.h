#pragma once
// Whole numbers typed into the form's fields.
#include <cstdint>
#include <optional>
#include <string_view>

namespace ravo {

// The number a field holds when its text, blanks at either end aside, is a number (sign, digits,
// one decimal point), rounded halves to even into 16 bits; nullopt for any other text.
std::optional<int16_t> WholeNumberText(std::string_view text);

}  // namespace ravo
