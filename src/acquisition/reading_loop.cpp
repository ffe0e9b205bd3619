#include "acquisition/reading_loop.h"

// Stub: the reading loop is being built.
namespace ravo {
bool OpenSerialLine(Session&) { return true; }
void ClearReadings(Session&) {}
void StartReadingLoop(Session&) {}
void ReadingPass(Session&) {}
}  // namespace ravo
