// The silence that tells a lost line where the system tells nothing, on a made-up clock.
#include "platform/line_silence.h"

#include <gtest/gtest.h>

namespace ravo {
namespace {

TEST(LineSilence, ALineIsSilentOnlyLongAfterItsRhythmStops) {
  LineSilence line;
  line.opened();
  EXPECT_EQ(line.silentFromMs(), -1);  // a line that never spoke has no rhythm to miss
  line.arrived(0);
  EXPECT_FALSE(line.silent(600'000));  // one arrival is no rhythm either
  // Readings every 200 ms, each in two pieces 5 ms apart: never sooner than the floor.
  for (int64_t t = 200; t <= 2000; t += 200) {
    line.arrived(t);
    line.arrived(t + 5);
  }
  EXPECT_EQ(line.silentFromMs(), 2005 + LineSilence::kFloorMs);
  EXPECT_FALSE(line.silent(2005 + LineSilence::kFloorMs - 1));
  EXPECT_TRUE(line.silent(2005 + LineSilence::kFloorMs));
  // A slow instrument, one reading in two seconds: ten of its intervals.
  for (int64_t t = 4000; t <= 20000; t += 2000) line.arrived(t);
  EXPECT_EQ(line.silentFromMs(), 20000 + 10 * 2000);
  EXPECT_FALSE(line.silent(39'999));
  // Bytes again put it off; opening the line again forgets the rhythm.
  line.arrived(39'999);
  EXPECT_FALSE(line.silent(40'000));
  line.opened();
  EXPECT_FALSE(line.silent(1'000'000));
}

TEST(LineSilence, APauseInTheReadingWidensTheLimitOnlyUntilTheRhythmReturns) {
  LineSilence line;
  line.opened();
  for (int64_t t = 0; t <= 1000; t += 100) line.arrived(t);
  line.arrived(61'000);  // a minute with a box open: the bytes waited in the port
  EXPECT_EQ(line.silentFromMs(), 61'000 + 10 * 60'000);
  for (int64_t t = 61'100; t <= 61'800; t += 100) line.arrived(t);
  EXPECT_EQ(line.silentFromMs(), 61'800 + LineSilence::kFloorMs);
}

}  // namespace
}  // namespace ravo
