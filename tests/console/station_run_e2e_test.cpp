// A whole station read with Autoread on the simulated fluorometer, through a real pseudo-terminal
// (PosixSerialLine) and real files (PosixFiles) in a temporary Ravo home. The analyst presses
// Start once on "&Start" and once on every "Load..." step after putting the cuvette in; every
// save happens by itself. The station is opened from a base file written in the base-file
// layout, so every file name is the program's own.
//
// Levels: a steady 5.03 high copro never passes the default SD criterion of 0.0010 in single
// precision, so the high copro is read at 2.0 (setting 32, its running average, is set to match;
// the check itself uses the history average, absent here). Samples stay below 2.5 for the same
// reason.
//
// The simulator takes its cuvette changes from its standard input, each as a step "0 <state>"
// written when the analyst loads the cuvette: a timed script would race the program on a busy
// machine and make the run slower and less repeatable. Holds after a stored reading are waited
// out by moving the fixed clock past them; log ticks run by real time at the log interval.
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "acquisition/reading_log.h"
#include "acquisition/reading_loop.h"
#include "acquisition/run_steps.h"
#include "console/acquire_setup.h"
#include "console/station_opening.h"
#include "model/session.h"
#include "output/sample_results.h"
#include "platform/posix_files.h"
#include "platform/posix_serial_line.h"
#include "settings/settings_file.h"
#include "station/base_file.h"
#include "support/fake_dialogs.h"
#include "support/fixed_clock.h"
#include "support/reading_log_lines.h"
#include "support/real_line_ports.h"
#include "support/scripted_prompter.h"
#include "support/simulated_fluorometer.h"
#include "support/step_captioned.h"
#include "support/temp_home.h"
#include "text/format.h"
#include "text/numbers.h"
#include "text/strings.h"

namespace ravo {
namespace {

namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;

constexpr const char* kDataPath = "Q:\\zirka\\2007\\0707\\chl\\";
constexpr const char* kLogHeader =
    "Sta,Samp,Step,Date,Time,Raw,Ave,RawRb,AveRb,AddAcid,AddAAve,RawRa,AveRa,Ave10";


struct SampleCuvette {
  double level;      // the reading before acid
  double acidRatio;  // what the acid divides it by
  const char* qc;    // the flag of the resulting acid ratio at depth 3
};
// Acid ratios after the blank correction of about 0.004: 1.91, 2.16 and 2.61.
constexpr SampleCuvette kSamples[3] = {{1.20, 1.90, ""}, {0.90, 2.15, "**"}, {1.60, 2.60, "****"}};


class StationRunEndToEnd : public ::testing::Test, protected test::RealLinePorts<> {
 protected:
  PosixSerialLine& line = serial;
  Session s{ports()};

  void SetUp() override {
    MakeDefaultSettings(s.settings);
    SetValueField(s.settings[kReadInterval], "250");  // a log tick four times a second
    SetValueField(s.settings[kCoproHighAverage], "2.000");
    home.write(kSettingsPath, {s.settings.lines.begin(), s.settings.lines.end()});
    LoadAcquireForm(s);
    ASSERT_EQ(s.id.procNum, "002");

    // The base file as the creation form writes it: three samples from bottle 7.
    BaseFileRequest request{"002", "90.90", "3", 3, 7};
    home.write(std::string(kDataPath) + "chl002", BaseFileLines(request, s.settings));
    // What the login does with it.
    s.id.dataPath = kDataPath;
    s.id.baseFilePath = s.id.dataPath + "chl002";
    OpenStation(s, s.id.baseFilePath);
    SetStepCaptioned(s, "&Start");
    ASSERT_EQ(s.station.sampleCount, 3);
    ASSERT_EQ(s.id.readingLogPath, std::string(kDataPath) + "chl002.csv");
    s.acq.check1.checked = true;  // Autoread
  }

