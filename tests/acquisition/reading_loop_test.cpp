// The reading loop: parsing the instrument's text, the window statistics and their displays, the
// offscale warning, and how a pass behaves when the line is paused, held, flooded or lost.
#include "acquisition/reading_loop.h"

#include <string>

#include <gtest/gtest.h>

#include "model/session.h"
#include "support/c_numbers.h"
#include "support/test_rig.h"
#include "support/step_captioned.h"

namespace ravo {
namespace {

using test::TestRig;

// A reading as the fluorometer sends it.
std::string Line(double value) { return test::InstrumentLine(value); }

class ReadingLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(OpenSerialLine(LineOpeningOf(s)));
    SetStepCaptioned(s, "Read Blank");
    StartReadingLoop(s.run, s.stats, s.settings);
  }
  void Take(double value) {
    rig.serial.feed(Line(value));
    ReadingPass(s);
  }
  void TakeEach(std::initializer_list<double> values) {
    for (double v : values) Take(v);
  }
  void TakeTimes(int n, double value) {
    for (int i = 0; i < n; ++i) Take(value);
  }

  TestRig rig;
  Session& s = rig.s;
};

TEST_F(ReadingLoop, WindowStatisticsUseSinglePrecisionSums) {
  TakeEach({1.0, 1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8, 1.9});
  EXPECT_FLOAT_EQ(s.stats.windowMean, 1.45f);
  EXPECT_EQ(s.acq.txtReading, "1.4500");
  EXPECT_EQ(s.acq.txtStats[2], "0.3028");
  EXPECT_EQ(s.acq.txtStats[0], "10");
  EXPECT_EQ(s.acq.txtStats[1], "1.900");
  EXPECT_EQ(s.stats.lastRaw, "1.900");
  EXPECT_EQ(s.acq.txtRead[0], "1.000");
  EXPECT_EQ(s.acq.txtRead[9], "1.900");

  // A window of equal readings has no variance: the deviation keeps its last value.
  ClearReadings(s.stats, s.acq);
  TakeTimes(10, 1.0);
  EXPECT_EQ(s.acq.txtReading, "1.0000");
  EXPECT_EQ(s.acq.txtStats[2], "0.3028");

  // ...and a fresh loop starts from 0.
  ClearReadings(s.stats, s.acq);
  StartReadingLoop(s.run, s.stats, s.settings);
  TakeTimes(10, 1.0);
  EXPECT_EQ(s.acq.txtStats[2], "0.0000");

  // A steady 12.345 still shows a spread: the single-precision floor.
  TakeTimes(10, 12.345);
  EXPECT_EQ(s.acq.txtStats[2], "0.0009");
  EXPECT_NEAR(s.stats.stdDev, 0.00085, 0.00005);
}

TEST_F(ReadingLoop, AverageWaitsForAFullWindowThenShowsFourDecimals) {
  for (int i = 0; i < 9; ++i) {
    Take(2.0);
    EXPECT_EQ(s.acq.txtReading, "0.000") << "reading " << i + 1;
    EXPECT_EQ(s.stats.windowMean, 0.0f);
  }
  EXPECT_EQ(s.acq.txtRead[0], "");
  Take(2.0);
  EXPECT_EQ(s.acq.txtReading, "2.0000");

  // A stored reading resets the counters but keeps the window: the mean goes on at once.
  s.stats.readCount = 0;
  s.stats.readIndex = 0;
  Take(3.0);
  EXPECT_EQ(s.acq.txtReading, "2.1000");
  EXPECT_EQ(s.acq.txtStats[0], "1");

  // A zero in the last slot empties the window: the average of the raw boxes above 0 shows.
  s.stats.readIndex = 9;
  Take(0.0);
  EXPECT_EQ(s.stats.windowMean, 0.0f);
  EXPECT_EQ(s.acq.txtReading, "2.100");  // boxes: 3.000 and nine of 2.000
}

