#include "station/ctd_import.h"

#include "model/session.h"
#include "model/settings_lines.h"
#include "text/datetime.h"
#include "text/strings.h"

namespace ravo {
namespace {

constexpr int kSettingCruise = 0, kSettingDataPath = 3, kSettingMarkDir = 4, kSettingCastDate = 24;

// Cast files are named after the cruise's year and month and the processing number.
std::string CastFileName(Session& s, const std::string& extension) {
  s.id.procNum = ThreeDigits(s.id.procNum);
  return Trim(Left(s.settings[kSettingCruise], 4)) + s.id.procNum + extension;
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

std::string CtdHeaderPath(Session& s) {
  // The data output path ends in a three-letter folder ("chl\") that "CTD\" replaces.
  const std::string dataPath = s.settings.value(kSettingDataPath);
  if (dataPath.size() < 4) return {};
  std::string dir = dataPath.substr(0, dataPath.size() - 4) + "CTD\\";
  return dir + CastFileName(s, ".hdr");
}

std::string CtdMarkPath(Session& s) {
  std::string dir = s.settings.value(kSettingMarkDir);
  if (!EndsWith(dir, "\\")) dir += "\\";
  return dir + CastFileName(s, ".mrk");
}

void ImportCtdHeader(Session& s) {
  const std::string path = CtdHeaderPath(s);
  const auto lines = ReadIfPresent(s.ports.files, s.ports.prompter, path, "header");
  if (!lines) return;
  for (const std::string& line : *lines) {
    // Each pattern skips its own text and the one character after it; the last match wins.
    if (const auto k = line.find("Station:"); k != std::string::npos)
      s.station.txtStaInfo[kInfoLineSta] = RestFrom(line, k + 9);
    if (const auto k = Upper(line).find("TYPE:"); k != std::string::npos)
      s.id.castType = RestFrom(line, k + 6);
    if (line.find("UpLoad Time =") != std::string::npos)
      SetValueField(s.settings[kSettingCastDate], RestFrom(line, line.find('=') + 2));
  }
}

void ImportCtdMarks(Session& s) {
  const std::string path = CtdMarkPath(s);
  const auto lines = ReadIfPresent(s.ports.files, s.ports.prompter, path, "mark");
  if (!lines) return;
  std::optional<DateTime> lastMark;
  for (const std::string& line : *lines) {
    if (line.find("mark") == std::string::npos) continue;
    // A mark whose time cannot be read is passed over; the last readable one wins.
    if (const auto t = ParseDateTime(Trim(Right(line, 21)))) lastMark = t;
  }
  if (!lastMark) return;
  const DateTime filtered = AddHours(*lastMark, 1);
  s.id.filtrationStamp = filtered;
  s.id.filtrationDate = ShortDate(filtered);
  s.id.filtrationTime = LongTime(filtered);
  s.station.txtStaInfo[kInfoFltDate] = s.id.filtrationDate;
  s.station.txtStaInfo[kInfoFltrTime] = s.id.filtrationTime;
}

}  // namespace ravo
