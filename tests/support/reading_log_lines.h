#pragma once
// Reading the station's reading log back in a test: a line's fields and which raw/average pair a
// tick line of a step fills.
#include <string>
#include <vector>

namespace ravo::test {

// The fields of a line, split at every comma (the lines the tests write hold no quoted field):
// in the reading log, 13 for a sample's record line and 14 for a tick line.
inline std::vector<std::string> SplitAtCommas(const std::string& line) {
  std::vector<std::string> out(1);
  for (char c : line) {
    if (c == ',') out.emplace_back();
    else out.back() += c;
  }
  return out;
}

// The fields of a reading log's lines: a sample's record line has 13, a tick line 14.
inline constexpr size_t kRecordLineFields = 13, kTickLineFields = 14;
// A tick line's fields: the station, the sample, the step (its caption), the date and time of the
// tick, four raw/average pairs (TickRaw, TickAverage) and the last raw reading.
enum TickField : size_t {
  kTickProcNum = 0, kTickSample, kTickStep, kTickDate, kTickTime, kTickFirstPair,
  kTickLastRaw = kTickFirstPair + 8
};
inline size_t TickRaw(size_t pair) { return kTickFirstPair + 2 * pair; }
inline size_t TickAverage(size_t pair) { return TickRaw(pair) + 1; }

// The pair of a tick line that holds the reading of `step` (its caption): 1 the sample before
// acid, 2 the acid, 3 after acid; 0 every other step.
inline size_t TickPair(const std::string& step) {
  if (step == "Reading Station Sample" || step == "Save Rb") return 1;
  if (step == "Acidify" || step == "Acidified") return 2;
  if (step == "Reading Ra" || step == "Save Ra") return 3;
  return 0;
}

}  // namespace ravo::test
