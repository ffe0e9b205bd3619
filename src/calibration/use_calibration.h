#pragma once
// "Use for the next stations": a calibration's F and tau into settings 07 and 08, through the
// settings file's own backup and write, after the analyst has seen the old and new values.
#include <string>

#include "model/settings_lines.h"

namespace ravo {

class Files;
class Prompter;

enum class UseOutcome { Written, Declined, Failed };

// Shows settings 07 and 08 as they are and as they would be and asks; on Yes backs the settings
// file up as the settings editor does (c:\ravo\ravo.NNN, NNN the last station run) and rewrites
// it with only those two lines changed. Failed (the analyst told) when the file was not
// written; the settings in memory are then as they were.
UseOutcome UseForNextStations(SettingsLines& settings, Files& files, Prompter& prompter,
                              const std::string& fText, const std::string& tauText);

}  // namespace ravo
