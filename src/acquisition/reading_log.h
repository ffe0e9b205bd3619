#pragma once
// The station's reading log, its temporary copy and the cruise's history files.
#include <functional>
#include <string>

#include "text/strings.h"

namespace ravo {

class Clock;
class Files;
class Prompter;
struct AcquireForm;
struct ReadingStats;
struct RunState;
struct Session;
struct SettingsLines;
struct StationData;
struct StationIdentity;

// The station's two reading logs (the log and its temporary copy, named by the identity) and
// the ports a write to them uses.
struct ReadingLogs {
  Files& files;
  Prompter& prompter;
  const StationIdentity& id;
};
ReadingLogs LogsOf(Session& s);

// What a tick line shows: the station's current row, the step and the readings of the moment.
struct TickState {
  const StationIdentity& id;
  const StationData& station;
  const RunState& run;
  const ReadingStats& stats;
  const AcquireForm& acq;
};
TickState TickOf(const Session& s);

// What writing a saved value to its history file touches. `showFailure` puts a failed write on
// the form at once, so that the retry question shows over it.
struct HistoryWrite {
  Files& files;
  Prompter& prompter;
  const StationIdentity& id;
  const SettingsLines& settings;
  const RunState& run;
  std::function<void()> showFailure;
};
// A failed write shows "Unable to save read to file!" in Text4.
HistoryWrite HistoryWriteOf(Session& s);

void LogTick(Session& s);  // Timer1
// RunStart takes the date and time of this moment, as a tick line shows them.
void StampRunStart(Clock& clock, RunState& run);
// A tick line written the moment an Rb is stored, synced to disk: the sample's record line holds
// the Rb only once its Ra is stored, and until then this line (its AveRb) is the Rb on disk.
void LogStoredRb(const ReadingLogs& logs, const std::string& tickLine);
// Appends the value for as long as the write fails and the analyst answers OK; true once written.
bool AppendStandardValue(const HistoryWrite& to, const std::string& value,
                         const std::string& kind);
// Appends a finished (or skipped) sample's record line to the reading log, and the line followed
// by `copyMarker` (",**" accepted, ",*" skipped) to the temporary copy.
void WriteSampleRecord(const ReadingLogs& logs, const std::string& line,
                       const std::string& copyMarker);

// The tick line for the state of this moment (date and time from RunStart).
std::string TickLine(const TickState& t);
// Columns 0 to lastColumn of a station record joined by commas, for the reading log (12 for a
// finished sample, 8 for a skipped one); a value with a comma, a double quote or a line break is
// quoted, so a remark cannot shift the later columns.
std::string SampleRecordLine(const RecordRow& record, size_t lastColumn = 12);
// The history file of the value saved under this run mode and kind; empty when none is named.
std::string StandardHistoryFile(const StationIdentity& id, const SettingsLines& settings,
                                const RunState& run, const std::string& kind);

}  // namespace ravo
