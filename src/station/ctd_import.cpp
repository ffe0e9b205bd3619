#include "station/ctd_import.h"

#include "model/settings_lines.h"
#include "model/station_data.h"
#include "model/station_identity.h"
#include "platform/files.h"
#include "platform/prompter.h"
#include "text/datetime.h"
#include "text/strings.h"

namespace ravo {
namespace {

// Cast files are named after the cruise's year and month and the processing number, which is
// kept with its three digits.
std::string CastFileName(const SettingsLines& settings, StationIdentity& id,
                         const std::string& extension) {
  id.procNum = ThreeDigits(id.procNum);
  return Trim(Left(settings[kCruise], 4)) + id.procNum + extension;
}

// The rest of the line after 0-based index `from`, trimmed ("" past its end).
std::string RestFrom(const std::string& line, size_t from) {
  return from < line.size() ? Trim(line.substr(from)) : std::string();
}

std::optional<std::vector<std::string>> ReadIfPresent(Files& files, Prompter& prompter,
                                                      const std::string& path,
                                                      const std::string& what) {
  if (path.empty() || !files.exists(path)) return std::nullopt;
  auto lines = files.readLines(path);
  if (!lines)
    prompter.tell("Unable to read the CTD " + what + " file " + path +
                      "; the station header keeps its values.",
                  kProgramTitle, Icon::Exclamation);
  return lines;
}

}  // namespace

std::string CtdHeaderPath(const SettingsLines& settings, StationIdentity& id) {
  // The data output path ends in a three-letter folder ("chl\") that "CTD\" replaces.
  const std::string dataPath = settings.value(kDataPath);
  if (dataPath.size() < 4) return {};
  std::string dir = dataPath.substr(0, dataPath.size() - 4) + "CTD\\";
  return dir + CastFileName(settings, id, ".hdr");
}

std::string CtdMarkPath(const SettingsLines& settings, StationIdentity& id) {
  std::string dir = settings.value(kCtdHeaderDir);
  if (!EndsWith(dir, "\\")) dir += "\\";
  return dir + CastFileName(settings, id, ".mrk");
}

void ImportCtdHeader(Files& files, Prompter& prompter, SettingsLines& settings,
                     StationIdentity& id, StationData& station) {
  const std::string path = CtdHeaderPath(settings, id);
  const auto lines = ReadIfPresent(files, prompter, path, "header");
  if (!lines) return;
  for (const std::string& line : *lines) {
    // Each pattern skips its own text and the one character after it; the last match wins.
    if (const auto k = line.find("Station:"); k != std::string::npos)
      station.txtStaInfo[kInfoLineSta] = RestFrom(line, k + 9);
    if (const auto k = Upper(line).find("TYPE:"); k != std::string::npos)
      id.castType = RestFrom(line, k + 6);
    if (line.find("UpLoad Time =") != std::string::npos)
      SetValueField(settings[kCastDate], RestFrom(line, line.find('=') + 2));
  }
}

void ImportCtdMarks(Files& files, Prompter& prompter, const SettingsLines& settings,
                    StationIdentity& id, StationData& station) {
  const std::string path = CtdMarkPath(settings, id);
  const auto lines = ReadIfPresent(files, prompter, path, "mark");
  if (!lines) return;
  std::optional<DateTime> lastMark;
  for (const std::string& line : *lines) {
    if (line.find("mark") == std::string::npos) continue;
    // A mark whose time cannot be read is passed over; the last readable one wins.
    if (const auto t = ParseDateTime(Trim(Right(line, 21)))) lastMark = t;
  }
  if (!lastMark) return;
  const DateTime filtered = AddHours(*lastMark, 1);
  id.filtrationStamp = filtered;
  id.filtrationDate = ShortDate(filtered);
  id.filtrationTime = LongTime(filtered);
  station.txtStaInfo[kInfoFltDate] = id.filtrationDate;
  station.txtStaInfo[kInfoFltrTime] = id.filtrationTime;
}

}  // namespace ravo
