#pragma once
// The cruise as the review reads it back: its station files, the history files of blanks,
// standards and copros, the cruise database file and the CTD headers, with every file or line
// that did not read. Values stay the texts the station table would hold.
#include <optional>
#include <string>
#include <vector>

#include "text/datetime.h"

namespace ravo {

// Where the cruise's files are, from the settings.
struct CruisePaths {
  std::string dataPath;    // setting 03, ending in "\"
  std::string cruise;      // setting 00 (K = 10)
  std::string ship;        // setting 01
  std::string fluor4;      // the first four characters of setting 06
  std::string coproLowId, coproHighId;  // settings 29 and 31
  std::string ctdDir;      // the data path's last folder replaced by "CTD\"
  std::string backupRoot;  // setting 05, ending in "\"

  std::string historyFile(const std::string& suffix) const {
    return dataPath + cruise + fluor4 + suffix;
  }
  std::string cruiseDatabaseFile() const { return dataPath + cruise + "Chldb.csv"; }
};

// A file or line that did not read: listed and left out, never a reason to stop.
struct ReadProblem {
  std::string file;  // program path text
  int line = 0;      // from 1; 0 for the whole file
  std::string what;
};

struct CruiseSample {
  int line = 0;  // line of the station file, from 1
  // The cells the station table holds once the station is opened with its data.
  std::string tube, niskin, depth, filV, exV, rb, ra;
  // From the cruise database file, when a save wrote the sample there.
  std::string filtrationDate, filtrationTime, readDate, readTime, readBy;
  std::string coproLow, coproHigh, flV, commFilterer, commReader;
};

struct CruiseStation {
  std::string path;  // the station file
  std::string procNum, lineSta, fluorometer;
  std::string beginBlank, endBlank;  // first numbers of lines 3 and 4
  std::string f, tau;                // the calibration of line 5
  bool read = false;                 // holds readings (its first sample has field 7)
  std::vector<CruiseSample> samples;
  // From the CTD header, when present.
  std::string castType;
  std::optional<double> latitude, longitude;  // decimal degrees, north and east positive
  std::optional<DateTime> castTime;          // the NMEA time, else the upload time
};

// One history file: every value in the order it was saved.
struct HistorySeries {
  std::string title;  // "Blanks", "Low copro 3-1", ...
  std::string path;
  std::vector<double> values;
};

struct Cruise {
  CruisePaths paths;
  std::vector<CruiseStation> stations;  // in order of processing number
  std::vector<HistorySeries> history;   // blanks, low and high copro, low and high solid standard
  std::vector<ReadProblem> problems;
  // The blank history's average as a station header shows it ("AveBlank"), the blank of a
  // station whose file stores none.
  std::string aveBlank = "0.000";

  const CruiseStation* station(const std::string& procNum) const;
};

}  // namespace ravo
