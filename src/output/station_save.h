#pragma once
// The station save: station file, base and dated copies, reports, printout, database files.
#include <string>
#include <string_view>

#include "model/run_state.h"
#include "model/station_data.h"
#include "model/station_identity.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/prompter.h"
#include "text/datetime.h"

namespace ravo {

// What a station save works on: the station and its identity (a second cast moves both on to the
// next processing number; stationSaved tells whether every file was written), the run's values,
// and the ports it writes, asks and prints through.
struct StationSaveScope {
  StationData& station;
  StationIdentity& id;
  const RunState& run;
  Files& files;
  Clock& clock;
  Prompter& prompter;
  Printer& printer;
};

// What the What's Next chooser asks of a save.
struct SaveChoice {
  bool print = false;        // "Printer Online": the report is printed once the files are written
  bool database = false;     // "Access File": the database files are written
  bool nextStation = false;  // "Next Station" chosen: the printed document is ended
};

// Writes everything the station produced. A file error asks the analyst to fix it: OK resumes the
// save at the write that failed, so the files end as one save that succeeded leaves them; Cancel
// ends it, with a station file still under the station's name. Nothing already on disk is deleted
// or truncated: earlier station files become the base copy or dated copies, never overwritten.
void SaveStation(const StationSaveScope& save, SaveChoice choice);

inline constexpr const char* kSaveFailedPrompt =
    "Unable to save read to file, fix filepath or network connection then hit OK, Cancel will "
    "continue without printing.";
inline constexpr const char* kSaveFailedTitle =
    "Fix file or network problem then click OK; cancel to continue without saving";

// The data folder no longer holds the station's file (a share remounted empty, or the mount point
// without its share): asked before anything is written there. Yes writes into the folder as it
// is; No writes nothing and keeps the station open, as a save given up on does.
std::string EmptiedFolderPrompt(const std::string& folder, const std::string& nativeFolder,
                                const std::string& file);
inline constexpr const char* kEmptiedFolderTitle = "Is the share mounted?";

// The text before the first "."; the whole text when it has none.
std::string TextBeforeDot(std::string_view text);
// The general date-and-time text without its blanks, ":" and "/": 12/17/2026 1:23:45 PM gives
// "1217202612345PM".
std::string SaveStamp(const DateTime& t);
// The station file's path: every "Base" taken out of the file name (the folders are left alone).
std::string StationFilePath(const std::string& baseFilePath);
// The HTML report beside the station file: its name up to the first "." and ".htm".
std::string HtmlReportPath(const std::string& stationFilePath);

}  // namespace ravo
