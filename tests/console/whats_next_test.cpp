/*
 * Drives the chooser through its OK, double-click, cancel, printer and key handlers and checks
 * what is left in the session, on the forms and in the files. The fixtures write two station files
 * and put the session at the last row of station 003 with the chooser showing. A choice then goes
 * in by either path, because the two differ: OK clears the displays, while a double click keeps
 * them for several choices and asks about blanks and copros. Moving to the next station and
 * quitting both save first, and a save that fails keeps the station open.
 */
#include "console/whats_next.h"

#include "console_fixture.h"
#include "output/station_save.h"
#include "support/step_captioned.h"

namespace ravo::test {
namespace {

class WhatsNextTest : public ConsoleTest {
 protected:
  // Station 004 has to exist before any test runs, since Next Station opens it. Its two samples,
  // numbered 04 and 05, differ in count and number from the three of station 003, so a test can
  // tell which station the table holds.
  WhatsNextTest() {
    s.id.backupRoot = "c:\\backup\\";
    s.id.cruise = "0707SC";
    s.id.prnFilePath = "c:\\data\\chl003.prn";
    s.id.chldbPath = "c:\\data\\0707SCChldb.csv";
    station(3, 21);
    s.station.txtStaInfo[kInfoProcNum] = "3";
    rig.home.write("c:\\data\\chl003", {"90.90", "BOVARK", "0.0 0.0 0.0 0.0", "0.0 0.0 0.0 0.0",
                                        "003   3 0.00987 2.011", "2 01    3  138 8 ",
                                        "2 02    3  138 8 ", "2 03    3  138 8 "});
    rig.home.write("c:\\data\\chl004", {"90.90", "BOVARK", "0.0 0.0 0.0 0.0", "0.0 0.0 0.0 0.0",
                                        "004   2 0.00987 2.011", "2 04    3  138 8 ",
                                        "2 05    3  138 8 "});
  }
};

// The forms as they stand when a document is ended (the station's printout sent).
struct AtPrint {
  bool progressShown;
  std::string progressMessage;
  bool okEnabled;
};

// Starts each test at the end of a three-sample run: current row 3, the caption "What's Next", and
// text in the displays so that clearing them can be seen.
class ChooserTest : public WhatsNextTest {
 protected:
  std::vector<AtPrint> atPrint;
  ChooserTest() {
    // The progress form is hidden again by the time a choice returns, so its state has to be
    // captured while the printout is ending.
    printer.onEnd = [this] {
      atPrint.push_back({s.progress.visible, s.progress.label1, s.whatsNext.nextButton.enabled});
    };
    s.whatsNext.show();
    s.station.currentRow = 3;
    setCaption("What's Next");
    s.run.runMode = RunMode::Sample;
    s.acq.txtStats = {"10", "1.234", "0.0012"};
    s.acq.txtMean[1] = "1.1";
    s.acq.txtRead[0] = "1.2";
    s.stats.readCount = 10;
    s.stats.readIndex = 4;
  }
  // OK acts on the selected option, so that path selects it first. A double click passes the index
  // itself and nothing is selected here, so a later check of the selection sees what the handler
  // left.
  void choose(int k, bool doubleClick) {
    if (doubleClick) {
      WhatsNextDoubleClick(s, k);
    } else {
      s.whatsNext.select(k);
      WhatsNextOk(s);
    }
  }
  // True only when all three are empty; a false result means at least one still has text.
  bool displaysCleared() {
    return s.acq.txtStats[1].empty() && s.acq.txtMean[1].empty() && s.acq.txtRead[0].empty();
  }
  // The fixture already wrote chl003, so chl003Base is the half that shows a save took place.
  bool saved() { return rig.home.exists("c:\\data\\chl003Base") && rig.home.exists("c:\\data\\chl003"); }
};

TEST_F(ChooserTest, OkOnNextStationSavesThenOpensTheNextStation) {
  choose(0, false);
  EXPECT_TRUE(saved());
  // Stops the test here if nothing was printed, because back() on an empty vector is undefined.
  ASSERT_FALSE(atPrint.empty());
  EXPECT_TRUE(atPrint.back().progressShown);
  EXPECT_EQ(atPrint.back().progressMessage, "Printing and Saving Data...");
  EXPECT_FALSE(atPrint.back().okEnabled);
  // The settings keep the station just finished, 003, although 004 is the one now open.
  EXPECT_TRUE(StartsWith(rig.home.read(kSettingsPath).at(21), "003"));

  EXPECT_EQ(s.id.procNum, "004");
  EXPECT_EQ(s.station.sampleCount, 2);
  EXPECT_EQ(cell(1, kColS), "04");
  EXPECT_EQ(s.station.currentRow, 1);
  EXPECT_EQ(s.run.runMode, RunMode::Sample);
  EXPECT_TRUE(s.acq.option1[3].selected);
  EXPECT_EQ(s.acq.option1[0].caption, "End Blank");
  EXPECT_EQ(s.acq.option1[2].caption, "EndCopr");
  EXPECT_EQ(caption(), "Load Sample");
  EXPECT_EQ(s.acq.command1.tooltip, "Load Sample then click here when stable");
  EXPECT_EQ(s.acq.text4, "Load Sample then press <spacebar> or <click> when stable");
  EXPECT_TRUE(displaysCleared());
  EXPECT_EQ(s.stats.readCount, 0);
  EXPECT_TRUE(s.whatsNext.nextButton.enabled);
  EXPECT_FALSE(s.progress.visible);
  EXPECT_EQ(s.progress.label1, ProgressForm{}.label1);
  EXPECT_FALSE(s.whatsNext.visible);
}

// Unlike OK, this path leaves the option captions in their begin form and keeps the displays and
// the reading count.
TEST_F(ChooserTest, DoubleClickOnNextStationShowsNoProgressAndKeepsCaptionsAndDisplays) {
  choose(0, true);
  EXPECT_TRUE(saved());
  for (const AtPrint& p : atPrint) EXPECT_FALSE(p.progressShown);
  EXPECT_EQ(s.id.procNum, "004");
  EXPECT_EQ(caption(), "Load Sample");
  EXPECT_EQ(s.acq.option1[0].caption, "Begin Blank");
  EXPECT_EQ(s.acq.option1[2].caption, "Copros");
  EXPECT_FALSE(displaysCleared());
  EXPECT_EQ(s.stats.readCount, 10);
  EXPECT_TRUE(s.whatsNext.option1[0].selected);
  EXPECT_FALSE(s.whatsNext.visible);
}

TEST_F(ChooserTest, AddASampleAppendsARowByEitherPath) {
  for (bool doubleClick : {false, true}) {
    s.whatsNext.show();
    s.run.runMode = RunMode::Sample;
    // Read afresh in each pass, because the row added by the first stays: OK goes from row 3 to 4,
    // then the double click from 4 to 5. The sample count remains 3 throughout.
    const int row = s.station.currentRow;
    choose(1, doubleClick);
    EXPECT_EQ(s.run.runMode, RunMode::Added);
    EXPECT_EQ(s.station.currentRow, row + 1);
    EXPECT_EQ(caption(), "Load Added Sample");
    EXPECT_EQ(s.station.sampleCount, 3);
    EXPECT_FALSE(s.whatsNext.visible);
  }
  EXPECT_FALSE(rig.home.exists("c:\\data\\chl003Base"));
}

TEST_F(ChooserTest, OkOnEndBlankPreselectsPrintSaveForTheNextShowing) {
  choose(2, false);
  EXPECT_EQ(s.run.runMode, RunMode::Blank);
  EXPECT_TRUE(s.acq.option1[0].selected);
  EXPECT_EQ(caption(), "Load Blank");
  EXPECT_EQ(s.acq.command1.tooltip, "Load Blank then click here when stable");
  EXPECT_EQ(s.acq.text4, "Load Blank then press <spacebar> or <click> when stable");
  EXPECT_TRUE(displaysCleared());
  // The selection has moved from End Blank (2), which was just chosen, to Print/Save (5).
  EXPECT_TRUE(s.whatsNext.option1[5].selected);
  EXPECT_FALSE(s.whatsNext.option1[2].selected);
  EXPECT_FALSE(s.whatsNext.visible);
}

TEST_F(ChooserTest, DoubleClickOnEndBlankAsksBeginOrEnd) {
  for (Answer a : {Answer::Yes, Answer::No}) {
    s.whatsNext.show();
    // The answer must be queued before the double click, which asks the question while it runs.
    rig.prompter.expect("Run Another Begin Blank = Y or End Blank = N", "Begin or End Blank?",
                        Buttons::YesNo, Icon::None, a);
    choose(2, true);
    EXPECT_EQ(s.acq.option1[0].caption, a == Answer::Yes ? "Begin Blank" : "End Blank");
    EXPECT_EQ(caption(), "Load Blank");
    EXPECT_EQ(s.acq.text4, "Load Blank then press <spacebar> or <click> when stable");
    EXPECT_FALSE(displaysCleared());
    EXPECT_TRUE(s.whatsNext.option1[2].selected);
    EXPECT_FALSE(s.whatsNext.visible);
  }
}

TEST_F(ChooserTest, EndStandardMarksTheStandardsAsEndReadings) {
  for (bool doubleClick : {false, true}) {
    // Back to begin readings in each pass, so that "EndStnd" has to come from this choice and not
    // from the pass before. The text is refilled too, since the OK pass clears it.
    SetStandardReadings(s, Readings::Begin);
    s.acq.txtStats[1] = "1.234";
    choose(3, doubleClick);
    EXPECT_EQ(s.run.runMode, RunMode::Standard);
    EXPECT_EQ(caption(), "Load Low Standard");
    EXPECT_EQ(s.acq.option1[1].caption, "EndStnd");
    EXPECT_TRUE(s.acq.option1[1].selected);
    EXPECT_EQ(displaysCleared(), !doubleClick);
  }
}

TEST_F(ChooserTest, EndCoprosMarksTheCoprosByPathAndAnswer) {
  struct Case {
    bool doubleClick;
    Answer answer;
    const char* optionCaption;
  } cases[] = {{false, Answer::Ok, "EndCopr"},
               {true, Answer::Yes, "Copros"},
               {true, Answer::No, "EndCopr"}};
  for (const Case& c : cases) {
    SetCoproReadings(s, Readings::Begin);
    // OK asks nothing, so the answer in the first case is not used.
    if (c.doubleClick)
      rig.prompter.expect("Run Another Set of Begin Copros = Y or End Copros = N",
                          "Begin or End Copros?", Buttons::YesNo, Icon::None, c.answer);
    choose(4, c.doubleClick);
    EXPECT_EQ(s.run.runMode, RunMode::Copros);
    EXPECT_EQ(caption(), "Load Copro 3-1");
    EXPECT_EQ(s.acq.option1[2].caption, c.optionCaption);
    EXPECT_TRUE(s.acq.option1[2].selected);
  }
}

TEST_F(ChooserTest, PrintSaveSavesAndLeavesTheRunAsItWas) {
  choose(5, false);
  EXPECT_TRUE(saved());
  EXPECT_EQ(printer.calls.back(), "end");
  EXPECT_EQ(s.run.runMode, RunMode::Sample);
  EXPECT_EQ(caption(), "What's Next");
  EXPECT_EQ(s.id.procNum, "003");
  EXPECT_FALSE(s.whatsNext.visible);
}

TEST_F(ChooserTest, QuitSavesStoresTheSettingsAndEndsTheProgram) {
  for (bool doubleClick : {false, true}) {
    std::string error;
    // Quitting closes the line and ends the program, so both are set back in each pass for the
    // later checks to show a change.
    rig.serial.open(1, "9600,n,8,1", error);
    s.programEnded = false;
    s.whatsNext.show();
    // Drops the first pass's entries, so that the check for a printout and back() concern this
    // pass alone.
    atPrint.clear();
    s.acq.txtReading = "0.567";
    s.acq.txtStats[1] = "1.234";
    s.stats.readCount = 10;
    choose(6, doubleClick);
    EXPECT_TRUE(saved());
    ASSERT_FALSE(atPrint.empty());
    EXPECT_EQ(atPrint.back().progressShown, !doubleClick);
    // The message has a capital "And" here, unlike the one shown for Next Station.
    if (!doubleClick) {
      EXPECT_EQ(atPrint.back().progressMessage, "Printing And Saving Data...");
    }
    EXPECT_TRUE(StartsWith(rig.home.read(kSettingsPath).at(21), "003"));
    EXPECT_EQ(s.run.runMode, RunMode::Standby);
    EXPECT_TRUE(s.acq.option1[0].selected);
    EXPECT_EQ(caption(), "&Start");
    EXPECT_EQ(s.acq.command1.tooltip, "Click to Start");
    EXPECT_EQ(s.acq.text4, "Click [Start] to begin");
    EXPECT_EQ(s.acq.txtReading, "");
    EXPECT_TRUE(displaysCleared());
    // Both paths empty the displays, but only OK resets the count; a double click leaves it at 10.
    EXPECT_EQ(s.stats.readCount, doubleClick ? 10 : 0);
    EXPECT_FALSE(rig.serial.isOpen());
    EXPECT_TRUE(s.programEnded);
    EXPECT_FALSE(s.progress.visible);
    EXPECT_TRUE(s.whatsNext.nextButton.enabled);
  }
}

TEST_F(ChooserTest, AStationThatWasNotSavedStaysOpen) {
  // Covers the two choices that would leave the station, by both paths. The write failure and both
  // prompts are set up anew for each of the four passes.
  for (int choice : {0, 6}) {
    for (bool doubleClick : {false, true}) {
      rig.files.failOn(FileOp::WriteLines, "chl003", 1);
      rig.prompter.expect(kSaveFailedPrompt, kSaveFailedTitle, Buttons::OkCancel, Icon::None,
                          Answer::Cancel);
      rig.prompter.expectTell(
          "Station 003 was not saved, so it stays open and nothing was cleared.  Fix the file "
          "problem, then choose what's next again.",
          kProgramTitle, Icon::Exclamation);
      s.whatsNext.show();
      choose(choice, doubleClick);
      rig.prompter.verify();
      EXPECT_EQ(s.id.procNum, "003");
      EXPECT_EQ(s.station.sampleCount, 3);
      // The value from before the choice is still in the table, so the rows were not cleared.
      EXPECT_EQ(cell(1, kColV), "21");
      EXPECT_FALSE(s.programEnded);
      EXPECT_TRUE(s.whatsNext.visible);
      EXPECT_TRUE(s.whatsNext.nextButton.enabled);
      EXPECT_FALSE(s.progress.visible);
    }
  }
}

TEST_F(ChooserTest, OkWithoutAChoiceOnlyHides) {
  // With -1 no option is selected, so OK has nothing to carry out and no save is made.
  s.whatsNext.select(-1);
  WhatsNextOk(s);
  EXPECT_FALSE(s.whatsNext.visible);
  EXPECT_EQ(caption(), "What's Next");
  EXPECT_FALSE(rig.home.exists("c:\\data\\chl003Base"));
}

TEST_F(ChooserTest, CancelReturnsOnlyOnYes) {
  s.whatsNext.select(4);
  // Yes comes last because it hides the chooser; No and Cancel leave it showing for the next pass.
  for (Answer a : {Answer::No, Answer::Cancel, Answer::Yes}) {
    rig.prompter.expect("ARE YOU SURE YOU WANT TO CANCEL/ABORT?! Y/N?", "DUMPING DATA!!!",
                        Buttons::YesNoCancel, Icon::Critical, a);
    WhatsNextCancel(s);
    EXPECT_EQ(s.whatsNext.visible, a != Answer::Yes);
    EXPECT_TRUE(s.whatsNext.option1[4].selected);
  }
  EXPECT_TRUE(s.acq.visible);
  EXPECT_EQ(caption(), "What's Next");
  EXPECT_FALSE(rig.home.exists("c:\\data\\chl003Base"));
}

TEST_F(ChooserTest, PrinterSelectOpensThePrinterDialog) {
  WhatsNextPrinterSelect(s);
  EXPECT_EQ(rig.dialogs.printerSelections, 1);
}

TEST_F(ChooserTest, F5AndF7WriteIntoTheAcquisitionForm) {
  // The three sources hold different values, so the cell written shows which was read: F7 takes
  // 0.567 from the reading field, and F5 takes 1.234 from the displayed statistics, not 9.876 from
  // the last raw reading.
  s.acq.txtReading = "0.567";
  s.acq.txtStats[1] = "1.234";  // the raw reading the chooser's F5 takes is the one shown
  s.stats.lastRaw = "9.876";
  // With Rb in place, the Ra that F7 writes completes the pair, and the row's results are
  // calculated at once, as the chlorophyll check shows.
  cell(3, kColRb) = "1.0000";
  s.run.lastRecorded = {-1, 3, 4};  // the last sample's Ra
  WhatsNextKey(s, Key::F7);
  EXPECT_EQ(cell(3, kColRa), "0.567");
  EXPECT_NE(cell(3, kColChla), "");
  setCaption("Load Copro 2-5");
  s.run.runMode = RunMode::Copros;
  s.run.lastRecorded = {6};  // the low copro
  WhatsNextKey(s, Key::F5);
  EXPECT_EQ(s.station.txtBlank[kCopro1], "1.234");
  WhatsNextKey(s, Key::F2);  // no other key does anything here
  // Covers all three key presses: none of them started a printout.
  EXPECT_TRUE(printer.calls.empty());
}

}  // namespace
}  // namespace ravo::test