TEST_F(ReadingLoop, TenSecondMeansFillTwentyBoxesThenScroll) {
  TakeTimes(10, 1.5);
  EXPECT_EQ(s.acq.txtMean[1], "1.5000");
  EXPECT_EQ(s.acq.txtMean[2], "");

  for (int i = 1; i <= 20; ++i) s.acq.txtMean[static_cast<size_t>(i)] = "m" + std::to_string(i);
  s.stats.readCount = 199;
  Take(1.5);
  EXPECT_EQ(s.acq.txtMean[20], "1.5000");
  EXPECT_EQ(s.acq.txtMean[19], "m19");

  TakeTimes(9, 1.5);
  EXPECT_EQ(s.acq.txtMean[1], "m1");
  Take(1.6);  // count 210: every box moves down one
  EXPECT_EQ(s.acq.txtMean[1], "m2");
  EXPECT_EQ(s.acq.txtMean[18], "m19");
  EXPECT_EQ(s.acq.txtMean[19], "1.5000");
  EXPECT_EQ(s.acq.txtMean[20], "1.5100");

  ClearReadings(s.stats, s.acq);
  for (int i = 1; i <= 20; ++i) EXPECT_EQ(s.acq.txtMean[static_cast<size_t>(i)], "");
  for (const std::string& box : s.acq.txtRead) EXPECT_EQ(box, "");
  EXPECT_EQ(s.stats.readCount, 0);
  EXPECT_EQ(s.stats.readBuffer, std::vector<float>(10, 0.0f));
}

TEST_F(ReadingLoop, OffscaleWarningAboveTheLimitOnceElevenAreCounted) {
  const std::string prompt = "Reading is offscale!  Dilute the sample 50% then press OK";
  const std::string title = "Dilute the sample! Offscale!";
  TakeTimes(10, 47.1);  // not yet more than ten counted
  EXPECT_TRUE(rig.prompter.asked().empty());

  Take(47.0);  // at the limit is not above it
  EXPECT_TRUE(rig.prompter.asked().empty());

  rig.prompter.expect(prompt, title, Buttons::Ok, Icon::Critical, Answer::Ok);
  rig.prompter.expect(prompt, title, Buttons::Ok, Icon::Critical, Answer::Ok);
  TakeTimes(2, 47.1);  // each offscale reading warns again
  rig.prompter.verify();
  EXPECT_EQ(s.stats.readBuffer[2], 47.1f);  // and is kept

  s.run.labRun = true;
  Take(60.0);
  s.run.labRun = false;

  s.settings[kUpperLimit] = "40    33 - Upper fluorometer limit";  // 40 or less: no warning
  StartReadingLoop(s.run, s.stats, s.settings);
  s.stats.readCount = 20;
  Take(60.0);
  EXPECT_EQ(rig.prompter.asked().size(), 2u);
}

