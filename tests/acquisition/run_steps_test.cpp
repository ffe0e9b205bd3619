/*
 * Drives the station's run from caption to caption and checks what each Start or reading saves,
 * shows and switches. A test builds its own AcquisitionRig, sets the run mode, caption or options
 * it needs, then calls StartCommand and feeds readings through the rig. The caption of command1
 * tells which step the run is in, so the same StartCommand begins a reading, saves one or moves on
 * depending on it. Ten readings must be counted before a value can be saved; by hand another Start
 * then saves it, with Autoread the readings carry the step forward by themselves. The order of
 * calls within a test therefore matters, since each one continues from the state the last one
 * left.
 */
#include "acquisition/run_steps.h"

#include <gtest/gtest.h>

#include "acquisition_rig.h"
#include "support/step_captioned.h"

namespace ravo::test {
namespace {

// Returns a reference into the rig's state, so each call sees the caption as it stands then; copy
// it if an earlier caption must be compared with a later one.
const std::string& Caption(AcquisitionRig& rig) { return rig.s.acq.command1.caption; }

// Start, then read until the step offers its save caption.
void StartAndRead(AcquisitionRig& rig, const std::string& reading, double value,
                  const std::string& save) {
  // The run must already be at a step whose Start begins a reading. Nine readings must leave the
  // reading caption in place and the tenth must bring the save caption, so the minimum is checked
  // from both sides. The value is not saved here: the caller needs one more StartCommand for that.
  StartCommand(rig.s);
  EXPECT_EQ(Caption(rig), reading);
  EXPECT_EQ(rig.s.run.chartColor, kGreen);
  rig.read(value, 9);
  EXPECT_EQ(Caption(rig), reading) << "offered before MinReads";
  rig.read(value, 1);
  EXPECT_EQ(Caption(rig), save);
}

// Walks a whole station without Autoread: begin blank, the two copros, then Rb and Ra for each of
// two samples. Every value takes two Starts, one to begin reading and one to save.
TEST(RunSteps, NormalStationByHand) {
  AcquisitionRig rig;
  StartAndRead(rig, "Reading Begin Blank", 0.005, "Save &Blank");
  EXPECT_EQ(rig.serial.opens.size(), 1u);
  EXPECT_EQ(rig.s.run.runStart, "12/17/2026 1:23:45 PM");
  EXPECT_TRUE(rig.s.run.timer1Enabled);
  EXPECT_EQ(rig.s.acq.command1.tooltip, "Click to Save Blank");

  // This Start finds "Save &Blank" on the button, so it stores the value, 0.005 shown with four
  // decimals as "0.0050", and moves the run on to the copros.
  StartCommand(rig.s);
  EXPECT_EQ(rig.s.station.txtBlank[kBeginBlank], "0.0050");
  EXPECT_EQ(rig.s.run.runMode, RunMode::Copros);
  EXPECT_EQ(Caption(rig), "Load Copro 3-1");
  EXPECT_TRUE(rig.history("blk").empty()) << "a blank saved by hand has no history line";

  StartAndRead(rig, "Reading 3-1", 1.5, "Save 3-1");
  StartCommand(rig.s);
  EXPECT_EQ(Caption(rig), "Load Copro 2-5");
  StartAndRead(rig, "Reading 2-5", 5.0, "Save 2-5");
  StartCommand(rig.s);
  EXPECT_EQ(Caption(rig), "Load 1st Sample");
  EXPECT_EQ(rig.s.run.runMode, RunMode::Sample);
  EXPECT_EQ(rig.history("3-1"), std::vector<std::string>{"1.5000"});
  // Saved after the switch to samples, still the high copro's history.
  EXPECT_EQ(rig.history("2-5"), std::vector<std::string>{"5.0000"});

  for (int row = 1; row <= 2; ++row) {
    SCOPED_TRACE(row);
    // The value depends on the row, 2.0 for row 1 and 4.0 for row 2, so an Rb written to the wrong
    // row of the datalog would fail the check below.
    StartAndRead(rig, "Reading Station Sample", 2.0 * row, "Save Rb");
    EXPECT_EQ(rig.s.acq.option1[0].caption, "End Blank");
    EXPECT_EQ(rig.s.acq.option1[2].caption, "EndCopr");
    StartCommand(rig.s);
    EXPECT_EQ(Caption(rig), "Acidify");
    EXPECT_EQ(rig.s.station.datalog.at(row, kColRb), FormatNumber(2.0 * row, "#0.0000"));
    EXPECT_EQ(rig.s.run.chartColor, kBlue);
    // Readings taken while waiting at "Acidify" must not count towards Ra. The Start that follows
    // sets the count back to 0, so ten new readings are needed before "Save Ra" appears.
    rig.read(1.0, 3);
    StartCommand(rig.s);
    EXPECT_EQ(Caption(rig), "Reading Ra");
    EXPECT_EQ(rig.s.stats.readCount, 0);
    rig.read(1.0, 10);
    EXPECT_EQ(Caption(rig), "Save Ra");
    StartCommand(rig.s);
    EXPECT_EQ(rig.s.station.datalog.at(row, kColRa), "1.0000");
  }
  EXPECT_EQ(Caption(rig), "What's Next");
  EXPECT_TRUE(rig.s.whatsNext.visible);
  EXPECT_EQ(rig.s.station.currentRow, 2);
  EXPECT_EQ(rig.home.read(kTmpCopy).size(), 4u);  // per sample: its Rb's tick line, its record
}

// After "Reload Base File" the Start command treats the run as a blank run; its begin blank must
// reach its save caption too, or the run could never leave "Reading Begin Blank".
TEST(RunSteps, ReloadedStationSavesItsBeginBlank) {
  AcquisitionRig rig;
  rig.s.run.runMode = RunMode::Reload;
  StartAndRead(rig, "Reading Begin Blank", 0.005, "Save &Blank");
  StartCommand(rig.s);
  EXPECT_EQ(rig.s.station.txtBlank[kBeginBlank], "0.0050");
  EXPECT_EQ(rig.s.run.runMode, RunMode::Copros);
  EXPECT_EQ(Caption(rig), "Load Copro 3-1");
}

// The same station with Autoread. A Start is still needed to begin each blank, copro and Rb, but
// the saving and the steps from "Acidify" to the saved Ra come from the readings alone.
TEST(RunSteps, NormalStationWithAutoread) {
  AcquisitionRig rig;
  rig.s.acq.check1.checked = true;
  // Feeds exactly n readings and looks at the caption only after the last one, so n has to match
  // the reading at which the step changes.
  auto readUntil = [&](double value, int n, const std::string& caption) {
    rig.read(value, n);
    EXPECT_EQ(Caption(rig), caption);
  };
  StartCommand(rig.s);
  readUntil(0.005, 10, "Load Copro 3-1");
  // Unlike the begin blank saved by hand, one saved by Autoread does leave a history line.
  EXPECT_EQ(rig.history("blk"), std::vector<std::string>{"0.0050"});
  StartCommand(rig.s);
  readUntil(1.5, 10, "Load Copro 2-5");
  StartCommand(rig.s);
  readUntil(4.0, 10, "Load Station Sample");
  EXPECT_EQ(rig.s.run.runMode, RunMode::Sample);
  EXPECT_EQ(rig.history("2-5"), std::vector<std::string>{"4.0000"});

  for (int row = 1; row <= 2; ++row) {
    SCOPED_TRACE(row);
    StartCommand(rig.s);
    readUntil(2.0, 10, "Acidify");
    EXPECT_FLOAT_EQ(rig.s.run.savedRb, 2.0f);
    // No Start is given from here to the end of the row. One reading well below the saved Rb of
    // 2.0 leaves "Acidify", the next starts Ra, and after "Save Ra" is offered one further reading
    // saves it.
    readUntil(1.01, 1, "Acidified");
    readUntil(1.01, 1, "Reading Ra");
    // A steady 1.01 leaves a spread of rounding only; an exact 1.0 would leave the acidified
    // window's spread on display, as the statistics keep it when the variance is 0.
    readUntil(1.01, 14, "Save Ra");
    readUntil(1.01, 1, row == 1 ? "Load Next Sample" : "What's Next");
    EXPECT_EQ(rig.s.station.datalog.at(row, kColRa), "1.0100");
  }
  EXPECT_TRUE(rig.s.whatsNext.visible);
  EXPECT_EQ(rig.home.read(kTmpCopy).size(), 4u);  // per sample: its Rb's tick line, its record
}

TEST(RunSteps, StartFromStartInStandbyStopsTheTimerAndWaitsForTheBlank) {
  AcquisitionRig rig;
  rig.s.run.runMode = RunMode::Standby;
  rig.s.run.timer1Enabled = true;
  // From standby a Start only prepares the next station: it stops the timer and asks for the
  // blank. It takes a second Start to begin reading.
  StartCommand(rig.s);
  EXPECT_FALSE(rig.s.run.timer1Enabled);
  EXPECT_EQ(rig.s.run.runMode, RunMode::Blank);
  EXPECT_EQ(Caption(rig), "Load Begin Blank");
  EXPECT_EQ(rig.s.acq.option1[0].caption, "Load Blank");
  EXPECT_EQ(rig.s.acq.text4, "Load the initial blank and when stable, press <spacebar>");
  EXPECT_EQ(rig.s.run.chartColor, kMagenta) << "no reading starts";
  // The next Start reads the next station's begin blank, its begin copros after it.
  SetCoproReadings(rig.s, Readings::End);
  // The copro readings were set to End just before, so the captions "Begin Blank" and "Copros"
  // show that this Start puts both choices back to the beginning of a station.
  StartCommand(rig.s);
  EXPECT_EQ(Caption(rig), "Read Blank");
  EXPECT_EQ(rig.s.acq.option1[0].caption, "Begin Blank");
  EXPECT_EQ(rig.s.acq.option1[2].caption, "Copros");
  EXPECT_TRUE(rig.s.run.beginBlank.empty());
}

TEST(RunSteps, ALineThatDoesNotOpenStopsTheStart) {
  AcquisitionRig rig;
  rig.serial.openError = "no such port";
  rig.prompter.allowAny();
  // A failed opening must leave everything as before the Start: the caption, the stopped timer and
  // the empty start time.
  StartCommand(rig.s);
  EXPECT_EQ(Caption(rig), "&Start");
  EXPECT_FALSE(rig.s.run.timer1Enabled);
  EXPECT_TRUE(rig.s.run.runStart.empty());
}

TEST(RunSteps, LabOrCalStationInAnyCaseIsALabRun) {
  AcquisitionRig rig;
  SetStepCaptioned(rig.s, "Load Blank");
  StartCommand(rig.s);
  EXPECT_FALSE(rig.s.run.labRun);
  // Lower case is used on purpose, as the station type must be recognised whatever its case. The
  // flag then stays set when the station line changes to an ordinary one.
  rig.s.station.txtStaInfo[kInfoLineSta] = "cal 1";
  StartCommand(rig.s);
  EXPECT_TRUE(rig.s.run.labRun);
  rig.s.station.txtStaInfo[kInfoLineSta] = "93.3 .7";
  StartCommand(rig.s);
  EXPECT_TRUE(rig.s.run.labRun) << "only loading the form clears it";
}

// Each case lacks one condition for saving. The first has a save caption but 9 readings, one short
// of ten. The next three have 12 readings but still a reading caption, and only the copro and the
// blank answer with the wait instruction. The last has both the count and the caption, but its
// mode is Recalc.
TEST(RunSteps, StartsThatMustNotSave) {
  struct Case {
    RunMode mode;
    const char* caption;
    int readCount;
    const char* instruction;  // after the Start
  };
  const char* kWait = "Wait! Read minimum number of reads before save...";
  for (const Case& c : {Case{RunMode::Standard, "Save Low Standard", 9, "unchanged"},
                        Case{RunMode::Copros, "Reading 3-1", 12, kWait},
                        Case{RunMode::Blank, "Read Blank", 12, kWait},
                        Case{RunMode::Sample, "Reading Ra", 12, "unchanged"},
                        Case{RunMode::Recalc, "Save Ra", 12, "unchanged"}}) {
    SCOPED_TRACE(c.caption);
    AcquisitionRig rig;
    rig.s.run.runMode = c.mode;
    SetStepCaptioned(rig.s, c.caption);
    // A marker text, so that a Start that writes no instruction can be told from one that does.
    rig.s.acq.text4 = "unchanged";
    rig.shown(1.0, "0.0001", c.readCount);
    StartCommand(rig.s);
    EXPECT_EQ(Caption(rig), c.caption);
    EXPECT_EQ(rig.s.acq.text4, c.instruction);
    EXPECT_TRUE(rig.s.station.datalog.at(1, kColRa).empty());
    EXPECT_TRUE(rig.s.run.lowStandard.empty());
  }
}

// The same save goes to a different field and a different next step depending on the standard
// option: begin readings fill field 4 and go on to the samples, end readings fill field 5 and
// finish in standby.
TEST(RunSteps, HighStandardByHandEndsAtTheFirstSampleOrInStandby) {
  for (bool end : {false, true}) {
    SCOPED_TRACE(end);
    AcquisitionRig rig;
    rig.s.run.runMode = RunMode::Standard;
    if (end) SetStandardReadings(rig.s, Readings::End);
    SetStepCaptioned(rig.s, "Save High Standard");
    rig.shown(12.0, "0.0001", 10);
    StartCommand(rig.s);
    EXPECT_EQ(rig.s.station.txtBlank[end ? 5 : 4], "12.0000");
    EXPECT_EQ(rig.s.run.runMode, end ? RunMode::Standby : RunMode::Sample);
    EXPECT_EQ(rig.s.whatsNext.visible, end);
    EXPECT_EQ(Caption(rig), end ? "What's Next" : "Load 1st Sample");
    EXPECT_TRUE(rig.history("std").empty());
  }
}

// The end readings leave the run at "What's Next", whose Start reads nothing more, and the window
// is no longer counted: one more Start cannot save it as the station's end blank.
TEST(RunSteps, TheEndOfARunNeverOverwritesItsEndBlank) {
  struct Case {
    const char* what;
    RunMode mode;
    const char* reading;
    RunType option;
    bool autoread;
    double value;
  };
  const Case cases[] = {
      {"end high standard by hand", RunMode::Standard, "Reading High Standard", RunType::Standard,
       false, 5.0},
      {"end high standard by Autoread", RunMode::Standard, "Reading High Standard",
       RunType::Standard, true, 5.0},
      {"end copro by Autoread", RunMode::Copros, "Reading 2-5", RunType::Copros, true, 2.0},
      {"end blank by hand", RunMode::Blank, "Read Blank", RunType::Blank, false, 0.005},
      {"end blank by Autoread", RunMode::Blank, "Read Blank", RunType::Blank, true, 0.005},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AcquisitionRig rig;
    // The step is set directly rather than reached by a Start, so the test has to open the line
    // here and start the reading loop below itself; otherwise the readings would have nothing to
    // count them.
    ASSERT_TRUE(OpenSerialLine(LineOpeningOf(rig.s)));
    // Differs from every value read in the cases, so a reading saved over it would show. The blank
    // option is set to End as well, which makes this field the target of any blank that is saved.
    rig.s.station.txtBlank[kEndBlank] = "0.0051";
    SetBlankOption(rig.s, BlankOption::End);
    if (c.option == RunType::Standard) SetStandardReadings(rig.s, Readings::End);
    if (c.option == RunType::Copros) SetCoproReadings(rig.s, Readings::End);
    rig.s.run.runMode = c.mode;
    rig.s.acq.check1.checked = c.autoread;
    SetStepCaptioned(rig.s, c.reading);
    StartReadingLoop(rig.s.run, rig.s.stats, rig.s.settings);
    rig.read(c.value, 10);
    if (!c.autoread) StartCommand(rig.s);
    // An end blank saved by hand leaves the mode as it was.
    if (c.autoread || c.option != RunType::Blank) {
      EXPECT_EQ(rig.s.run.runMode, RunMode::Standby);
    }
    EXPECT_TRUE(rig.s.whatsNext.visible);
    EXPECT_TRUE(StartsWith(Caption(rig), "What's Next")) << Caption(rig);
    // Copied after the run has ended, because the end blank cases have just replaced the preset
    // value. What matters is that it does not change from here on.
    const std::string endBlank = rig.s.station.txtBlank[kEndBlank];

    // Twelve readings would be enough for a save if they were counted; the count staying at 0 is
    // what keeps the next Start from saving.
    rig.read(c.value, 12);
    EXPECT_EQ(rig.s.stats.readCount, 0);
    StartCommand(rig.s);
    EXPECT_EQ(rig.s.station.txtBlank[kEndBlank], endBlank);
    EXPECT_TRUE(StartsWith(Caption(rig), "What's Next")) << Caption(rig);
  }
}

// Autoread on a reloaded station saves its begin blank as on any other.
TEST(RunSteps, ReloadedStationSavesItsBeginBlankWithAutoread) {
  AcquisitionRig rig;
  rig.s.run.runMode = RunMode::Reload;
  rig.s.acq.check1.checked = true;
  StartCommand(rig.s);
  ASSERT_EQ(Caption(rig), "Reading Begin Blank");
  rig.read(0.005, 10);
  EXPECT_EQ(rig.s.station.txtBlank[kBeginBlank], "0.0050");
  EXPECT_EQ(rig.s.run.runMode, RunMode::Copros);
  EXPECT_EQ(Caption(rig), "Load Copro 3-1");
  EXPECT_EQ(rig.history("blk"), std::vector<std::string>{"0.0050"});
}

// A step that reads opens the line, whatever caption it began from: a run type chosen before the
// first Start, or a line lost mid-station. Readings are then counted.
TEST(RunSteps, EveryStepThatReadsOpensTheLine) {
  struct Case {
    RunType runType;
    const char* reading;
  };
  for (const Case& c :
       {Case{RunType::Blank, "Read Blank"}, Case{RunType::Standard, "Reading Low Standard"},
        Case{RunType::Copros, "Reading 3-1"}, Case{RunType::Samples, "Reading Station Sample"}}) {
    SCOPED_TRACE(c.reading);
    AcquisitionRig rig;
    // Choosing the run type sets a "Load" caption before any Start has been given, so the line is
    // still closed and the Start has to open it.
    SelectRunType(rig.s, c.runType);
    StartCommand(rig.s);
    EXPECT_EQ(Caption(rig), c.reading);
    EXPECT_TRUE(rig.serial.isOpen());
    rig.read(1.0, 3);
    EXPECT_EQ(rig.s.stats.readCount, 3);
  }

  AcquisitionRig rig;
  rig.prompter.allowAny();  // the lost line is told
  StartCommand(rig.s);
  // Puts the run in the middle of a sample, away from the captions a station begins with, so that
  // reopening is tested from a step that normally finds the line open.
  rig.s.run.runMode = RunMode::Sample;
  SetStepCaptioned(rig.s, "Acidify");
  rig.serial.hangUp();
  rig.read(1.0, 1);
  ASSERT_FALSE(rig.serial.isOpen());
  StartCommand(rig.s);
  EXPECT_EQ(Caption(rig), "Reading Ra");
  EXPECT_TRUE(rig.serial.isOpen());
  // One opening for the first Start and one for the Start after the hang-up.
  EXPECT_EQ(rig.serial.opens.size(), 2u);
  rig.read(1.0, 2);
  EXPECT_EQ(rig.s.stats.readCount, 2);

  // A line that does not open is told once for that Start; the station's readings keep the
  // program open and the next Start tries again.
  rig.s.station.datalog.at(1, kColRb) = "2.0000";
  rig.serial.hangUp();
  rig.read(1.0, 1);
  rig.serial.openError = "gone.";
  // The lost line has already been told by now, so the messages are counted from here: exactly one
  // more may come from the failed Start.
  const size_t told = rig.prompter.asked().size();
  StartCommand(rig.s);
  EXPECT_EQ(rig.prompter.asked().size(), told + 1);
  EXPECT_FALSE(rig.s.programEnded);
  rig.serial.openError.clear();
  StartCommand(rig.s);
  EXPECT_TRUE(rig.serial.isOpen());
}

TEST(StepInstruction, RaWellAboveRbRestartsTheCountUnlessOverridden) {
  struct Case {
    const char* shown;
    bool autoread, override;
    bool reset;
  };
  for (const Case& c : {Case{"1.2000", true, false, true}, Case{"1.1000", true, false, false},
                        Case{"1.2000", true, true, false}, Case{"1.2000", false, false, false}}) {
    SCOPED_TRACE(std::string(c.shown) + (c.autoread ? " auto" : "") + (c.override ? " F3" : ""));
    AcquisitionRig rig;
    SetStepCaptioned(rig.s, "Reading Ra");
    rig.s.acq.check1.checked = c.autoread;
    rig.s.run.allowRaOverRb = c.override;
    rig.s.run.savedRb = 1.0f;
    rig.s.acq.txtReading = c.shown;
    // Any count other than 0 would do; it only has to make a reset visible.
    rig.s.stats.readCount = 7;
    ShowStepInstruction(rig.s.run, rig.s.acq, rig.s.stats);
    EXPECT_EQ(rig.s.stats.readCount, c.reset ? 0 : 7);
    if (c.reset) {
      EXPECT_EQ(rig.s.acq.text4,
                "Ra greater than Rb... Wait...\r\nor press spacebar to accept Ra value.");
    }
  }
}

TEST(SelectRunType, SetsTheStepAndFocusOfEachType) {
  struct Case {
    RunType type;
    RunMode mode;
    const char* caption;
    const char* tooltip;
    const char* focus;
  };
  for (const Case& c : {Case{RunType::Blank, RunMode::Blank, "Load Blank",
                             "Click to start reading the blank", "Command1"},
                        Case{RunType::Standard, RunMode::Standard, "Load Low Standard",
                             "Click to start reading the low standard", "Command1"},
                        Case{RunType::Copros, RunMode::Copros, "Load Copro 3-1",
                             "Click to start reading the copro standard", "Command1"},
                        Case{RunType::Samples, RunMode::Sample, "Load Station Sample",
                             "Click to start reading the sample", "datalog"}}) {
    SCOPED_TRACE(Index(c.type));
    AcquisitionRig rig;
    // The starting focus, selection and colour are chosen so that a change shows: three types must
    // move the focus to Command1 and clear the selected Samples option, and only Samples may
    // replace the red chart colour.
    rig.s.acq.focus = "datalog";
    rig.s.acq.option(RunType::Samples).selected = true;
    rig.s.run.chartColor = kRed;
    SelectRunType(rig.s, c.type);
    EXPECT_EQ(rig.s.run.runMode, c.mode);
    EXPECT_EQ(Caption(rig), c.caption);
    EXPECT_EQ(rig.s.acq.command1.tooltip, c.tooltip);
    EXPECT_EQ(rig.s.acq.focus, c.focus);
    // Checks all the options, not just the chosen one, since selecting a type must also clear the
    // others.
    for (RunType t : kRunTypes) EXPECT_EQ(rig.s.acq.option(t).selected, t == c.type);
    EXPECT_EQ(rig.s.run.chartColor, c.type == RunType::Samples ? kMagenta : kRed);
  }
}

}  // namespace
}  // namespace ravo::test
