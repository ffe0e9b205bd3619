// The Windows serial line on real ports: COM1, which scripts/test-windows.sh maps under Wine to
// the pseudo-terminal of the simulated fluorometer, which quits a few seconds later, and tells by
// RAVO_COM1_FLUOROMETER; COM2, a pseudo-terminal that sends readings for a few seconds and then
// nothing while it stays open, as a pulled adapter whose driver fails no call (RAVO_COM2_SILENT).
#include "platform/win_serial_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "text/strings.h"

namespace ravo {
namespace {

TEST(WinSerialLine, ReadsTheFluorometersLinesThroughCom1) {
  if (!std::getenv("RAVO_COM1_FLUOROMETER")) GTEST_SKIP() << "no fluorometer on COM1";
  WinSerialLine line;
  std::string error;
  ASSERT_TRUE(line.open(1, "9600,n,8,1", error)) << error;
  EXPECT_EQ(line.device(), "COM1");
  std::string text;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Two line ends: the second closes a line read from its start.
  while (std::count(text.begin(), text.end(), '\n') < 2 &&
         std::chrono::steady_clock::now() < until) {
    text += line.read(4096);
    ASSERT_FALSE(line.lost()) << text;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const size_t end = text.rfind("\r\n");
  ASSERT_NE(end, std::string::npos) << "nothing arrived: \"" << text << "\"";
  const size_t start = text.rfind('\n', end - 1) + 1;
  const std::string reading = text.substr(start, end - start);
  EXPECT_TRUE(StartsWith(reading, "F=") && EndsWith(reading, " (RAW)")) << reading;
  std::printf("COM1 read: %s\n", reading.c_str());  // for the run's log
  // The instrument goes (the simulator quits, as a pulled adapter would): the failed read closes
  // the line, and lost() tells it until the next open.
  while (!line.lost() && std::chrono::steady_clock::now() < until + std::chrono::seconds(20)) {
    line.read(4096);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(line.lost());
  EXPECT_FALSE(line.isOpen());
  EXPECT_EQ(line.read(4096), "");
}

TEST(WinSerialLine, TellsALineLostThatFallsSilentWhileNoCallFails) {
  if (!std::getenv("RAVO_COM2_SILENT")) GTEST_SKIP() << "no falling-silent line on COM2";
  using Clock = std::chrono::steady_clock;
  WinSerialLine line;
  std::string error;
  ASSERT_TRUE(line.open(2, "9600,n,8,1", error)) << error;
  const auto until = Clock::now() + std::chrono::seconds(40);
  Clock::time_point lastBytes{}, lostAt{};
  size_t bytes = 0;
  // What the window layer does: a pass whenever the line has news.
  while (!line.lost() && Clock::now() < until) {
    if (line.hasNews()) {
      const std::string got = line.read(4096);
      if (!got.empty()) lastBytes = Clock::now();
      bytes += got.size();
      if (line.lost()) lostAt = Clock::now();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_GT(bytes, 0u) << "nothing arrived on COM2";
  ASSERT_TRUE(line.lost()) << "the silence was never told";
  EXPECT_FALSE(line.isOpen());
  EXPECT_FALSE(line.hasNews());
  const auto silentMs =
      std::chrono::duration_cast<std::chrono::milliseconds>(lostAt - lastBytes).count();
  EXPECT_GE(silentMs, LineSilence::kFloorMs - 50);
  EXPECT_LT(silentMs, LineSilence::kFloorMs + 2000);
  std::printf("COM2 lost after %lld ms of silence\n", static_cast<long long>(silentMs));
}

TEST(WinSerialLine, FailuresNameTheWindowsCause) {
  WinSerialLine line;
  std::string error;
  EXPECT_FALSE(line.open(1, "14401,n,8,1", error));
  EXPECT_NE(error.find("cannot be set on this system"), std::string::npos) << error;
  EXPECT_TRUE(ParseLineSettings("14400,n,8,1"));  // one of Windows' own rates
  EXPECT_FALSE(line.openDevice("COM87", "9600,n,8,1", error));
  EXPECT_NE(error.find("no such port as COM87"), std::string::npos) << error;
  EXPECT_NE(ComOpenFailureText("COM3", 5).find("COM3 is in use by another program"),
            std::string::npos);
  EXPECT_FALSE(line.isOpen());
}

}  // namespace
}  // namespace ravo
