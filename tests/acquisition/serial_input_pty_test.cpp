// The reading pass on a real pseudo-terminal: a line split across two reads is one reading, a
// flood is taken a bounded piece per pass, the rest left in the kernel, with nothing growing, and
// random bytes among the readings are never read as readings.
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "acquisition/reading_loop.h"
#include "model/session.h"
#include "platform/posix_serial_line.h"
#include "support/linked_pty.h"
#include "support/test_rig.h"
#include "support/step_captioned.h"

namespace ravo {
namespace {

// The program's serial line, with the size of its largest read recorded.
class MeasuredLine : public SerialLine {
 public:
  PosixSerialLine real;
  size_t largestRead = 0;
  bool open(int port, const std::string& settings, std::string& error) override {
    return real.open(port, settings, error);
  }
  void close() override { real.close(); }
  bool isOpen() const override { return real.isOpen(); }
  std::string read(size_t maxBytes) override {
    std::string got = real.read(maxBytes);
    largestRead = std::max(largestRead, got.size());
    return got;
  }
  bool lost() const override { return real.lost(); }
};

class SerialInputOnAPty : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeDefaultSettings(s.settings);
    ASSERT_GE(pty.master, 0);
    ASSERT_TRUE(OpenSerialLine(LineOpeningOf(s)));
    SetStepCaptioned(s, "Read Blank");
    StartReadingLoop(s.run, s.stats, s.settings);
  }
  // A pass once the line has something to read, as the window's notifier runs it.
  void passWhenReadable() {
    pollfd p{line.real.descriptor(), POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, 2000), 1);
    ReadingPass(s);
  }

  test::TestRig rig;
  MeasuredLine line;
  Session s{Ports{rig.files, rig.clock, rig.prompter, line, rig.dialogs, rig.launcher,
                  rig.printer}};
  test::LinkedPty pty{rig.home.root()};
};

TEST_F(SerialInputOnAPty, ALineSplitAcrossTwoReadsIsOneReading) {
  pty.send("F= 0.0050 (RAW)\r\nF= 1.");
  passWhenReadable();
  EXPECT_EQ(s.acq.txtStats[1], "0.005");
  pty.send("2000 (RAW)\r\n");
  passWhenReadable();
  EXPECT_EQ(s.acq.txtStats[1], "1.200");
  EXPECT_EQ(s.stats.readCount, 2);
}

TEST_F(SerialInputOnAPty, AFloodIsReadABoundedPieceAPassAndNothingGrows) {
  std::atomic<bool> stop{false};
  pty.nonBlocking();
  std::thread writer([&] {
    std::string chunk;
    for (int i = 0; i < 200; ++i) chunk += "F= 1.2345 (RAW)\r\n";
    size_t offset = 0;  // whole lines, however the writes are cut
    while (!stop) {
      const ssize_t n = ::write(pty.master, chunk.data() + offset, chunk.size() - offset);
      if (n > 0) {
        offset = (offset + static_cast<size_t>(n)) % chunk.size();
      } else {
        pollfd p{pty.master, POLLOUT, 0};
        poll(&p, 1, 10);
      }
    }
  });
  size_t largestAccumulator = 0, largestText1 = 0;
  for (int i = 0; i < 300; ++i) {
    passWhenReadable();
    largestAccumulator = std::max(largestAccumulator, s.stats.accumulator.size());
    largestText1 = std::max(largestText1, s.acq.text1.size());
  }
  stop = true;
  writer.join();
  EXPECT_LE(line.largestRead, kReadBytesPerPass);
  EXPECT_GT(line.largestRead, 0u);
  // It holds at most the start of the next line; Text1 shows the start of one read.
  EXPECT_LT(largestAccumulator, 17u);
  EXPECT_LE(largestText1, kText1Cap);
  // At most one reading a pass (a pass whose bytes end before a marker takes none).
  EXPECT_LE(s.stats.readCount, 300);
  EXPECT_GT(s.stats.readCount, 0);
  EXPECT_EQ(s.acq.txtStats[1], "1.235");
}

TEST_F(SerialInputOnAPty, RandomBytesAmongReadingsAreNoReadingsAndToldOnce) {
  rig.prompter.allowAny();
  std::mt19937 random(3);
  std::uniform_int_distribution<int> byte(0, 255), length(0, 80);
  std::vector<std::string> falseReadings;
  for (int i = 0; i < 300; ++i) {
    std::string noise;
    for (int n = length(random); n > 0; --n) noise += static_cast<char>(byte(random));
    if (noise.find("RAW)") != std::string::npos) continue;
    const int16_t counted = s.stats.readCount;
    pty.send(noise + "F= 0.8125 (RAW)\r\n");
    passWhenReadable();
    if (s.stats.readCount != counted && s.stats.lastRaw != "0.813")
      falseReadings.push_back(s.stats.lastRaw);
  }
  EXPECT_EQ(falseReadings, std::vector<std::string>{});
  for (float slot : s.stats.readBuffer) EXPECT_EQ(slot, 0.8125f);
  EXPECT_GT(s.stats.readCount, 100);
  ASSERT_EQ(rig.prompter.asked().size(), 1u);
  EXPECT_EQ(rig.prompter.asked()[0].title, "Fluorometer");
}

}  // namespace
}  // namespace ravo
