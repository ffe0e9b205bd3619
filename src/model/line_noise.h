#pragma once
// The texts of the last ten seconds that held no reading, counted per second: the reading loop
// tells the analyst when a wrong baud rate or a bad cable makes the line noisy.
#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>

namespace ravo {

// The ten-second window, in one-second buckets: a flood of texts costs no memory.
struct LineNoise {
  struct Second {
    int64_t second = INT64_MIN;  // which second of the steady clock the counts belong to
    int lines = 0, noReading = 0;  // texts parsed, and those of them that held no reading
  };
  std::array<Second, 10> window{};
  int64_t lastNoReadingMs = 0;  // when the last text without a reading arrived
  // The station (its processing number) the analyst was told about; none when not told since the
  // line was last clean.
  std::optional<std::string> toldFor;
};

}  // namespace ravo
