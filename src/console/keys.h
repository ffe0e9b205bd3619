#pragma once
// The acquisition form's keyboard commands: it sees every key before its controls.
#include <string>

namespace ravo {

struct Session;

enum class Key { F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, Enter, Space, Other };

// Returns true when the key is consumed (it then reaches no control).
bool HandleFormKey(Session& s, Key key);
// Double-clicking the ten-second mean box txtMean(q), q = 1 to 20.
void DoubleClickMean(Session& s, int q);

// Replaces the last recorded value, chosen by the step caption and the part of the run it is in,
// with `value`: F5 and F7 (on the form or the chooser) compute the sample after writing an Ra and
// tell the analyst when the step follows no reading they could replace; a ten-second mean box
// does neither, and writes nothing under "What's Next".
enum class ReplaceBy { F5, F7, MeanBox };
void ReplaceLastValue(Session& s, const std::string& value, ReplaceBy by);

}  // namespace ravo
