#include "station/next_station.h"

// Stub: the next station is being built.
namespace ravo {
void NextStation(Session&) {}
void ClearStation(Session&) {}
void AddSample(Session&) {}
void ClearReadingDisplays(Session&) {}
}  // namespace ravo