  // What the window layer does: a pass when the line has data (or on the pass timer), a log
  // tick every LogInterval, the hold after a stored reading waited out. `analyst` acts between
  // passes. False when `done` does not come in time.
  bool run(const std::function<void()>& analyst, const std::function<bool()>& done, int ms) {
    const auto until = Steady::now() + std::chrono::milliseconds(ms);
    auto nextTick = Steady::now() + std::chrono::milliseconds(s.run.logInterval);
    while (!done()) {
      if (Steady::now() > until || s.programEnded || ::testing::Test::HasFailure()) return false;
      pollfd p{line.descriptor(), POLLIN, 0};
      poll(&p, line.isOpen() ? 1 : 0, 20);
      if (clock.ms < s.run.holdUntilMs) clock.ms = s.run.holdUntilMs;
      ReadingPass(s);
      if (s.run.timer1Enabled && Steady::now() >= nextTick) {
        clock.advanceSeconds(1);  // the log's times tell the ticks apart
        LogTick(s);
        nextTick += std::chrono::milliseconds(s.run.logInterval);
      }
      analyst();
    }
    return true;
  }
};

TEST_F(StationRunEndToEnd, AutoreadReadsAThreeSampleStationFromStartToWhatsNext) {
  const std::string script = home.root() + "/steps.txt";
  std::ofstream(script) << "# the begin blank is in when the run starts\n0 blank\n";
  test::SimulatedFluorometer sim(home.root(), {"--noise", "0.0003", "--seed", "11", "--script", script});
  ASSERT_TRUE(sim.running());
  ASSERT_TRUE(
      [&] {
        for (int i = 0; i < 500 && !fs::is_symlink(fs::path(home.root()) / "com1"); ++i)
          usleep(10000);
        return fs::is_symlink(fs::path(home.root()) / "com1");
      }())
      << "the simulator linked no com1";

  StartCommand(s);
  ASSERT_TRUE(line.isOpen());
  ASSERT_EQ(s.acq.command1.caption, "Reading Begin Blank");

  // The analyst: at each "Load..." step puts the cuvette in, waits until the instrument shows
  // it, then presses Start; at "Acidify" adds the acid.
  std::vector<std::string> captions;  // every caption seen, once per change
  std::string loaded;                 // the step whose cuvette is in
  bool acidAdded = false;
  auto analyst = [&] {
    const std::string& caption = s.acq.command1.caption;
    if (captions.empty() || captions.back() != caption) captions.push_back(caption);
    const int row = s.station.currentRow;
    const SampleCuvette& sample = kSamples[row - 1];
    std::string cuvette;
    double level = 0;
    if (caption == "Load Copro 3-1") cuvette = "low", level = 1.53;
    else if (caption == "Load Copro 2-5") cuvette = "high 2.0", level = 2.0;
    else if (caption == "Load Station Sample" || caption == "Load Next Sample")
      cuvette = "sample " + FormatNumber(sample.level, "0.00"), level = sample.level;
    if (!cuvette.empty()) {
      if (loaded != caption + cuvette) {
        sim.step(cuvette);
        loaded = caption + cuvette;
        acidAdded = false;
      }
      if (std::fabs(Val(s.stats.lastRaw) - level) < 0.01) StartCommand(s);
    } else if (caption == "Acidify" && !acidAdded) {
      sim.step("acid " + FormatNumber(sample.acidRatio, "0.00"));
      acidAdded = true;
    }
  };
  ASSERT_TRUE(run(analyst, [&] { return s.acq.command1.caption == "What's Next"; }, 30000))
      << "stopped at \"" << s.acq.command1.caption << "\", row " << s.station.currentRow;
  prompter.verify();
  EXPECT_TRUE(prompter.asked().empty());
  EXPECT_TRUE(s.whatsNext.visible);
  EXPECT_EQ(s.station.currentRow, 3);

  // The steps in the order the run went through them. A stable reading is saved in the pass that
  // offers its save caption, so only "Save Ra" (which waits five more readings) is seen between
  // passes.
  const std::vector<std::string> firstSteps = {
      "Reading Begin Blank", "Load Copro 3-1",         "Reading 3-1", "Load Copro 2-5",
      "Reading 2-5",         "Load Station Sample",    "Reading Station Sample",
      "Acidify",             "Acidified",              "Reading Ra",  "Save Ra",
      "Load Next Sample"};
  ASSERT_GE(captions.size(), firstSteps.size());
  EXPECT_EQ(std::vector<std::string>(captions.begin(), captions.begin() + firstSteps.size()),
            firstSteps);
  EXPECT_EQ(captions.back(), "What's Next");

  // The blank and copro fields and their history files, one value each.
  StationData& st = s.station;
  EXPECT_NEAR(Val(st.txtBlank[kBeginBlank]), 0.004, 0.001);
  EXPECT_NEAR(Val(st.txtBlank[kCopro1]), 1.53, 0.002);
  EXPECT_NEAR(Val(st.txtBlank[kCopro2]), 2.0, 0.002);
  const std::string history = std::string(kDataPath) + "0707SCBOVA";
  EXPECT_EQ(home.read(history + "blk"), std::vector<std::string>{st.txtBlank[kBeginBlank]});
  EXPECT_EQ(home.read(history + "3-1"), std::vector<std::string>{st.txtBlank[kCopro1]});
  EXPECT_EQ(home.read(history + "2-5"), std::vector<std::string>{st.txtBlank[kCopro2]});

  // The table: the readings as the instrument gave them, the results by the acidification
  // method with the station's F and tau and the begin blank.
  const double F = 0.00987, tau = 2.011, blank = Val(s.run.beginBlank);
  ASSERT_EQ(s.run.beginBlank, st.txtBlank[kBeginBlank]);
  std::vector<std::string> records, results;
  for (int row = 1; row <= 3; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    const SampleCuvette& sample = kSamples[row - 1];
    const std::string& rb = st.datalog.at(row, kColRb);
    const std::string& ra = st.datalog.at(row, kColRa);
    EXPECT_NEAR(Val(rb), sample.level, 0.002);
    EXPECT_NEAR(Val(ra), sample.level / sample.acidRatio, 0.002);
    EXPECT_EQ(rb, FormatNumber(Val(rb), "#0.0000"));
    EXPECT_EQ(ra, FormatNumber(Val(ra), "#0.0000"));
    const double v = 8 / (138 / 1000.0) * (tau / (tau - 1));
    const double rbc = Val(rb) - blank, rac = Val(ra) - blank;
    EXPECT_EQ(st.datalog.at(row, kColChla), FormatNumber((rbc - rac) * v * F, "##0.000"));
    EXPECT_EQ(st.datalog.at(row, kColPhaeo), FormatNumber((tau * rac - rbc) * v * F, "##0.000"));
    EXPECT_EQ(st.datalog.at(row, kColAcidR), FormatNumber(rbc / rac, "0.00"));
    EXPECT_EQ(st.datalog.at(row, kColQC), sample.qc);

    const std::string bottle = "0" + std::to_string(6 + row);
    EXPECT_EQ(st.record(row)[7], rb);
    EXPECT_EQ(st.record(row)[8], ra);
    records.push_back("2," + bottle + ",3,138,8,,," + rb + "," + ra + ",,,,");
    std::string result;
    const std::string cells[] = {st.datalog.at(row, kColV), bottle, "3", "138", "8", rb, ra,
                                 st.datalog.at(row, kColChla), st.datalog.at(row, kColPhaeo),
                                 st.datalog.at(row, kColAcidR), st.datalog.at(row, kColQC)};
    const int widths[] = {4, 6, 6, 6, 5, 8, 8, 8, 7, 7, 5};
    for (int i = 0; i < 11; ++i) result += Padded(cells[i], widths[i], "L", "S");
    results.push_back(result);
  }

  // The reading log: its header, tick lines, and one record line per sample in row order.
  const std::vector<std::string> log = home.read(s.id.readingLogPath);
  ASSERT_GT(log.size(), 10u);
  EXPECT_EQ(log[0], kLogHeader);
  std::vector<std::string> loggedRecords;
  size_t ticks = 0;
  for (size_t i = 1; i < log.size(); ++i) {
    const std::vector<std::string> f = test::SplitAtCommas(log[i]);
    if (f.size() == test::kRecordLineFields) {
      loggedRecords.push_back(log[i]);
      continue;
    }
    SCOPED_TRACE(log[i]);
    ASSERT_EQ(f.size(), test::kTickLineFields);
    ++ticks;
    EXPECT_EQ(f[test::kTickProcNum], "002");
    EXPECT_EQ(f[test::kTickDate], "12/17/2026");
    EXPECT_FALSE(f[test::kTickLastRaw].empty());
    // Exactly the pair that belongs to the step is filled.
    const std::string& step = f[test::kTickStep];
    const size_t pair = test::TickPair(step);
    for (size_t p = 0; p < 4; ++p) {
      EXPECT_EQ(f[test::TickRaw(p)].empty(), p != pair) << "pair " << p;
      EXPECT_EQ(f[test::TickAverage(p)].empty(), p != pair) << "pair " << p;
    }
  }
  EXPECT_EQ(loggedRecords, records);
  EXPECT_GT(ticks, 10u);

  // The temporary copy: the same lines without the header, the record lines marked.
  std::vector<std::string> copy(log.begin() + 1, log.end());
  for (std::string& l : copy)
    if (test::SplitAtCommas(l).size() == test::kRecordLineFields) l += ",**";
  EXPECT_EQ(home.read(s.id.tmpFilePath), copy);
  EXPECT_EQ(s.id.tmpFilePath, "D:\\backup\\chl002.tmp");

  // The running results file: its title and rule lines, then one line per sample.
  std::vector<std::string> expectedResults = {kResultsTitleLine, kResultsRuleLine};
  expectedResults.insert(expectedResults.end(), results.begin(), results.end());
  EXPECT_EQ(home.read(s.id.resultsPrnPath), expectedResults);
}

}  // namespace
}  // namespace ravo
