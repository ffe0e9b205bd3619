#pragma once
// A serial line that has fallen silent: bytes came in the instrument's rhythm, then nothing for
// far longer. Some Windows drivers fail no call when their USB adapter is pulled; the silence is
// all that tells it. Times are milliseconds on a steady clock.
#include <array>
#include <cstddef>
#include <cstdint>

namespace ravo {

class LineSilence {
 public:
  // Never sooner than this after the last bytes: a slow instrument, a machine busy for a while.
  static constexpr int64_t kFloorMs = 5000;
  // So many of the line's longest recent gaps between arrivals.
  static constexpr int64_t kGapsOfRhythm = 10;

  // The line was opened: no rhythm is known until bytes have come twice.
  void opened();
  // Bytes came.
  void arrived(int64_t nowMs);
  // When the line counts as silent; -1 while no rhythm is known.
  int64_t silentFromMs() const;
  bool silent(int64_t nowMs) const;

 private:
  // The gaps between the last arrivals: a reading arrives in pieces a few milliseconds apart,
  // so the longest of them is the instrument's interval. A gap made by a pause in the reading
  // (a box open, a hold) leaves them after a few readings.
  std::array<int64_t, 8> gaps_{};
  std::size_t nextGap_ = 0;
  int arrivals_ = 0;
  int64_t lastMs_ = 0;
};

}  // namespace ravo
