#pragma once
// The CTD cast's header (".hdr") and bottle-mark (".mrk") files of the open station: Line.Sta,
// cast type and upload time from the header, filtration date and time (one hour after the last
// bottle mark) from the mark file. A missing file imports nothing.
#include <string>

namespace ravo {

class Files;
class Prompter;
struct SettingsLines;
struct StationData;
struct StationIdentity;

// The file names looked for; empty when the name cannot be formed (a data output path too short
// to hold the "chl\" folder the header folder replaces). Forming a name gives the processing
// number its three digits.
std::string CtdHeaderPath(const SettingsLines& settings, StationIdentity& id);
std::string CtdMarkPath(const SettingsLines& settings, StationIdentity& id);

// The header sets Line.Sta, the cast type and the cast's upload time (a settings line).
void ImportCtdHeader(Files& files, Prompter& prompter, SettingsLines& settings,
                     StationIdentity& id, StationData& station);
// The marks set the filtration date and time.
void ImportCtdMarks(Files& files, Prompter& prompter, const SettingsLines& settings,
                    StationIdentity& id, StationData& station);

}  // namespace ravo
