/*
 * Checks the handlers that take the console out of its normal reading order: skip, back, relocate,
 * pause and quit. Tests put the session s into a chosen step by hand, mostly through the current
 * row, the run mode and the caption, then call a handler and compare what it left in the session,
 * the table and the files under rig.home. The caption acts as the step of the run: the handlers
 * choose the next step from it and answer with a new one. Questions to the analyst are set up on
 * rig.prompter before the call that asks them.
 */
#include "console/navigation.h"

#include "console_fixture.h"
#include "support/step_captioned.h"

namespace ravo::test {
namespace {

// The starting point is a station of five samples with vials 21 to 25 in sample mode, so a row's
// vial is 20 plus its row number until a skip renumbers the rows below.
class NavigationTest : public ConsoleTest {
 protected:
  NavigationTest() {
    station(5, 21);
    s.run.runMode = RunMode::Sample;
  }
  // Collects the vial column of rows 1 to 5 from the top, so that one comparison shows which vials
  // moved and which stayed.
  std::vector<std::string> vials() {
    std::vector<std::string> v;
    for (int r = 1; r <= 5; ++r) v.push_back(cell(r, kColV));
    return v;
  }
};

// A sample with its Rb read but no Ra keeps the Rb and gets -99.000 as its Ra. Its vial was not
// used up, so it passes to the next row: 23 stands in rows 3 and 4, row 5 takes 24, and the
// counter ends at 24 instead of 25.
TEST_F(NavigationTest, SkippingAMiddleSampleKeepsItsRbLogsItAndRenumbersTheVials) {
  s.station.currentRow = 3;
  cell(3, kColRb) = "1.2345";
  setCaption("Acidify");
  // These are the leftovers of an unfinished reading. The skip has to clear the count and its text
  // box, so that the next sample does not start with them.
  s.stats.readCount = 7;
  s.acq.txtStats[0] = "7";
  s.acq.focus = "datalog";
  SkipClick(s);

  EXPECT_EQ(cell(3, kColRb), "1.2345");
  EXPECT_EQ(cell(3, kColRa), "-99.000");
  EXPECT_EQ(s.station.record(3)[kRecRb], "1.2345");
  EXPECT_EQ(s.station.record(3)[kRecRa], "-99.000");
  EXPECT_EQ(s.station.currentRow, 4);
  EXPECT_EQ(caption(), "Load Next Sample");
  EXPECT_EQ(vials(), (std::vector<std::string>{"21", "22", "23", "23", "24"}));
  EXPECT_EQ(s.station.numberCounter, 24);
  EXPECT_EQ(s.stats.readCount, 0);
  EXPECT_EQ(s.acq.txtStats[0], "");
  EXPECT_EQ(s.run.chartColor, kRed);
  EXPECT_EQ(s.acq.focus, "Command1");
  EXPECT_FALSE(s.whatsNext.visible);

  // The logged line is fields 0 to 8 of the record, with the two empty fields kept as bare commas
  // so that Rb and Ra hold their places. The backup file gets the same line with an asterisk field
  // at its end.
  const std::string line = "2,3,30,138,8,,,1.2345,-99.000";
  EXPECT_EQ(rig.home.read("c:\\data\\chl003.csv"), (std::vector<std::string>{line}));
  EXPECT_EQ(rig.home.read("c:\\backup\\chl003.tmp"), (std::vector<std::string>{line + ",*"}));
}

// With no row after the fifth, the skip marks both readings, leaves the current row at 5 and shows
// the chooser. No later row can take over vial 25, so the numbering stays as it was.
TEST_F(NavigationTest, SkippingTheLastSampleShowsTheChooserAndKeepsTheVials) {
  s.station.currentRow = 5;
  setCaption("Reading Station Sample");
  SkipClick(s);
  EXPECT_EQ(cell(5, kColRb), "-99.000");
  EXPECT_EQ(cell(5, kColRa), "-99.000");
  EXPECT_EQ(s.station.currentRow, 5);
  EXPECT_EQ(caption(), "What's Next");
  EXPECT_TRUE(s.whatsNext.visible);
  EXPECT_EQ(vials(), (std::vector<std::string>{"21", "22", "23", "24", "25"}));
  EXPECT_EQ(rig.home.read("c:\\backup\\chl003.tmp"),
            (std::vector<std::string>{"2,5,50,138,8,,,-99.000,-99.000,*"}));
}

TEST_F(NavigationTest, SkippingARowRelocatedToAfterItsRaKeepsItsReadings) {
  // Relocated to row 3, already read, then Skip: its readings and the vials after it stay.
  s.station.currentRow = 3;
  cell(3, kColRb) = "1.2345";
  cell(3, kColRa) = "0.6789";
  // The record is filled as well as the table, because a finished row has its readings in both.
  // The skip then only moves on: no -99.000, no renumbering, and no second log line for a sample
  // already read.
  s.station.record(3)[kRecRb] = "1.2345";
  s.station.record(3)[kRecRa] = "0.6789";
  setCaption("Reading Station Sample");
  SkipClick(s);

  EXPECT_EQ(cell(3, kColRb), "1.2345");
  EXPECT_EQ(cell(3, kColRa), "0.6789");
  EXPECT_EQ(s.station.record(3)[kRecRa], "0.6789");
  EXPECT_EQ(s.station.currentRow, 4);
  EXPECT_EQ(caption(), "Load Next Sample");
  EXPECT_EQ(vials(), (std::vector<std::string>{"21", "22", "23", "24", "25"}));
  EXPECT_FALSE(rig.home.exists("c:\\data\\chl003.csv"));
}

// Outside the sample steps a skip marks blank, standard and copro boxes with -99.00, two decimals
// against the three of a sample. Which boxes it marks depends on the run mode, the caption and
// whether begin or end readings are being taken. A begin skip marks the matching end box too,
// while an end skip leaves the begin box alone: Load Copro 3-1 marks 6 and 7 at the beginning but
// 7 at the end.
TEST_F(NavigationTest, SkippingBlanksStandardsAndCopros) {
  struct Case {
    RunMode mode;
    const char* caption;
    std::vector<int> skippedBoxes;
    const char* captionAfter;
    RunMode modeAfter;
    bool end = false;  // the end readings of the station (run types "End Blank", ...)
  } cases[] = {
      {RunMode::Blank, "Reading Begin Blank", {0, 1}, "Load Copro 3-1", RunMode::Copros},
      // The high copro is still to be read, which only copro mode does.
      {RunMode::Copros, "Load Copro 3-1", {6, 7}, "Load Copro 2-5", RunMode::Copros},
      {RunMode::Copros, "Load Copro 2-5", {8, 9}, "Load Station Sample", RunMode::Sample},
      // A copro being read is skipped as at its load step; a caption naming none moves on to
      // the samples.
      {RunMode::Copros, "Reading 3-1", {6, 7}, "Load Copro 2-5", RunMode::Copros},
      {RunMode::Copros, "Save 2-5", {8, 9}, "Load Station Sample", RunMode::Sample},
      {RunMode::Copros, "Load 1st Sample", {}, "Load 1st Sample", RunMode::Sample},
      {RunMode::Standard,
       "Load Low Standard",
       {2, 3, 4, 5},
       "Load Station Sample",
       RunMode::Sample},
      // The low standard is read: only the high one is skipped.
      {RunMode::Standard, "Load High Standard", {3, 4, 5}, "Load Station Sample", RunMode::Sample},
      {RunMode::Added, "Load Added Sample", {}, "Load Added Sample", RunMode::Added},
      {RunMode::Standby, "&Start", {}, "&Start", RunMode::Standby},
      // End readings mark only their own fields and go back to the chooser.
      {RunMode::Blank, "Load Blank", {1}, "What's Next?", RunMode::Blank, true},
      {RunMode::Standard, "Load Low Standard", {3, 5}, "What's Next", RunMode::Standby, true},
      {RunMode::Copros, "Load Copro 3-1", {7}, "Load Copro 2-5", RunMode::Copros, true},
      {RunMode::Copros, "Load Copro 2-5", {9}, "What's Next", RunMode::Standby, true}};
  for (const Case& c : cases) {
    // The cases share one session, so the boxes, the mode, the options and the chooser are reset
    // first; a mark left by the case before would otherwise count as one of this case.
    s.station.txtBlank.fill("");
    s.run.runMode = c.mode;
    // Default options stand for the begin readings; the end cases switch the blank, standards and
    // copros to their end readings together.
    SetRunOptions(
        s, c.end ? RunOptions{BlankOption::End, Readings::End, Readings::End} : RunOptions{});
    s.whatsNext.visible = false;
    setCaption(c.caption);
    s.acq.focus = "txtBlank(0)";
    SkipClick(s);
    // The loop covers the boxes that must stay empty as well as those that must be marked, so a
    // skip that marks too much fails too.
    for (int i = 0; i < 10; ++i) {
      const bool skipped =
          std::find(c.skippedBoxes.begin(), c.skippedBoxes.end(), i) != c.skippedBoxes.end();
      EXPECT_EQ(s.station.txtBlank[static_cast<size_t>(i)], skipped ? "-99.00" : "")
          << RunModeName(c.mode) << " " << c.caption << " box " << i;
    }
    EXPECT_EQ(caption(), c.captionAfter) << RunModeName(c.mode) << " " << c.caption;
    EXPECT_EQ(s.run.runMode, c.modeAfter) << RunModeName(c.mode) << " " << c.caption;
    // Comparing the start of the caption covers both spellings in the table, with and without the
    // question mark, and ties the chooser's visibility to them.
    EXPECT_EQ(s.whatsNext.visible, StartsWith(c.captionAfter, "What"))
        << RunModeName(c.mode) << " " << c.caption;
    EXPECT_EQ(s.acq.focus, "Command1");
  }
  // None of these skips belongs to a sample, so no line may reach the sample log.
  EXPECT_FALSE(rig.home.exists("c:\\data\\chl003.csv"));
}

// The steps are not set up one by one: each click starts from the caption the click before left
// behind, so the order of the table matters. The last entry repeats the one before it, because the
// load step of the sample is where going back ends.
TEST_F(NavigationTest, BackWalksTheSampleStepsBackwards) {
  setCaption("Save Ra");
  s.run.rbOffered = true;
  struct Step {
    const char* caption;
    Rgb color;
    bool rbOffered;
  } walk[] = {{"Reading Ra", kBlue, true},
              {"Acidify", kBlue, true},
              {"Reading Station Sample", kGreen, false},
              {"Load Station Sample", kMagenta, false},
              {"Load Station Sample", kMagenta, false}};
  for (const Step& step : walk) {
    // The focus is moved away before each click, so that finding it on Command1 afterwards is the
    // work of this click.
    s.acq.focus = "datalog";
    BackClick(s);
    EXPECT_EQ(caption(), step.caption);
    EXPECT_EQ(s.run.chartColor, step.color) << step.caption;
    EXPECT_EQ(s.run.rbOffered, step.rbOffered) << step.caption;
    EXPECT_EQ(s.acq.focus, "Command1");
  }
  EXPECT_EQ(s.run.runMode, RunMode::Sample);
  EXPECT_EQ(s.station.currentRow, 1);
}

// Unlike the walk above, the caption is set anew for each case, so the entries do not depend on
// their order. Going back from a reading step leads to its load step, and from a load step to the
// load step before it: 2-5 leads to 3-1, and 3-1 to the blank.
TEST_F(NavigationTest, BackThroughTheBeginOfTheRun) {
  struct Case {
    const char* from;
    const char* to;
  } cases[] = {{"Reading 2-5", "Load Copro 2-5"},
               {"Load Copro 2-5", "Load Copro 3-1"},
               {"Reading 3-1", "Load Copro 3-1"},
               {"Load Copro 3-1", "Load Blank"},
               {"Reading Begin Blank", "Load Blank"},
               {"Save Rb", "Reading Station Sample"},
               {"Reading Rb", "Load Station Sample"}};
  for (const Case& c : cases) {
    setCaption(c.from);
    BackClick(s);
    EXPECT_EQ(caption(), c.to) << c.from;
  }
}

// The column decides the step: column 4 leads to the acid step with the Rb taken as offered,
// column 3 to loading the sample with no Rb offered. Column 1 changes the row alone, so the
// caption, color and flag set before the call must come out unchanged.
TEST_F(NavigationTest, RelocationMovesTheRunToTheClickedCell) {
  struct Case {
    int row, col;
    const char* captionAfter;
    Rgb color;
    bool rbOffered;
  } cases[] = {{2, 4, "Acidify", kBlue, true},
               {4, 3, "Load Station Sample", kMagenta, false},
               {9, 4, "Acidify", kBlue, true},  // an empty row after the station's last sample
               {3, 1, "Reading Ra", kGreen, true}};
  for (const Case& c : cases) {
    setCaption("Reading Ra");
    s.run.chartColor = kGreen;
    s.run.rbOffered = true;
    // Two questions come one after the other, and the move needs a Yes to both.
    rig.prompter
        .expect("Do you want to reset the sample logging to this cell?  Y/N",
                "Moving Data Aquistion to selected cell.", Buttons::YesNo, Icon::Critical,
                Answer::Yes)
        .expect("Do not use double-clicking to skip samples - use [Skip]; continue edit? Yes to "
                "continue, No to cancel (then click [Skip])",
                "Do not use the double-click relocate feature to skip samples!", Buttons::YesNo,
                Icon::Critical, Answer::Yes);
    RelocateToCell(s, c.row, c.col);
    EXPECT_EQ(s.station.currentRow, c.row);
    EXPECT_EQ(caption(), c.captionAfter);
    EXPECT_EQ(s.run.chartColor, c.color);
    EXPECT_EQ(s.run.rbOffered, c.rbOffered);
  }
}

// A No to either question must leave the row and the caption alone. In the first round the No ends
// the matter, so the second question is set up just for the round in which the first is answered
// Yes.
TEST_F(NavigationTest, RelocationAnsweredNoStaysWhereItIs) {
  for (int noAt = 0; noAt < 2; ++noAt) {
    rig.prompter.expect("Do you want to reset the sample logging to this cell?  Y/N",
                        "Moving Data Aquistion to selected cell.", Buttons::YesNo,
                        Icon::Critical, noAt == 0 ? Answer::No : Answer::Yes);
    if (noAt == 1)
      rig.prompter.expect(
          "Do not use double-clicking to skip samples - use [Skip]; continue edit? Yes to "
          "continue, No to cancel (then click [Skip])",
          "Do not use the double-click relocate feature to skip samples!", Buttons::YesNo,
          Icon::Critical, Answer::No);
    RelocateToCell(s, 4, 4);
    EXPECT_EQ(s.station.currentRow, 1);
    EXPECT_EQ(caption(), "&Start");
  }
  RelocateToCell(s, 0, 4);  // the title row: no question, no move
  EXPECT_EQ(s.station.currentRow, 1);
}

// One handler does both directions. The instruction shown before the pause has to be kept
// meanwhile, since the suspended message takes its place in the same text box.
TEST_F(NavigationTest, PauseThenResumeRestoresTheInstruction) {
  s.acq.text4 = "Reading and averaging sample reads;";
  PauseClick(s);
  EXPECT_EQ(s.acq.command2.caption, "&Resume");
  EXPECT_EQ(s.acq.command2.tooltip, "Click to resume the reading");
  EXPECT_EQ(s.acq.text4, "Sample read suspended, click [Resume] to continue");
  PauseClick(s);
  EXPECT_EQ(s.acq.command2.caption, "&Pause");
  EXPECT_EQ(s.acq.command2.tooltip, "Click to pause the sample reading");
  EXPECT_EQ(s.acq.text4, "Reading and averaging sample reads;");
}

TEST_F(NavigationTest, QuitOnlyOnYesClosesTheLineAndEndsTheProgram) {
  std::string error;
  rig.serial.open(1, "9600,n,8,1", error);
  // Yes comes last because it closes the line; the rounds before it have to find the line still
  // open after No and Cancel.
  for (Answer a : {Answer::No, Answer::Cancel, Answer::Yes}) {
    rig.prompter.expect("Do You Want to Quit? Y/N", "Do You Want to Quit? Y/N",
                        Buttons::YesNoCancel, Icon::Critical, a);
    QuitClick(s);
    EXPECT_EQ(s.programEnded, a == Answer::Yes);
    EXPECT_EQ(rig.serial.isOpen(), a != Answer::Yes);
  }
  EXPECT_EQ(cell(1, kColV), "21");  // nothing saved, nothing cleared
}

}  // namespace
}  // namespace ravo::test
