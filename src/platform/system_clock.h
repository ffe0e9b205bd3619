#pragma once
// The computer's clock: local date and time, and a steady millisecond count.
#include "platform/clock.h"

namespace ravo {

class SystemClock : public Clock {
 public:
  DateTime now() override;
  int64_t steadyMs() override;
};

}  // namespace ravo
