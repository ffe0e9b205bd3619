/*
 * Presses the form's keys through HandleFormKey and double-clicks a mean, with the session set to
 * a chosen point of a run. The caption, run mode, current row and last recorded place together
 * decide what a key acts on, so a test sets these first and queues the answers to any questions
 * before the key. F5 puts the last raw reading into a blank, standard or copro box, while F7 puts
 * the displayed average into the table. The return value says whether the key was consumed: Enter
 * is, and Space is passed on.
 */
#include "console/keys.h"

#include "console_fixture.h"
#include "support/step_captioned.h"

namespace ravo::test {
namespace {

// The raw reading and the average differ on purpose, so the value found in a box or cell shows
// which of the two was written.
class KeysTest : public ConsoleTest {
 protected:
  KeysTest() {
    station(5, 21);
    s.run.runMode = RunMode::Sample;
    s.stats.lastRaw = "1.234";
    s.acq.txtReading = "0.567";
  }
};

TEST_F(KeysTest, F7WritesTheAverageIntoTheRaOfTheSampleJustFinished) {
  // Under "Load Next Sample" the current row has already moved on, so with row 3 current the Ra
  // belongs to row 2. Under "What's Next" there is no further sample and row 5 is both the current
  // and the finished one.
  struct Case {
    const char* caption;
    int currentRow, writtenRow;
  } cases[] = {{"Load Next Sample", 3, 2}, {"What's Next", 5, 5}};
  for (const Case& c : cases) {
    station(5, 21);
    cell(c.writtenRow, kColRb) = "1.2000";
    cell(c.writtenRow, kColRa) = "0.5000";
    cell(c.writtenRow, kColChla) = "";
    setCaption(c.caption);
    s.station.currentRow = static_cast<int16_t>(c.currentRow);
    // The fields are the txtBlank index, or -1 when the value went into the table, then the table
    // row and column, where 3 is Rb and 4 is Ra.
    s.run.lastRecorded = {-1, c.writtenRow, 4};  // the run stored that Ra last
    EXPECT_TRUE(HandleFormKey(s, Key::F7));
    EXPECT_EQ(cell(c.writtenRow, kColRa), "0.567") << c.caption;
    EXPECT_NE(cell(c.writtenRow, kColChla), "") << c.caption << ": results computed";
    EXPECT_EQ(s.station.currentRow, c.currentRow);
  }
}

TEST_F(KeysTest, F7AtTheFirstRowNeverWritesTheTitleRow) {
  setCaption("Load Station Sample");
  // The row before row 1 is row 0, which holds the column titles; stepping back from here would
  // overwrite "Ra".
  s.station.currentRow = 1;
  HandleFormKey(s, Key::F7);
  EXPECT_EQ(cell(0, kColRa), "Ra");
  EXPECT_EQ(cell(1, kColRa), "");
}

// The field the value read before the step went into: begin or end values by the run type's
// caption, the high standard or copro by the run type selected after it.
TEST_F(KeysTest, F5WritesTheRawReadingIntoTheFieldTheCaptionNames) {
  // The caption names what is to be loaded next, so the box belongs to the reading before it.
  // "Load Copro 2-5" follows copro 3-1, whose begin value is box 6 and end value box 7. "Load 1st
  // Sample" follows the high copro, box 8, unless the run type is already Copros, when the high
  // standard in box 4 was the last one read.
  struct Case {
    const char* caption;
    RunMode mode;
    int box;  // -1: nothing is written, and the analyst is told
    Readings standards = Readings::Begin;
    Readings copros = Readings::Begin;
    RunType runType = RunType::Samples;
  } cases[] = {
      {"Load Copro 3-1", RunMode::Copros, 0},
      {"Load Copro 2-5", RunMode::Copros, 6},
      {"Load Copro 2-5", RunMode::Copros, 7, Readings::Begin, Readings::End},
      {"Load High Standard", RunMode::Standard, 2},
      {"Load High Standard", RunMode::Standard, 3, Readings::End},
      {"Load 1st Sample", RunMode::Sample, 8},
      {"Load 1st Sample", RunMode::Sample, 4, Readings::Begin, Readings::Begin, RunType::Copros},
      // No blank is read before the standards.
      {"Load Low Standard", RunMode::Standard, -1},
      // The copros of the end of the station follow the last sample, not a blank.
      {"Load Copro 3-1", RunMode::Copros, -1, Readings::Begin, Readings::End},
      // A copro caption with the samples' mode is no sample's step either.
      {"Load Copro 3-1", RunMode::Sample, -1}};
  for (const Case& c : cases) {
    // Emptied for each case, so a box filled by an earlier one is not counted against this one.
    s.station.txtBlank.fill("");
    setCaption(c.caption);
    s.run.runMode = c.mode;
    const bool end = c.copros == Readings::End;
    // The blank option follows the copro option, so a case for the end of the station has both set
    // to End.
    SetRunOptions(s, {end ? BlankOption::End : BlankOption::Begin, c.standards, c.copros});
    for (RunType t : kRunTypes) s.acq.option(t).selected = t == c.runType;
    s.run.lastRecorded = {c.box};  // the run recorded that field last
    if (c.box < 0)
      rig.prompter.expectTell(std::string("F5 replaced nothing: the step \"") + c.caption +
                                  "\" follows no recorded reading that the last raw reading "
                                  "could replace.",
                              kProgramTitle, Icon::Exclamation);
    HandleFormKey(s, Key::F5);
    // Checked inside the loop, so that a message that did not appear is reported for its own case.
    rig.prompter.verify();
    // All ten boxes are compared, so writing a second box besides the right one fails too.
    for (int i = 0; i < 10; ++i)
      EXPECT_EQ(s.station.txtBlank[static_cast<size_t>(i)], i == c.box ? "1.234" : "")
          << c.caption << " " << OptionCaption(RunType::Copros, {.copros = c.copros}) << " box "
          << i;
    // F5 changes a value that every sample's result may rest on, yet it leaves the computing to a
    // later step.
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(cell(r, kColChla), "") << c.caption << ": nothing computed";
  }
}

TEST_F(KeysTest, AnEmptyReadingReplacesNothing) {
  setCaption("Acidify");
  s.station.currentRow = 2;
  cell(2, kColRb) = "1.2000";
  // With no average displayed, F7 must leave the stored Rb as it is rather than blank it.
  s.acq.txtReading = "";
  HandleFormKey(s, Key::F7);
  EXPECT_EQ(cell(2, kColRb), "1.2000");
}

TEST_F(KeysTest, DoubleClickedMeanReplacesRbButNeverTheLastRaUnderWhatsNext) {
  s.acq.txtMean[3] = "0.9876";
  setCaption("Acidify");
  s.station.currentRow = 2;
  // Under "Acidify" the Rb of the current row is the value stored last, so the row does not step
  // back.
  s.run.lastRecorded = {-1, 2, 3};
  DoubleClickMean(s, 3);
  EXPECT_EQ(cell(2, kColRb), "0.9876");

  setCaption("What's Next");
  s.station.currentRow = 5;
  // F7 does replace the last Ra under this caption, as the first test shows; the double click must
  // not.
  DoubleClickMean(s, 3);
  EXPECT_EQ(cell(5, kColRa), "");

  // Under "Load Next Sample" the previous Ra is written, and computed only by F6 later.
  setCaption("Load Next Sample");
  s.station.currentRow = 3;
  // The run has moved on to row 3, so the last recorded value is now the Ra of row 2.
  s.run.lastRecorded = {-1, 2, 4};
  DoubleClickMean(s, 3);
  EXPECT_EQ(cell(2, kColRa), "0.9876");
  EXPECT_EQ(cell(2, kColChla), "");
}

TEST_F(KeysTest, F3AllowsRaOverRbOnlyOnceTheSampleIsAcidified) {
  s.run.savedRb = 0.5f;
  // Yes takes effect only when the run type is samples and the caption is exactly "Acidified". It
  // then also moves the step on to "Reading Ra" and replaces the instruction.
  struct Case {
    bool samples;
    const char* caption;
    const char* captionAfter;
    bool allowed, instructed;
  } cases[] = {{true, "Acidified", "Reading Ra", true, true},
               {false, "Acidified", "Acidified", false, false},
               {true, "Reading Ra", "Reading Ra", false, false}};
  for (const Case& c : cases) {
    s.acq.option1[1].selected = !c.samples;
    s.acq.option1[3].selected = c.samples;
    setCaption(c.caption);
    s.acq.text4 = "before";
    s.run.allowRaOverRb = false;
    // The same question and the same Yes in all three cases, so the outcome depends on the run's
    // state alone.
    rig.prompter.expect("Do you want to allow Ra > Rb?", "Override?", Buttons::YesNoCancel,
                        Icon::None, Answer::Yes);
    HandleFormKey(s, Key::F3);
    EXPECT_EQ(caption(), c.captionAfter);
    EXPECT_EQ(s.run.allowRaOverRb, c.allowed);
    EXPECT_EQ(s.acq.text4, c.instructed
                               ? "Manual overide; Ra is higher than Rb but who cares."
                               : "before");
  }
}

TEST_F(KeysTest, F6ComputesOneSampleInARunAndTheWholeStationInBlankMode) {
  // Every row gets both readings, so an empty Chla below means that the row was passed over, not
  // that it lacked input.
  for (int r = 1; r <= 5; ++r) cell(r, kColRb) = "1.0", cell(r, kColRa) = "0.5";
  s.run.beginBlank = "0.0100";
  s.run.runMode = RunMode::Sample;
  setCaption("Load Next Sample");
  s.station.currentRow = 3;
  rig.prompter.expect("Recalculate all values? Y/N", "Recalculate?", Buttons::YesNo,
                      Icon::Critical, Answer::Yes);
  HandleFormKey(s, Key::F6);
  // Row 3 is current under "Load Next Sample", so the one sample computed is row 2, the one just
  // finished.
  EXPECT_NE(cell(2, kColChla), "");
  EXPECT_EQ(cell(1, kColChla), "");
  EXPECT_EQ(cell(3, kColChla), "");
  EXPECT_FALSE(s.whatsNext.visible);

  // The same key and answer in Blank mode take in all five rows and then open the "What's Next"
  // form.
  s.run.runMode = RunMode::Blank;
  rig.prompter.expect("Recalculate all values? Y/N", "Recalculate?", Buttons::YesNo,
                      Icon::Critical, Answer::Yes);
  HandleFormKey(s, Key::F6);
  for (int r = 1; r <= 5; ++r) EXPECT_NE(cell(r, kColChla), "") << r;
  EXPECT_TRUE(s.whatsNext.visible);
}

TEST_F(KeysTest, QuestionsAnsweredNoChangeNothing) {
  struct Case {
    Key key;
    const char* prompt;
    const char* title;
    Buttons buttons;
    Icon icon;
  } cases[] = {
      {Key::F2, "Do you want to save the datalog?", "Save Data?", Buttons::YesNoCancel, Icon::None},
      {Key::F4, "Do you want to reset the current process to another? Y/N", "Change step?",
       Buttons::YesNo, Icon::Critical},
      {Key::F8, "Restart? Y/N", "Do you want to start over?", Buttons::YesNo, Icon::Critical},
      {Key::F10, "This will reset the program! Y/N?", "Reset Program?", Buttons::YesNo,
       Icon::None}};
  setCaption("Acidify");
  s.run.runMode = RunMode::Sample;
  // The checks are shared, but each guards against a different key: the printer calls against F2,
  // the dialog against F4, the caption and mode against F8, and the V# of row 1 against F10.
  for (const Case& c : cases) {
    rig.prompter.expect(c.prompt, c.title, c.buttons, c.icon, Answer::No);
    EXPECT_TRUE(HandleFormKey(s, c.key));
    EXPECT_EQ(caption(), "Acidify");
    EXPECT_EQ(s.run.runMode, RunMode::Sample);
    EXPECT_EQ(cell(1, kColV), "21");
    EXPECT_FALSE(s.changeStep.visible);
    EXPECT_TRUE(printer.calls.empty());
  }
}

TEST_F(KeysTest, F2SavesAndStartsOverAtTheBeginBlank) {
  rig.prompter.allowAny(Answer::Yes);
  s.run.runMode = RunMode::Sample;
  setCaption("Load Next Sample");
  s.acq.txtStats[0] = "7";
  HandleFormKey(s, Key::F2);
  // The printed document was ended, so the save ran through to its printout before the run started
  // over.
  EXPECT_EQ(printer.calls.back(), "end");
  EXPECT_EQ(s.run.runMode, RunMode::Blank);
  EXPECT_EQ(caption(), "Load Blank");
  EXPECT_EQ(s.acq.command1.tooltip, "Load Blank then click here when stable");
  EXPECT_EQ(s.acq.text4, "Load Blank then press <spacebar> or click [Start] when stable");
  EXPECT_EQ(s.acq.txtStats[0], "");
}

// A save the analyst gave up (Cancel on the file failure) leaves the settings file as it was, so
// the next start-up does not take the unsaved station for the last one run.
TEST_F(KeysTest, F2AfterAFailedSaveKeepsTheSettingsFile) {
  // Brings the count down to 2 to match the base file written below. Rows 3 to 5 from the
  // constructor stay in the table, since station() only writes rows 1 to n.
  station(2);
  s.station.currentRow = 2;
  // Makes the save fail at a rename, which brings up the OK or Cancel question queued below.
  rig.files.failOn(FileOp::Rename, "chl003");
  rig.prompter.expect("Do you want to save the datalog?", "Save Data?", Buttons::YesNoCancel,
                      Icon::None, Answer::Yes);
  rig.prompter.expect(
      "Unable to save read to file, fix filepath or network connection then hit OK, Cancel will "
      "continue without printing.",
      "Fix file or network problem then click OK; cancel to continue without saving",
      Buttons::OkCancel, Icon::None, Answer::Cancel);
  // Taken before the key is pressed, so the comparison covers the whole of what F2 does.
  const auto before = rig.home.bytes("c:\\ravo\\ravo.cfg");
  rig.home.write("c:\\data\\chl003", {"90.90", "BOVARK", "0.0 0.0 0.0 0.0", "0.0 0.0 0.0 0.0",
                                         "003   2 0.00987 2.011", "2 1 10 138 8", "2 2 20 138 8"});
  HandleFormKey(s, Key::F2);
  rig.prompter.verify();
  EXPECT_FALSE(s.id.stationSaved);
  EXPECT_EQ(rig.home.bytes("c:\\ravo\\ravo.cfg"), before);
  EXPECT_EQ(caption(), "Load Blank");  // the run still starts over; nothing was cleared
  EXPECT_EQ(s.station.datalog.at(2, kColS), "2");
}

TEST_F(KeysTest, F8RestartsAtTheBeginBlank) {
  rig.prompter.expect("Restart? Y/N", "Do you want to start over?", Buttons::YesNo, Icon::Critical,
                      Answer::Yes);
  // Starts from End, so that "Begin Blank" below shows that F8 switched the option back. The
  // colour and the count are likewise set away from their expected values.
  SetBlankOption(s, BlankOption::End);
  s.run.chartColor = kRed;
  s.stats.readCount = 8;
  HandleFormKey(s, Key::F8);
  EXPECT_EQ(caption(), "Load Blank");
  EXPECT_EQ(s.acq.option1[0].caption, "Begin Blank");
  EXPECT_EQ(s.run.runMode, RunMode::Blank);
  EXPECT_EQ(s.stats.readCount, 0);
  EXPECT_EQ(s.run.chartColor, kMagenta);
}

TEST_F(KeysTest, F10ClearsTheStationAndLoadsTheFormAgain) {
  rig.prompter.allowAny(Answer::Yes);
  setCaption("Reading Ra");
  s.run.runMode = RunMode::Sample;
  s.run.rbOffered = true;
  HandleFormKey(s, Key::F10);
  // F10 goes back to "&Start", while F2 and F8 go on to "Load Blank".
  EXPECT_EQ(caption(), "&Start");
  EXPECT_EQ(s.run.runMode, RunMode::Blank);
  EXPECT_FALSE(s.run.rbOffered);
  // The vial number and the record of row 1 are both emptied, so the table and the station records
  // are cleared together. The title row has to be back afterwards.
  EXPECT_EQ(cell(1, kColV), "");
  EXPECT_EQ(s.station.record(1)[kRecBottle], "");
  EXPECT_TRUE(s.acq.loaded);
  EXPECT_EQ(cell(0, kColV), "V#");
}

TEST_F(KeysTest, F4AndF9OpenTheirDialogsAndF1Tells) {
  rig.prompter.expect("Do you want to reset the current process to another? Y/N", "Change step?",
                      Buttons::YesNo, Icon::Critical, Answer::Yes);
  HandleFormKey(s, Key::F4);
  EXPECT_TRUE(s.changeStep.visible);
  // No question is queued for F9, which opens its dialog directly; F4 asks first.
  HandleFormKey(s, Key::F9);
  EXPECT_TRUE(s.runRemarks.visible);
  rig.prompter.expectTell("Help is not available yet, look at tips with mouseover");
  HandleFormKey(s, Key::F1);
}

TEST_F(KeysTest, EnterIsConsumedAndGivesTheMainButtonTheFocus) {
  // Starts in a station info box, so that the move to the main button can be seen.
  s.acq.focus = "txtStaInfo(5)";
  EXPECT_TRUE(HandleFormKey(s, Key::Enter));
  EXPECT_EQ(s.acq.focus, "Command1");
}

TEST_F(KeysTest, SpaceFromStartLoadsTheSelectedRunTypeAndIsPassedOn) {
  // The index picks the run type: blank, standards, copros or samples, and -1 selects none. The
  // copro caption says "Copro 1", while the tooltip and instruction use the low copro's id from
  // the run settings, 3-1. With nothing selected the button stays at "&Start".
  struct Case {
    int selected;
    const char* caption;
    const char* tooltip;
    const char* instruction;
  } cases[] = {
      {0, "Load Blank", "Load Blank then click here when stable",
       "Load the blank and click [Start] or press <Spacebar>."},
      {1, "Load Low Standard", "Load Standard then click here when stable",
       "Load the Standard and click [Start] or press <Spacebar>."},
      {2, "Load Copro 1", "Load Copro 3-1 then click here when stable",
       "Load Copro 3-1 and click [Start] or press <Spacebar>."},
      {3, "Load Sample", "Load Sample then click here when stable",
       "Load the Sample and click [Start] or press <Spacebar>."},
      {-1, "&Start", "Click to Start", "Click [Start] or press <Spacebar>."}};
  for (const Case& c : cases) {
    // No k equals -1, so the last case clears all four options.
    for (int k = 0; k < 4; ++k) s.acq.option1[static_cast<size_t>(k)].selected = k == c.selected;
    setCaption("&Start");
    EXPECT_FALSE(HandleFormKey(s, Key::Space));
    EXPECT_EQ(caption(), c.caption);
    EXPECT_EQ(s.acq.command1.tooltip, c.tooltip);
    EXPECT_EQ(s.acq.text4, c.instruction);
  }
  // Space picks a step only from "&Start". Under any caption already set, as here, the instruction
  // must stay as it was and the key is still passed on.
  setCaption("Load Blank");
  s.acq.text4 = "kept";
  EXPECT_FALSE(HandleFormKey(s, Key::Space));
  EXPECT_EQ(caption(), "Load Blank");
  EXPECT_EQ(s.acq.text4, "kept");
}

}  // namespace
}  // namespace ravo::test
