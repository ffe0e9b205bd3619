/*
 * Checks the move from one station to the next and the adding of a sample behind the current row.
 * Both take two steps, as on the console: the station library changes the session, then a display
 * function shows the outcome on the form. The fixture starts with station 007 open and leftovers
 * in its second row, so the tests can tell a closed station's data from the next one's. The
 * station files opened next are written by rig.writeData before the move.
 */
#include <gtest/gtest.h>

#include "console/next_station.h"
#include "console/station_display.h"
#include "station/station_rig.h"
#include "station/station_rows.h"

namespace ravo::test {
namespace {

struct NextStationTest : ::testing::Test {
  StationRig rig;
  Session& s = rig.s;

  // Station 007 open with its table filled and the end readings taken.
  NextStationTest() {
    s.id.procNum = "007";
    s.station.txtStaInfo[kInfoProcNum] = "007";
    s.station.sampleCount = 2;
    s.station.currentRow = 2;
    // The marker text fills row 2 of the table and one field of its record. It must be gone once
    // another station is open, and still be there when the move is refused.
    for (int c = 0; c < StationTable::kCols; ++c) s.station.datalog.at(2, c) = "old";
    s.station.record(2)[kRecBottle] = "old";
    s.run.rbOffered = true;
  }

  // As the console moves on: the station library does the move, the form shows what it did.
  void nextStation() { ShowCarriedOver(s, NextStation(s)); }
  // The form is updated only when a sample was really added; at the limit of 100 rows the caption
  // therefore stays as it was.
  void addSample() {
    if (AddSample(s.station, s.ports.prompter)) ShowAddedSample(s);
  }
};

// With no edit of the Proc # field the number goes up by one, 007 to 008. An edited field wins
// over counting: 12 is padded to 012 and opened, although 009 would be next.
TEST_F(NextStationTest, OpensTheNextNumberOrTheOneTyped) {
  const std::string procLine = s.settings[kProcNum];
  rig.writeData("chl008", BaseLines("008", 1));
  nextStation();
  EXPECT_EQ(s.id.procNum, "008");
  EXPECT_EQ(s.station.txtStaInfo[kInfoProcNum], "008");
  EXPECT_EQ(s.id.baseFilePath, rig.data("Chl008"));
  // The number takes up the first 35 characters of its settings line, padded with blanks; the text
  // from there on must survive the change.
  EXPECT_EQ(s.settings[kProcNum], Padded("008", 35, "R", "S") + procLine.substr(35));
  EXPECT_EQ(s.station.currentRow, 1);
  EXPECT_FALSE(s.run.rbOffered);
  EXPECT_EQ(s.station.sampleCount, 1);
  EXPECT_EQ(rig.cell(1, kColS), "07");
  EXPECT_EQ(rig.cell(2, kColV), "");   // the closed station's rows are gone
  EXPECT_EQ(rig.cell(2, kColReadCom), "");
  EXPECT_EQ(s.station.record(2)[kRecBottle], "");

  rig.writeData("chl012", BaseLines("012", 1));
  s.station.txtStaInfo[kInfoProcNum] = "12";
  // This flag makes the typed number count; the move clears it again, so that the next one goes
  // back to counting up.
  s.id.procNumEdited = true;
  nextStation();
  EXPECT_EQ(s.id.procNum, "012");
  EXPECT_EQ(s.id.baseFilePath, rig.data("Chl012"));
  EXPECT_FALSE(s.id.procNumEdited);
}

// The end readings of one station serve as the begin readings of the next. The old begin value
// gives way, as 5.0000 does to 5.0100, and the end boxes go back to 0.
TEST_F(NextStationTest, EndValuesBecomeTheNextBeginValues) {
  rig.writeData("chl008", BaseLines("008", 1));
  auto& blanks = s.station.txtBlank;
  blanks[kEndBlank] = "0.0031";
  blanks[kCopro1End] = "1.5300";
  blanks[kCopro2End] = "5.0100";
  blanks[kCopro2] = "5.0000";
  ChooseEndReadings(s);
  s.run.beginBlank = "0.0050";  // the station just closed
  nextStation();
  EXPECT_EQ(blanks[kBeginBlank], "0.0031");
  // The next station's results subtract the blank its form shows, not the closed station's.
  EXPECT_EQ(s.run.beginBlank, "0.0031");
  EXPECT_EQ(blanks[kEndBlank], "0");
  EXPECT_EQ(blanks[kCopro1], "1.5300");
  EXPECT_EQ(blanks[kCopro1End], "0");
  EXPECT_EQ(blanks[kCopro2], "5.0100");
  EXPECT_EQ(blanks[kCopro2End], "0");
  EXPECT_EQ(s.acq.option1[0].caption, "Begin Blank");
  EXPECT_EQ(s.acq.option1[2].caption, "Copros");
  EXPECT_EQ(s.acq.text4, "End values moved to beginning");
}

// An end blank box of 0 counts as not read, so the value kept in the run, 0.0042, is carried
// instead. The blank option keeps its end caption in this case, where the test above finds it back
// at the beginning.
TEST_F(NextStationTest, WithoutAnEndBlankReadingTheSavedEndBlankIsCarried) {
  rig.writeData("chl008", BaseLines("008", 1));
  s.station.txtBlank[kEndBlank] = "0";
  s.run.endBlank = "0.0042";
  SetBlankOption(s, BlankOption::End);
  nextStation();
  EXPECT_EQ(s.station.txtBlank[kBeginBlank], "0.0042");
  EXPECT_EQ(s.run.beginBlank, "0.0042");
  EXPECT_EQ(s.acq.option1[0].caption, "End Blank");
}

// The refusal comes before anything is closed: the table and current row stay, and the field shows
// 007 again in place of the typed text. The message quotes the entry without its leading blank.
TEST_F(NextStationTest, AProcNumberThatIsNotANumberKeepsTheStationOpen) {
  s.station.txtStaInfo[kInfoProcNum] = " abc";
  s.id.procNumEdited = true;
  rig.prompter.expectTell("The Proc # field \"abc\" is not a processing number.  Type the number "
                          "of the station to open; station 007 stays open.",
                          kProgramTitle, Icon::Exclamation);
  nextStation();
  EXPECT_EQ(s.id.procNum, "007");
  EXPECT_EQ(s.station.txtStaInfo[kInfoProcNum], "007");
  EXPECT_EQ(rig.cell(2, kColV), "old");
  EXPECT_EQ(s.station.currentRow, 2);
}

// Vial and bottle count up by one, 17 to 18 and 12 to 13, and the depth is copied. The volumes are
// set to 138 and 8 instead of taking the 142 and 10 of the row above.
TEST_F(NextStationTest, AddedSampleFollowsTheCurrentRow) {
  s.station.currentRow = 5;
  s.station.datalog.at(5, kColV) = "17";
  s.station.record(5) = RecordRow{"2", "12", "40", "142", "10", "", "", "", "", "f9", "f10"};
  addSample();
  EXPECT_EQ(s.station.currentRow, 6);
  EXPECT_EQ((std::vector<std::string>{rig.cell(6, kColV), rig.cell(6, kColS), rig.cell(6, kColDpt),
                                      rig.cell(6, kColFilV), rig.cell(6, kColExV)}),
            (std::vector<std::string>{"18", "13", "40", "138", "8"}));
  // The record differs from the table on purpose: its filtered volume stays empty while the table
  // shows 138, and the last two fields come over from the row above.
  const RecordRow& added = s.station.record(6);
  // Fields 0 to 2 take the row's V#, S# and Dpt, as the table's columns 0 to 2.
  EXPECT_EQ((std::vector<std::string>{added[0], added[kRecBottle], added[kRecDepth],
                                      added[kRecFiltered], added[kRecBaseRb], added[kRecBaseRa]}),
            (std::vector<std::string>{"18", "13", "40", "", "f9", "f10"}));
  EXPECT_EQ(s.acq.command1.caption, "Load Added Sample");
  EXPECT_EQ(s.acq.command1.tooltip, "Load Sample, when stable <Click>");
  EXPECT_EQ(s.station.sampleCount, 2);
}

// Row 100 is the last one the table takes. The analyst is told, and neither the row nor the form
// moves on.
TEST_F(NextStationTest, NoSampleIsAddedAfterRowOneHundred) {
  s.station.currentRow = 100;
  s.station.datalog.at(100, kColV) = "200";
  rig.prompter.expectTell("100 Samples is max!  Split your samples into separate runs...");
  addSample();
  EXPECT_EQ(s.station.currentRow, 100);
  EXPECT_EQ(s.acq.command1.caption, "&Start");
}

}  // namespace
}  // namespace ravo::test
