/*
 * Checks what happens when a station file is opened, from finding the file to filling the table,
 * and what the reload and recalculation that follow do with it. The fixture's open() sets the
 * processing number and path and calls OpenStation, which may change both when the analyst cancels
 * or picks another file. Files live in the rig's home, while answers to questions and file dialogs
 * are set up before the call. Most tests then compare the table cells, the station fields and
 * which form is showing.
 */
#include <gtest/gtest.h>

#include "console/station_opening.h"
#include "station/open_station.h"
#include "station/station_file_reader.h"
#include "station/station_rig.h"

namespace ravo::test {
namespace {

// This is the line a new reading log begins with. The tests compare the whole log with it, so a
// second header or a missing one shows up.
constexpr const char* kLogHeader =
    "Sta,Samp,Step,Date,Time,Raw,Ave,RawRb,AveRb,AddAcid,AddAAve,RawRa,AveRa,Ave10";

struct OpenStationTest : ::testing::Test {
  StationRig rig;
  Session& s = rig.s;

  // Sets the number and path together, since OpenStation starts from both. The path is built from
  // the number as given, so callers pass it with its leading zeros.
  void open(const std::string& procNum) {
    s.id.procNum = procNum;
    s.id.baseFilePath = rig.data("chl" + procNum);
    OpenStation(s, s.id.baseFilePath);
  }
  std::string notFound(const std::string& name) {
    return rig.data(name) + " not found!  Yes to create file, No to search, Cancel to load next sta.";
  }
  // The three answers lead different ways: Yes creates the file, No opens a search dialog, Cancel
  // tries the next number.
  void expectNotFound(const std::string& name, Answer answer) {
    rig.prompter.expect(notFound(name), "Base File Not Found!", Buttons::YesNoCancel, Icon::None,
                        answer);
  }
};

// A station file after a run: Rb and Ra in ten-thousandths in fields 7 and 8.
std::vector<std::string> RunLines() {
  // Entries 5 and 6 are the first two sample lines, behind five lines of station data. The first
  // holds 0.1234 and 0.0567 as 01234 and 00567; the second holds -990000, the stored form of
  // -99.0000.
  auto lines = BaseLines("001", 2);
  lines[5] = "2   7   10  138  8   1 '1'   01234   00567";
  lines[6] = "2   8   20  138  8   1 '1' -990000 -990000";
  return lines;
}

// Each Cancel moves on by one number and asks again if that file is missing too: 013, then 014,
// until 015 is found. The number, field and path must then name 015, or later saves would go to
// the wrong station.
TEST_F(OpenStationTest, CancelTriesTheNextNumbersUntilAFileExists) {
  rig.writeData("chl015", BaseLines("015", 2));
  expectNotFound("chl013", Answer::Cancel);
  expectNotFound("chl014", Answer::Cancel);
  open("013");
  EXPECT_EQ(s.id.procNum, "015");
  EXPECT_EQ(s.station.txtStaInfo[kInfoProcNum], "015");
  EXPECT_EQ(s.id.baseFilePath, rig.data("chl015"));
  EXPECT_EQ(s.station.sampleCount, 2);
  EXPECT_TRUE(s.acq.visible);
}

// No opens the search dialog, and a dialog left without a pick ends at the creation form just as
// Yes does. The form is offered the number first asked for.
TEST_F(OpenStationTest, YesOrACancelledSearchShowsTheCreationForm) {
  for (const Answer answer : {Answer::Yes, Answer::No}) {
    expectNotFound("chl004", answer);
    // A value from an earlier station must not stay on the form when no file is opened; without a
    // history it goes back to 0.000.
    s.station.txtStaInfo[kInfoAveBlank] = "stale";
    open("004");
    EXPECT_TRUE(s.createBase.visible);
    EXPECT_EQ(s.createBase.text1[0], "004");
    EXPECT_FALSE(s.acq.visible);
    EXPECT_EQ(s.acq.command1.caption, "&Start");
    EXPECT_EQ(s.acq.text4, "Load Sample then press <spacebar>");
    EXPECT_EQ(s.station.txtStaInfo[kInfoAveBlank], "0.000");
    s.createBase.visible = false;
  }
  // Two rounds but one dialog: the answer Yes goes straight to the creation form.
  ASSERT_EQ(rig.dialogs.opens.size(), 1u);
  EXPECT_EQ(rig.dialogs.opens[0].filter, "Chl Files (chl*)|chl*");
  EXPECT_EQ(rig.dialogs.opens[0].initialDir, kDataPath);
}

// The picked file decides the station: the number 027 is taken from its name, and the reading log
// follows the picked path instead of the 004 first asked for.
TEST_F(OpenStationTest, SearchOpensThePickedFile) {
  rig.writeData("chl027", BaseLines("027", 1));
  expectNotFound("chl004", Answer::No);
  rig.dialogs.answer(rig.data("chl027"));
  open("004");
  EXPECT_EQ(s.id.procNum, "027");
  EXPECT_EQ(s.station.txtStaInfo[kInfoProcNum], "027");
  EXPECT_EQ(s.id.baseFilePath, rig.data("chl027"));
  EXPECT_EQ(s.id.readingLogPath, rig.data("chl027.csv"));
  EXPECT_EQ(s.station.sampleCount, 1);
  EXPECT_TRUE(s.acq.visible);
}

// Vials are numbered on from the counter, so 40 gives 41 to 43. The blank sample line still uses
// up row 2 and vial 42, which keeps the third sample in row 3.
TEST_F(OpenStationTest, BaseFileFillsTheTableAndNamesTheStationFiles) {
  auto lines = BaseLines("001", 3, " 90.90 ");
  lines[6] = "";  // a blank sample line keeps its row
  rig.writeData("chl001", lines);
  s.station.numberCounter = 40;
  open("001");

  EXPECT_EQ(s.station.sampleCount, 3);
  EXPECT_EQ(s.station.txtStaInfo[kInfoLineSta], "90.90");
  // The record keeps the line as it stands in the file, blanks included, while the field on the
  // form shows it trimmed.
  EXPECT_EQ(s.station.staRecords[kRecLineSta][0], " 90.90 ");
  EXPECT_EQ(s.station.staRecords[kRecBeginBlanks][0], "0.0");
  const std::vector<std::vector<std::string>> rows = {
      {"41", "07", "3", "138", "8"}, {"42", "", "", "", ""}, {"43", "09", "3", "138", "8"}};
  for (int r = 1; r <= 3; ++r) {
    const auto& want = rows[r - 1];
    EXPECT_EQ((std::vector<std::string>{rig.cell(r, kColV), rig.cell(r, kColS), rig.cell(r, kColDpt),
                                        rig.cell(r, kColFilV), rig.cell(r, kColExV)}),
              want)
        << "row " << r;
  }
  EXPECT_EQ(rig.cell(4, kColV), "");
  EXPECT_EQ(s.station.numberCounter, 43);
  EXPECT_FALSE(s.recalc.visible);

  EXPECT_EQ(s.id.readingLogPath, rig.data("chl001.csv"));
  EXPECT_EQ(s.id.rawFilePath, rig.data("chl001.raw"));
  EXPECT_EQ(s.id.prnFilePath, rig.data("chl001.prn"));
  EXPECT_EQ(s.id.chldbPath, rig.data("0707SCChldb.csv"));
  // No file in the backup folder: the temporary files go to the program's folder.
  EXPECT_EQ(s.id.tmpFilePath, "C:\\ravo\\0707SCchl001.tmp");
  EXPECT_EQ(s.id.resultsPrnPath, "C:\\ravo\\0707SCchl001.prn");

  // Opened again: the reading log keeps its one header; the backup folder is in use now.
  rig.home.write("D:\\backup\\Readme.txt", {"placeholder"});
  open("001");
  // Opening a station for the second time must find the log and leave it alone, so it still
  // consists of the single header line.
  EXPECT_EQ(rig.home.read(rig.data("chl001.csv")), std::vector<std::string>{kLogHeader});
  EXPECT_EQ(s.id.tmpFilePath, "D:\\backup\\chl001.tmp");
  EXPECT_EQ(s.id.resultsPrnPath, "D:\\backup\\chl001.prn");
}

// A file may end before its samples, or even before its first line, and still open with an empty
// table. The lengths tried stop at different places in the station lines ahead of the samples.
TEST_F(OpenStationTest, ShortFilesOpenWithoutSamples) {
  const std::vector<std::vector<std::string>> files = {
      {}, {"90.90"}, {"90.90", "BOVARK", "0.0 0.0 0.0 0.0"}, BaseLines("001", 0)};
  for (const auto& lines : files) {
    SCOPED_TRACE(std::to_string(lines.size()) + " lines");
    rig.writeData("chl001", lines);
    open("001");
    EXPECT_EQ(s.station.sampleCount, 0);
    EXPECT_EQ(rig.cell(1, kColV), "");
    EXPECT_EQ(s.station.txtStaInfo[kInfoLineSta], lines.empty() ? "" : "90.90");
    EXPECT_TRUE(s.acq.visible);
  }
}

// Readings in the file bring up the recalculation form beside the table. Its boxes are emptied of
// what was typed for the last station, apart from the last one, which is set to 138.
TEST_F(OpenStationTest, StationFileWithReadingsShowsThemAndOffersRecalculation) {
  rig.writeData("chl001", RunLines());
  s.recalc.text1[0] = "typed for the last station";
  open("001");
  EXPECT_EQ(rig.cell(1, kColRb), "0.1234");
  EXPECT_EQ(rig.cell(1, kColRa), "0.0567");
  EXPECT_EQ(rig.cell(2, kColRb), "-99.0000");
  EXPECT_EQ(rig.cell(1, kColDpt), "10");
  EXPECT_EQ(rig.cell(1, kColFlV), "");  // the data loader leaves FlV alone
  EXPECT_TRUE(s.recalc.visible);
  EXPECT_EQ(s.recalc.text1, (std::array<std::string, 5>{"", "", "", "", "138"}));
}

// The stored blanks come back into their fields (a save writes them again), a row never read
// stays empty, and the station's blank and copros are read as its end readings from now on.
TEST_F(OpenStationTest, AReopenedStationKeepsItsBlanksAndRowsNeverRead) {
  // The two cases differ in the fourth line. When it repeats the third, no end blank was read, and
  // the box stays empty instead of showing the begin value 0.0041 as an end reading.
  struct Case {
    const char* endLine;
    const char* endBlank;
  } cases[] = {{"0.0060 0.0060 0.0060 0.0060", "0.0060"},
               {"0.0041 0.0041 0.0041 0.0041", ""}};  // no end blank: line 4 repeats line 3
  for (const Case& c : cases) {
    auto lines = RunLines();
    lines[2] = "0.0041 0.0041 0.0041 0.0041";
    lines[3] = c.endLine;
    // Two quotes with nothing between them stand for a reading not taken. It loads as an empty
    // cell, unlike -990000, which marks a sample as skipped.
    lines[6] = "2   8   20  138  8   1 '1'      ''      ''";
    rig.writeData("chl001", lines);
    open("001");
    EXPECT_EQ(s.station.txtBlank[kBeginBlank], "0.0041");
    EXPECT_EQ(s.station.txtBlank[kEndBlank], c.endBlank);
    EXPECT_EQ(rig.cell(1, kColRb), "0.1234");
    EXPECT_EQ(rig.cell(2, kColRb), "");
    EXPECT_EQ(rig.cell(2, kColRa), "");
    EXPECT_EQ(s.acq.option1[0].caption, "End Blank");
    EXPECT_EQ(s.acq.option1[2].caption, "EndCopr");
  }
  // Reloading the base starts the station's readings again.
  rig.writeData("chl001Base", BaseLines("001", 2));
  ReloadBaseFile(s);
  EXPECT_EQ(s.station.txtBlank[kBeginBlank], "");
  EXPECT_EQ(s.acq.option1[0].caption, "Begin Blank");
  EXPECT_EQ(s.acq.option1[2].caption, "Copros");
}

// A whole number is taken as ten-thousandths: 12345 becomes 1.2345, and short ones are filled up
// with zeros, so -5 becomes -0.0005. Text with a decimal point of its own, or that is no number,
// comes back unchanged.
TEST_F(OpenStationTest, StoredReadingsGetTheirDecimalPoint) {
  const std::pair<std::string, std::string> cases[] = {
      {"01234", "0.1234"}, {"12345", "1.2345"}, {"00001", "0.0001"}, {"123", "0.0123"},
      {"1234", "0.1234"},  {"-990000", "-99.0000"}, {"-5", "-0.0005"}, {"1.2345", "1.2345"},
      {"abc", "abc"}};
  for (const auto& [field, shown] : cases) EXPECT_EQ(WithImpliedDecimals(field), shown) << field;
}

// Lines of fewer than two characters do not count. The blanks average (0.0030 + 0.0050) / 2 =
// 0.0040, with the empty third line left out of the divisor as well. With no usable line, or no
// file, the average is 0.000.
TEST_F(OpenStationTest, HistoryAveragesSkipShortLines) {
  rig.writeData("0707SCBOVAblk", {"0.0030", "0.0050", ""});
  rig.writeData("0707SCBOVA3-1", {"", "5"});  // no line of two characters
  rig.writeData("chl001", BaseLines("001", 1));
  open("001");
  EXPECT_EQ(s.station.txtStaInfo[kInfoAveBlank], "0.0040");
  EXPECT_EQ(s.station.txtStaInfo[kInfoAveCopro1], "0.000");
  EXPECT_EQ(s.station.txtStaInfo[kInfoAveCopro2], "0.000");  // no file
  EXPECT_EQ(HistoryAverage(s.ports.files, s.ports.prompter, s.id, s.settings, "blk"), "0.0040");
}

// The unusable line leaves both the sum and the count, so the average is again 0.0040 from the
// other two. The message counts lines from 1.
TEST_F(OpenStationTest, AHistoryLineBeyondAnyReadingIsToldAndLeftOut) {
  rig.writeData("0707SCBOVAblk", {"0.0030", std::string(41, '9'), "0.0050"});
  rig.writeData("chl001", BaseLines("001", 1));
  rig.prompter.expectTell("Line 2 of " + rig.data("0707SCBOVAblk") + " holds \"" +
                              std::string(41, '9') +
                              "\", which is no reading; the average leaves it out.",
                          kProgramTitle, Icon::Exclamation);
  open("001");
  EXPECT_EQ(s.station.txtStaInfo[kInfoAveBlank], "0.0040");
  // Lines that each fit but whose sum would not: the one that would overflow is left out.
  std::vector<size_t> leftOut;
  // The value is 3e38, which fits a single-precision number with its limit near 3.4e38, while two
  // of them add up to 6e38 and do not. The second is left out, reported by its index 1 counted
  // from 0.
  const std::string large = "3" + std::string(38, '0');
  EXPECT_NE(HistoryAverageOf({large, large}, &leftOut), "0.000");
  EXPECT_EQ(leftOut, std::vector<size_t>{1});
}

TEST_F(OpenStationTest, TabsSeparateFieldsAndALineOfTooFewFieldsIsTold) {
  auto lines = BaseLines("001", 3);
  lines[5] = "2\t07\t3\t138\t8";
  lines[6] = "2,08,3,138,8";
  lines[7] = "2 09 3";
  rig.writeData("chl001", lines);
  rig.prompter.expectTell("Lines 7, 8 of " + rig.data("chl001") +
                              " hold fewer than the five blank-separated fields of a sample "
                              "line (2, bottle, depth, volume filtered, extraction volume); their "
                              "rows are loaded as they read.  Correct the file and open the "
                              "station again.",
                          kProgramTitle, Icon::Exclamation);
  open("001");
  EXPECT_EQ(rig.cell(1, kColS), "07");
  EXPECT_EQ(rig.cell(1, kColExV), "8");
  EXPECT_EQ(rig.cell(3, kColS), "09");
}

// A save writes chl001.new first and then renames it, so a .new file found on opening is a
// complete save whose rename did not happen. Opening finishes that step and tells the analyst.
// With no chl001 there is nothing to set aside.
TEST_F(OpenStationTest, ASaveCutShortBeforeItsRenameIsTakenInAndNothingIsLost) {
  const std::string path = rig.data("chl001");
  rig.writeData("chl001.new", RunLines());
  rig.prompter.expectTell(path + ".new, written whole by a station save that was cut short, is "
                                 "taken as the station file " + path + ".  Nothing is lost.",
                          kProgramTitle, Icon::Information);
  open("001");  // no "not found" question
  EXPECT_EQ(rig.home.read(path), RunLines());
  EXPECT_EQ(s.id.baseFilePath, path);
  EXPECT_FALSE(rig.home.exists(path + ".new"));
  EXPECT_EQ(rig.cell(1, kColRb), "0.1234");

  // Beside the file that stands (the base file, then an earlier station file) the new one is
  // still the newest: the standing file is kept as the save keeps it.
  for (const std::string kept : {"chl001Base", "chl0011217202612345PM"}) {
    // Read before opening, because opening renames this file and puts the new one in its place.
    const auto standing = rig.home.read(path);
    rig.writeData("chl001.new", BaseLines("001", 4));
    rig.prompter.expectTell(path + ".new, written whole by a station save that was cut short, is "
                                   "taken as the station file " + path +
                                "; the file that stood there is kept as " + rig.data(kept) +
                                ".  Nothing is lost.",
                            kProgramTitle, Icon::Information);
    open("001");
    EXPECT_EQ(rig.home.read(rig.data(kept)), standing);
    EXPECT_EQ(rig.home.read(path), BaseLines("001", 4));
    EXPECT_FALSE(rig.home.exists(path + ".new"));
  }

  // A number tried after Cancel is taken in the same way.
  rig.writeData("chl003.new", BaseLines("003", 1));
  expectNotFound("chl002", Answer::Cancel);
  rig.prompter.expectTell(rig.data("chl003") +
                              ".new, written whole by a station save that was cut short, is taken "
                              "as the station file " + rig.data("chl003") + ".  Nothing is lost.",
                          kProgramTitle, Icon::Information);
  open("002");
  EXPECT_EQ(s.id.procNum, "003");
  EXPECT_EQ(s.station.sampleCount, 1);
}

TEST_F(OpenStationTest, OverlongLinesAndFilesAreReportedAndLeftOnDisk) {
  auto lines = BaseLines("001", 101);
  lines[6] = "2 08 3 138 8 a b c d e f g h i j k";  // 16 fields
  rig.writeData("chl001", lines);
  // The bytes are compared at the end, since a load that drops fields or lines must not write the
  // shortened data back.
  const std::string before = rig.home.bytes(rig.data("chl001"));
  rig.prompter.expectTell("Line 7 of " + rig.data("chl001") +
                              " hold more than 14 fields; only the first 14 are loaded.  The file "
                              "is left as it is.",
                          kProgramTitle, Icon::Exclamation);
  rig.prompter.expectTell(rig.data("chl001") +
                              " holds more than 100 sample lines; line 106 and the lines after it "
                              "are not loaded.  The file is left as it is.",
                          kProgramTitle, Icon::Exclamation);
  open("001");
  EXPECT_EQ(s.station.sampleCount, 100);
  EXPECT_EQ(s.station.record(2)[13], "i");  // the 14th field of the second sample
  EXPECT_EQ(rig.cell(100, kColS), "106");
  EXPECT_EQ(rig.home.bytes(rig.data("chl001")), before);
}

// Only a station file (chl and its processing number) is opened as one; for any other pick the
// analyst is told why and chooses again.
TEST_F(OpenStationTest, SearchRefusesFilesThatAreNoStationFile) {
  rig.writeData("chl012", BaseLines("012", 2));
  rig.writeData("chl012Base", BaseLines("012", 2));
  rig.writeData("chl012.csv", {kLogHeader});
  rig.writeData("ravo.012", {"x"});
  expectNotFound("chl004", Answer::No);
  // The four names fail in different ways: text after the number, an extension, another name
  // altogether, and a number of two digits. After each message the dialog opens again, hence five
  // dialogs with the good pick.
  for (const char* name : {"chl012Base", "chl012.csv", "ravo.012", "chl01"}) {
    rig.dialogs.answer(rig.data(name));
    rig.prompter.expectTell(rig.data(name) +
                                " is not a station file.  Pick a file named chl and the "
                                "station's Proc # (as chl012).",
                            kProgramTitle, Icon::Exclamation);
  }
  // Upper case is accepted, and the path keeps it. The log must still be matched with the existing
  // chl012.csv, so the list of files may not grow.
  rig.dialogs.answer(rig.data("CHL012"));
  const auto before = rig.home.listFiles();
  open("004");
  EXPECT_EQ(rig.dialogs.opens.size(), 5u);
  EXPECT_EQ(s.id.procNum, "012");
  EXPECT_EQ(s.station.txtStaInfo[kInfoProcNum], "012");
  EXPECT_EQ(s.id.readingLogPath, rig.data("CHL012.csv"));
  EXPECT_EQ(s.station.sampleCount, 2);
  EXPECT_EQ(rig.home.listFiles(), before);  // the reading log chl012.csv is found, not made
  EXPECT_TRUE(s.acq.visible);
}

// The second dialog gets no pick, which ends the search. A refused file must leave no trace in the
// station number: the creation form still offers 004.
TEST_F(OpenStationTest, ARefusedPickThenNoFileShowsTheCreationForm) {
  rig.writeData("chl012.csv", {kLogHeader});
  expectNotFound("chl004", Answer::No);
  rig.dialogs.answer(rig.data("chl012.csv"));
  rig.prompter.expectTell(rig.data("chl012.csv") +
                              " is not a station file.  Pick a file named chl and the station's "
                              "Proc # (as chl012).",
                          kProgramTitle, Icon::Exclamation);
  open("004");
  EXPECT_EQ(rig.dialogs.opens.size(), 2u);
  EXPECT_EQ(s.id.procNum, "004");
  EXPECT_TRUE(s.createBase.visible);
  EXPECT_EQ(s.createBase.text1[0], "004");
}

// The read fails once, so the OK leads to a second try that succeeds and loads both samples.
TEST_F(OpenStationTest, UnreadableFileCanBeRetried) {
  rig.writeData("chl001", BaseLines("001", 2));
  rig.files.failOn(FileOp::ReadLines, "chl001", 1);
  rig.prompter.expect("Unable to read " + rig.data("chl001") +
                          ", fix filepath or network connection then hit OK, Cancel will open the "
                          "station without its data.",
                      "Fix file or network problem then click OK", Buttons::OkCancel,
                      Icon::Critical, Answer::Ok);
  open("001");
  EXPECT_EQ(s.station.sampleCount, 2);
}

// The reload switches the station over to chl012Base, and the reading log changes with it to a
// file of its own. The readings of the run are gone from the table, so the recalculation form is
// hidden again.
TEST_F(OpenStationTest, ReloadOpensTheKeptBaseFile) {
  rig.writeData("chl012", RunLines());
  rig.writeData("chl012Base", BaseLines("012", 2));
  open("012");
  // Without this check the form could have been hidden all along, and the later test for it would
  // prove nothing.
  ASSERT_TRUE(s.recalc.visible);
  s.id.dataPath = "";  // rebuilt from the settings
  ReloadBaseFile(s);
  EXPECT_EQ(s.run.runMode, RunMode::Reload);
  EXPECT_EQ(s.id.dataPath, kDataPath);
  EXPECT_EQ(s.id.baseFilePath, rig.data("chl012Base"));
  EXPECT_EQ(s.id.readingLogPath, rig.data("chl012Base.csv"));
  EXPECT_TRUE(rig.home.exists(rig.data("chl012Base.csv")));
  EXPECT_FALSE(s.recalc.visible);
  EXPECT_TRUE(s.acq.visible);
  EXPECT_EQ(rig.cell(1, kColRb), "");  // the base file has no readings
}

// The starting vial goes to row 1 and the rest count up from it, 20 and 21, leaving the counter at
// the last one used. Row 2 has -99 readings, so its result is the mark -99.000 and not a computed
// value.
TEST_F(OpenStationTest, RecalculateRenumbersTheVialsAndShowsTheChooser) {
  rig.writeData("chl001", RunLines());
  open("001");
  s.recalc.text1[0] = "20";
  s.recalc.text1[1] = "0.0050";
  RecalculateData(s);
  EXPECT_EQ(s.run.runMode, RunMode::Recalc);
  EXPECT_EQ(rig.cell(1, kColV), "20");
  EXPECT_EQ(rig.cell(2, kColV), "21");
  EXPECT_EQ(s.station.numberCounter, 21);
  EXPECT_EQ(s.station.txtStaInfo[kInfoVialNum], "20");
  EXPECT_EQ(s.run.beginBlank, "0.0050");
  EXPECT_EQ(rig.cell(2, kColChla), "-99.000");
  EXPECT_FALSE(rig.cell(1, kColChla).empty());
  EXPECT_FALSE(s.recalc.visible);
  EXPECT_TRUE(s.whatsNext.visible);
  EXPECT_TRUE(s.whatsNext.option1[5].selected);
}

// A vial number out of range or no number at all is refused the same way; nothing is renumbered.
TEST(RecalculateVialNumber, RefusesAnythingButANumberInRange) {
  for (const char* typed : {"40000", "abc", "   ", "12abc", "-"}) {
    SCOPED_TRACE(typed);
    // A new rig for each entry keeps the counter at its start, so that row 1 opens with vial 1
    // every time.
    StationRig rig;
    rig.writeData("chl001", RunLines());
    Session& s = rig.s;
    OpenStation(s, s.id.baseFilePath = rig.data("chl001"));
    s.recalc.text1[0] = typed;
    rig.prompter.expectTell(std::string("Starting Vial # \"") + typed +
                                "\" is not a vial number; enter a whole number.",
                            kProgramTitle, Icon::Exclamation);
    RecalculateData(s);
    EXPECT_TRUE(s.recalc.visible);
    EXPECT_EQ(s.run.runMode, RunMode::Blank);
    EXPECT_EQ(rig.cell(1, kColV), "1");
    EXPECT_EQ(s.station.txtStaInfo[kInfoVialNum], "");
  }
}

// The import runs as part of opening and has the last word: line and station 93.30 from the header
// replace the 90.90 of the base file. The number is given as 12 here, while the imported files are
// found under 012.
TEST(CtdImportOnOpening, OpeningAStationImportsOverTheBaseFile) {
  // Station 12's CTD header and marks.
  constexpr const char* kHeader = "Q:\\zirka\\2007\\0707\\CTD\\0707012.hdr";
  constexpr const char* kMarks = "Q:\\zirka\\2007\\0707\\mrk\\0707012.mrk";
  StationRig rig;
  Session& s = rig.s;
  s.id.procNum = "12";
  rig.writeData("chl012", BaseLines("012", 1, "90.90"));
  rig.home.write(kHeader, {"** Station: 93.30"});
  rig.home.write(kMarks, {"  1 mark  pos 1   Jul 15 2007 10:05:00"});
  OpenStation(s, s.id.baseFilePath = rig.data("chl012"));
  EXPECT_EQ(s.station.txtStaInfo[kInfoLineSta], "93.30");
  // The filtering time is set one hour after the mark, from 10:05 to 11:05.
  EXPECT_EQ(s.station.txtStaInfo[kInfoFltrTime], "11:05:00 AM");
}

}  // namespace
}  // namespace ravo::test