TEST_F(ReadingLoop, ParsesTheValueAfterTheFirstEqualsOnceTheMarkerArrives) {
  struct Case {
    std::string text;
    double value;
  };
  const Case cases[] = {
      {"RAW)= 0.123", 0.123},
      {"F= 1.2345 (RAW)\r\n", 1.235},          // seven characters after "="
      {"12.5 (RAW)", 12.5},                    // no "=": the first seven characters
      {"F=-0.0012 (RAW)", -0.001},
      {"F=  .5 (RAW)", 0.5},
      {"F=1.2345RAW)", 1.235},                 // the marker right after the number
      {"F= 0.0000 (RAW)", 0.0},                // a zero the instrument sent is a reading
      {"A= 1.0 (RAW)\r\nB= 2.0 (RAW)\r\n", 1.0},  // two in one read give one reading
  };
  int count = 0;
  for (const Case& c : cases) {
    rig.serial.feed(c.text);
    ReadingPass(s);
    EXPECT_EQ(s.stats.readCount, ++count) << c.text;
    EXPECT_NEAR(Val(s.acq.txtStats[1]), c.value, 1e-9) << c.text;
    EXPECT_EQ(s.acq.text1, c.text.substr(2)) << c.text;
    EXPECT_EQ(s.stats.accumulator, "") << c.text;
  }

  // A value field that does not begin with a number is no reading, whatever Val would make of
  // it: nothing is counted, stored, drawn or shown as the last raw value; Text1 shows the text.
  Take(2.5);
  const std::vector<float> window = s.stats.readBuffer;
  const uint64_t drawn = s.chart.revision;
  rig.prompter.allowAny();  // these are more than a tenth of the lines: the analyst is told
  const std::string noReadings[] = {
      "no value (RAW)",                       // no "=" and no number at the start
      "RAW)",
      "F=       (RAW)",                       // blanks only
      "F= -. (RAW)",                          // a sign and a point, no digit
      "x=7\x93\x01" "F= 1.2345 (RAW)",        // a stray "=": 7 followed by other bytes
      "x=2 \x9c\x11" "F= 1.2345 (RAW)",       // ...or a 2 ended, among bytes no text holds
      "F= 1.2.3 (RAW)",                       // two points
      "F= 0x12 (RAW)",
      "F=\x80\x81 1.50 (RAW)",                 // bytes of a bad cable before the value
      "F= 1.5\x83" "1 (RAW)",                 // ...and inside it
      std::string("F= 1.2\0 (RAW)", 13),
  };
  for (const std::string& text : noReadings) {
    rig.serial.feed(text);
    ReadingPass(s);
    EXPECT_EQ(s.stats.readCount, count + 1) << text;
    EXPECT_EQ(s.acq.txtStats[1], "2.500") << text;
    EXPECT_EQ(s.stats.lastRaw, "2.500") << text;
    EXPECT_EQ(s.acq.text1, text.substr(2)) << text;
    EXPECT_EQ(s.stats.accumulator, "") << text;
  }
  EXPECT_EQ(s.stats.readBuffer, window);
  EXPECT_EQ(s.chart.revision, drawn);
  count = 0;
  ClearReadings(s.stats, s.acq);

  // A reading split across two reads waits for its marker.
  rig.serial.feed("\r\nF= 3.25");
  ReadingPass(s);
  EXPECT_EQ(s.stats.readCount, 0);
  EXPECT_EQ(s.acq.txtStats[0], "0");
  rig.serial.feed("00 (RA");
  ReadingPass(s);
  rig.serial.feed("W)");
  ReadingPass(s);
  EXPECT_EQ(s.stats.readCount, 1);
  EXPECT_EQ(s.acq.txtStats[1], "3.250");
  EXPECT_EQ(s.acq.text1, "F= 3.2500 (RAW)");
}

// A read that ends part-way into the next line keeps that part: the next read completes it.
TEST_F(ReadingLoop, ALineSplitAcrossReadsIsOneReadingAndACutLineIsNeverParsed) {
  rig.serial.feed("F= 0.0050 (RAW)\r\nF= 1.");
  ReadingPass(s);
  EXPECT_EQ(s.acq.txtStats[1], "0.005");
  EXPECT_EQ(s.stats.accumulator, "F= 1.");
  rig.serial.feed("2000 (RAW)\r\n");
  ReadingPass(s);
  EXPECT_EQ(s.acq.txtStats[1], "1.200");
  EXPECT_EQ(s.acq.text1, " 1.2000 (RAW)\r\n");
  EXPECT_EQ(s.stats.readCount, 2);
  EXPECT_EQ(s.stats.accumulator, "");

  // Three lines in one read are still one reading; the start of the fourth waits.
  rig.serial.feed(Line(1.3) + Line(1.4) + Line(1.5) + "F= 1.6");
  ReadingPass(s);
  EXPECT_EQ(s.acq.txtStats[1], "1.300");
  EXPECT_EQ(s.stats.readCount, 3);
  EXPECT_EQ(s.stats.accumulator, "F= 1.6");

  // A restart empties the accumulator mid-line: the tail of that line is no reading.
  StartReadingLoop(s.run, s.stats, s.settings);
  rig.serial.feed("000 (RA");
  ReadingPass(s);
  rig.serial.feed("W)\r\n" + Line(2.5));
  ReadingPass(s);
  EXPECT_EQ(s.acq.txtStats[1], "2.500");
  EXPECT_EQ(s.stats.readCount, 1);
  // A restart between whole lines loses nothing.
  StartReadingLoop(s.run, s.stats, s.settings);
  Take(2.75);
  EXPECT_EQ(s.acq.txtStats[1], "2.750");
  EXPECT_EQ(s.stats.readCount, 1);

  // The line opens part-way into a line: a tail without its "=" is no reading, a whole line is.
  for (const bool whole : {false, true}) {
    ASSERT_TRUE(OpenSerialLine(LineOpeningOf(s)));
    StartReadingLoop(s.run, s.stats, s.settings);
    rig.serial.feed(whole ? Line(3.5) : "345 (RAW)\r\n");
    ReadingPass(s);
    EXPECT_EQ(s.stats.readCount, whole ? 1 : 0) << whole;
    Take(3.75);
    EXPECT_EQ(s.acq.txtStats[1], "3.750");
  }
}

