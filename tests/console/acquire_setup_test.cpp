/*
 * Checks the setup of the acquisition form. LoadAcquireForm copies numbered settings into the
 * form's boxes, the session's ids and the averaging state, puts the run back to its start, and
 * replaces values it can't use after telling the operator. The header boxes work in two steps:
 * ClickHeaderField marks a box as being edited, and LeaveHeaderField acts on that mark by
 * renumbering a column, opening another station or doing nothing. The results stay in the session,
 * where the tests read them back.
 */
#include "console/acquire_setup.h"

#include "console_fixture.h"
#include "support/step_captioned.h"

namespace ravo::test {
namespace {

// Gives the tests a common set of settings; a test that changes one must do so before
// LoadAcquireForm, which reads them.
class LoadTest : public ConsoleTest {
 protected:
  LoadTest() {
    setting(0, "0707SC");
    setting(1, "Ship X");
    setting(2, "TQR PWV HNK");
    setting(5, "c:\\backup\\");
    setting(6, "BOVARK");
    setting(7, "0.00987");
    setting(8, "2.011");
    setting(11, "1000");
    setting(12, "10");
    setting(13, "10");
    setting(18, "138");
    setting(19, "8");
    setting(20, "7");
    setting(21, "7");
    setting(22, "90.90");
    setting(28, "41");
    setting(29, "3-1");
    setting(31, "2-5");
    setting(36, "01");
    setting(37, "00");
  }
};

TEST_F(LoadTest, FillsTheFormFromTheSettings) {
  // State as if left from an earlier run: the load must reset the mode, the row and the Ra-over-Rb
  // permission, but carry the filtration date and time into the boxes.
  s.run.runMode = RunMode::Sample;
  s.station.currentRow = 9;
  s.run.allowRaOverRb = true;
  s.id.filtrationDate = "5/13/2003";
  s.id.filtrationTime = "1:05:00 PM";
  LoadAcquireForm(s);

  const auto& info = s.station.txtStaInfo;
  // The 7 held in the settings becomes 8 for the next station; the box shows it plain, while the
  // session keeps it padded to three digits.
  EXPECT_EQ(info[kInfoProcNum], "8");
  EXPECT_EQ(s.id.procNum, "008");
  EXPECT_EQ(info[kInfoLineSta], "90.90");
  EXPECT_EQ(info[kInfoFluorId], "BOVARK");
  EXPECT_EQ(info[kInfoF], "0.00987");
  EXPECT_EQ(info[kInfoTau], "2.011");
  EXPECT_EQ(info[kInfoFiltrVol], "138");
  EXPECT_EQ(info[kInfoSampNum], "7");
  EXPECT_EQ(info[kInfoVialNum], "42");
  EXPECT_EQ(info[kInfoExtrctVol], "8");
  EXPECT_EQ(info[kInfoFltDate], "5/13/2003");
  EXPECT_EQ(info[kInfoFltrTime], "1:05:00 PM");
  EXPECT_EQ(s.station.numberCounter, 41);
  EXPECT_EQ(s.station.currentRow, 1);
  EXPECT_EQ(s.run.runMode, RunMode::Blank);
  EXPECT_FALSE(s.run.allowRaOverRb);
  EXPECT_EQ(s.run.chartColor, kMagenta);

  EXPECT_EQ(s.acq.frame1Caption, "Fluorometer BOVARK");
  EXPECT_FALSE(s.acq.command6.visible);
  EXPECT_EQ(s.id.cruise, "0707SC");
  EXPECT_EQ(s.id.ship, "Ship X");
  EXPECT_EQ(s.run.coproLowId, "3-1");
  EXPECT_EQ(s.run.coproHighId, "2-5");
  EXPECT_EQ(s.station.lblBlank[kCopro1], "Copro 3-1");
  EXPECT_EQ(s.station.lblBlank[kCopro1End], "Copro 3-1 End");
  EXPECT_EQ(s.station.lblBlank[kCopro2], "Copro 2-5");
  EXPECT_EQ(s.station.lblBlank[kCopro2End], "Copro 2-5 End");
  EXPECT_EQ(s.station.lblStaInfo[kInfoAveCopro1], "Ave3-1");
  EXPECT_EQ(s.station.lblStaInfo[kInfoAveCopro2], "Ave2-5");
  EXPECT_EQ(s.run.logInterval, 1000);
  EXPECT_EQ(s.stats.readBuffer.size(), 10u);
  EXPECT_EQ(s.station.combo1List, (std::vector<std::string>{"TQR", "PWV", "HNK"}));
  EXPECT_EQ(s.station.datalog.at(0, kColRa), "Ra");

  EXPECT_TRUE(s.acq.loaded);
  EXPECT_TRUE(s.whatsNext.loaded);
  EXPECT_FALSE(s.whatsNext.visible);
  EXPECT_TRUE(s.whatsNext.check2[0].checked);
  EXPECT_FALSE(s.whatsNext.check2[1].checked);
  EXPECT_TRUE(s.runRemarks.loaded);
  EXPECT_FALSE(s.runRemarks.visible);
}

TEST_F(LoadTest, PlaceholderGoesIntoTheBackupFolderOnceAndIsNotRewritten) {
  setting(5, "c:\\bak");
  LoadAcquireForm(s);
  EXPECT_EQ(s.id.backupRoot, "c:\\bak\\");
  EXPECT_EQ(rig.home.bytes("c:\\bak\\Readme.txt"),
            "Do not delete this file, it is used as a placeholder for ravo.exe.\r\n");

  // Different content makes a rewrite visible: the second load must find the file there and leave
  // it.
  rig.home.write("c:\\bak\\Readme.txt", {"kept"});
  LoadAcquireForm(s);
  EXPECT_EQ(rig.home.read("c:\\bak\\Readme.txt"), (std::vector<std::string>{"kept"}));
}

TEST_F(LoadTest, AFailedPlaceholderDoesNotStopTheLoad) {
  rig.files.failOn(FileOp::WriteLines, "Readme.txt", -1);
  LoadAcquireForm(s);
  EXPECT_TRUE(s.acq.loaded);
  EXPECT_EQ(s.id.procNum, "008");
}

TEST_F(LoadTest, InitialsListsAreTheWordsOfTheSetting) {
  struct Case {
    const char* setting;
    std::vector<std::string> list;
  } cases[] = {{"AB  CD", {"AB", "CD"}}, {"", {""}}, {"  XY", {"XY"}}};
  // Runs of spaces count as one break and leading ones are dropped, while an empty setting gives a
  // list of one empty entry, not an empty list.
  for (const Case& c : cases) {
    setting(2, c.setting);
    LoadAcquireForm(s);
    EXPECT_EQ(s.station.combo1List, c.list) << '"' << c.setting << '"';
  }
  // A second load (F10) offers the same list, not the words twice.
  LoadAcquireForm(s);
  EXPECT_EQ(s.station.combo1List, (std::vector<std::string>{"XY"}));
}

TEST_F(LoadTest, UnusableAveragingSettingsAreReportedAndReplaced) {
  // One value is too high and the other too low for averaging, so two messages are due. The
  // replacements are checked by range only, and the buffer must be sized by the replaced count.
  setting(13, "25");
  setting(12, "0");
  rig.prompter.allowAny();
  LoadAcquireForm(s);
  EXPECT_EQ(rig.prompter.asked().size(), 2u);
  EXPECT_GE(s.stats.readsToAverage, 2);
  EXPECT_LE(s.stats.readsToAverage, 20);
  EXPECT_GE(s.stats.minReads, 1);
  EXPECT_EQ(s.stats.readBuffer.size(), static_cast<size_t>(s.stats.readsToAverage));
}

TEST_F(LoadTest, ALogIntervalOfZeroOrLessIsToldAndTheDefaultTicks) {
  for (const char* value : {"0", "-100"}) {
    setting(11, value);
    rig.prompter.expectTell("Setting 11 (Tmp file read interval: 100=.1 secs) in "
                            "c:\\ravo\\ravo.cfg holds \"" + std::string(value) +
                                "\", which is below the smallest allowed value, 1. 1000 is used "
                                "instead.",
                            kProgramTitle, Icon::Exclamation);
    LoadAcquireForm(s);
    rig.prompter.verify();
    // Both values give the default of 1000, not the smallest allowed value, 1.
    EXPECT_EQ(s.run.logInterval, 1000);
  }
}

// --- header fields ---

class HeaderFieldTest : public ConsoleTest {};

TEST_F(HeaderFieldTest, ClickedVialOrSampleNumberRenumbersItsColumn) {
  struct Case {
    // The header box and the table column it renumbers: box 7 goes with the vials, box 6 with the
    // samples.
    int field, column;
  } cases[] = {{7, 0}, {6, 1}};
  for (const Case& c : cases) {
    station(12, 1);
    ClickHeaderField(s, c.field);
    s.station.txtStaInfo[static_cast<size_t>(c.field)] = "20";
    LeaveHeaderField(s, c.field);
    // The typed 20 goes to row 1, so row r holds 19 + r and row 12 ends at 31, which the counter
    // takes over. Row 13 holds no sample and stays empty.
    for (int r = 1; r <= 12; ++r) EXPECT_EQ(cell(r, c.column), std::to_string(19 + r));
    EXPECT_EQ(cell(13, c.column), "");
    EXPECT_EQ(s.station.numberCounter, 31);
    EXPECT_FALSE(s.id.vialNumEdited || s.id.sampNumEdited);
  }
}

// With no click before it the box isn't marked as edited, so leaving it must ignore the 20; the
// counter would otherwise go from 5 to 31.
TEST_F(HeaderFieldTest, ReachedByTabRenumbersNothing) {
  station(12, 1);
  s.station.numberCounter = 5;
  s.station.txtStaInfo[kInfoVialNum] = "20";
  LeaveHeaderField(s, 7);
  EXPECT_EQ(cell(1, kColV), "1");
  EXPECT_EQ(cell(12, kColV), "12");
  EXPECT_EQ(s.station.numberCounter, 5);
}

TEST_F(HeaderFieldTest, VialNumberThatIsNoWholeNumberIsRefused) {
  // 32760 is a whole number but too high to start from: twelve rows would run to 32771, past
  // 32767, the largest signed 16-bit value.
  for (const char* text : {"abc", "", "40000", "32760"}) {
    station(12, 1);
    s.station.numberCounter = 5;
    rig.prompter.allowAny();
    ClickHeaderField(s, 7);
    s.station.txtStaInfo[kInfoVialNum] = text;
    LeaveHeaderField(s, 7);
    EXPECT_EQ(rig.prompter.asked().size(), 1u) << text;
    EXPECT_TRUE(Contains(rig.prompter.asked().back().prompt, "Vial #")) << text;
    EXPECT_EQ(cell(1, kColV), "1") << text;
    EXPECT_EQ(s.station.numberCounter, 5) << text;
    EXPECT_FALSE(s.id.vialNumEdited);
    // A fresh prompter for each text, so that asked() counts one message every time.
    rig.prompter = ScriptedPrompter{};
  }
}

TEST_F(HeaderFieldTest, ProcNumberClickedAndLeftUnchangedOpensNothing) {
  station(3, 1);
  s.station.txtStaInfo[kInfoProcNum] = "3";
  setCaption("Load Next Sample");
  ClickHeaderField(s, 0);
  EXPECT_TRUE(s.id.procNumEdited);
  EXPECT_EQ(caption(), "&Start");
  LeaveHeaderField(s, 0);
  EXPECT_FALSE(s.id.procNumEdited);
  EXPECT_EQ(caption(), "&Start");
  EXPECT_EQ(s.id.procNum, "003");
  EXPECT_EQ(cell(1, kColV), "1");  // the station is still open
}

TEST_F(HeaderFieldTest, ProcNumberTypedOpensThatStation) {
  // The station file must exist before the box is left, since leaving it opens the station; the
  // typed 12 is padded to three digits to give chl012.
  rig.home.write("c:\\data\\chl012", {"90.90", "BOVARK", "0.0 0.0 0.0 0.0", "0.0 0.0 0.0 0.0",
                                        "012   2 0.00987 2.011", "2 04    3  138 8 ",
                                        "2 05    3  138 8 "});
  station(3, 1);
  s.station.txtStaInfo[kInfoProcNum] = "3";
  s.run.runMode = RunMode::Sample;
  ClickHeaderField(s, 0);
  s.station.txtStaInfo[kInfoProcNum] = "12";
  LeaveHeaderField(s, 0);
  EXPECT_EQ(s.id.procNum, "012");
  EXPECT_EQ(s.station.sampleCount, 2);
  EXPECT_EQ(cell(2, kColS), "05");
  EXPECT_FALSE(s.id.procNumEdited);
  // Opened with the run in Sample mode, the station leaves the form ready to load a sample:
  // option, focus, prompt and tooltip all have to agree.
  EXPECT_TRUE(s.acq.option1[3].selected);
  EXPECT_EQ(s.acq.focus, "Option1(3)");
  EXPECT_EQ(s.acq.text4, "Load Sample then press <spacebar> twice.");
  EXPECT_EQ(s.acq.command1.tooltip, "Press <spacebar> to restart...");
}

}  // namespace
}  // namespace ravo::test
