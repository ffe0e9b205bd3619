#pragma once
// The settings file c:\ravo\ravo.cfg: loading (with the missing-file dialogue), the default file,
// writing, the per-station backup and the station update.
#include <cstdint>
#include <string>

#include "model/settings_lines.h"
#include "model/station_data.h"
#include "platform/file_dialogs.h"
#include "platform/files.h"
#include "platform/prompter.h"

namespace ravo {

void LoadSettings(SettingsLines& settings, Files& files, Prompter& prompter, FileDialogs& dialogs);
void MakeDefaultSettings(SettingsLines& settings);
// Writes the 41 lines through a crash-safe rewrite; false (and the analyst told) when it fails.
bool WriteSettings(const SettingsLines& settings, Files& files, Prompter& prompter);
// Appends a copy of the settings file to "c:\ravo\ravo." & procNum; nothing when it is missing.
bool BackupSettings(Files& files, const std::string& procNum);
// Copies the values of the station just run (its processing number, header fields, initials and
// tube count, and the run's start) into lines 21, 22, 25, 26, 27 and 28 and writes the file; from
// processing number 990 on the lines are left as they are. Returns the Vial # the header field
// shows next: the tube count, or "" from 990 on.
std::string SaveStationSettings(SettingsLines& settings, const StationData& station,
                                const std::string& procNum, const std::string& runStart,
                                Files& files, Prompter& prompter);

// What a setting below its smallest allowed value gives: that smallest value, or the fallback
// where the smallest value would be no better than none (a log tick of 1 ms).
enum class BelowMin { UseMin, UseFallback };

// A whole-number setting (first 30 characters, trimmed) that fits 16 bits and lies within
// [min, max]; otherwise the analyst is told which setting and what value is used instead.
int16_t SettingInteger(const SettingsLines& settings, int nn, int16_t fallback, Prompter& prompter,
                       int16_t min = INT16_MIN, int16_t max = INT16_MAX,
                       BelowMin below = BelowMin::UseMin);

}  // namespace ravo
