/*
 * Drives the change-step and run-remarks dialogs by setting their option buttons and calling the
 * handlers directly, then reads the effect from the session. Both fixtures start from five samples
 * with vials 21 to 25 and a run already under way. Changing the step moves the caption, colour,
 * run mode and reading count but leaves the recorded values alone. A remark goes into the station
 * records, in a row worked out from the current row, the caption and the chosen target.
 */
#include "console/dialog_handlers.h"

#include "acquisition/reading_loop.h"

#include "console_fixture.h"
#include "support/step_captioned.h"

namespace ravo::test {
namespace {

// The constructor sets a row, an Rb and a reading count of 7, so a test can tell what a step
// change resets from what it must keep. The dialog is opened last, over that state.
class ChangeStepTest : public ConsoleTest {
 protected:
  ChangeStepTest() {
    station(5, 21);
    s.station.currentRow = 3;
    cell(3, kColRb) = "1.2345";
    setCaption("Load Next Sample");
    s.run.runMode = RunMode::Sample;
    s.stats.readCount = 7;
    s.stats.readIndex = 7;
    ShowChangeStep(s);
  }
  // Selects one option without clearing the others, so a second call needs ShowChangeStep before
  // it; otherwise two options would be selected.
  void reset(int option) {
    s.changeStep.option1[static_cast<size_t>(option)].selected = true;
    ResetToSelection(s);
  }
};

TEST_F(ChangeStepTest, EachOptionPutsTheRunAtItsStep) {
  struct Case {
    int option;
    const char* caption;
    Rgb color;
    RunMode mode;
    bool rbOffered;
  } cases[] = {{1, "Load Blank", kMagenta, RunMode::Blank, false},
               {2, "Reading Blank", kGreen, RunMode::Blank, false},
               {3, "Load Copro 3-1", kMagenta, RunMode::Copros, false},
               {4, "Reading 3-1", kGreen, RunMode::Copros, false},
               {5, "Load Station Sample", kMagenta, RunMode::Sample, false},
               {6, "Read Rb", kGreen, RunMode::Sample, false},
               {7, "Read Ra", kBlue, RunMode::Sample, true}};
  for (const Case& c : cases) {
    ShowChangeStep(s);
    // Set to true beforehand, so the false expected for options 1 to 6 shows that the step change
    // cleared it.
    s.run.rbOffered = true;
    s.stats.readCount = 7;
    reset(c.option);
    EXPECT_EQ(caption(), c.caption);
    EXPECT_EQ(s.run.chartColor, c.color) << c.caption;
    EXPECT_EQ(s.run.runMode, c.mode);
    EXPECT_EQ(s.run.rbOffered, c.rbOffered) << c.caption;
    EXPECT_EQ(s.stats.readCount, 0);
    EXPECT_FALSE(s.changeStep.visible);
  }
  // Neither the row nor any recorded value moved.
  EXPECT_EQ(s.station.currentRow, 3);
  EXPECT_EQ(cell(3, kColRb), "1.2345");
}

// A reading step chosen before the first Start (the line closed, no loop) reads: the line opens
// and the readings are counted.
TEST_F(ChangeStepTest, AReadingStepChosenFromIdleOpensTheLineAndReads) {
  for (int option : {2, 4, 6, 7}) {
    SCOPED_TRACE(option);
    // The previous option opened the line and started the loop, so both are put back to idle for
    // each one.
    rig.serial.close();
    s.stats.loopRunning = false;
    ShowChangeStep(s);
    reset(option);
    EXPECT_TRUE(rig.serial.isOpen());
    EXPECT_TRUE(s.stats.loopRunning);
    // Option 6 has just left this false, so the true after option 7 is set by the step itself and
    // not carried over.
    EXPECT_EQ(s.run.rbOffered, option == 7);
    rig.serial.feed("F= 1.5000 (RAW)\r\n");
    ReadingPass(s);
    // One fed line gives a count of 1, not 2 or 8, because the step change set the count back to 0
    // first.
    EXPECT_EQ(s.stats.readCount, 1);
  }
}

TEST_F(ChangeStepTest, OptionZeroStopsTheRunAndSaysSo) {
  rig.prompter.expectTell(
      "This has stopped data aquistion but has not reinitialized all the station info.  Quit "
      "without saving then restart to do that.");
  // Any colour but magenta will do here, so that the check below sees a real change.
  s.run.chartColor = kBlue;
  reset(0);
  EXPECT_EQ(caption(), "&Start");
  EXPECT_EQ(s.run.runMode, RunMode::Standby);
  EXPECT_EQ(s.run.chartColor, kMagenta);
  EXPECT_EQ(cell(3, kColRb), "1.2345");
  EXPECT_EQ(s.station.sampleCount, 5);
}

TEST_F(ChangeStepTest, NoSelectionOrCancelLeavesTheStep) {
  // The constructor opened the dialog with nothing selected, so OK has no step to go to and just
  // closes it.
  ResetToSelection(s);
  EXPECT_EQ(caption(), "Load Next Sample");
  EXPECT_EQ(s.run.runMode, RunMode::Sample);
  EXPECT_FALSE(s.changeStep.visible);

  ShowChangeStep(s);
  s.changeStep.option1[7].selected = true;
  CancelChangeStep(s);
  EXPECT_FALSE(s.changeStep.visible);
  EXPECT_EQ(caption(), "Load Next Sample");
  ShowChangeStep(s);
  EXPECT_FALSE(s.changeStep.option1[7].selected);  // a fresh dialog each time
}

// The dialog's flags are set by hand, so these tests depend only on the OK and Cancel handlers.
class RunRemarksTest : public ConsoleTest {
 protected:
  RunRemarksTest() {
    station(5, 21);
    s.station.currentRow = 4;
    s.runRemarks.loaded = s.runRemarks.visible = true;
  }
  // The one option array holds two groups: 0 or 1 picks the remark's column, 2 or 3 the sample.
  // Everything is cleared first so that each group has a single choice.
  void remark(const std::string& text, int source, int target) {
    auto& o = s.runRemarks.option1;
    for (auto& opt : o) opt.selected = false;
    o[static_cast<size_t>(source)].selected = true;
    o[static_cast<size_t>(target)].selected = true;
    s.runRemarks.text1 = text;
    RunRemarksOk(s);
  }
};

TEST_F(RunRemarksTest, RemarkGoesToTheSampleTheRunIsAt) {
  // Sample r is kept in staRecords[r + 4]. With the current row at 4, "Load Next Sample" means
  // that sample 3 is the one just finished, so target 2 gives 3 + 4 = 7 and target 3 gives 4 + 4 =
  // 8. Under the other captions target 2 is row 4 itself, which is 8.
  struct Case {
    const char* caption;
    int source, target, recordRow;
    size_t column;
  } cases[] = {{"Load Next Sample", 1, 2, 7, 12},
               {"Load Next Sample", 1, 3, 8, 12},
               {"Load Next Sample", 0, 2, 7, 11},
               {"What's Next", 1, 2, 8, 12},
               {"What's Next?", 0, 2, 8, 11},
               {"Reading Ra", 1, 2, 8, 12}};
  for (const Case& c : cases) {
    // Several cases share a cell, so a remark left from an earlier one would hide a failure.
    for (auto& row : s.station.staRecords)
      row[kRecFiltererRemark].clear(), row[kRecReaderRemark].clear();
    setCaption(c.caption);
    remark("  cloudy  ", c.source, c.target);
    EXPECT_EQ(s.station.staRecords[static_cast<size_t>(c.recordRow)][c.column], "cloudy")
        << c.caption << " " << c.source << " " << c.target;
    EXPECT_TRUE(s.runRemarks.visible);
    // Only the stored copy is trimmed; the box keeps the text as typed and the dialog stays open.
    EXPECT_EQ(s.runRemarks.text1, "  cloudy  ");
  }
}

TEST_F(RunRemarksTest, BlankRemarkStoresNothingAndASecondReplacesTheFirst) {
  setCaption("Load Next Sample");
  // Row 3, because the current row is 4 and the caption says that the run has already moved on.
  s.station.record(3)[kRecReaderRemark] = "kept";
  remark("   ", 1, 2);
  EXPECT_EQ(s.station.record(3)[kRecReaderRemark], "kept");
  remark("first", 1, 2);
  remark("second", 1, 2);
  EXPECT_EQ(s.station.record(3)[kRecReaderRemark], "second");
}

TEST_F(RunRemarksTest, CancelHidesWithoutStoring) {
  s.runRemarks.text1 = "not stored";
  RunRemarksCancel(s);
  EXPECT_FALSE(s.runRemarks.visible);
  EXPECT_TRUE(s.runRemarks.loaded);
  // Every record is searched, since a wrongly stored remark could land in any row.
  for (const auto& row : s.station.staRecords) EXPECT_NE(row[kRecReaderRemark], "not stored");
}

}  // namespace
}  // namespace ravo::test
