#pragma once
// The strip chart's data: the last 101 scaled readings and the slot the next one goes to.
#include <array>
#include <cstdint>

namespace ravo {

struct StripChart {
  static constexpr int kSlots = 101;
  std::array<float, kSlots> values{};
  int16_t nextIndex = 0;
  // Bumped on every point, so that a view knows to redraw.
  uint64_t revision = 0;

  void addPoint(float value) {
    values[static_cast<size_t>(nextIndex)] = value;
    if (++nextIndex > kSlots - 1) nextIndex = 0;
    ++revision;
  }
  // The value drawn at bar i (0 the oldest, 100 the newest).
  float bar(int i) const { return values[static_cast<size_t>((nextIndex + i) % kSlots)]; }
};

}  // namespace ravo
