/*
 * Drives AcceptReading, and in the last two tests StoreReading directly, with no text passing
 * through the serial line. An AcceptReading test builds a rig with check1 ticked, sets the run
 * mode and the step caption, writes mean, spread and count into the window with shown(), and then
 * makes the call. A question is asked inside that call, so its answer must be queued with the
 * prompter first. The outcome is read back from the session s as the next caption, the stored
 * fields and the reading count, and from the history and log files on disk.
 */
#include "acquisition/accept_reading.h"

#include <gtest/gtest.h>

#include "acquisition/run_steps.h"
#include "acquisition_rig.h"
#include "support/step_captioned.h"

namespace ravo::test {
namespace {

constexpr const char* kLowBlank = "Blank reading is low! Save anyways? Y/N";
constexpr const char* kHighBlank = "Blank reading is high! Save anyways? Y/N";
constexpr const char* kCoproDiffers = "Copro reading differs from average! Save anyways? Y/N";
constexpr const char* kRaOverRb = "Ra > Rb! Do you want to save this value anyway? Y/N";

// The rig for the AcceptReading tests, with check1 ticked before any call. The StoreReading tests
// use the plain AcquisitionRig, since they call the storing step themselves.
struct Autoread : AcquisitionRig {
  Autoread() { s.acq.check1.checked = true; }
  // Puts the session at a step by hand. Mode and caption must be given as a matching pair, such as
  // Sample with "Save Rb", because nothing here derives one from the other.
  void saveCaption(RunMode mode, const std::string& caption) {
    s.run.runMode = mode;
    SetStepCaptioned(s, caption);
  }
};

TEST(AcceptBlank, AcceptedWhileTheDisplayedSpreadIsWithinTheCriterion) {
  for (const char* sd : {"0.0010", "0.0011"}) {
    SCOPED_TRACE(sd);
    Autoread rig;
    rig.saveCaption(RunMode::Blank, "Save &Blank");
    // The count grows over six calls. At 0.0010 the blank is stored once and the calls that
    // follow, made under the load caption, add nothing, so the history holds one value. At 0.0011
    // even 60 counted readings do not make up for the spread.
    for (int count = 10; count <= 60; count += 10) {
      rig.shown(0.005, sd, count);
      AcceptReading(rig.s);
    }
    // The criterion equals the first spread, which makes the comparison inclusive: 0.0010 passes,
    // and 0.0011, one more in the last displayed digit, does not.
    EXPECT_EQ(rig.s.station.txtBlank[kAutoCrit], "0.0010");
    if (std::string(sd) == "0.0010") {
      EXPECT_EQ(rig.s.run.beginBlank, "0.0050");
      EXPECT_EQ(rig.s.station.txtBlank[kBeginBlank], "0.0050");
      EXPECT_EQ(rig.history("blk"), std::vector<std::string>{"0.0050"});
      EXPECT_EQ(rig.s.run.runMode, RunMode::Copros);
      EXPECT_EQ(rig.s.acq.command1.caption, "Load Copro 3-1");
      EXPECT_EQ(rig.s.acq.text4,
                "Load Copro 3-1 and click [Start] or press <Spacebar> when stable.");
      EXPECT_EQ(rig.s.run.chartColor, kRed);
      EXPECT_TRUE(rig.s.acq.option1[2].selected);
    } else {
      EXPECT_EQ(rig.s.acq.command1.caption, "Save &Blank");
      EXPECT_TRUE(rig.s.run.beginBlank.empty());
      EXPECT_TRUE(rig.history("blk").empty());
    }
  }
}

TEST(AcceptBlank, LowBlankDeclinedGoesBackToLoadBlank) {
  Autoread rig;
  rig.saveCaption(RunMode::Blank, "Save &Blank");
  // The spread of 0.0002 is well within the criterion, so the low limit alone holds this blank
  // back: 0.0020 lies under the 0.0028 named in the title.
  rig.shown(0.0020, "0.0002", 10);
  rig.prompter.expect(kLowBlank, "Current value < than 0.0028!", Buttons::YesNo, Icon::Critical,
                      Answer::No);
  AcceptReading(rig.s);
  EXPECT_EQ(rig.s.acq.command1.caption, "Load Blank");
  EXPECT_EQ(rig.s.acq.text4, "Reload blank and click [Start] or press <Spacebar>.");
  EXPECT_EQ(rig.s.run.chartColor, kMagenta);
  // The count restarts from 0, so the declined readings do not count towards the reloaded blank.
  EXPECT_EQ(rig.s.stats.readCount, 0);
  EXPECT_TRUE(rig.s.run.beginBlank.empty());
  EXPECT_TRUE(rig.history("blk").empty());
}

TEST(AcceptBlank, HighBlankTitleCarriesTheLimitAndYesSaves) {
  Autoread rig;
  rig.saveCaption(RunMode::Blank, "Save &Blank");
  // With End chosen the value goes to endBlank and kEndBlank instead of the begin fields, and the
  // run stops in Standby with the chooser visible instead of going on to the copros.
  SetBlankOption(rig.s, BlankOption::End);
  rig.shown(0.05, "0.0005", 10);
  rig.prompter.expect(kHighBlank, "Current value > than0.01", Buttons::YesNo, Icon::None,
                      Answer::Yes);
  AcceptReading(rig.s);
  EXPECT_EQ(rig.s.run.endBlank, "0.0500");
  EXPECT_EQ(rig.s.station.txtBlank[kEndBlank], "0.0500");
  EXPECT_EQ(rig.s.acq.command1.caption, "What's Next?");
  EXPECT_EQ(rig.s.run.runMode, RunMode::Standby);
  EXPECT_TRUE(rig.s.whatsNext.visible);
  EXPECT_EQ(rig.history("blk"), std::vector<std::string>{"0.0500"});
}

TEST(AcceptBlank, BlankLimitIsSetting35OnlyForAVraxFluorometer) {
  struct Case {
    const char* fluorometer;
    bool asked;
  };
  // The name is matched without regard to case and may have more text after the four letters. In "
  // VRA X" a space splits the letters, so it gets the lower limit just as BOVARK does.
  for (const Case& c : {Case{"vrax 10-AU", false}, Case{"VRAXIS", false}, Case{"BOVARK", true},
                        Case{" VRA X", true}}) {
    SCOPED_TRACE(c.fluorometer);
    Autoread rig;
    // The setting alone picks the limit: the station information still says BOVARK in all four
    // cases, as the rig filled it in.
    SetValueField(rig.s.settings[kFluorometer], c.fluorometer);
    rig.saveCaption(RunMode::Blank, "Save &Blank");
    rig.shown(0.02, "0.0005", 10);  // above setting 34 (0.010), below setting 35 (0.035)
    if (c.asked)
      rig.prompter.expect(kHighBlank, "Current value > than0.01", Buttons::YesNo, Icon::None,
                          Answer::No);
    AcceptReading(rig.s);
    EXPECT_EQ(rig.s.acq.command1.caption, c.asked ? "Load Blank" : "Load Copro 3-1");
  }
}

TEST(AcceptCopro, DifferenceFromTheRunningAverageIsAskedOnlyBeyondTheLimit) {
  struct Case {
    const char* average;
    double reading;
    bool asked;
  };
  // 1.900 is 0.370 away from the average of 1.530 and is asked about, while 1.800 is 0.270 away
  // and is not, so the limit lies between the two. An empty or zero average leaves nothing to
  // compare with, and even 9.0 is stored without a question.
  for (const Case& c : {Case{"1.530", 1.900, true}, Case{"1.530", 1.800, false},
                        Case{"", 1.900, false}, Case{"0", 9.0, false}}) {
    SCOPED_TRACE(std::string(c.average) + " " + std::to_string(c.reading));
    Autoread rig;
    rig.saveCaption(RunMode::Copros, "Save 3-1");
    rig.s.station.txtStaInfo[kInfoAveCopro1] = c.average;
    rig.shown(c.reading, "0.0005", 10);
    if (c.asked)
      rig.prompter.expect(kCoproDiffers, kProgramTitle, Buttons::YesNo, Icon::Critical,
                          Answer::No);
    AcceptReading(rig.s);
    if (c.asked) {
      EXPECT_EQ(rig.s.acq.command1.caption, "Load Copro 3-1");
      EXPECT_EQ(rig.s.run.chartColor, kMagenta);
      EXPECT_TRUE(rig.history("3-1").empty());
      // Declined: the question does not come back before a fresh reading is counted.
      UpdateSaveCaption(rig.s.run, rig.s.acq, rig.s.stats);
      EXPECT_EQ(rig.s.acq.command1.caption, "Load Copro 3-1");
    } else {
      EXPECT_EQ(rig.s.acq.command1.caption, "Load Copro 2-5");
      EXPECT_EQ(rig.s.station.txtBlank[kCopro1], FormatNumber(c.reading, "#0.0000"));
      EXPECT_EQ(rig.history("3-1"), std::vector<std::string>{FormatNumber(c.reading, "#0.0000")});
      EXPECT_EQ(rig.s.acq.command1.tooltip, "Click to Start reading 2-5");
    }
  }
}

TEST(AcceptCopro, HighCoproEndsAtTheFirstSampleOrInStandby) {
  for (bool end : {false, true}) {
    SCOPED_TRACE(end);
    Autoread rig;
    rig.saveCaption(RunMode::Copros, "Save 2-5");
    if (end) SetCoproReadings(rig.s, Readings::End);
    rig.shown(5.0, "0.0005", 10);
    AcceptReading(rig.s);
    EXPECT_EQ(rig.history("2-5"), std::vector<std::string>{"5.0000"});
    // Box 9 takes the high copro of the end readings and box 8 that of the beginning ones, while
    // both go to the same 2-5 history file.
    EXPECT_EQ(rig.s.station.txtBlank[end ? 9 : 8], "5.0000");
    EXPECT_EQ(rig.s.run.runMode, end ? RunMode::Standby : RunMode::Sample);
    EXPECT_EQ(rig.s.whatsNext.visible, end);
    EXPECT_EQ(rig.s.run.chartColor, kRed);
    if (!end) {
      EXPECT_EQ(rig.s.acq.command1.caption, "Load Station Sample");
      EXPECT_TRUE(rig.s.acq.option1[3].selected);
    }
  }
}

TEST(AcceptStandard, TooLowAgainstTheBeginBlankIsAsked) {
  Autoread rig;
  rig.saveCaption(RunMode::Standard, "Save Low Standard");
  // The standard equals the begin blank, 0.05 against "0.0500". Equality already counts as too
  // low, because a standard must stand above the blank.
  rig.s.run.beginBlank = "0.0500";
  rig.shown(0.05, "0.0005", 10);
  rig.prompter.expect("Low standard reading is too low! Save anyways? Y/N",
                      "Current value <= to beginning blank!", Buttons::YesNo, Icon::Critical,
                      Answer::No);
  AcceptReading(rig.s);
  EXPECT_EQ(rig.s.acq.command1.caption, "Load Low Standard");
  EXPECT_EQ(rig.s.stats.readCount, 0);
  EXPECT_TRUE(rig.history("std").empty());
}

TEST(AcceptStandard, EndHighStandardEndsInStandbyWithTheChooser) {
  Autoread rig;
  rig.saveCaption(RunMode::Standard, "Save High Standard");
  SetStandardReadings(rig.s, Readings::End);
  rig.s.run.beginBlank = "0.0050";
  // 0.0009 is the spread that single-precision sums show for a steady 12.345, so a high standard
  // must still be accepted with it.
  rig.shown(12.345, "0.0009", 10);
  AcceptReading(rig.s);
  EXPECT_EQ(rig.s.run.highStandard, "12.3450");
  EXPECT_EQ(rig.s.station.txtBlank[kHighStdEnd], "12.3450");
  EXPECT_EQ(rig.s.run.runMode, RunMode::Standby);
  EXPECT_TRUE(rig.s.whatsNext.visible);
  EXPECT_EQ(rig.history("std"), std::vector<std::string>{"12.3450"});
}

TEST(AcceptSample, RbBelowTheBlankAnsweredYesIsStoredLikeAnyOther) {
  for (Answer answer : {Answer::Yes, Answer::No}) {
    Autoread rig;
    rig.saveCaption(RunMode::Sample, "Save Rb");
    // The sample is compared with the blank in the station's box, whereas the standard tests above
    // set run.beginBlank. Here 0.04 lies below 0.0500.
    rig.s.station.txtBlank[kBeginBlank] = "0.0500";
    rig.shown(0.04, "0.0005", 10);
    rig.prompter.expect("Average sample read is less than the blank! OK? Y/N",
                        "Sample Reading is Lower than Blank!", Buttons::YesNo, Icon::Critical,
                        answer);
    AcceptReading(rig.s);
    if (answer == Answer::Yes) {
      // A Yes puts the Rb in three places: the datalog grid, the record row that is later written
      // to the log, and savedRb, against which the acidified reading is compared.
      EXPECT_EQ(rig.s.station.datalog.at(1, kColRb), "0.0400");
      EXPECT_EQ(rig.s.station.record(1)[kRecRb], "0.0400");
      EXPECT_FLOAT_EQ(rig.s.run.savedRb, 0.04f);
      EXPECT_EQ(rig.s.acq.command1.caption, "Acidify");
      EXPECT_EQ(rig.s.run.chartColor, kBlue);
    } else {
      EXPECT_EQ(rig.s.acq.command1.caption, "Save Rb");
      // Declining keeps the step at "Save Rb" and leaves the count at 1, not at 0 as after a
      // declined blank. Nothing is stored, and the same sample goes on being read.
      EXPECT_EQ(rig.s.stats.readCount, 1);
      EXPECT_TRUE(rig.s.station.datalog.at(1, kColRb).empty());
    }
  }
}

TEST(AcceptSample, RaWaitsFiveCountsPastMinReads) {
  Autoread rig;
  rig.saveCaption(RunMode::Sample, "Save Ra");
  rig.s.run.savedRb = 2.0f;
  rig.s.run.rbOffered = true;
  // Ten counted readings are enough for a blank or an Rb but not for an Ra. The first call
  // therefore changes nothing, and the second, at 10 + 5 = 15, stores the value.
  rig.shown(1.0, "0.0005", 10);
  AcceptReading(rig.s);
  EXPECT_EQ(rig.s.acq.command1.caption, "Save Ra");
  rig.shown(1.0, "0.0005", 15);
  rig.s.run.allowRaOverRb = true;
  AcceptReading(rig.s);
  EXPECT_EQ(rig.s.station.datalog.at(1, kColRa), "1.0000");
  EXPECT_EQ(rig.s.station.currentRow, 2);
  EXPECT_EQ(rig.s.acq.command1.caption, "Load Next Sample");
  // Both flags belong to the sample just finished. If they outlived the stored Ra, the next sample
  // would start with the override already on and its Rb marked as offered.
  EXPECT_FALSE(rig.s.run.allowRaOverRb);
  EXPECT_FALSE(rig.s.run.rbOffered);
}

TEST(AcceptSample, RaAboveRbDeclinedReadsRaAgain) {
  Autoread rig;
  rig.saveCaption(RunMode::Sample, "Save Ra");
  rig.s.run.savedRb = 1.0f;
  rig.s.run.allowRaOverRb = true;  // the override does not spare the question
  rig.shown(1.2, "0.0005", 15);
  rig.prompter.expect(kRaOverRb, "Ra > Rb!", Buttons::YesNo, Icon::None, Answer::No);
  AcceptReading(rig.s);
  EXPECT_EQ(rig.s.acq.command1.caption, "Reading Ra");
  // The step goes back to the Ra and not to the Rb, which stays in savedRb. With the count at 0
  // the Ra has to gather its 15 readings again.
  EXPECT_EQ(rig.s.stats.readCount, 0);
  EXPECT_EQ(rig.s.acq.text4, "Ra is > than Rb.  Manual save is required or wait till Ra < Rb.");
  EXPECT_TRUE(rig.s.station.datalog.at(1, kColRa).empty());
}

TEST(AcceptSample, AcidificationIsSeenThenSettles) {
  Autoread rig;
  rig.saveCaption(RunMode::Sample, "Acidify");
  rig.s.run.savedRb = 2.0f;
  // The jump in spread shows that the acid went in, and it must exceed 0.06: 0.0600 leaves the
  // step alone and 0.0601 moves it on. The count is 0 throughout, so neither this step nor the
  // next waits for counted readings.
  rig.shown(2.1, "0.0600", 0);
  AcceptReading(rig.s);
  EXPECT_EQ(rig.s.acq.command1.caption, "Acidify");
  rig.shown(2.1, "0.0601", 0);
  AcceptReading(rig.s);
  EXPECT_EQ(rig.s.acq.command1.caption, "Acidified");
  AcceptReading(rig.s);  // still above Rb
  EXPECT_EQ(rig.s.acq.command1.caption, "Acidified");
  // The mean has fallen below the saved Rb of 2.0, which moves the step on even though the spread
  // of 0.2000 is far from steady.
  rig.shown(1.9, "0.2000", 0);
  AcceptReading(rig.s);
  EXPECT_EQ(rig.s.acq.command1.caption, "Reading Ra");
  EXPECT_EQ(rig.s.acq.text4, "Reading acidified sample...");
  EXPECT_EQ(rig.s.acq.command1.tooltip, kWaitForMinReadsTip);
}

TEST(StoreReading, RaAdvancesTheRowOrEndsTheStationAtTheLastRow) {
  struct Case {
    int row, samples, rowAfter;
    const char* caption;
  };
  // Row 12 of 12 is the last, so the row stays and the chooser opens. Row 5 moves to 6 and keeps
  // "Save Ra", because the change to "Load Next Sample" is made by AcceptReading and not by
  // StoreReading.
  for (const Case& c : {Case{12, 12, 12, "What's Next"}, Case{5, 12, 6, "Save Ra"}}) {
    SCOPED_TRACE(c.row);
    AcquisitionRig rig(c.samples);
    SetStepCaptioned(rig.s, "Save Ra");
    rig.s.station.currentRow = static_cast<int16_t>(c.row);
    // Field 7 already holds the Rb, so the Ra of 1.0000 that lands in field 8 completes the record
    // and lets its line be written.
    rig.s.station.record(c.row)[7] = "2.0000";
    rig.s.station.record(c.row)[12] = "cap, loose";  // a remark with a comma stays one field
    rig.shown(1.0, "0.0005", 15);
    // A clock that is not at 0 shows that the hold is counted from the moment of storing.
    rig.clock.ms = 500;
    // The 4 stores an Ra; the Rb test below passes 3.
    StoreReading(rig.s, 4);
    EXPECT_EQ(rig.s.station.currentRow, c.rowAfter);
    EXPECT_EQ(rig.s.acq.command1.caption, c.caption);
    EXPECT_EQ(rig.s.whatsNext.visible, c.row == c.samples);
    EXPECT_EQ(rig.s.stats.readCount, 0);
    EXPECT_EQ(rig.s.stats.windowMean, 0);
    EXPECT_EQ(rig.s.run.holdUntilMs, 500 + kStoreHoldMs);
    const RecordRow& r = rig.s.station.record(c.row);
    const std::string line = r[0] + "," + r[1] + ",10,138,8,0.00987,2.011,2.0000,1.0000,5,,," +
                             "\"cap, loose\"";
    EXPECT_EQ(rig.home.read(kReadingLog), std::vector<std::string>{line});
    // The backup copy ends a record line with ",**", which the log does not have. Tick lines are
    // the same in both files.
    EXPECT_EQ(rig.home.read(kTmpCopy), std::vector<std::string>{line + ",**"});
  }
}

// The record line waits for the Ra; a tick line of the moment keeps the Rb on disk until then.
TEST(StoreReading, RbIsWrittenToTheRowAndATickLineOfTheMomentToTheLogs) {
  AcquisitionRig rig;
  rig.s.run.rbOffered = true;
  SetStepCaptioned(rig.s, "Save Rb");
  rig.s.acq.txtStats[1] = "2.346";
  rig.s.stats.lastRaw = "2.346";
  rig.shown(2.34567, "0.0005", 10);
  rig.s.acq.txtReading = "2.3457";
  StoreReading(rig.s, 3);
  EXPECT_EQ(rig.s.station.datalog.at(1, kColRb), "2.3457");
  EXPECT_EQ(rig.s.station.record(1)[kRecRb], "2.3457");
  // The row does not advance, because the Ra of this sample still has to go into it.
  EXPECT_EQ(rig.s.station.currentRow, 1);
  EXPECT_EQ(rig.s.run.chartColor, kBlue);
  EXPECT_EQ(rig.s.acq.text4, "ACIDIFY - ONE squirt 10% HCL using Repipettor");
  const std::string tick = "001,7,Save Rb,12/17/2026,1:23:45 PM,,,2.346,2.3457,,,,,2.346";
  EXPECT_EQ(rig.home.read(kReadingLog), std::vector<std::string>{tick});
  EXPECT_EQ(rig.home.read(kTmpCopy), std::vector<std::string>{tick});
  // One append for the log and one for the copy, so no record line was written along with the
  // tick.
  EXPECT_EQ(rig.files.callsOn(FileOp::AppendLines, "chl001"), 2);
}

}  // namespace
}  // namespace ravo::test
