#pragma once
// Opening a station as the windows see it: the questions when its file is missing, the forms
// shown between them, and the recalculate-or-reload dialog's buttons. The reading and naming
// are station/open_station.h's.
#include <string>

namespace ravo {

struct Session;

// Opens the station whose file is at `path` (BaseFilePath, which opening may change).
void OpenStation(Session& s, std::string& path);
void StartNewBase(Session& s);

// The recalculate-or-reload dialog's buttons.
void RecalculateData(Session& s);
void ReloadBaseFile(Session& s);
void CancelRecalc(Session& s);

}  // namespace ravo
