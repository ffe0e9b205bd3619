#pragma once
// The reading loop's statistics: the ring buffer of the last raw readings, its mean and spread.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/line_noise.h"

namespace ravo {

struct ReadingStats {
  int16_t readsToAverage = 10;  // the averaging window N
  int16_t minReads = 10;
  std::vector<float> readBuffer = std::vector<float>(10, 0.0f);
  int16_t readIndex = 0;   // the slot the next reading overwrites
  int16_t readCount = 0;   // readings counted in this step
  float windowMean = 0;
  std::string lastRaw;     // "#0.000"
  // Each raw box's text and the value it was formatted from or read as: a box whose text did
  // not change is neither formatted nor read again.
  struct BoxMemo {
    std::string text;
    uint32_t formattedBits = 0;  // the slot value's bits
    double value = 0;            // the text's numeric value
  };
  std::array<BoxMemo, 10> boxMemo{};

  // State of one run of the reading loop.
  bool loopRunning = false;
  std::string accumulator;  // text received and not yet parsed
  bool cutReading = false;  // a restart emptied the accumulator mid-reading: drop that tail
  bool freshLine = false;   // the line was just opened: its first text may begin mid-line
  double stdDev = 0;
  double upperLimit = 47;
  bool noReadingsReported = false;  // the analyst was told the instrument sends no readings
  bool lineLostReported = false;    // the analyst was told the serial line was lost
  bool passActive = false;          // a pass is running (a message it shows must not start another)
  LineNoise noise;                  // the texts of the last ten seconds that held no reading
};

}  // namespace ravo