TEST_F(ReadingLoop, CountsOnlyUnderReadAndSaveCaptions) {
  SetStepCaptioned(s, "Acidify");
  TakeEach({1.0, 2.0});
  EXPECT_EQ(s.stats.readCount, 0);
  EXPECT_EQ(s.stats.readIndex, 2);
  EXPECT_EQ(s.stats.readBuffer[1], 2.0f);
  SetStepCaptioned(s, "Save Rb");
  Take(3.0);
  EXPECT_EQ(s.stats.readCount, 1);
}

TEST_F(ReadingLoop, FeedsTheStripChartScaledToItsDecade) {
  const std::pair<double, float> cases[] = {
      {0.5, 0.5f}, {1.0, 1.0f}, {5.0, 0.5f}, {15.0, 0.75f}, {25.0, 0.8333333f}, {45.0, 1.125f}};
  for (const auto& [raw, drawn] : cases) {
    const uint64_t before = s.chart.revision;
    Take(raw);
    EXPECT_EQ(s.chart.revision, before + 1);
    EXPECT_FLOAT_EQ(s.chart.bar(100), drawn) << raw;
  }
}

TEST_F(ReadingLoop, PassesEndWithTheStartCaptionAndWaitWhilePausedOrHeld) {
  s.acq.command2.caption = "&Resume";
  rig.serial.feed(Line(1.0));
  ReadingPass(s);
  EXPECT_EQ(rig.serial.waiting(), Line(1.0));  // the bytes wait in the port
  s.acq.command2.caption = "&Pause";

  s.run.holdUntilMs = rig.clock.ms + 3000;
  ReadingPass(s);
  EXPECT_EQ(rig.serial.waiting(), Line(1.0));
  rig.clock.advanceMs(3000);
  ReadingPass(s);
  EXPECT_EQ(rig.serial.waiting(), "");
  EXPECT_EQ(s.stats.readCount, 1);

  SetStepCaptioned(s, "&Start");
  rig.serial.feed(Line(2.0));
  ReadingPass(s);
  EXPECT_FALSE(s.stats.loopRunning);
  ReadingPass(s);
  EXPECT_EQ(s.stats.readCount, 1);

  // A restart is the entry step again, never a second loop.
  s.settings[kUpperLimit] = "55.5  7 33 - Upper fluorometer limit";
  s.run.rbOffered = true;
  s.stats.stdDev = 0.5;
  s.stats.accumulator = "F= 1.0";
  StartReadingLoop(s.run, s.stats, s.settings);
  EXPECT_TRUE(s.stats.loopRunning);
  EXPECT_FALSE(s.run.rbOffered);
  EXPECT_EQ(s.stats.readCount, 0);
  EXPECT_EQ(s.stats.readIndex, 0);
  EXPECT_EQ(s.stats.stdDev, 0);
  EXPECT_EQ(s.stats.accumulator, "");
  EXPECT_EQ(s.stats.upperLimit, 55.5);
}

TEST_F(ReadingLoop, TextWithoutReadingsIsDroppedPast64KAndToldOnce) {
  const std::string noise(1000, 'x');
  rig.prompter.expect(
      "The fluorometer sends text but no readings: 64 KB arrived without the reading marker "
      "\"RAW)\" and was discarded.\r\nCheck that the instrument sends raw readings and that its "
      "line settings match setting 10 (Port Settings).",
      "Fluorometer", Buttons::Ok, Icon::Exclamation, Answer::Ok);
  for (int i = 0; i < 200; ++i) {
    rig.serial.feed(noise);
    ReadingPass(s);
    EXPECT_LE(s.stats.accumulator.size(), 64u * 1024);
  }
  rig.prompter.verify();
  EXPECT_TRUE(rig.prompter.asked().size() == 1);

  s.stats.accumulator.clear();
  Take(1.25);
  EXPECT_EQ(s.acq.txtStats[1], "1.250");
}

