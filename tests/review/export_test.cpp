/*
 * Exports one small cruise in each form the program offers and checks the lines: the archive file
 * with its header, the tidy CSV and the recalibrated files. The fixture writes the cruise to a
 * ReviewRig; each export starts from a Cruise read back from there, so the tests cover the reading
 * as well as the writing. Some tests call the line builders directly, others go through
 * ParseCommandLine and RunReviewCommand to check exit statuses, messages and which files get
 * written. Throughout, a value that cannot be given has to show as missing, never as a zero or a
 * dropped row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "app/review_command.h"
#include "review/archive_export.h"
#include "review/recalibration.h"
#include "review/tidy_export.h"
#include "support/scoped_locale.h"
#include "review_fixture.h"

namespace ravo::test {
namespace {

// The cruise shared by the tests: 001 has two samples, a CTD header and a database line; 002 has
// one skipped sample and no CTD header; 003 has no readings. That makes three exported rows, and a
// station that a test adds later follows them because its number is higher.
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
  // Answers for the archive header, keyed by keyword. They hold blanks and commas on purpose,
  // since the export has to rewrite the blanks and keep the commas between names. No calibration
  // date is among them, so that one comes out as NA.
  static std::map<std::string, std::string> header() {
    return {{"investigators", "Ana Ruiz, Tom Lee"},
            {"affiliations", "Vantrel Survey"},
            {"contact", "ana@example.org"},
            {"experiment", "Vantrel"},
            {"documents", "0707SC cruise report.pdf,chl_protocol.pdf"},
            {"instrument_manufacturer", "Brennick"},
            {"instrument_model", "BF-10"},
            {"calibration_files", "cal001.txt"}};
  }
  // Reads the cruise from disk again at each call, so files a test has just written or replaced
  // are included.
  std::vector<std::string> archive(const std::map<std::string, StationPosition>& positions = {}) {
    return ArchiveLines(rig.read(), header(), positions, "0707SC pigments.sb");
  }
};

// The lines must contain "/end_header": the data starts one past it, and without it there is
// nothing to step over.
std::vector<std::string> DataLines(const std::vector<std::string>& lines) {
  const auto end = std::find(lines.begin(), lines.end(), "/end_header");
  return {end + 1, lines.end()};
}

// Skips the slash, the keyword and the equals sign: for "missing" that is 7 + 2 characters,
// leaving "-9999". "(absent)" keeps a missing line apart from a keyword whose value is NA.
std::string HeaderValue(const std::vector<std::string>& lines, const std::string& keyword) {
  for (const std::string& line : lines)
    if (StartsWith(line, "/" + keyword + "=")) return line.substr(keyword.size() + 2);
  return "(absent)";
}

// The archive's checks: every header line a lower-case "/keyword=value" without a blank or a "!"
// comment, no empty line, every required keyword once, no header value but /missing -9999,
// field names of the standard list and every data line as many values as there are fields.
void ExpectTheArchiveAccepts(const std::vector<std::string>& lines) {
  // An ASSERT here ends only this helper, not the test that called it; the test is still marked as
  // failed.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "/begin_header");
  const auto end = std::find(lines.begin(), lines.end(), "/end_header");
  ASSERT_NE(end, lines.end());
  std::map<std::string, int> seen;
  for (auto it = lines.begin() + 1; it != end; ++it) {
    const std::string& line = *it;
    ASSERT_FALSE(Trim(line).empty()) << "an empty header line";
    // Comment lines are free text with blanks and equals signs, so they leave before the keyword
    // checks.
    if (StartsWith(line, "!")) continue;
    ASSERT_TRUE(StartsWith(line, "/")) << line;
    EXPECT_EQ(line.find_first_of(" \t"), std::string::npos) << line;
    const auto eq = line.find('=');
    ASSERT_NE(eq, std::string::npos) << line;
    const std::string keyword = line.substr(1, eq - 1);
    EXPECT_EQ(keyword.find_first_not_of("abcdefghijklmnopqrstuvwxyz_"), std::string::npos) << line;
    // -9999 stands for missing data in the rows; a header value that is not known must be NA
    // instead.
    if (keyword != "missing") EXPECT_NE(line.substr(eq + 1), "-9999") << line;
    EXPECT_FALSE(line.substr(eq + 1).empty()) << line;
    // Counts instead of just noting the keyword, so that a doubled line fails as well. Looking up
    // a keyword that never came gives 0, which fails the same check.
    ++seen[keyword];
  }
  for (const char* k :
       {"investigators", "affiliations", "contact", "experiment", "cruise", "station",
        "data_file_name", "documents", "calibration_files", "data_type", "data_status",
        "start_date", "end_date", "start_time", "end_time", "north_latitude", "south_latitude",
        "east_longitude", "west_longitude", "water_depth", "measurement_depth", "calibration_date",
        "instrument_manufacturer", "instrument_model", "missing", "below_detection_limit",
        "delimiter", "fields", "units"})
    EXPECT_EQ(seen[k], 1) << k;
  EXPECT_EQ(HeaderValue(lines, "fields"), "station,date,time,lat,lon,depth,chl,phaeo,chl_quality");
  // Nine fields. The units and each data row are compared with this number, so a stray comma in a
  // value shows up here.
  const size_t fields = SplitCsvLine(HeaderValue(lines, "fields")).size();
  EXPECT_EQ(SplitCsvLine(HeaderValue(lines, "units")).size(), fields);
  for (auto it = end + 1; it != lines.end(); ++it) {
    EXPECT_EQ(SplitCsvLine(*it).size(), fields) << *it;
    EXPECT_EQ(it->find(' '), std::string::npos) << *it;
  }
}

TEST_F(ExportTest, ArchiveHeaderOfOneStationOrSeveralWithAndWithoutPositions) {
  // 001 has its CTD header's position and time; 002 has neither, 003 is not read.
  struct Case {
    const char* name;
    // 003 may be named here and still adds no row, as it has no readings.
    std::vector<std::string> procs;  // the stations kept
    bool positions;                  // 002's from a station-positions file
    // Expected header values. Latitudes are the extremes over the stations that have a position;
    // NA means that none has one.
    const char *station, *north, *south, *startDate;
    size_t rows;
  };
  // With several stations there is no single name, so station is NA. If only 001 is placed, north
  // and south are both its 33.4948; once 002 is placed at 32.9, south moves there. The rows are 2
  // for 001 and 1 for 002.
  const Case cases[] = {
      {"one station with a position", {"001"}, false, "93.3_70.0", "33.4948[DEG]",
       "33.4948[DEG]", "20070715", 2},
      {"one station without", {"002"}, false, "93.3_80.0", "NA", "NA", "NA", 1},
      {"several, one without", {"001", "002", "003"}, false, "NA", "33.4948[DEG]",
       "33.4948[DEG]", "20070715", 3},
      {"several, both placed", {"001", "002", "003"}, true, "NA", "33.4948[DEG]", "32.9000[DEG]",
       "20070715", 3},
  };
  // Keyed by line and station name, not by processing number.
  const std::map<std::string, StationPosition> file = {{"93.3 80.0", {32.9, -121.1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Read anew for each case, because the next step removes stations from it.
    Cruise cruise = rig.read();
    std::erase_if(cruise.stations, [&](const CruiseStation& st) {
      return std::find(c.procs.begin(), c.procs.end(), st.procNum) == c.procs.end();
    });
    // Both arms of the conditional need the same type, and bare braces cannot stand there, hence
    // the spelled-out empty map.
    const auto lines = ArchiveLines(cruise, header(), c.positions ? file : decltype(file){},
                                    "0707SC pigments.sb");
    ExpectTheArchiveAccepts(lines);
    EXPECT_EQ(HeaderValue(lines, "station"), c.station);
    EXPECT_EQ(HeaderValue(lines, "north_latitude"), c.north);
    EXPECT_EQ(HeaderValue(lines, "south_latitude"), c.south);
    EXPECT_EQ(HeaderValue(lines, "start_date"), c.startDate);
    EXPECT_EQ(DataLines(lines).size(), c.rows);
    // Several names stay apart by commas, the blanks in each an underscore.
    EXPECT_EQ(HeaderValue(lines, "investigators"), "Ana_Ruiz,Tom_Lee");
    EXPECT_EQ(HeaderValue(lines, "affiliations"), "Vantrel_Survey");
    EXPECT_EQ(HeaderValue(lines, "documents"), "0707SC_cruise_report.pdf,chl_protocol.pdf");
    EXPECT_EQ(HeaderValue(lines, "instrument_manufacturer"), "Brennick");
    EXPECT_EQ(HeaderValue(lines, "instrument_model"), "BF-10");
    EXPECT_EQ(HeaderValue(lines, "calibration_files"), "cal001.txt");
    EXPECT_EQ(HeaderValue(lines, "data_status"), "preliminary");
    // The preliminary export has no calibration date to name; the final one below does.
    EXPECT_EQ(HeaderValue(lines, "calibration_date"), "NA");
    EXPECT_EQ(HeaderValue(lines, "water_depth"), "NA");
    EXPECT_EQ(HeaderValue(lines, "measurement_depth"), "NA");
    EXPECT_EQ(HeaderValue(lines, "missing"), "-9999");
    // Two different codes: -9999 says there is no value, -8888 that the sample was measured but
    // lies below the detection limit.
    EXPECT_EQ(HeaderValue(lines, "below_detection_limit"), "-8888");
    EXPECT_EQ(HeaderValue(lines, "data_file_name"), "0707SC_pigments.sb");
  }

  // A header value nobody gave is NA; the final values name their calibrations.
  ExportCalibration final;
  final.description = "final data set";
  final.calibrationFiles = "cal001.txt,cal002.txt";
  final.calibrationDate = "20070801";
  // Only the contact is given. Passing the calibration turns data_status from preliminary to final
  // and supplies the files and date that the header answers leave out.
  const auto lines = ArchiveLines(rig.read(), {{"contact", "ana@example.org"}}, {}, "x.sb", &final);
  ExpectTheArchiveAccepts(lines);
  EXPECT_EQ(HeaderValue(lines, "investigators"), "NA");
  EXPECT_EQ(HeaderValue(lines, "calibration_files"), "cal001.txt,cal002.txt");
  EXPECT_EQ(HeaderValue(lines, "calibration_date"), "20070801");
  EXPECT_EQ(HeaderValue(lines, "data_status"), "final");
}

TEST_F(ExportTest, ArchiveRowsCarryTheQualityFlagAndMissingValues) {
  const auto lines = archive();
  EXPECT_EQ(HeaderValue(lines, "cruise"), "0707SC");
  EXPECT_EQ(HeaderValue(lines, "data_type"), "pigment");
  EXPECT_EQ(HeaderValue(lines, "start_time"), "02:58:41[GMT]");
  EXPECT_EQ(HeaderValue(lines, "west_longitude"), "-122.5402[DEG]");
  const auto data = DataLines(lines);
  ASSERT_EQ(data.size(), 3u);
  // In field order: station, date, time, lat, lon, depth, chl, phaeo, chl_quality. The place and
  // time come from the CTD header and repeat in each row of the station.
  EXPECT_EQ(data[0], "93.3_70.0,20070715,02:58:41,33.4948,-122.5402,150,0.080,0.151,0");  // no flag at 150 m
  EXPECT_EQ(data[1], "93.3_70.0,20070715,02:58:41,33.4948,-122.5402,10,0.700,0.045,0");
  // A skipped sample has no result and no flag: missing, not -99 nor 4.
  EXPECT_EQ(data[2], "93.3_80.0,-9999,-9999,-9999,-9999,20,-9999,-9999,-9999");
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "! chl and phaeo are -9999 where the sample's reading was skipped (-99)"),
            lines.end());
  // 003 has no CTD header either, but it is not exported and so not counted; the 1 is station 002.
  EXPECT_EQ(MissingPlacesAndTimes(rig.read(), {}).withoutPosition, 1);
  EXPECT_EQ(MissingPlacesAndTimes(rig.read(), {}).withoutTime, 1);
}

// A station whose F or tau cannot be used keeps every sample in both exports, with the missing
// value, and says why: in the problems read back, a comment of the archive, the recalibration's
// summary and the command line's standard error. A reading not above the blank is below the
// detection limit, without a flag.
TEST_F(ExportTest, StationsThatCannotBeComputedNeitherVanishNorTurnIntoZeros) {
  struct Case {
    const char *f, *tau, *why;
  };
  // Tau has to be strictly above 1, so 1 itself fails too. Where both values are unusable, the
  // reason begins with F.
  const Case cases[] = {
      {"0.00987", "1", "has tau 1, not above 1"},
      {"0.00987", "0.8", "has tau 0.8, not above 1"},
      {"F?", "x", "has F \"F?\", which does not read"},
      {"", "", "has no F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Each case overwrites the same file, so one bad station at a time joins the three of the
    // fixture.
    rig.writeData("chl021", ReadStationLines("021", "90.0 60.0",
                                             {{1, 5, "02752", "02049"}, {2, 10, "00030", "00020"}},
                                             "0.0041", c.f, c.tau));
    const Cruise cruise = rig.read();
    const std::string path = rig.data("chl021");
    const auto problem = std::find_if(cruise.problems.begin(), cruise.problems.end(),
                                      [&](const ReadProblem& p) { return p.file == path; });
    ASSERT_NE(problem, cruise.problems.end());
    EXPECT_EQ(problem->line, 5);
    EXPECT_TRUE(StartsWith(problem->what, c.why)) << problem->what;

    const auto lines = ArchiveLines(cruise, header(), {}, "x.sb");
    ExpectTheArchiveAccepts(lines);
    const auto data = DataLines(lines);
    // Two rows of 001, one of 002 and two of 021, which are therefore rows 3 and 4.
    ASSERT_EQ(data.size(), 5u);
    for (size_t i : {3u, 4u}) {
      const auto v = SplitCsvLine(data[i]);
      EXPECT_EQ(v[0], "90.0_60.0");
      // Fields 6 to 8 are chl, phaeo and chl_quality. The flag goes missing with the results,
      // since a flag without a value would mean nothing.
      EXPECT_EQ(v[6], "-9999");
      EXPECT_EQ(v[7], "-9999");
      EXPECT_EQ(v[8], "-9999");
    }
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "! station 90.0 60.0 (Proc # 021): line 5 " + std::string(c.why) +
                            "; its chl, phaeo and chl_quality are -9999"),
              lines.end());

    const auto tidy = TidyLines(cruise);
    ASSERT_EQ(tidy.size(), 6u);
    for (size_t i : {4u, 5u}) {
      const auto v = SplitCsvLine(tidy[i]);
      EXPECT_EQ(v[3], "021");
      // The tidy file leaves a missing value empty where the archive writes -9999.
      for (size_t k : {11u, 12u, 13u, 25u}) EXPECT_EQ(v[k], "") << "column " << k;  // AR to QC
    }

    std::string error;
    // The new F and tau are usable, yet 021 must still be reported with the fault of its own
    // stored values, not silently recomputed.
    const auto recal = PlanRecalibration(cruise, "0.0100", "2.05", {}, error);
    ASSERT_TRUE(recal) << error;
    ASSERT_EQ(recal->summary.size(), 3u);
    EXPECT_EQ(recal->summary[2].notComputed, c.why);
    EXPECT_NE(SummaryTable(*recal)[4].find("not computed: line 5 " + std::string(c.why)),
              std::string::npos)
        << SummaryTable(*recal)[4];

    const CommandResult r =
        RunReviewCommand(ParseCommandLine({"ravo", "--export-csv", rig.home.native("c:\\t.csv")}),
                         rig.files, "/tmp", nullptr);
    // A station that cannot be computed is a warning on standard error, not a failure: the file is
    // written and the status stays 0.
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("(left out)"), std::string::npos) << r.err;
  }

  // The station computed again with a usable tau: its second sample reads below the blank.
  rig.writeData("chl021", ReadStationLines("021", "90.0 60.0",
                                           {{1, 5, "02752", "02049"}, {2, 10, "00030", "00020"}}));
  const Cruise cruise = rig.read();
  // Row 4 is the second sample of 021. Its readings 0.0030 and 0.0020 lie under the blank 0.0041,
  // so with a good F and tau it is below detection instead of missing.
  const auto below = SplitCsvLine(DataLines(ArchiveLines(cruise, header(), {}, "x.sb"))[4]);
  EXPECT_EQ(below[6], "-8888");
  EXPECT_EQ(below[7], "-8888");
  EXPECT_EQ(below[8], "-9999");  // no flag, not 4
  EXPECT_EQ(SplitCsvLine(TidyLines(cruise)[5])[25], "");
}

TEST_F(ExportTest, ArchiveValuesLoseBlanksQuotesAndCommas) {
  rig.writeData("chl004", ReadStationLines("004", "93.3 \"x\",y", {{7, 20, "02752", "02049"}}));
  const auto data = DataLines(archive());
  ASSERT_EQ(data.size(), 4u);
  // Blank and quotes each become an underscore and the comma a semicolon, so 93.3 "x",y turns into
  // 93.3__x_;y and stays one field.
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
  // The comment names the station as the analyst wrote it, with its blank; only header values and
  // data rows take underscores.
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "! station 93.3 80.0 (Proc # 002): no position in its CTD header or the "
                      "station-positions file; its lat and lon are -9999"),
            lines.end());

  std::vector<ReadProblem> problems;
  // One good row and two bad ones: the third line is separated by semicolons, and latitude 95 lies
  // beyond 90. The bad rows are listed and the good one is still used.
  const auto positions = ReadStationPositions(
      {"Line.Sta,latitude,longitude", "93.3 80.0,32.9,-121.1", "93.3 90.0;32;-120", "x,95,0"},
      "positions.csv", problems);
  EXPECT_EQ(problems.size(), 2u);
  lines = archive(positions);
  EXPECT_EQ(SplitCsvLine(DataLines(lines)[2])[3], "32.9000");
  // With 002 placed, the southern limit moves from 33.4948 to its 32.9, so the header follows the
  // positions file as the rows do.
  EXPECT_EQ(HeaderValue(lines, "south_latitude"), "32.9000[DEG]");
}

TEST_F(ExportTest, TidyCsvHasEveryStationDatabaseColumnAndTheCalibrationInEachRow) {
  const auto lines = TidyLines(rig.read());
  // The title line and three samples; 003 adds none.
  ASSERT_EQ(lines.size(), 4u);
  const auto header = SplitCsvLine(lines[0]);
  // The 48 columns of the station database, then F, tau and the blank, so that each row can be
  // recomputed on its own.
  EXPECT_EQ(header.size(), 48u + 3u);
  EXPECT_EQ(header[47], "FluorCTD");
  EXPECT_EQ(header[48], "CalibrationF");
  for (size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(SplitCsvLine(lines[i]).size(), header.size());
  const auto row = SplitCsvLine(lines[1]);
  EXPECT_EQ(row[3], "001");
  EXPECT_EQ(row[5], "88");                       // the tube, from the cruise database file
  EXPECT_EQ(row[15], "2007-07-15");              // DateFiltration
  EXPECT_EQ(row[16], "04:52:40");                // TimeFiltration
  // The comma inside this remark would shift all later columns if the field were not quoted.
  EXPECT_EQ(row[45], "filtered late, kept cold");  // quoted in the file, one column
  EXPECT_EQ(row[48], "0.00987");
  EXPECT_EQ(row[49], "2.011");
  EXPECT_EQ(row[50], "0.0041");
  // Latin-1 byte E9 becomes the two UTF-8 bytes C3 A9.
  EXPECT_EQ(Utf8FromLatin1("Sable Cr\xe9st"), "Sable Cr\xc3\xa9st");
  EXPECT_EQ(IsoDate("Jul 15 2007"), "2007-07-15");
  // The twelve-hour clock is turned into 24 hours: 9 PM is 21. An empty time stays empty instead
  // of becoming midnight.
  EXPECT_EQ(IsoTime("9:15:00 PM"), "21:15:00");
  EXPECT_EQ(IsoTime(""), "");
}

// The cruise read back and exported in locales with a decimal comma, set as QApplication sets the
// environment's: every line as in the C locale (a comma would move every field after it).
TEST_F(ExportTest, EveryLocaleReadsAndWritesTheSameLines) {
  // Reads and exports from scratch at each call, so that parsing the numbers and printing them
  // both happen under the locale in force. Lines read once beforehand would hide a parsing error.
  auto everything = [&] {
    std::vector<std::string> lines = archive();
    for (const std::string& line : TidyLines(rig.read())) lines.push_back(line);
    std::string error;
    const auto recal = PlanRecalibration(rig.read(), "0.0100", "2.05", {}, error);
    EXPECT_TRUE(recal) << error;
    // EXPECT does not stop the run, and ASSERT cannot be used in a lambda that returns a value, so
    // the empty result has to be skipped by hand.
    if (recal)
      for (const RecalFile& file : recal->files)
        lines.insert(lines.end(), file.lines.begin(), file.lines.end());
    return lines;
  };
  std::vector<std::string> inC;
  {
    // The inner braces end this object's life before the next locale is set.
    const ScopedLocale c("C");
    inC = everything();
  }
  for (const char* name : {"de_DE.UTF-8", "tr_TR.UTF-8"}) {
    const ScopedLocale locale(name);
    // Without this stop, a locale that is not installed would leave the comparison running in
    // another one and passing for nothing.
    ASSERT_TRUE(locale.set()) << name << " is not installed (scripts/install-deps.sh makes it)";
    EXPECT_EQ(everything(), inC) << name;
  }
}

// The command-line modes read the cruise and write only their own files.
TEST_F(ExportTest, CommandLineModesNeverWriteTheCruisesFiles) {
  const CommandLine recal = ParseCommandLine({"ravo", "--recalibrate", "0.0100", "2.05"});
  // No question function is passed: a recalibration has nothing to ask.
  const CommandResult r = RunReviewCommand(recal, rig.files, "/tmp", nullptr);
  EXPECT_EQ(r.exitStatus, 0) << r.err;
  EXPECT_TRUE(StartsWith(r.out, "Recalibration with F = 0.0100 and tau = 2.05")) << r.out;
  // The folder is named after F and tau as typed, so the trailing zeros of 0.0100 stay.
  EXPECT_TRUE(rig.home.exists(rig.data("recal-0.0100-2.05\\chl001.prn")));
  EXPECT_TRUE(rig.home.exists(rig.data("recal-0.0100-2.05\\0707SCChldb.csv")));
  EXPECT_FALSE(rig.home.exists(rig.data("recal-0.0100-2.05\\chl003.prn")));  // no readings
  // All writes are counted and compared with those whose path holds the new folder's name; a
  // single write elsewhere makes the two differ.
  const int writes = rig.files.calls(FileOp::WriteLines);
  EXPECT_EQ(writes, rig.files.callsOn(FileOp::WriteLines, "recal-0.0100-2.05"));
  EXPECT_EQ(rig.files.calls(FileOp::AppendLines), 0);
  // The one rename puts its own folder in place.
  EXPECT_EQ(rig.files.calls(FileOp::Rename), rig.files.callsOn(FileOp::Rename, "recal-0.0100-2.05"));

  // F becomes part of a folder name, so text that is not a plain number has to be refused. Status
  // 2 marks a bad command line, 1 a command that was refused or failed.
  const CommandLine bad = ParseCommandLine({"ravo", "--recalibrate", "0.01/..", "2.05"});
  EXPECT_EQ(RunReviewCommand(bad, rig.files, "/tmp", nullptr).exitStatus, 2);

  // The archive header is asked once and remembered; the calibration files and date come from
  // the calibration record whose F and tau the stations carry.
  rig.home.write("c:\\ravo\\calibrations\\index.csv",
                 {"Index,Saved,RunDate,Fluorometer,ProcessingNumber,LineSta,F,Tau,File",
                  "1,2007-07-10 08:15:00,2007-07-10 07:50:00,BOVARK,010,CAL,0.009870,2.0110,cal001.txt"});
  const std::string out = rig.home.native("c:\\out\\pigments.sb");
  // The folder is made here, before the export that writes into it.
  std::filesystem::create_directories(std::filesystem::path(out).parent_path());
  const CommandLine sb = ParseCommandLine({"ravo", "--export-sb", out});
  int asked = 0;
  // Gives the same answer to each question and counts them, so the count tells whether anything
  // was asked again.
  const auto answer = [&](const std::string&) -> std::optional<std::string> {
    ++asked;
    return "Ana Ruiz";
  };
  EXPECT_EQ(RunReviewCommand(sb, rig.files, "/tmp", answer).exitStatus, 0);
  // One question for each keyword of header() except calibration_files, which the calibration
  // record supplies.
  EXPECT_EQ(asked, 7);
  EXPECT_EQ(RunReviewCommand(sb, rig.files, "/tmp", answer).exitStatus, 0);
  // Still 7: the second run found the answers the first one had stored, although the two share
  // only the files.
  EXPECT_EQ(asked, 7);
  // The record says 0.009870 and 2.0110, the stations 0.00987 and 2.011, so they have to be
  // matched as numbers, not as text.
  EXPECT_EQ(HeaderValue(rig.home.read(out), "calibration_files"), "cal001.txt");
  EXPECT_EQ(HeaderValue(rig.home.read(out), "calibration_date"), "20070710");
  EXPECT_EQ(HeaderValue(rig.home.read(out), "contact"), "Ana_Ruiz");

  // An export never replaces one of the cruise's files.
  const CommandLine over =
      ParseCommandLine({"ravo", "--export-csv", rig.home.native(rig.data("chl001"))});
  // Taken as bytes, so that even a changed line ending would be noticed.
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
  // First an absolute path with a working folder that must be ignored, then a relative one with a
  // backslash that must land under its working folder, on systems with either separator.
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
  // A path that starts with a backslash but has no drive takes the drive of the working folder,
  // here D:, and drops the folder itself.
  EXPECT_EQ(CommandLinePath("D:\\work", "\\data\\pigments.sb"), "D:\\data\\pigments.sb");
  EXPECT_EQ(CommandLinePath("C:\\work", "pigments.sb"), "C:\\work\\pigments.sb");
#else
  EXPECT_EQ(CommandLinePath("/work", "/data/pigments.sb"), "/data/pigments.sb");
  // The slash that already ends the working folder is not doubled.
  EXPECT_EQ(CommandLinePath("/work/", "pigments.sb"), "/work/pigments.sb");
#endif
}

}  // namespace
}  // namespace ravo::test
