/*
 * Gives the wall clock as local calendar fields, and a separate monotonic count for intervals,
 * which setting the system time does not move.
 */
#include "platform/system_clock.h"

#include <chrono>
#include <ctime>

namespace ravo {

DateTime SystemClock::now() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  ::localtime_s(&local, &t);
#else
  ::localtime_r(&t, &local);
#endif
  // std::tm counts years from 1900 and months from 0.
  return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour,        local.tm_min,     local.tm_sec};
}

int64_t SystemClock::steadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace ravo
