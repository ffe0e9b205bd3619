#include "settings/settings_file.h"

// Stub: the settings file is being built.
namespace ravo {
void LoadSettings(SettingsLines&, Files&, Prompter&, FileDialogs&) {}
void MakeDefaultSettings(SettingsLines&) {}
bool WriteSettings(const SettingsLines&, Files&, Prompter&) { return false; }
bool BackupSettings(Files&, const std::string&) { return false; }
void SaveStationSettings(Session&) {}
int16_t SettingInteger(const SettingsLines&, int, int16_t fallback, Prompter&, int16_t, int16_t) {
  return fallback;
}
}  // namespace ravo
