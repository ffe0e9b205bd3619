/*
 * Runs whole station saves on a rig with its own files, clock, prompter and printer, and checks
 * what each save leaves behind. The rows in rig.s go into the station file, the .prn and .htm
 * reports and, when check2[1] is on, the database files, while the earlier station file lives on
 * as a Base or dated copy. The usual order in a test is to set rows, choices and faults, save,
 * then read the folder back. Expected sizes are sums of parts: 5 header lines plus the rows in a
 * station file, 14 plus the rows in a report, 15 plus the rows plus 3 in the page.
 */
#include "output/station_save.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "output/station_file_layouts.h"
#include "output/station_report.h"
#include "output_fixture.h"

namespace ravo::test {
namespace {

const std::string kStamp = "1217202612345PM";  // the rig's clock, 12/17/2026 1:23:45 PM
const std::string kFirstRow = "2   7   10  138  8   1 '1'   01000   00500";

// The names of the files in a folder of the Ravo home, sorted.
std::vector<std::string> Names(const OutputRig& rig, const std::string& dir = kChlDir) {
  std::vector<std::string> names;
  // dir must end in a backslash. The x stands as a file name for parent_path to strip; without the
  // backslash the folder's own name would be stripped with it.
  const auto native = std::filesystem::path(rig.home.native(dir + "x")).parent_path();
  // With an error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(native, ec))
    if (e.is_regular_file()) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Sorts the expected names the same way as Names, so that a test may list them in reading order
// and still compare with EXPECT_EQ. The order is by byte: "chl007.htm" comes before
// "chl0071217202612346PM" because a dot sorts before a digit.
struct Names_ : std::vector<std::string> {
  Names_(std::initializer_list<std::string> names) : std::vector<std::string>(names) {
    std::sort(begin(), end());
  }
};

size_t Count(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

// A report carries this line once, so counting it in a .prn file tells how many reports were
// appended: two after two saves, and two after one save that finds two casts.
const std::string kColumnTitles =
    "     TUBE NISK DEPTH  FILV EXTV    Rb      Ra     CHLA    PHAEO     AR   QC";

struct SaveTest : ::testing::Test {
  OutputRig rig;
  // An earlier station file is in place before each test, so the first save has something to keep
  // as chl007Base.
  void SetUp() override { rig.home.write(rig.station("chl007"), kBase007); }
  std::vector<std::string> read(const std::string& name) { return rig.home.read(rig.station(name)); }
  // Scripts the answer to one failure prompt: Ok makes the save try again from the failed step,
  // Cancel ends it.
  void expectFailureAnswered(Answer answer) {
    rig.prompter.expect(kSaveFailedPrompt, kSaveFailedTitle, Buttons::OkCancel, Icon::None, answer);
  }
};

TEST(SaveStamp, GeneralDateTimeWithoutBlanksColonsAndSlashes) {
  EXPECT_EQ(SaveStamp({2026, 12, 17, 13, 23, 45}), kStamp);
  // Midnight shows both rules at once: 1/5/2026 12:05:07 AM keeps month and day unpadded (15) and
  // writes hour 0 as 12, while minutes and seconds keep their two digits.
  EXPECT_EQ(SaveStamp({2026, 1, 5, 0, 5, 7}), "152026120507AM");
  EXPECT_EQ(TextBeforeDot("chl007"), "chl007");
  EXPECT_EQ(TextBeforeDot("a.b.c"), "a");
}

TEST_F(SaveTest, FirstSaveKeepsTheBaseCopyAndASecondSaveADatedCopy) {
  SaveStationAsChosen(rig.s);
  EXPECT_EQ(Names(rig), (Names_{"chl007", "chl007.htm", "chl007.prn", "chl007Base"}));
  EXPECT_EQ(read("chl007Base"), kBase007);
  const auto first = read("chl007");
  ASSERT_EQ(first.size(), 17u);
  // Index 4 is the last header line and begins with the cast number; the sample rows follow from
  // index 5.
  EXPECT_EQ(first[4], "007  12  0.00987  2.011");
  EXPECT_EQ(first[5], kFirstRow);

  const auto html = read("chl007.htm");
  ASSERT_EQ(html.size(), 15u + 12u + 3u);
  EXPECT_EQ(html[15], "     101     7    10   138    8  0.1000  0.0500   4.490   2.016   1.89    *");
  EXPECT_EQ(std::vector<std::string>(html.end() - 3, html.end()), kHtmlEndLines);

  // The dated copy is named by the clock of the save that sets it aside, so the first save's file
  // ends in 46, not 45. The changed Rb makes the two station files differ, which lets the checks
  // below tell old from new.
  rig.clock.advanceSeconds(1);
  rig.s.station.datalog.at(1, kColRb) = "0.2000";
  SaveStationAsChosen(rig.s);
  EXPECT_EQ(Names(rig), (Names_{"chl007", "chl0071217202612346PM", "chl007.htm", "chl007.prn",
                                "chl007Base"}));
  EXPECT_EQ(read("chl0071217202612346PM"), first);
  EXPECT_EQ(read("chl007Base"), kBase007);
  EXPECT_EQ(read("chl007")[5], "2   7   10  138  8   1 '1'   02000   00500");
  const auto prn = read("chl007.prn");
  // The .prn file grows by a full report with each save, whereas the .htm page is replaced and
  // keeps its size.
  EXPECT_EQ(prn.size(), 2u * (14u + 12u));
  EXPECT_EQ(Count(prn, kColumnTitles), 2u);
  EXPECT_EQ(read("chl007.htm").size(), html.size());
}

TEST_F(SaveTest, SaveAfterReloadBaseFileDatesBothEarlierFiles) {
  rig.home.write(rig.station("chl007Base"), kBase007);
  const auto earlier = read("chl007");
  // With the Base file as the one loaded, the name chl007Base is already taken. Both earlier files
  // therefore move to stamped names, and the new rows go to plain chl007, not back into the Base
  // file.
  rig.s.id.baseFilePath = rig.station("chl007Base");
  SaveStationAsChosen(rig.s);
  EXPECT_EQ(Names(rig), (Names_{"chl007", "chl007" + kStamp, "chl007.htm", "chl007.prn",
                                "chl007Base" + kStamp}));
  EXPECT_EQ(read("chl007Base" + kStamp), kBase007);
  EXPECT_EQ(read("chl007" + kStamp), earlier);
  EXPECT_EQ(read("chl007")[5], kFirstRow);
  EXPECT_EQ(rig.s.id.baseFilePath, rig.station("chl007Base"));
}

TEST(StationSaveFolders, FolderNamesNeverChangeWhereTheFilesGo) {
  // One folder name contains "Base" and the other a dot, marks that the saved file names carry
  // too. A search of the whole path instead of its last part would cut or rename in the wrong
  // place.
  for (const std::string dir : {"q:\\DataBase\\chl\\", "q:\\zirka.v2\\chl\\"}) {
    OutputRig rig;
    rig.setDataPath(dir);
    rig.home.write(dir + "chl007", kBase007);
    SaveStationAsChosen(rig.s);
    EXPECT_EQ(Names(rig, dir), (Names_{"chl007", "chl007.htm", "chl007.prn", "chl007Base"}))
        << dir;
    EXPECT_EQ(rig.home.read(dir + "chl007Base"), kBase007) << dir;
    // Beside them only the settings file, its backup and the backup folder's placeholder.
    EXPECT_EQ(rig.home.listFiles().size(), 7u) << dir;
  }
}

TEST_F(SaveTest, BottleNumberOneStartsTheNextCastsFile) {
  // Rows 9 to 12 get bottles 1 to 4. The 1 in row 9 splits the twelve rows: 8 stay in chl007 and 4
  // go to chl008.
  for (int r = 9; r <= 12; ++r) rig.setRow(r, r - 8);
  SaveStationAsChosen(rig.s);
  const auto chl007 = read("chl007"), chl008 = read("chl008");
  ASSERT_EQ(chl007.size(), 5u + 8u);
  ASSERT_EQ(chl008.size(), 5u + 4u);
  EXPECT_EQ(chl008[0], "93.3 70.0");
  EXPECT_EQ(chl008[4], "008  12  0.00987  2.011");
  EXPECT_EQ(chl008[5], "2   1   90  138  8   1 '1'   09000   04500");

  // After the split the station's identity belongs to cast 008, and the paths built on the cast
  // number follow it. The cruise database path has no cast number in it and stays the same.
  const StationIdentity& id = rig.s.id;
  EXPECT_EQ(id.procNum, "008");
  EXPECT_EQ(rig.s.station.txtStaInfo[kInfoProcNum], "008");
  EXPECT_EQ(id.baseFilePath, rig.station("chl008"));
  EXPECT_EQ(id.readingLogPath, rig.station("chl008.csv"));
  EXPECT_EQ(id.rawFilePath, rig.station("chl008.raw"));
  EXPECT_EQ(id.prnFilePath, rig.station("chl008.prn"));
  EXPECT_EQ(id.chldbPath, rig.station("0707SCChldb.csv"));
  EXPECT_EQ(id.tmpFilePath, kBackupDir + "chl008.tmp");

  // Both casts' reports in 007's report file; one HTML page with every row.
  const auto prn = read("chl007.prn");
  EXPECT_EQ(Count(prn, kColumnTitles), 2u);
  EXPECT_EQ(Count(prn, TwoColumnLine("    Expedition: Vantrel 0707SC", "Cast 008")), 1u);
  EXPECT_EQ(read("chl007.htm").size(), 15u + 12u + 3u);
  EXPECT_FALSE(rig.home.exists(rig.station("chl008.prn")));
}

TEST_F(SaveTest, RetryAfterTheNextCastCompletesTheSameSave) {
  for (int r = 9; r <= 12; ++r) rig.setRow(r, r - 8);
  // The fault strikes once, after the 007 rows are written. The retry must go on with 008 only:
  // writing 007 again would set the fresh chl007 aside, and an extra copy would appear in the
  // folder.
  rig.files.failOn(FileOp::AppendLines, "chl008", 1);
  expectFailureAnswered(Answer::Ok);
  SaveStationAsChosen(rig.s);
  EXPECT_EQ(rig.s.id.procNum, "008");
  EXPECT_EQ(read("chl008").size(), 9u);
  EXPECT_EQ(read("chl007").size(), 13u);
  EXPECT_EQ(read("chl007Base"), kBase007);
  EXPECT_EQ(Names(rig), (Names_{"chl007", "chl007.htm", "chl007.prn", "chl007Base", "chl008"}));
}

TEST_F(SaveTest, OnlyRowsUpToTheCurrentRowAreWritten) {
  // Twelve rows are filled in, but the save stops at the current row, so each output holds its
  // fixed lines plus 5. check2[1] brings the database files under the same limit.
  rig.s.station.currentRow = 5;
  rig.s.whatsNext.check2[1].checked = true;
  SaveStationAsChosen(rig.s);
  EXPECT_EQ(read("chl007").size(), 5u + 5u);
  EXPECT_EQ(read("chl007.prn").size(), 14u + 5u);
  EXPECT_EQ(read("chl007.htm").size(), 15u + 5u + 3u);
  EXPECT_EQ(read("0707SCChldb.csv").size(), 1u + 5u);
  EXPECT_EQ(read("0707SC007Chldb1.csv").size(), 1u + 5u);
}

// A station of no samples recalculated (CurrentRow 0) and saved: no made-up sample line.
TEST_F(SaveTest, CurrentRowZeroWritesNoRow) {
  rig.s.station.currentRow = 0;
  rig.s.whatsNext.check2[1].checked = true;
  SaveStationAsChosen(rig.s);
  EXPECT_TRUE(rig.s.id.stationSaved);
  EXPECT_EQ(read("chl007").size(), 5u);
  EXPECT_EQ(read("chl007.prn").size(), 14u);
  EXPECT_EQ(read("chl007.htm").size(), 15u + 3u);
  // Without rows the two row databases are not even created with a header. The backup summary gets
  // one line per save whatever the row count, hence its header plus one.
  EXPECT_FALSE(rig.home.exists(rig.station("0707SCChldb.csv")));
  EXPECT_FALSE(rig.home.exists(rig.station("0707SC007Chldb1.csv")));
  EXPECT_EQ(rig.home.read(kBackupDir + "0707SC007Chldb1.csv").size(), 2u);
}

TEST_F(SaveTest, DatabaseFilesAreCreatedOnceWithTheirHeaders) {
  rig.s.whatsNext.check2[1].checked = true;
  SaveStationAsChosen(rig.s);
  const auto cruise = read("0707SCChldb.csv");
  ASSERT_EQ(cruise.size(), 13u);
  EXPECT_EQ(cruise[0], kLayoutAHeader);
  EXPECT_EQ(SplitCsv(cruise[1]).size(), 27u);
  const auto stationDb = read("0707SC007Chldb1.csv");
  ASSERT_EQ(stationDb.size(), 13u);
  EXPECT_EQ(stationDb[0], kLayoutBHeader);
  const auto backup = rig.home.read(kBackupDir + "0707SC007Chldb1.csv");
  ASSERT_EQ(backup.size(), 2u);
  EXPECT_EQ(backup[0], kLayoutBHeader);
  EXPECT_EQ(SplitCsv(backup[1])[18], "1:23:45 PM");  // the summary keeps the stamp's own form

  rig.clock.advanceSeconds(1);
  SaveStationAsChosen(rig.s);
  // The second save appends 12 rows under the one header, while the summary in the backup folder
  // grows by a single line.
  EXPECT_EQ(read("0707SCChldb.csv").size(), 1u + 24u);
  EXPECT_EQ(read("0707SC007Chldb1.csv").size(), 1u + 24u);
  EXPECT_EQ(rig.home.read(kBackupDir + "0707SC007Chldb1.csv").size(), 3u);
}

TEST(StationSaveDatabase, ReadTimeOnTheTwentyFourHourClock) {
  // The hours where the two clocks part: 12 PM stays 12, 12 AM becomes 0 without a leading zero,
  // and 9 PM becomes 21. Only the row files use the 24-hour form; the station's identity keeps AM
  // and PM.
  const struct {
    DateTime now;
    const char *twelve, *twentyFour;
  } cases[] = {{{2026, 12, 17, 12, 5, 9}, "12:05:09 PM", "12:05:09"},
               {{2026, 12, 17, 0, 5, 9}, "12:05:09 AM", "0:05:09"},
               {{2026, 12, 17, 21, 15, 0}, "9:15:00 PM", "21:15:00"}};
  for (const auto& c : cases) {
    // A fresh rig for each case, because the database files are appended to and .at(1) must be
    // this case's first row.
    OutputRig rig;
    rig.home.write(rig.station("chl007"), kBase007);
    rig.clock.time = c.now;
    rig.s.whatsNext.check2[1].checked = true;
    SaveStationAsChosen(rig.s);
    const auto a = SplitCsv(rig.home.read(rig.station("0707SCChldb.csv")).at(1));
    const auto b = SplitCsv(rig.home.read(rig.station("0707SC007Chldb1.csv")).at(1));
    EXPECT_EQ(a[15], "12/17/2026");
    EXPECT_EQ(a[16], c.twentyFour);
    EXPECT_EQ(b[18], c.twentyFour);
    EXPECT_EQ(rig.s.id.filtrationDate, "12/17/2026");
    EXPECT_EQ(rig.s.id.filtrationTime, c.twelve);
    EXPECT_EQ(rig.s.id.readDateTime, std::string("12/17/2026 ") + c.twelve);
  }
}

TEST_F(SaveTest, ZeroBlankAndCoproFieldsTakeTheStationAverages) {
  rig.s.whatsNext.check2[1].checked = true;
  auto& b = rig.s.station.txtBlank;
  // An empty field and a zero, with or without blanks around it, all count as not entered.
  b[kBeginBlank] = "";
  b[kCopro1] = "0";
  b[kCopro2] = " 0 ";
  SaveStationAsChosen(rig.s);
  const auto cruise = read("0707SCChldb.csv");
  const auto stationDb = read("0707SC007Chldb1.csv");
  // An empty begin blank takes "AveBlank" between the row's layout A and layout B lines.
  EXPECT_EQ(SplitCsv(cruise[1])[8], "");
  EXPECT_EQ(SplitCsv(stationDb[1])[8], "0.0040");
  EXPECT_EQ(SplitCsv(cruise[2])[8], "0.0040");
  // The copro fields, unlike the begin blank, are already filled when the first layout A line is
  // written.
  EXPECT_EQ(SplitCsv(cruise[1])[19], "1.530");
  EXPECT_EQ(SplitCsv(cruise[1])[20], "5.030");
  EXPECT_EQ(b[kBeginBlank], "0.0040");
  EXPECT_EQ(b[kCopro1], "1.530");
  EXPECT_EQ(b[kCopro2], "5.030");
}

TEST_F(SaveTest, ACruiseFileThatCannotBeOpenedGivesWayToTheStationsOwn) {
  rig.s.whatsNext.check2[1].checked = true;
  // The fault names the cruise file only, so the station's own 0707SC007Chldb.csv can still be
  // written. No prompt is scripted, since the save changes files by itself.
  rig.files.failOn(FileOp::AppendLines, "0707SCChldb.csv");
  SaveStationAsChosen(rig.s);
  const auto fallback = read("0707SC007Chldb.csv");
  ASSERT_EQ(fallback.size(), 12u);
  EXPECT_EQ(SplitCsv(fallback[0]).size(), 27u);
  EXPECT_EQ(rig.s.id.chldbPath, rig.station("0707SC007Chldb.csv"));
  EXPECT_EQ(read("0707SC007Chldb1.csv").size(), 13u);
}

TEST_F(SaveTest, AFailureAnsweredOkResumesAtTheWriteThatFailed) {
  rig.files.failOn(FileOp::WriteLines, ".htm", 1);
  expectFailureAnswered(Answer::Ok);
  SaveStationAsChosen(rig.s);
  EXPECT_TRUE(rig.s.id.stationSaved);
  EXPECT_EQ(Names(rig), (Names_{"chl007", "chl007.htm", "chl007.prn", "chl007Base"}));
  EXPECT_EQ(read("chl007Base"), kBase007);
  EXPECT_EQ(read("chl007.htm").size(), 30u);
  // The report file is only appended to, so a repeat of its step would show here as a second title
  // line.
  EXPECT_EQ(Count(read("chl007.prn"), kColumnTitles), 1u);
}

// The new station file is written before the earlier one is renamed: failing, it leaves that one
// in place.
TEST_F(SaveTest, AFailureAnsweredCancelEndsTheSaveWithoutPrinting) {
  // Printing is asked for, so the empty list of printer calls below comes from the Cancel. A
  // completed save with choice 0 would at least have made the "end" call.
  rig.s.whatsNext.check2[0].checked = true;
  rig.s.whatsNext.select(0);
  rig.files.failOn(FileOp::WriteLines, "chl007.new", 1);
  expectFailureAnswered(Answer::Cancel);
  SaveStationAsChosen(rig.s);
  EXPECT_FALSE(rig.s.id.stationSaved);
  EXPECT_EQ(Names(rig), Names_{"chl007"});
  EXPECT_EQ(read("chl007"), kBase007);
  EXPECT_TRUE(rig.printer.calls.empty());
}

TEST_F(SaveTest, ASecondSaveWithinTheSameSecondNeverOverwritesADatedCopy) {
  SaveStationAsChosen(rig.s);
  SaveStationAsChosen(rig.s);  // chl007 becomes the dated copy
  const auto dated = read("chl007" + kStamp), current = read("chl007");
  // The first save made chl007Base and the second took the stamped name, so at the same clock time
  // the third finds that name in use. The new Rb would betray any write that got through.
  rig.s.station.datalog.at(1, kColRb) = "0.3000";
  expectFailureAnswered(Answer::Cancel);
  SaveStationAsChosen(rig.s);
  EXPECT_EQ(read("chl007" + kStamp), dated);
  EXPECT_EQ(read("chl007"), current);
}

// Whatever write fails, the files of earlier saves are all still on disk, whole: the station
// file under its own name or as a dated copy, the copies and the appended files unshortened.
TEST(StationSaveCrashSafety, AFailureAtAnyStepKeepsEveryEarlierFile) {
  // Each entry pairs an operation with part of a file name. A part may match several files:
  // "Chldb.csv" fits both the cruise file and the station's fallback, so that neither can be
  // written.
  const struct {
    FileOp op;
    const char* part;
  } faults[] = {{FileOp::Rename, "chl007"},          {FileOp::WriteLines, "chl007"},
                {FileOp::AppendLines, "chl008"},     {FileOp::AppendLines, ".prn"},
                {FileOp::WriteLines, ".htm"},        {FileOp::AppendLines, "Chldb.csv"},
                {FileOp::AppendLines, "Chldb1.csv"}, {FileOp::AppendLines, "ravo.00"},
                {FileOp::Exists, "chl007"}};
  for (const auto& fault : faults) {
    SCOPED_TRACE(fault.part);
    OutputRig rig;
    rig.s.whatsNext.check2[1].checked = true;
    rig.home.write(rig.station("chl007"), kBase007);
    // Two full saves come before the fault, so that a Base copy, a dated copy and grown report and
    // database files are all there to be lost.
    SaveStationAsChosen(rig.s);
    rig.clock.advanceSeconds(1);
    rig.s.station.datalog.at(1, kColRb) = "0.2000";  // each save's station file differs
    SaveStationAsChosen(rig.s);
    for (int r = 9; r <= 12; ++r) rig.setRow(r, r - 8);  // this save also finds a second cast
    std::map<std::string, std::string> before;
    for (const auto& name : Names(rig)) before[name] = rig.home.bytes(rig.station(name));
    const std::string backupBefore = rig.home.bytes(kBackupDir + "0707SC007Chldb1.csv");

    rig.clock.advanceSeconds(1);
    rig.files.failOn(fault.op, fault.part);
    // Every failure is given up on (Yes is no OK); a folder that seems to have lost the station
    // (no file chl007 exists) is written into, so the save still meets the fault.
    rig.prompter.allowAny(Answer::Yes);
    SaveStationAsChosen(rig.s);

    // Without this a fault that was never reached would let the case pass while proving nothing.
    EXPECT_GT(rig.files.failures(fault.op), 0);
    std::vector<std::string> after;
    for (const auto& name : Names(rig)) after.push_back(rig.home.bytes(rig.station(name)));
    for (const auto& [name, bytes] : before) {
      if (name == "chl007.htm") continue;  // the report page is rewritten whole each save
      if (name == "chl007") {
        // The file may have been renamed, so its bytes are looked for under any name. No older
        // copy can match by chance, because the saves wrote different rows.
        EXPECT_TRUE(std::find(after.begin(), after.end(), bytes) != after.end())
            << "the earlier station file is gone";
      } else {
        // Appended files may have grown, so only their earlier length is compared; a changed or
        // shortened beginning fails.
        EXPECT_EQ(rig.home.bytes(rig.station(name)).substr(0, bytes.size()), bytes) << name;
      }
    }
    EXPECT_EQ(rig.home.bytes(kBackupDir + "0707SC007Chldb1.csv").substr(0, backupBefore.size()),
              backupBefore);
  }
}

TEST_F(SaveTest, PrintsTheReportAndEndsTheDocumentForTheNextStation) {
  rig.s.whatsNext.check2[0].checked = true;
  rig.s.whatsNext.select(0);
  SaveStationAsChosen(rig.s);
  ASSERT_EQ(rig.printer.documents.size(), 1u);
  const auto& printed = rig.printer.documents[0];
  ASSERT_EQ(printed.size(), 14u + 12u);
  EXPECT_EQ(rig.printer.calls.front(), "font COURIER NEW 12");
  EXPECT_EQ(rig.printer.calls.back(), "end");
  const auto prn = read("chl007.prn");
  // Page and report file are compared from the ninth line on, leaving the first 8 header lines
  // out.
  EXPECT_EQ(std::vector<std::string>(printed.begin() + 8, printed.end()),
            std::vector<std::string>(prn.begin() + 8, prn.end()));
  EXPECT_EQ(rig.s.id.readDateTime, "12/17/2026 1:23:45 PM");

  // "Print/Save" leaves the document to its caller; a failing printer never stops the save.
  rig.printer.calls.clear();
  rig.printer.fail = true;
  rig.s.whatsNext.select(5);
  rig.clock.advanceSeconds(1);
  SaveStationAsChosen(rig.s);
  EXPECT_EQ(std::count(rig.printer.calls.begin(), rig.printer.calls.end(), "end"), 0);
  // One call for the header, which gives up at once, and one for each of the 12 rows, which are
  // still tried after the error.
  EXPECT_EQ(rig.printer.calls.size(), 1u + 12u);  // the header stops at its first error
  EXPECT_EQ(Count(read("chl007.prn"), kColumnTitles), 2u);
}

TEST_F(SaveTest, PrintingAndDatabaseOffWriteOnlyTheStationFileAndReports) {
  rig.s.whatsNext.select(0);
  SaveStationAsChosen(rig.s);
  EXPECT_EQ(Names(rig), (Names_{"chl007", "chl007.htm", "chl007.prn", "chl007Base"}));
  EXPECT_FALSE(rig.home.exists(kBackupDir + "0707SC007Chldb1.csv"));
  // The document is ended for choice 0 even though nothing was printed into it.
  EXPECT_EQ(rig.printer.calls, std::vector<std::string>{"end"});
}

}  // namespace
}  // namespace ravo::test
