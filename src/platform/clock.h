#pragma once
#include <cstdint>

#include "text/datetime.h"

namespace ravo {

class Clock {
 public:
  virtual ~Clock() = default;
  // The local date and time.
  virtual DateTime now() = 0;
  // Milliseconds on a steady clock, for holds and intervals.
  virtual int64_t steadyMs() = 0;
};

}  // namespace ravo
