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

// The header values an analyst gives once, remembered in a file of the review's own,
// "keyword=value" lines. The program suggests none of them. Several investigators or
// affiliations are separated by commas.
inline constexpr const char* kArchiveHeaderPath = "c:\\ravo\\review\\archive-header.txt";
inline constexpr const char* kArchiveAskedKeywords[] = {
    "investigators", "affiliations", "contact", "experiment", "documents",
    "instrument_manufacturer", "instrument_model", "calibration_files"};
// The last asked keyword, which a final data set's calibration records answer instead.
inline constexpr const char* kCalibrationFilesKeyword = "calibration_files";
std::map<std::string, std::string> ReadArchiveHeader(Files& files);
bool WriteArchiveHeader(Files& files, const std::map<std::string, std::string>& values);
// The asked keywords still without a value; calibration_files only when `calibrationFilesKnown`
// is false.
std::vector<std::string> MissingArchiveKeywords(const std::map<std::string, std::string>& values,
                                                bool calibrationFilesKnown = false);

// A station-positions file the analyst names: "Line.Sta,latitude,longitude" lines in decimal
// degrees (north and east positive); other lines are problems.
struct StationPosition {
  double latitude = 0, longitude = 0;
};
std::map<std::string, StationPosition> ReadStationPositions(const std::vector<std::string>& lines,
                                                            const std::string& path,
                                                            std::vector<ReadProblem>& problems);

// Field names of the archive's standard list only; the acid ratio goes to the tidy CSV alone.
inline constexpr const char* kArchiveFields =
    "station,date,time,lat,lon,depth,chl,phaeo,chl_quality";
inline constexpr const char* kArchiveUnits =
    "none,yyyymmdd,hh:mm:ss,degrees,degrees,m,mg/m^3,mg/m^3,none";
// A data value that is not known, and one below the detection limit (a reading not above the
// blank). A header value that is not known is "NA".
inline constexpr const char* kArchiveMissing = "-9999";
inline constexpr const char* kArchiveBelowDetection = "-8888";

// The read stations an archive file holds that have no position or no cast time, which the file
// gives as -9999; the export tab tells the analyst before writing.
struct MissingPlaceAndTime {
  int withoutPosition = 0, withoutTime = 0;
};
MissingPlaceAndTime MissingPlacesAndTimes(const Cruise& cruise,
                                          const std::map<std::string, StationPosition>& positions);

struct ExportCalibration;

// The archive file's lines for the cruise's read stations. Positions come from the CTD header,
// else from `positions`, else -9999 with a comment naming the station. A station whose results
// cannot be computed keeps its rows with chl, phaeo and chl_quality -9999, and a comment says why.
std::vector<std::string> ArchiveLines(const Cruise& cruise,
                                      const std::map<std::string, std::string>& header,
                                      const std::map<std::string, StationPosition>& positions,
                                      const std::string& fileName,
                                      const ExportCalibration* final = nullptr);
// (With `final`, each station's results take its F and tau, a comment names them, the data status
// is final and the calibration files and date are the final data set's.)

}  // namespace ravo
