/*
 * Writes a small cruise folder through a ReviewRig, reads it back with rig.read() and checks the
 * Cruise that comes out. Station files become stations with samples; the cruise database and CTD
 * headers then add tubes, dates, positions and cast times to them, and the blank, copro and
 * standards files become the history series. What does not read goes into the problems list with
 * its file and line, and the read goes on. The input has to be written before read() is called,
 * because the Cruise is built from what is on disk then. Two tests call the parsers directly,
 * without a folder.
 */
#include <gtest/gtest.h>

#include "review/cruise_reader.h"
#include "review_fixture.h"

namespace ravo::test {
namespace {

// Compares only the end of the path, so a test can name the bare file although the problem may
// carry its folder too. Lines count from 1; the tests pass 0 for a problem with the whole file,
// such as a folder or a failed read.
bool Listed(const Cruise& c, const std::string& fileEnd, int line) {
  for (const ReadProblem& p : c.problems)
    if (EndsWith(p.file, fileEnd) && p.line == line) return true;
  return false;
}

// The prefix counts in either case, but digits must follow it and nothing may come after them:
// "chl" alone fails, and so does any suffix or extension.
TEST(CruiseReader, StationFilesOnlyNeitherCopiesNorOtherFiles) {
  const std::pair<const char*, bool> names[] = {
      {"chl012", true},          {"CHL1234", true},       {"chl012Base", false},
      {"chl0121217202612345PM", false}, {"chl012.csv", false}, {"chl012.prn", false},
      {"chl", false},            {"0707SCChldb.csv", false}};
  for (const auto& [name, station] : names) EXPECT_EQ(IsStationFileName(name), station) << name;
}

TEST(CruiseReader, AStationFileWhoseFirstRowIsEmptyIsStillRead) {
  ReviewRig rig;
  auto lines = ReadStationLines("001", "93.3 70.0", {{7, 150, "02752", "02049"}});
  lines.insert(lines.begin() + 5, "");  // an empty row, saved as an empty line
  rig.writeData("chl001", lines);
  const Cruise c = rig.read();
  ASSERT_EQ(c.stations.size(), 1u);
  EXPECT_TRUE(c.stations[0].read);
  ASSERT_EQ(c.stations[0].samples.size(), 1u);
  EXPECT_EQ(c.stations[0].samples[0].rb, "0.2752");
}

TEST(CruiseReader, ReadsTheCruiseAndListsWhatDoesNotReadWithoutStopping) {
  ReviewRig rig;
  // Each row gives bottle, depth, Rb and Ra. The readings are stored without a decimal point:
  // "02752" reads back as 0.2752.
  rig.writeData("chl001", ReadStationLines("001", "93.3 70.0",
                                           {{7, 150, "02752", "02049"}, {8, 10, "12x45", "06515"},
                                            {9, 2, "09348", "04516"}}));
  // Neither of these two copies nor the .csv may add a station or a problem; the counts below
  // would show it.
  rig.writeData("chl001Base", BaseLines("001", 3, "93.3 70.0"));
  rig.writeData("chl0011217202612345PM", BaseLines("001", 3, "93.3 70.0"));
  rig.writeData("chl001.csv", {"Sta,Samp,Step"});
  // A station prepared but not yet measured: it stays in the cruise with its two samples, has read
  // false and is no problem.
  rig.writeData("chl002", BaseLines("002", 2, "93.3 80.0"));
  rig.writeData("chl003", {"93.3 90.0", "BOVARK", "0.0 0.0 0.0 0.0"});  // cut short
  rig.writeData("0707SCBOVAblk", {"0.0040", "oops", "0.0042", ""});
  rig.writeData("0707SCBOVA3-1", {"1.5307", "1.5330"});
  // One file holds both levels in turn. The three values near 0.5 go to history[3] and the two
  // near 5 to history[4].
  rig.writeData("0707SCBOVAstd", {"0.5012", "4.9871", "0.5020", "4.9902", "0.5008"});
  // The cruise database file names the tubes and the read dates; a later save wins.
  rig.writeData("0707SCChldb.csv",
                {kLayoutAHeaderForTest(), DbLine("001", "07", "41"), DbLine("001", "07", "88"),
                 DbLine("001", "09", "90")});
  rig.home.write(std::string(kCtdDir) + "0707001.hdr",
                 {"* NMEA Latitude = 33 29.69 N", "* NMEA Longitude = 122 32.41 W",
                  "* NMEA UTC (Time) = Jul 15 2007  02:58:41", "** Cast Type: ROS"});

  const Cruise c = rig.read();
  // 001 and 002 remain; 003 is cut short, so it appears only among the problems.
  ASSERT_EQ(c.stations.size(), 2u);
  const CruiseStation& st = c.stations[0];
  EXPECT_EQ(st.procNum, "001");
  EXPECT_EQ(st.lineSta, "93.3 70.0");
  EXPECT_TRUE(st.read);
  EXPECT_EQ(st.f, "0.00987");
  EXPECT_EQ(st.tau, "2.011");
  EXPECT_EQ(st.beginBlank, "0.0041");
  ASSERT_EQ(st.samples.size(), 2u);  // the line with "12x45" is left out
  EXPECT_EQ(st.samples[0].rb, "0.2752");
  EXPECT_EQ(st.samples[0].ra, "0.2049");
  EXPECT_EQ(st.samples[0].depth, "150");
  EXPECT_EQ(st.samples[0].tube, "88");
  EXPECT_EQ(st.samples[0].readDate, "7/15/2007");
  EXPECT_EQ(st.samples[1].niskin, "9");
  EXPECT_EQ(st.samples[1].tube, "90");
  // Minutes are sixtieths of a degree and west is negative: 33 29.69 N is 33.4948, 122 32.41 W is
  // -122.5402.
  EXPECT_NEAR(*st.latitude, 33 + 29.69 / 60, 1e-9);
  EXPECT_NEAR(*st.longitude, -(122 + 32.41 / 60), 1e-9);
  EXPECT_EQ(st.castTime, (DateTime{2007, 7, 15, 2, 58, 41}));
  EXPECT_EQ(st.castType, "ROS");
  EXPECT_FALSE(c.stations[1].read);
  EXPECT_EQ(c.stations[1].samples.size(), 2u);

  EXPECT_TRUE(Listed(c, "chl001", 7));
  EXPECT_TRUE(Listed(c, "chl003", 0));
  EXPECT_TRUE(Listed(c, "0707SCBOVAblk", 2));
  // The exact count also proves that the copies, the unread station 002 and the absent high copro
  // file are not reported.
  EXPECT_EQ(c.problems.size(), 3u);

  // The series keep fixed places, so a file that is absent leaves an empty series instead of
  // moving the later ones up.
  ASSERT_EQ(c.history.size(), 5u);
  EXPECT_EQ(c.history[0].title, "Blanks");
  // The chart drops "oops", but the average below divides by three lines: (0.0040 + 0 + 0.0042) /
  // 3 = 0.0027. The empty line does not count in either.
  EXPECT_EQ(c.history[0].values, (std::vector<double>{0.0040, 0.0042}));
  // As the station header shows it: the line "oops" counts as a 0 there.
  EXPECT_EQ(c.aveBlank, "0.0027");
  EXPECT_EQ(c.history[1].values.size(), 2u);
  EXPECT_TRUE(c.history[2].values.empty());  // no high copro file yet
  // The standards file's two levels, each in saving order.
  EXPECT_EQ(c.history[3].values, (std::vector<double>{0.5012, 0.5020, 0.5008}));
  EXPECT_EQ(c.history[4].values, (std::vector<double>{4.9871, 4.9902}));
}

TEST(CruiseReader, AFolderNamedAsAStationFileIsListedAndTheRestRead) {
  ReviewRig rig;
  rig.writeData("chl001", ReadStationLines("001", "93.3 70.0", {{7, 10, "02752", "02049"}}));
  // The name passes the station pattern, so the reader does try it and has to survive a folder
  // where it expects a file.
  ASSERT_TRUE(rig.files.createDir(rig.data("chl9904")));
  const Cruise c = rig.read();
  ASSERT_EQ(c.stations.size(), 1u);
  EXPECT_EQ(c.stations[0].procNum, "001");
  EXPECT_TRUE(Listed(c, "chl9904", 0));
}

TEST(CruiseReader, AnUnreadableStationFileIsListedAndTheRestRead) {
  ReviewRig rig;
  rig.writeData("chl001", ReadStationLines("001", "93.3 70.0", {{7, 10, "02752", "02049"}}));
  rig.writeData("chl002", ReadStationLines("002", "93.3 80.0", {{7, 10, "02752", "02049"}}));
  // Makes reading the lines of chl001 fail although the file exists. The failing file comes first,
  // so finding 002 shows that the loop went on.
  rig.files.failOn(FileOp::ReadLines, "chl001");
  const Cruise c = rig.read();
  ASSERT_EQ(c.stations.size(), 1u);
  EXPECT_EQ(c.stations[0].procNum, "002");
  EXPECT_TRUE(Listed(c, "chl001", 0));
}

// A history value is the number the running averages read from the line's start; a skip marker,
// a value beyond any reading and a line that is no number are listed and left out of the chart.
TEST(CruiseReader, HistoryValuesAreReadAsTheRunningAveragesReadThem) {
  std::vector<ReadProblem> problems;
  const auto values = ReadHistoryValues(
      "blk", {"1.53", "+1.5", "1.5e0", " .52 ", "", "-99.00", "-999", "99999999", "x1", "-"},
      problems);
  EXPECT_EQ(values, (std::vector<double>{1.53, 1.5, 1.5, 0.52}));
  ASSERT_EQ(problems.size(), 5u);
  const std::pair<int, const char*> listed[] = {
      {6, "holds the skip marker -99.00; left out of the chart"},
      {7, "holds the skip marker -999; left out of the chart"},
      {8, "holds 99999999, beyond any reading; left out of the chart"},
      {9, "is not a value: \"x1\"; left out of the chart"},
      {10, "is not a value: \"-\"; left out of the chart"}};
  for (size_t i = 0; i < problems.size(); ++i) {
    EXPECT_EQ(problems[i].line, listed[i].first);
    EXPECT_EQ(problems[i].what, listed[i].second);
  }
}

// Degrees plus minutes / 60, negative for S and W: 12 30.00 S is -(12 + 30 / 60) = -12.5. Without
// a hemisphere letter the sign is unknown, so there is no value.
TEST(CruiseReader, NmeaPositions) {
  EXPECT_NEAR(*NmeaDegrees("33 29.69 N"), 33.494833, 1e-6);
  EXPECT_NEAR(*NmeaDegrees("122 32.41 W"), -122.540167, 1e-6);
  EXPECT_NEAR(*NmeaDegrees("12 30.00 S"), -12.5, 1e-9);
  EXPECT_FALSE(NmeaDegrees(""));
  EXPECT_FALSE(NmeaDegrees("33 29.69"));
  EXPECT_FALSE(NmeaDegrees("north"));
}

}  // namespace
}  // namespace ravo::test
