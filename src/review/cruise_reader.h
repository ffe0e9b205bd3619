#pragma once
// Reading the cruise back from the settings' data path with the program's own readers.
#include <string>
#include <vector>

#include "model/settings_lines.h"
#include "review/cruise.h"

namespace ravo {

class Files;

CruisePaths CruisePathsOf(const SettingsLines& settings);

// Whether a file name is a station data file: "chl" and digits only, so neither the base copy
// ("chl012Base"), a dated copy ("chl0121217202612345PM") nor a station's other files.
bool IsStationFileName(const std::string& name);

// A calibration run, its Line.Sta holding "CAL": read as any station, but a dilution series of a
// standard rather than sea water, so the cruise's profiles, recalibrations and exports leave it
// out.
bool IsCalStation(const CruiseStation& station);

// The station files, history files, cruise database file and CTD headers of the cruise.
Cruise ReadCruise(Files& files, const SettingsLines& settings);

// Whether a native path is one of the files the cruise is read from (a station, history or
// database file, the settings file): an export must never replace one.
bool IsCruiseFile(Files& files, const Cruise& cruise, const std::string& native);

// One station file's lines read as the station table holds them; problems are appended.
CruiseStation ReadStationFile(const std::string& path, const std::vector<std::string>& lines,
                              std::vector<ReadProblem>& problems);

// The values of a history file, one a line; a line that is not a number is a problem.
std::vector<double> ReadHistoryValues(const std::string& path,
                                      const std::vector<std::string>& lines,
                                      std::vector<ReadProblem>& problems);

// Whether a text begins with the number Val reads (a sign, then a digit, or a point and a digit),
// as the history averages and a station's line 5 are read.
bool BeginsWithNumber(const std::string& text);

// A CTD header's NMEA position ("33 29.69 N") in decimal degrees; nullopt when unreadable.
std::optional<double> NmeaDegrees(const std::string& text);

// Splits one comma-separated line (fields in double quotes may hold commas and doubled quotes).
std::vector<std::string> SplitCsvLine(const std::string& line);

}  // namespace ravo
