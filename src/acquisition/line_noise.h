#pragma once
// Texts between reading markers that hold no reading: a wrong baud rate or a bad cable sends
// them. The reading loop counts every text it parses over the last ten seconds, and the analyst
// is told when more than a tenth of them held no reading.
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

// How long the line must send no text without a reading before noise is told again within one
// station: long enough that an intermittent glitch does not stop the analyst every minute.
inline constexpr int64_t kCleanLineMs = 5 * 60 * 1000;

struct NoiseShare {
  int noReading = 0, lines = 0;  // N of M lines
};

// Counts one parsed text. Returns the share to tell the analyst when this text makes more than a
// tenth of the last ten seconds' lines hold no reading (two at least: one garbled line at a plug
// is no fault), unless station `procNum` was told already and the line has not been clean since.
std::optional<NoiseShare> CountLine(LineNoise& noise, bool heldReading, int64_t nowMs,
                                    const std::string& procNum);

// The analyst's message for a share.
std::string NoiseMessage(const NoiseShare& share);

}  // namespace ravo
