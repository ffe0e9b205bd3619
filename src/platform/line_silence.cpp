/*
 * Keeps the last eight gaps between arrivals in a ring and derives the moment of silence from the
 * longest.
 */
#include "platform/line_silence.h"

#include <algorithm>

namespace ravo {

void LineSilence::opened() { *this = LineSilence(); }

void LineSilence::arrived(int64_t nowMs) {
  if (arrivals_ > 0) {
    gaps_[nextGap_] = std::max<int64_t>(0, nowMs - lastMs_);
    nextGap_ = (nextGap_ + 1) % gaps_.size();
  }
  // Stops at 2, enough to tell that a gap exists.
  if (arrivals_ < 2) ++arrivals_;
  lastMs_ = nowMs;
}

int64_t LineSilence::silentFromMs() const {
  if (arrivals_ < 2) return -1;
  const int64_t rhythm = *std::max_element(gaps_.begin(), gaps_.end());
  // A longest gap of 2000 ms waits 20000 ms; 500 ms or less gets the floor.
  return lastMs_ + std::max(kFloorMs, kGapsOfRhythm * rhythm);
}

bool LineSilence::silent(int64_t nowMs) const {
  const int64_t from = silentFromMs();
  return from >= 0 && nowMs >= from;
}

}  // namespace ravo
