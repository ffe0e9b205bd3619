#pragma once
// The station's reading log, its temporary copy and the cruise's history files.
#include <string>

namespace ravo {

struct Session;

void LogTick(Session& s);  // Timer1
void AppendStandardValue(Session& s, const std::string& value, const std::string& kind);
// Appends a finished (or skipped) sample's record line to the reading log, and the line followed
// by `copyMarker` (",**" accepted, ",*" skipped) to the temporary copy.
void WriteSampleRecord(Session& s, const std::string& line, const std::string& copyMarker);

}  // namespace ravo
