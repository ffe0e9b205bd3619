/*
 * Counts lines per second in a ring of buckets and, when too many held no reading, returns their
 * share for NoiseMessage to word.
 */
#include "acquisition/line_noise.h"

namespace ravo {

std::optional<NoiseShare> CountLine(LineNoise& noise, bool heldReading, int64_t nowMs,
                                    const std::string& procNum) {
  const int64_t now = nowMs / 1000;
  const auto size = static_cast<int64_t>(noise.window.size());
  // Adding size keeps the index valid for negative times too: with ten buckets, second 23 uses
  // bucket 3 and second -3 bucket 7.
  LineNoise::Second& bucket = noise.window[static_cast<size_t>((now % size + size) % size)];
  if (bucket.second != now) bucket = {now, 0, 0};
  ++bucket.lines;
  if (heldReading) return std::nullopt;

  ++bucket.noReading;
  if (noise.toldFor && nowMs - noise.lastNoReadingMs >= kCleanLineMs) noise.toldFor.reset();
  noise.lastNoReadingMs = nowMs;

  NoiseShare share;
  for (const LineNoise::Second& s : noise.window) {
    if (s.second > now - size && s.second <= now) {
      share.lines += s.lines;
      share.noReading += s.noReading;
    }
  }
  // Integer form of "more than a tenth": 2 of 20 stays silent, 2 of 19 is told.
  if (share.noReading < 2 || 10 * share.noReading <= share.lines) return std::nullopt;
  if (noise.toldFor == procNum) return std::nullopt;
  noise.toldFor = procNum;
  return share;
}

std::string NoiseMessage(const NoiseShare& share) {
  return "The fluorometer's line sends text that holds no readings (" +
         std::to_string(share.noReading) + " of " + std::to_string(share.lines) +
         " lines): check the port settings (setting 10) and the cable.";
}

}  // namespace ravo
