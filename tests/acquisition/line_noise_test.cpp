// A noisy line (a wrong baud rate, a bad cable): texts between reading markers that hold no
// reading are never averaged, and the analyst is told once when they are more than a tenth of
// the last ten seconds' lines.
#include <cstdio>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "acquisition/line_noise.h"
#include "acquisition/reading_loop.h"
#include "model/session.h"
#include "support/test_rig.h"
#include "support/step_captioned.h"

namespace ravo {
namespace {

using test::TestRig;

const std::string kTitle = "Fluorometer";

std::string Told(int noReading, int lines) {
  return NoiseMessage({noReading, lines});
}

class NoisyLine : public ::testing::Test {
 protected:
  void SetUp() override {
    s.id.procNum = "007";
    ASSERT_TRUE(OpenSerialLine(LineOpeningOf(s)));
    SetStepCaptioned(s, "Read Blank");
    StartReadingLoop(s.run, s.stats, s.settings);
  }
  // One text a pass, a tenth of a second apart (the instrument's pace).
  void send(const std::string& text) {
    rig.serial.feed(text);
    ReadingPass(s);
    rig.clock.advanceMs(100);
  }
  void clean(int n) {
    for (int i = 0; i < n; ++i) send("F= 1.5321 (RAW)\r\n");
  }
  void garbled(int n) {
    for (int i = 0; i < n; ++i) send("F=\x93\x10\xfe 1.5321 (RAW)\r\n");
  }
  void expectTold(int noReading, int lines) {
    rig.prompter.expect(Told(noReading, lines), kTitle, Buttons::Ok, Icon::Exclamation,
                        Answer::Ok);
  }

  TestRig rig;
  Session& s = rig.s;
};

TEST(NoiseMessage, NamesTheShareThePortSettingsAndTheCable) {
  EXPECT_EQ(Told(12, 100),
            "The fluorometer's line sends text that holds no readings (12 of 100 lines): check "
            "the port settings (setting 10) and the cable.");
}

// Random bytes among the readings, as a bad cable or a wrong baud rate gives them: every value
// taken is one the instrument sent, and the analyst hears of it once.
TEST_F(NoisyLine, RandomBytesAmongReadingsGiveNoFalseReadingAndOneMessage) {
  rig.prompter.allowAny();
  std::mt19937 random(20);
  std::uniform_int_distribution<int> byte(0, 255), length(0, 60);
  int sent = 0;
  std::vector<std::string> falseReadings;
  for (int i = 0; i < 600; ++i) {  // a minute of readings
    std::string noise;
    for (int n = length(random); n > 0; --n) noise += static_cast<char>(byte(random));
    if (noise.find("RAW)") != std::string::npos) continue;
    const int16_t counted = s.stats.readCount;
    send(noise + "F= 1.5321 (RAW)\r\n");
    ++sent;
    if (s.stats.readCount != counted && s.stats.lastRaw != "1.532")
      falseReadings.push_back(s.stats.lastRaw);
  }
  EXPECT_EQ(falseReadings, std::vector<std::string>{});
  for (float slot : s.stats.readBuffer) EXPECT_EQ(slot, 1.5321f);
  EXPECT_EQ(s.acq.txtReading, "1.5321");
  EXPECT_GT(s.stats.readCount, sent / 2);  // noise before a line's own "=" spoils nothing
  EXPECT_LT(s.stats.readCount, sent);      // a stray "=" before it makes the text no reading
  ASSERT_EQ(rig.prompter.asked().size(), 1u);
  EXPECT_TRUE(std::regex_match(
      rig.prompter.asked()[0].prompt,
      std::regex(R"(The fluorometer's line sends text that holds no readings \(\d+ of \d+ )"
                 R"(lines\): check the port settings \(setting 10\) and the cable\.)")))
      << rig.prompter.asked()[0].prompt;
}

TEST_F(NoisyLine, ToldWhenMoreThanATenthOfTheLastTenSecondsHoldNoReading) {
  clean(18);
  garbled(2);  // 2 of 20: a tenth, not more
  expectTold(3, 21);
  garbled(1);
  rig.prompter.verify();
  garbled(30);  // once told, the noise goes on without a word
  EXPECT_EQ(rig.prompter.asked().size(), 1u);
  EXPECT_EQ(s.stats.readCount, 18);

  // A single garbled line is no fault, even when it is all the line sent yet.
  TestRig other;
  other.s.id.procNum = "007";
  ASSERT_TRUE(OpenSerialLine(LineOpeningOf(other.s)));
  SetStepCaptioned(other.s, "Read Blank");
  StartReadingLoop(other.s.run, other.s.stats, other.s.settings);
  other.serial.feed("F=\x93 (RAW)\r\n");
  ReadingPass(other.s);
  EXPECT_TRUE(other.prompter.asked().empty());
}

TEST_F(NoisyLine, ToldAgainOnlyAfterTheLineWasCleanForAWhileOrAtTheNextStation) {
  expectTold(2, 2);
  garbled(20);
  rig.prompter.verify();

  // Clean for less than the while, then noisy again: not told again.
  clean(100);
  rig.clock.advanceMs(kCleanLineMs - 30 * 1000);
  clean(100);
  garbled(20);
  EXPECT_EQ(rig.prompter.asked().size(), 1u);

  // Clean for the while: a new fault.
  clean(100);
  rig.clock.advanceMs(kCleanLineMs);
  clean(100);
  expectTold(11, 91);  // the window: nine seconds and this one
  garbled(20);
  rig.prompter.verify();

  // The next station is told of noise that goes on.
  s.id.procNum = "008";
  expectTold(21, 91);
  garbled(1);
  rig.prompter.verify();
  EXPECT_EQ(rig.prompter.asked().size(), 3u);
}

}  // namespace
}  // namespace ravo
