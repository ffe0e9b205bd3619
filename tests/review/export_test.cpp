#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/review_command.h"
#include "review/archive_export.h"
#include "review/recalibration.h"
#include "review/tidy_export.h"
#include "support/scoped_locale.h"
#include "review_fixture.h"

namespace ravo::test {
namespace {

struct ExportTest : ::testing::Test {
  ReviewRig rig;

  ExportTest() {
    rig.writeData("chl001", ReadStationLines("001", "93.3 70.0",
                                             {{7, 150, "02752", "02049"}, {8, 10, "12666", "06515"}}));
    rig.writeData("chl002", ReadStationLines("002", "93.3 80.0", {{7, 20, "-990000", "-990000"}}));
    rig.writeData("chl003", BaseLines("003", 2, "93.3 90.0"));  // not read yet: not exported
    rig.writeData("0707SCChldb.csv", {kLayoutAHeaderForTest(), DbLine("001", "07", "88")});
    rig.home.write(std::string(kCtdDir) + "0707001.hdr",
                   {"* NMEA Latitude = 33 29.69 N", "* NMEA Longitude = 122 32.41 W",
                    "* NMEA UTC (Time) = Jul 15 2007  02:58:41"});
  }
  std::vector<std::string> archive(const std::map<std::string, StationPosition>& positions = {}) {
    const std::map<std::string, std::string> header = {{"investigators", "Ana Ruiz,Tom Lee"},
                                                       {"affiliations", "Vantrel Survey"},
                                                       {"contact", "ana@example.org"},
                                                       {"experiment", "Vantrel"}};
    return ArchiveLines(rig.read(), header, positions, "0707SC pigments.sb");
  }
};

std::vector<std::string> DataLines(const std::vector<std::string>& lines) {
  const auto end = std::find(lines.begin(), lines.end(), "/end_header");
  return {end + 1, lines.end()};
}

std::string HeaderValue(const std::vector<std::string>& lines, const std::string& keyword) {
  for (const std::string& line : lines)
    if (StartsWith(line, "/" + keyword + "=")) return line.substr(keyword.size() + 2);
  return "(absent)";
}

TEST_F(ExportTest, ArchiveHeaderKeywordsHoldNoBlanksAndFieldsMatchEveryLine) {
  const auto lines = archive();
  ASSERT_EQ(lines.front(), "/begin_header");
  for (const std::string& line : lines) {
    if (line == "/end_header") break;
    if (StartsWith(line, "!")) continue;  // comments may hold blanks
    EXPECT_EQ(line.find(' '), std::string::npos) << line;
    EXPECT_TRUE(StartsWith(line, "/")) << line;
  }
  EXPECT_EQ(HeaderValue(lines, "investigators"), "Ana_Ruiz;Tom_Lee");
  EXPECT_EQ(HeaderValue(lines, "cruise"), "0707SC");
  EXPECT_EQ(HeaderValue(lines, "data_type"), "pigment");
  EXPECT_EQ(HeaderValue(lines, "missing"), "-9999");
  EXPECT_EQ(HeaderValue(lines, "delimiter"), "comma");
  EXPECT_EQ(HeaderValue(lines, "start_date"), "20070715");
  EXPECT_EQ(HeaderValue(lines, "start_time"), "02:58:41[GMT]");
  EXPECT_EQ(HeaderValue(lines, "north_latitude"), "33.4948[DEG]");
  EXPECT_EQ(HeaderValue(lines, "west_longitude"), "-122.5402[DEG]");

  const auto fields = SplitCsvLine(HeaderValue(lines, "fields"));
  const auto units = SplitCsvLine(HeaderValue(lines, "units"));
  EXPECT_EQ(fields.size(), units.size());
  const auto data = DataLines(lines);
  ASSERT_EQ(data.size(), 3u);
  for (const std::string& line : data) {
    EXPECT_EQ(SplitCsvLine(line).size(), fields.size()) << line;
    EXPECT_EQ(line.find(' '), std::string::npos) << line;
  }
  EXPECT_EQ(data[0], "93.3_70.0,20070715,02:58:41,33.4948,-122.5402,150,0.080,0.151,1.35,0");  // no flag at 150 m
  // A skipped sample has no result: missing, not -99.
  EXPECT_EQ(SplitCsvLine(data[2])[6], "-9999");
}

TEST_F(ExportTest, ArchiveValuesLoseBlanksQuotesAndCommas) {
  rig.writeData("chl004", ReadStationLines("004", "93.3 \"x\",y", {{7, 20, "02752", "02049"}}));
  const auto data = DataLines(archive());
  ASSERT_EQ(data.size(), 4u);
  EXPECT_EQ(SplitCsvLine(data[3])[0], "93.3__x_;y");
}

TEST_F(ExportTest, AStationWithoutPositionIsMissingAndSaysSoUnlessThePositionsFileNamesIt) {
  auto lines = archive();
  const auto data = DataLines(lines);
  const auto station2 = SplitCsvLine(data[2]);
  EXPECT_EQ(station2[0], "93.3_80.0");
  EXPECT_EQ(station2[1], "-9999");  // no CTD header: no cast time either
  EXPECT_EQ(station2[3], "-9999");
  EXPECT_EQ(station2[4], "-9999");
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "! station 93.3 80.0 (Proc # 002): no position in its CTD header or the "
                      "station-positions file; its lat and lon are -9999"),
            lines.end());

