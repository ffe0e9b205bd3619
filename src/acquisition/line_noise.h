#pragma once
// Texts between reading markers that hold no reading: a wrong baud rate or a bad cable sends
// them. The reading loop counts every text it parses over the last ten seconds, and the analyst
// is told when more than a tenth of them held no reading.
#include <cstdint>
#include <optional>
#include <string>

#include "model/line_noise.h"

namespace ravo {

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
