#include "settings/settings_file.h"

#include <algorithm>

#include "settings/settings_defaults.h"

namespace ravo {
namespace {

constexpr const char* kSettingsDir = "c:\\ravo";
constexpr const char* kCfgFilter = "cfg Files (*.cfg)|*.cfg";

// The program's text of a file and, where it differs, the place on this computer.
std::string Where(Files& files, const std::string& path) {
  const std::string native = files.nativePath(path);
  return native == path ? path : path + " (" + native + ")";
}

// No setting holds a NUL or another control character (a tab aside): a NUL would cut every file
// name made from the setting, and a file full of them is not a settings file at all. DEL, the
// UTF-8 forms of the C1 controls (C2 80 to C2 9F) and a byte-order mark left inside the text count
// as control characters too: each would be carried into file names unseen.
bool HoldsControlCharacters(const std::string& line) {
  for (size_t i = 0; i < line.size(); ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    const auto next = i + 1 < line.size() ? static_cast<unsigned char>(line[i + 1]) : 0;
    if ((c < 0x20 && c != '\t') || c == 0x7f || (c == 0xc2 && next >= 0x80 && next <= 0x9f))
      return true;
  }
  return Contains(line, kByteOrderMark);
}

bool AllEmpty(const SettingsLines& settings) {
  return std::all_of(settings.lines.begin(), settings.lines.end(),
                     [](const std::string& line) { return line.empty(); });
}

// A file that gives no usable setting: what was in use stays, the defaults at start-up.
void KeepOrDefault(SettingsLines& settings, Prompter& prompter, const std::string& where,
                   const std::string& why) {
  const bool fresh = AllEmpty(settings);
  if (fresh) MakeDefaultSettings(settings);
  prompter.tell(where + " " + why + "!  " +
                    (fresh ? "The default settings are used" : "The settings in use are kept") +
                    "; the file is replaced when the settings are next saved.",
                kProgramTitle, Icon::Exclamation);
}

// Stores the file's non-blank lines, in order, as entries 0 to 40; later lines are ignored.
// Entries the file has no line for keep what they held, or take their defaults when they held
// nothing (an empty entry is written as a blank line, which loading skips). A line with control characters is
// refused: its entry keeps what it held, or takes its default when it held nothing.
void StoreLines(SettingsLines& settings, const std::vector<std::string>& lines, Prompter& prompter,
                const std::string& where) {
  struct Refused {
    size_t lineNumber;
    int nn;
  };
  std::vector<Refused> refused;
  // Read into a copy: a file found not to be a settings file leaves the settings as they were.
  SettingsLines read = settings;
  int index = 0;
  for (size_t i = 0; i < lines.size() && index < kSettingsCount; ++i) {
    if (Trim(lines[i]).empty()) continue;
    if (HoldsControlCharacters(lines[i])) refused.push_back({i + 1, index});
    else read[index] = lines[i];
    ++index;
  }
  if (index == 0) return KeepOrDefault(settings, prompter, where, "holds no settings");
  // Mostly refused lines: binary data, not a damaged settings file.
  if (refused.size() > 3 || refused.size() * 2 > static_cast<size_t>(index))
    return KeepOrDefault(settings, prompter, where,
                         "is not a settings file (line " + std::to_string(refused[0].lineNumber) +
                             " holds control characters)");
  settings = read;
  if (index < kSettingsCount) {
    for (int nn = index; nn < kSettingsCount; ++nn)
      if (settings[nn].empty()) settings[nn] = DefaultSettingLine(nn);
    prompter.tell(where + " holds " + std::to_string(index) + " of the 41 settings: " +
                      SettingName(index) +
                      " and those after it keep the values in use or take their defaults.",
                  kProgramTitle, Icon::Exclamation);
  }
  for (const Refused& r : refused) {
    std::string& entry = settings[r.nn];
    const bool fresh = entry.empty();
    if (fresh) entry = DefaultSettingLine(r.nn);
    prompter.tell("Line " + std::to_string(r.lineNumber) + " of " + where +
                      " holds control characters, which no setting may hold: " + SettingName(r.nn) +
                      (fresh ? " takes its default value \"" : " keeps its value \"") +
                      settings.value(r.nn) + "\".  Correct it in the settings editor.",
                  kProgramTitle, Icon::Exclamation);
  }
}

void CreateDefaultFile(SettingsLines& settings, Files& files, Prompter& prompter) {
  MakeDefaultSettings(settings);
  WriteSettings(settings, files, prompter);
}

}  // namespace

void LoadSettings(SettingsLines& settings, Files& files, Prompter& prompter, FileDialogs& dialogs) {
  std::string path = kSettingsPath;
  for (;;) {
    if (files.exists(path)) {
      if (const auto lines = files.readLines(path)) {
        StoreLines(settings, *lines, prompter, Where(files, path));
        return;
      }
      if (path == kSettingsPath) {
        // Writing defaults over a file that is there but cannot be read would destroy it.
        prompter.tell("Unable to read " + Where(files, path) +
                          "! The default settings are used; the file is left as it is.",
                      kProgramTitle, Icon::Critical);
        MakeDefaultSettings(settings);
        return;
      }
      prompter.tell("Unable to read " + Where(files, path) + "!", kProgramTitle, Icon::Critical);
    }
    // A named pipe, a device or a folder at the path is no settings file, and is never replaced.
    if (const std::string why = files.refusal(path); !why.empty()) {
      if (path == kSettingsPath) {
        prompter.tell("Unable to read " + Where(files, path) + "! " + why +
                          "  The default settings are used; the file is left as it is.",
                      kProgramTitle, Icon::Critical);
        MakeDefaultSettings(settings);
        return;
      }
      prompter.tell("Unable to read " + Where(files, path) + "! " + why, kProgramTitle,
                    Icon::Critical);
    }
    if (prompter.ask("Missing cfg file! Do you want to look for it?", "CFG file missing!",
                     Buttons::YesNo, Icon::None) != Answer::Yes) {
      prompter.tell("Ravo.cfg will be created after you fill-out the StaInfo boxes.");
      CreateDefaultFile(settings, files, prompter);
      return;
    }
    const auto picked = dialogs.openFile(kCfgFilter, "");
    if (!picked || picked->empty()) {
      prompter.tell(
          "Unable to find ravo.cfg!  One will be created after you fill-out the StaInfo form.");
      CreateDefaultFile(settings, files, prompter);
      return;
    }
    path = *picked;  // read from where it was picked; written back to the fixed path
  }
}

void MakeDefaultSettings(SettingsLines& settings) {
  for (int nn = 0; nn < kSettingsCount; ++nn) settings[nn] = DefaultSettingLine(nn);
}

bool WriteSettings(const SettingsLines& settings, Files& files, Prompter& prompter) {
  // The folder is made when missing, so a first start on a fresh computer keeps its settings.
  if (!files.dirExists(kSettingsDir)) files.createDir(kSettingsDir);
  const std::vector<std::string> lines(settings.lines.begin(), settings.lines.end());
  if (files.writeLines(kSettingsPath, lines)) return true;
  const std::string why = files.refusal(kSettingsPath);
  prompter.tell("Unable to write the settings file " + Where(files, kSettingsPath) + "! " +
                    (why.empty() ? "" : why + "  ") +
                    "The settings are kept in memory only; check the folder and the disk, then "
                    "save again.",
                kProgramTitle, Icon::Critical);
  return false;
}

bool BackupSettings(Files& files, const std::string& procNum) {
  if (!files.exists(kSettingsPath)) return true;  // nothing to copy
  const auto lines = files.readLines(kSettingsPath);
  if (!lines) return false;
  return files.appendLines(std::string(kSettingsDir) + "\\ravo." + procNum, *lines, true);
}

std::string SaveStationSettings(SettingsLines& set, const StationData& station,
                                const std::string& procNum, const std::string& runStart,
                                Files& files, Prompter& prompter) {
  std::string tubeCount;
  if (Val(procNum) < 990) {
    const auto& info = station.txtStaInfo;
    tubeCount = Padded(std::to_string(station.numberCounter), 3, "L", "S");
    SetValueField(set[kProcNum], procNum);
    SetValueField(set[kLineSta], Trim(info[kInfoLineSta]));
    SetValueField(set[kFiltrationDate], Trim(info[kInfoFltDate]) + " " + Trim(info[kInfoFltrTime]));
    SetValueField(set[kRunDate], runStart);
    SetValueField(set[kLastAnalyst], Trim(station.combo1), Align::Right3);
    SetValueField(set[kTubeCount], tubeCount);
  }
  WriteSettings(set, files, prompter);
  return tubeCount;
}

int16_t SettingInteger(const SettingsLines& settings, int nn, int16_t fallback, Prompter& prompter,
                       int16_t min, int16_t max, BelowMin below) {
  const std::string text = settings.value(nn);
  const auto value = TextToInt16(text);
  if (value && *value >= min && *value <= max) return *value;
  int16_t used = std::clamp(fallback, min, max);
  std::string why = "is not a whole number that can be used";
  if (value && *value < min) {
    if (below == BelowMin::UseMin) used = min;
    why = "is below the smallest allowed value, " + std::to_string(min);
  } else if (value) {
    used = max;
    why = "is above the largest allowed value, " + std::to_string(max);
  }
  std::string name = SettingName(nn);
  name[0] = 'S';
  prompter.tell(name + " in " + kSettingsPath + " holds \"" + text + "\", which " + why + ". " +
                    std::to_string(used) + " is used instead.",
                kProgramTitle, Icon::Exclamation);
  return used;
}

}  // namespace ravo