  std::vector<ReadProblem> problems;
  const auto positions = ReadStationPositions(
      {"Line.Sta,latitude,longitude", "93.3 80.0,32.9,-121.1", "93.3 90.0;32;-120", "x,95,0"},
      "positions.csv", problems);
  EXPECT_EQ(problems.size(), 2u);
  lines = archive(positions);
  EXPECT_EQ(SplitCsvLine(DataLines(lines)[2])[3], "32.9000");
  EXPECT_EQ(HeaderValue(lines, "south_latitude"), "32.9000[DEG]");
}

TEST_F(ExportTest, TidyCsvHasEveryStationDatabaseColumnAndTheCalibrationInEachRow) {
  const auto lines = TidyLines(rig.read());
  ASSERT_EQ(lines.size(), 4u);
  const auto header = SplitCsvLine(lines[0]);
  EXPECT_EQ(header.size(), 48u + 3u);
  EXPECT_EQ(header[47], "FluorCTD");
  EXPECT_EQ(header[48], "CalibrationF");
  for (size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(SplitCsvLine(lines[i]).size(), header.size());
  const auto row = SplitCsvLine(lines[1]);
  EXPECT_EQ(row[3], "001");
  EXPECT_EQ(row[5], "88");                       // the tube, from the cruise database file
  EXPECT_EQ(row[15], "2007-07-15");              // DateFiltration
  EXPECT_EQ(row[16], "04:52:40");                // TimeFiltration
  EXPECT_EQ(row[45], "filtered late, kept cold");  // quoted in the file, one column
  EXPECT_EQ(row[48], "0.00987");
  EXPECT_EQ(row[49], "2.011");
  EXPECT_EQ(row[50], "0.0041");
  EXPECT_EQ(Utf8FromLatin1("Sable Cr\xe9st"), "Sable Cr\xc3\xa9st");
  EXPECT_EQ(IsoDate("Jul 15 2007"), "2007-07-15");
  EXPECT_EQ(IsoTime("9:15:00 PM"), "21:15:00");
  EXPECT_EQ(IsoTime(""), "");
}

// The cruise read back and exported in locales with a decimal comma, set as QApplication sets the
// environment's: every line as in the C locale (a comma would move every field after it).
TEST_F(ExportTest, EveryLocaleReadsAndWritesTheSameLines) {
  auto everything = [&] {
    std::vector<std::string> lines = archive();
    for (const std::string& line : TidyLines(rig.read())) lines.push_back(line);
    std::string error;
    const auto recal = PlanRecalibration(rig.read(), "0.0100", "2.05", {}, error);
    EXPECT_TRUE(recal) << error;
    if (recal)
      for (const RecalFile& file : recal->files)
        lines.insert(lines.end(), file.lines.begin(), file.lines.end());
    return lines;
  };
  std::vector<std::string> inC;
  {
    const ScopedLocale c("C");
    inC = everything();
  }
  for (const char* name : {"de_DE.UTF-8", "tr_TR.UTF-8"}) {
    const ScopedLocale locale(name);
    ASSERT_TRUE(locale.set()) << name << " is not installed (scripts/install-deps.sh makes it)";
    EXPECT_EQ(everything(), inC) << name;
  }
}

// The command-line modes read the cruise and write only their own files.
TEST_F(ExportTest, CommandLineModesNeverWriteTheCruisesFiles) {
  const CommandLine recal = ParseCommandLine({"ravo", "--recalibrate", "0.0100", "2.05"});
  const CommandResult r = RunReviewCommand(recal, rig.files, "/tmp", nullptr);
  EXPECT_EQ(r.exitStatus, 0) << r.err;
  EXPECT_TRUE(StartsWith(r.out, "Recalibration with F = 0.0100 and tau = 2.05")) << r.out;
  EXPECT_TRUE(rig.home.exists(rig.data("recal-0.0100-2.05\\chl001.prn")));
  EXPECT_TRUE(rig.home.exists(rig.data("recal-0.0100-2.05\\0707SCChldb.csv")));
  EXPECT_FALSE(rig.home.exists(rig.data("recal-0.0100-2.05\\chl003.prn")));  // no readings
  const int writes = rig.files.calls(FileOp::WriteLines);
  EXPECT_EQ(writes, rig.files.callsOn(FileOp::WriteLines, "recal-0.0100-2.05"));
  EXPECT_EQ(rig.files.calls(FileOp::AppendLines), 0);
  // The one rename puts its own folder in place.
  EXPECT_EQ(rig.files.calls(FileOp::Rename), rig.files.callsOn(FileOp::Rename, "recal-0.0100-2.05"));

  const CommandLine bad = ParseCommandLine({"ravo", "--recalibrate", "0.01/..", "2.05"});
  EXPECT_EQ(RunReviewCommand(bad, rig.files, "/tmp", nullptr).exitStatus, 2);

  // The archive header is asked once and remembered.
  const std::string out = rig.home.native("c:\\out\\pigments.sb");
  std::filesystem::create_directories(std::filesystem::path(out).parent_path());
  const CommandLine sb = ParseCommandLine({"ravo", "--export-sb", out});
  int asked = 0;
  const auto answer = [&](const std::string&) -> std::optional<std::string> {
    ++asked;
    return "Ana Ruiz";
  };
  EXPECT_EQ(RunReviewCommand(sb, rig.files, "/tmp", answer).exitStatus, 0);
  EXPECT_EQ(asked, 4);
  EXPECT_EQ(RunReviewCommand(sb, rig.files, "/tmp", answer).exitStatus, 0);
  EXPECT_EQ(asked, 4);
  EXPECT_EQ(HeaderValue(rig.home.read(out), "contact"), "Ana_Ruiz");

  // An export never replaces one of the cruise's files.
  const CommandLine over =
      ParseCommandLine({"ravo", "--export-csv", rig.home.native(rig.data("chl001"))});
  const auto before = rig.home.bytes(rig.data("chl001"));
  const CommandResult refused = RunReviewCommand(over, rig.files, "/tmp", nullptr);
  EXPECT_EQ(refused.exitStatus, 1);
  EXPECT_EQ(rig.home.bytes(rig.data("chl001")), before);
}

// FILE on the command line is a native path: an absolute one is used as it is, a relative one
// under the working folder, and the archive names the file without its folders, whichever
// separator the analyst typed.
TEST_F(ExportTest, ExportFileIsTheNativePathAndTheArchiveNamesOnlyTheFile) {
  const auto answer = [](const std::string&) -> std::optional<std::string> { return "Ana Ruiz"; };
  const std::string out = rig.home.native("c:\\out");
  std::filesystem::create_directories(std::filesystem::path(out) / "sub");
  struct Case {
    std::string file, cwd, written;
  };
  for (const Case& c : {Case{rig.home.native("c:\\out\\pigments.sb"), rig.home.root(),
                             "c:\\out\\pigments.sb"},
                        Case{"sub\\pigments2.sb", out, "c:\\out\\sub\\pigments2.sb"}}) {
    const CommandLine sb = ParseCommandLine({"ravo", "--export-sb", c.file});
    const CommandResult r = RunReviewCommand(sb, rig.files, c.cwd, answer);
    EXPECT_EQ(r.exitStatus, 0) << c.file << ": " << r.err;
    const std::string name = c.written.substr(c.written.find_last_of('\\') + 1);
    EXPECT_EQ(HeaderValue(rig.home.read(c.written), "data_file_name"), name) << c.file;
  }
#ifdef _WIN32
  EXPECT_EQ(CommandLinePath("C:\\work", "D:\\data\\pigments.sb"), "D:\\data\\pigments.sb");
  EXPECT_EQ(CommandLinePath("C:\\work", "D:/data/pigments.sb"), "D:/data/pigments.sb");
  EXPECT_EQ(CommandLinePath("D:\\work", "\\data\\pigments.sb"), "D:\\data\\pigments.sb");
  EXPECT_EQ(CommandLinePath("C:\\work", "pigments.sb"), "C:\\work\\pigments.sb");
#else
  EXPECT_EQ(CommandLinePath("/work", "/data/pigments.sb"), "/data/pigments.sb");
  EXPECT_EQ(CommandLinePath("/work/", "pigments.sb"), "/work/pigments.sb");
#endif
}

}  // namespace
}  // namespace ravo::test
