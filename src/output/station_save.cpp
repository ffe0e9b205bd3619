#include "output/station_save.h"

// Stub: the station save is being built.
namespace ravo {
void SaveStation(Session&) {}
}  // namespace ravo
