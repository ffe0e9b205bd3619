#pragma once
// The station's reading log, its temporary copy and the cruise's history files.
#include <string>

#include "text/strings.h"

namespace ravo {

struct Session;

void LogTick(Session& s);  // Timer1
// A tick line written the moment an Rb is stored, synced to disk: the sample's record line holds
// the Rb only once its Ra is stored, and until then this line (its AveRb) is the Rb on disk.
void LogStoredRb(Session& s);
void AppendStandardValue(Session& s, const std::string& value, const std::string& kind);
// Appends a finished (or skipped) sample's record line to the reading log, and the line followed
// by `copyMarker` (",**" accepted, ",*" skipped) to the temporary copy.
void WriteSampleRecord(Session& s, const std::string& line, const std::string& copyMarker);

// The tick line for the state of this moment (date and time from RunStart).
std::string TickLine(const Session& s);
// Columns 0 to lastColumn of a station record joined by commas, for the reading log (12 for a
// finished sample, 8 for a skipped one); a value with a comma, a double quote or a line break is
// quoted, so a remark cannot shift the later columns.
std::string SampleRecordLine(const RecordRow& record, size_t lastColumn = 12);
// The history file of the value saved under this run mode and kind; empty when none is named.
std::string StandardHistoryFile(const Session& s, const std::string& kind);

}  // namespace ravo
