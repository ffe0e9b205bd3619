#pragma once
// Automatic acceptance of a reading (Autoread) and the storing of a sample's Rb or Ra.
#include <cstdint>

namespace ravo {

struct Session;

void AcceptReading(Session& s);
void StoreReading(Session& s, int16_t column);

// The hold after a stored reading, in milliseconds.
inline constexpr int kStoreHoldMs = 3000;

}  // namespace ravo
