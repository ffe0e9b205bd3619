#pragma once
// The default value and title of each of the 41 settings lines: what a new settings file holds.
#include <array>
#include <string>

#include "model/settings_lines.h"

namespace ravo {

struct DefaultSetting {
  const char* value;
  const char* title;
};

extern const std::array<DefaultSetting, kSettingsCount> kDefaultSettings;

// Default line NN: the value padded with blanks to 35 characters, the two digits, " - ", the title.
std::string DefaultSettingLine(int nn);
// "setting 13 (Number of Reads to average)", for messages.
std::string SettingName(int nn);

}  // namespace ravo
