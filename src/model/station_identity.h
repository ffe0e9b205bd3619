#pragma once
// Station identity and file names: set at start-up and when a station is opened.
#include <optional>
#include <string>

#include "text/datetime.h"

namespace ravo {

struct StationIdentity {
  std::string procNum;      // at least three digits, leading zeros
  std::string dataPath;     // setting 03, ending in "\" once a station is opened
  std::string cruise;       // setting 00
  std::string ship;         // setting 01
  std::string backupRoot;   // setting 05, ending in "\"

  std::string baseFilePath;
  std::string readingLogPath, rawFilePath, prnFilePath, chldbPath, tmpFilePath, resultsPrnPath;

  std::string filtrationDate, filtrationTime;
  std::optional<DateTime> filtrationStamp;
  std::string castType;
  std::string readDateTime;  // the read stamp of the last save

  // Header fields clicked (and so edited) by the analyst.
  bool procNumEdited = false, vialNumEdited = false, sampNumEdited = false;

  // The analyst has been told, for this station, that tau must not be 1.
  bool tauWarningShown = false;

  // The last station save wrote every file; false while a save runs and after one that failed.
  bool stationSaved = false;
};

}  // namespace ravo
