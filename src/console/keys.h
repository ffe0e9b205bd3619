#pragma once
// The acquisition form's keyboard commands: it sees every key before its controls.
namespace ravo {

struct Session;

enum class Key { F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, Enter, Space, Other };

// Returns true when the key is consumed (it then reaches no control).
bool HandleFormKey(Session& s, Key key);
// Double-clicking the ten-second mean box txtMean(q), q = 1 to 20.
void DoubleClickMean(Session& s, int q);

}  // namespace ravo