TEST_F(ReadingLoop, ALostLineIsToldOnceAndTheReadingsStay) {
  TakeTimes(10, 1.5);
  rig.prompter.expect(
      "The fluorometer's serial line was lost (CommPort1): no readings arrive.\r\nThe readings "
      "taken so far are kept. Reconnect the fluorometer; the next Start opens the line again.",
      "Serial line lost", Buttons::Ok, Icon::Exclamation, Answer::Ok);
  rig.serial.hangUp();
  for (int i = 0; i < 5; ++i) ReadingPass(s);
  rig.prompter.verify();
  EXPECT_EQ(rig.prompter.asked().size(), 1u);
  EXPECT_EQ(s.acq.txtReading, "1.5000");
  EXPECT_EQ(s.stats.readCount, 10);
  EXPECT_EQ(s.stats.readBuffer, std::vector<float>(10, 1.5f));

  // Reopened, it reads again and a new loss is told again.
  ASSERT_TRUE(OpenSerialLine(LineOpeningOf(s)));
  Take(1.6);
  EXPECT_EQ(s.stats.readCount, 11);
  rig.prompter.allowAny();
  rig.serial.hangUp();
  ReadingPass(s);
  EXPECT_EQ(rig.prompter.asked().size(), 2u);
}

TEST_F(ReadingLoop, WindowSizesOutsideTwoToTwentyStayWithinTheBoxes) {
  // One reading has no spread to divide by; past 20 slots there are no boxes to show them in.
  s.stats.readsToAverage = 1;
  ClearReadings(s.stats, s.acq);
  TakeEach({1.0, 2.0});
  EXPECT_EQ(s.acq.txtReading, "2.0000");
  EXPECT_EQ(s.acq.txtStats[2], "0.0000");

  s.stats.readsToAverage = 25;
  ClearReadings(s.stats, s.acq);
  ASSERT_EQ(s.stats.readBuffer.size(), 25u);
  for (int i = 1; i <= 25; ++i) Take(i);
  EXPECT_EQ(s.acq.txtReading, "13.0000");
  EXPECT_EQ(s.acq.txtRead[0], "11.000");  // slot 10 over slot 0; slots 20 to 24 have no box
  EXPECT_EQ(s.acq.txtRead[9], "20.000");
}

TEST_F(ReadingLoop, RawBoxesEmptiedElsewhereShowTheBufferAgainAtTheNextReading) {
  // What's Next and the next station empty the boxes but keep the buffer; a box is formatted
  // again only when its text or value changed, and an emptied box has changed.
  s.stats.readsToAverage = 15;
  ClearReadings(s.stats, s.acq);
  for (int i = 1; i <= 15; ++i) Take(i);
  EXPECT_EQ(s.acq.txtRead[0], "11.000");
  for (std::string& box : s.acq.txtRead) box.clear();
  Take(16);  // slot 0 over box 0 goes on showing slot 10
  const char* expected[] = {"11.000", "12.000", "13.000", "14.000", "15.000",
                            "6.000",  "7.000",  "8.000",  "9.000",  "10.000"};
  for (size_t b = 0; b < 10; ++b) EXPECT_EQ(s.acq.txtRead[b], expected[b]) << "box " << b;
  Take(17);  // slot 1: box 1 still shows slot 11
  EXPECT_EQ(s.acq.txtRead[1], "12.000");
  EXPECT_EQ(s.acq.txtReading, "10.0000");  // 16, 17 and 3 to 15
}

TEST(OpenSerialLine, OpensThePortOfTheSettingsClosingItFirst) {
  TestRig rig;
  rig.s.settings[kComport] = "2                                  09 - Comport";
  rig.s.settings[kPortSettings] = " 19200,e,7,1                       10 - Port Settings";
  ASSERT_TRUE(OpenSerialLine(LineOpeningOf(rig.s)));
  ASSERT_TRUE(OpenSerialLine(LineOpeningOf(rig.s)));
  EXPECT_EQ(rig.serial.closes, 1);
  ASSERT_EQ(rig.serial.opens.size(), 2u);
  EXPECT_EQ(rig.serial.opens[1].port, 2);
  EXPECT_EQ(rig.serial.opens[1].settings, "19200,e,7,1");
  EXPECT_FALSE(rig.s.programEnded);
}

