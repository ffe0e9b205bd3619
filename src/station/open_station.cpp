#include "station/open_station.h"

// Stub: opening a station is being built.
namespace ravo {
void OpenStation(Session&, std::string&) {}
void StartNewBase(Session&) {}
std::string HistoryAverage(Session&, const std::string&) { return "0.000"; }
void RecalculateData(Session&) {}
void ReloadBaseFile(Session&) {}
void CancelRecalc(Session&) {}
}  // namespace ravo
