#pragma once
// Opening a station: finding its file, reading it into the record array and the station table,
// naming its files, showing the history averages. The opening's event handlers, which ask and
// show between these steps, are in console/station_opening.h.
#include <optional>
#include <string>
#include <vector>

namespace ravo {

class Clock;
class FileDialogs;
class Files;
class Prompter;
struct SettingsLines;
struct StationData;
struct StationIdentity;

// The processing number after `procNum`, three digits.
std::string NextProcNum(const std::string& procNum);
// The station file the analyst picks in the file dialog, asked again after any other pick;
// nullopt when the dialog ends without a file. `procNum` is the picked file's number.
std::optional<std::string> PickStationFile(FileDialogs& dialogs, Prompter& prompter,
                                           const std::string& dataPath, std::string& procNum);
// The station save writes the station file whole as path & ".new" before it moves the earlier
// file aside and renames the new one into place. One still there is the newest save, cut short
// (a crash, a power cut, a failed save cancelled): the open finishes its renames, so the station
// opens with its readings and the file that stood there is kept as the save keeps it.
void TakeInACutShortSave(Clock& clock, Files& files, Prompter& prompter, const std::string& path);
// Names the reading log, raw, prn, database and temporary files of the station at `path`, and
// starts its reading log.
void NameStationFiles(Files& files, Prompter& prompter, StationIdentity& id,
                      const std::string& path);
// Reads the station file at `path` into the record array and the table and names the station's
// files; true when the file holds the readings of a run, false for a base file.
bool LoadStation(Files& files, Prompter& prompter, StationIdentity& id, StationData& st,
                 const std::string& path);
// Numbers the vials from the starting vial typed; false, the analyst told, when it is no number.
bool RenumberVials(Prompter& prompter, StationData& st, const std::string& firstVial);

// The average of a history file ("blk" or a copro identifier), "#0.0000"; "0.000" when missing.
// The file is the cruise's, of the fluorometer the settings name, in the station's data folder.
std::string HistoryAverage(Files& files, Prompter& prompter, const StationIdentity& id,
                           const SettingsLines& settings, const std::string& name);
// The average of a history file's lines: each line of two characters or more counts, summed in
// single precision. A line whose value is beyond single precision is left out, and its index
// (from 0) added to `leftOut` when given.
std::string HistoryAverageOf(const std::vector<std::string>& lines,
                             std::vector<size_t>* leftOut = nullptr);

}  // namespace ravo
