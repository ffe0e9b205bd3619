#pragma once
// The ocean-colour data archive's text format (files ending in ".sb"): a header block of
// "/keyword=value" lines between /begin_header and /end_header, "!" comment lines, then one
// comma-separated line per sample. Values never hold blanks: blanks become "_".
#include <map>
#include <string>
#include <vector>

#include "review/cruise.h"

namespace ravo {

class Files;

// The header values an analyst gives once (investigators, affiliations, contact, experiment),
// remembered in a file of the review's own, "keyword=value" lines.
inline constexpr const char* kArchiveHeaderPath = "c:\\ravo\\review\\archive-header.txt";
inline constexpr const char* kArchiveAskedKeywords[] = {"investigators", "affiliations",
                                                       "contact", "experiment"};
std::map<std::string, std::string> ReadArchiveHeader(Files& files);
bool WriteArchiveHeader(Files& files, const std::map<std::string, std::string>& values);
// The asked keywords still without a value.
std::vector<std::string> MissingArchiveKeywords(const std::map<std::string, std::string>& values);

// A station-positions file the analyst names: "Line.Sta,latitude,longitude" lines in decimal
// degrees (north and east positive); other lines are problems.
struct StationPosition {
  double latitude = 0, longitude = 0;
};
std::map<std::string, StationPosition> ReadStationPositions(const std::vector<std::string>& lines,
                                                            const std::string& path,
                                                            std::vector<ReadProblem>& problems);

inline constexpr const char* kArchiveFields =
    "station,date,time,lat,lon,depth,chl,phaeo,acid_ratio,qc_flag";
inline constexpr const char* kArchiveUnits =
    "none,yyyymmdd,hh:mm:ss,degrees,degrees,m,mg/m^3,mg/m^3,none,none";

struct ExportCalibration;

// The archive file's lines for the cruise's read stations. Positions come from the CTD header,
// else from `positions`, else -9999 with a comment naming the station.
std::vector<std::string> ArchiveLines(const Cruise& cruise,
                                      const std::map<std::string, std::string>& header,
                                      const std::map<std::string, StationPosition>& positions,
                                      const std::string& fileName,
                                      const ExportCalibration* final = nullptr);
// (With `final`, each station's results take its F and tau, and a comment names them.)

}  // namespace ravo
