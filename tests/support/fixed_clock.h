#pragma once
// A clock that stands still: `time` is what now() gives, `ms` what steadyMs() gives; tests move
// them by hand.
#include "platform/clock.h"

namespace ravo::test {

class FixedClock : public Clock {
 public:
  DateTime time{2026, 12, 17, 13, 23, 45};  // 12/17/2026 1:23:45 PM
  int64_t ms = 0;

  DateTime now() override { return time; }
  int64_t steadyMs() override { return ms; }
  void advanceMs(int64_t delta) { ms += delta; }
  void advanceSeconds(long long seconds) {
    time = AddSeconds(time, seconds);
    ms += seconds * 1000;
  }
};

}  // namespace ravo::test