// A failed open is told with its reason. Before the station holds a reading the program ends;
// after, ending it would lose the reading, so the run stays open.
TEST(OpenSerialLine, AFailedOpenTellsWhyAndEndsTheProgramOnlyBeforeAnyReading) {
  const std::string told = " CommPort1 is not talking, fix then restart.\r\n\r\ngone.";
  const std::string kept =
      "\r\nThe readings of this station are kept: fix the connection, then Start again or save "
      "the station.";
  for (int held : {-1, 0, 1, 2}) {
    SCOPED_TRACE(held);
    TestRig rig;
    if (held == 0) rig.s.station.txtBlank[kBeginBlank] = "0.0050";  // the begin blank
    if (held == 1) rig.s.station.datalog.at(3, kColRb) = "1.2345";  // an Rb
    if (held == 2) rig.s.station.datalog.at(3, kColRa) = "0.5432";  // an Ra
    rig.serial.openError = "gone.";
    rig.prompter.expectTell(held < 0 ? told : told + kept);
    EXPECT_FALSE(OpenSerialLine(LineOpeningOf(rig.s)));
    EXPECT_EQ(rig.s.programEnded, held < 0);
  }
}

TEST(OpenSerialLine, UnreadableLineSettingsNameSetting10) {
  TestRig rig;
  rig.s.settings[kPortSettings] = "9600,n,9,1                         10 - Port Settings";
  rig.prompter.expectTell(
      "Setting 10 (Port Settings) \"9600,n,9,1\" cannot be used: the data bits \"9\" must be 5, "
      "6, 7 or 8.\r\nWrite it as baud rate, parity, data bits, stop bits, for example "
      "9600,n,8,1, then restart.");
  EXPECT_FALSE(OpenSerialLine(LineOpeningOf(rig.s)));
  EXPECT_TRUE(rig.s.programEnded);
  EXPECT_TRUE(rig.serial.opens.empty());
}

// A message box runs the window's event loop, where serial data can start another pass: the
// same text the pass just read arrives again while the box is up.
class ReenteringPrompter : public Prompter {
 public:
  Session* s = nullptr;
  test::FedSerialLine* line = nullptr;
  std::string arriving;
  int asked = 0;
  Answer ask(const std::string&, const std::string&, Buttons, Icon) override {
    ++asked;
    line->feed(arriving);
    ReadingPass(*s);
    return Answer::Ok;
  }
};

struct ReadingPassNesting : ::testing::Test {
  void SetUp() override {
    prompter.s = &s;
    prompter.line = &rig.serial;
    MakeDefaultSettings(s.settings);
    ASSERT_TRUE(OpenSerialLine(LineOpeningOf(s)));
    SetStepCaptioned(s, "Read Blank");
    StartReadingLoop(s.run, s.stats, s.settings);
  }
  // The text arrives, and arrives again while the pass it started shows its message.
  void arrives(const std::string& text) {
    prompter.arriving = text;
    rig.serial.feed(text);
    ReadingPass(s);
  }
  TestRig rig;
  ReenteringPrompter prompter;
  Session s{Ports{rig.files, rig.clock, prompter, rig.serial, rig.dialogs, rig.launcher,
                  rig.printer}};
};

TEST_F(ReadingPassNesting, APassDuringAMessageOfAPassDoesNothing) {
  s.stats.readCount = 11;
  arrives(Line(50.0));  // an offscale reading
  EXPECT_EQ(prompter.asked, 1);
  EXPECT_EQ(s.stats.readCount, 12);
  EXPECT_EQ(rig.serial.waiting(), Line(50.0));  // left for the next pass
}

// The noise message holds the pass while it is open, and the passes after it go on reading
// without asking again.
TEST_F(ReadingPassNesting, TheNoiseMessageHoldsThePassAndIsNotAskedAgain) {
  const std::string noise = "F=\xee (RAW)\r\n";
  arrives(noise);
  arrives(noise);  // two of two lines hold no reading
  EXPECT_EQ(prompter.asked, 1);
  EXPECT_EQ(rig.serial.waiting(), noise);
  for (int i = 0; i < 50; ++i) arrives(noise);
  arrives(Line(1.25));
  EXPECT_EQ(prompter.asked, 1);
  EXPECT_EQ(rig.serial.waiting(), "");
  EXPECT_EQ(s.acq.txtStats[1], "1.250");
}

}  // namespace
}  // namespace ravo
