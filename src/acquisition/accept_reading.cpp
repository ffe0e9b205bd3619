#include "acquisition/accept_reading.h"

// Stub: acceptance is being built.
namespace ravo {
void AcceptReading(Session&) {}
void StoreReading(Session&, int16_t) {}
}  // namespace ravo
