#pragma once
// Opening a station: finding (or creating) its file, reading it into the record array and the
// station table, naming its files, importing CTD information, showing the history averages.
#include <string>
#include <vector>

namespace ravo {

class Files;
class Prompter;
struct Session;
struct SettingsLines;
struct StationIdentity;

// Opens the station whose file is at `path` (BaseFilePath, which opening may change).
void OpenStation(Session& s, std::string& path);
void StartNewBase(Session& s);
// The average of a history file ("blk" or a copro identifier), "#0.0000"; "0.000" when missing.
// The file is the cruise's, of the fluorometer the settings name, in the station's data folder.
std::string HistoryAverage(Files& files, Prompter& prompter, const StationIdentity& id,
                           const SettingsLines& settings, const std::string& name);
// The average of a history file's lines: each line of two characters or more counts, summed in
// single precision. A line whose value is beyond single precision is left out, and its index
// (from 0) added to `leftOut` when given.
std::string HistoryAverageOf(const std::vector<std::string>& lines,
                             std::vector<size_t>* leftOut = nullptr);

// The recalculate-or-reload dialog's buttons.
void RecalculateData(Session& s);
void ReloadBaseFile(Session& s);
void CancelRecalc(Session& s);

}  // namespace ravo
