/*
 * Checks how the CTD header and mark files of a station are found and read into the session. The
 * fixture's helpers pass the rig's fake files, prompter, settings, identity and station to the
 * import functions, so a test writes a file, imports it and looks at the session. The table tests
 * run their cases through one session, so what an earlier case left there must be reset or
 * overwritten.
 */
#include <gtest/gtest.h>

#include "station/ctd_import.h"
#include "station_rig.h"

namespace ravo::test {
namespace {

constexpr const char* kHeader = "Q:\\zirka\\2007\\0707\\CTD\\0707012.hdr";
constexpr const char* kMarks = "Q:\\zirka\\2007\\0707\\mrk\\0707012.mrk";

struct CtdImportTest : ::testing::Test {
  // The rig must stay declared before the reference below, which binds to a session inside it;
  // members are initialised in this order.
  StationRig rig;
  Session& s = rig.s;
  // Replaces the rig's padded 001 with an unpadded number, so that the expected names ending in
  // 012 show the padding at work.
  CtdImportTest() { s.id.procNum = "12"; }

  std::string headerPath() { return CtdHeaderPath(s.settings, s.id); }
  std::string markPath() { return CtdMarkPath(s.settings, s.id); }
  void importHeader() {
    ImportCtdHeader(s.ports.files, s.ports.prompter, s.settings, s.id, s.station);
  }
  void importMarks() {
    ImportCtdMarks(s.ports.files, s.ports.prompter, s.settings, s.id, s.station);
  }
};

TEST_F(CtdImportTest, FileNamesComeFromCruiseAndProcessingNumber) {
  EXPECT_EQ(headerPath(), kHeader);
  EXPECT_EQ(markPath(), kMarks);
  // Building the paths also changes the session: 12 has become 012 in the identity itself.
  EXPECT_EQ(s.id.procNum, "012");

  SetValueField(s.settings[kCtdHeaderDir], "Q:\\marks");  // no final backslash
  EXPECT_EQ(markPath(), "Q:\\marks\\0707012.mrk");
  SetValueField(s.settings[SettingLine::kDataPath], "Q:\\");  // too short to hold a "chl\" folder
  EXPECT_EQ(headerPath(), "");
  importHeader();  // nothing to import, nothing asked
}

TEST_F(CtdImportTest, HeaderPatternsTheLastMatchWins) {
  struct Case {
    std::vector<std::string> lines;
    std::string lineSta, castType, castDate;
  };
  const Case cases[] = {
      {{"** Station: 90.90", "* Cast Type: CTD"}, "90.90", "CTD", ""},
      {{"* cast type: ctd", "Station: 93.3 .7"}, "93.3 .7", "ctd", ""},
      {{"* station: 80.80", "* UpLoad Time = May 13 2003 12:00:00"}, "typed", "ROS",
       "May 13 2003 12:00:00"},
      {{"Station: 1", "* Type: A", "Station: 2", "TYPE: B", "* UpLoad Time = x",
        "* UpLoad Time = y"},
       "2", "B", "y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.front());
    // These values show whether a pattern matched: in the third case "* station: 80.80" is not
    // taken, so "typed" and "ROS" survive while the cast date is still read.
    s.station.txtStaInfo[kInfoLineSta] = "typed";
    s.id.castType = "ROS";
    MakeDefaultSettings(s.settings);
    // Kept before the import, which may overwrite the start of this settings line.
    const std::string castDateLine = s.settings[kCastDate];
    rig.home.write(kHeader, c.lines);
    importHeader();
    EXPECT_EQ(s.station.txtStaInfo[kInfoLineSta], c.lineSta);
    EXPECT_EQ(s.id.castType, c.castType);
    if (c.castDate.empty()) {
      EXPECT_EQ(s.settings[kCastDate], castDateLine);
    } else {
      // Only the first 35 characters carry the value; everything from position 35 on must be the
      // default line's own text.
      EXPECT_EQ(s.settings[kCastDate], Padded(c.castDate, 35, "R", "S") + castDateLine.substr(35));
    }
  }
}

// One hour is added to the full date and time, so a mark at 23:30:15 on July 15 gives 12:30:15 AM
// on July 16, and December 31 rolls into the next year.
TEST_F(CtdImportTest, FiltrationIsAnHourAfterTheLastReadableMark) {
  struct Case {
    std::vector<std::string> lines;
    std::string date, time;
  };
  const Case cases[] = {
      {{"  1 mark  pos 1   Jul 15 2007 10:05:00", "  2 mark  pos 2   Jul 15 2007 11:40:00"},
       "7/15/2007", "12:40:00 PM"},
      {{"  1 mark  pos 1   Jul 15 2007 23:30:15"}, "7/16/2007", "12:30:15 AM"},
      {{"  1 mark  pos 1   Dec 31 2007 23:30:00"}, "1/1/2008", "12:30:00 AM"},
      // A mark without a readable time, and a "Mark" of another case, are passed over.
      {{"  1 mark  pos 1   Jul 15 2007 10:05:00", "  2 mark  bottle misfired, no time",
        "  3 Mark            Jul 15 2007 11:00:00"},
       "7/15/2007", "11:05:00 AM"},
      // Numbers too long for any date are an unreadable mark, never an abort.
      {{"  1 mark  pos 1   Jul 15 2007 10:05:00", "  2 mark  pos 1   May 99999999999 2003",
        "  3 mark  pos 2   99999999999 May 2003", "  4 mark  pos 3 May 13 2003 99999999999:00"},
       "7/15/2007", "11:05:00 AM"},
  };
  for (const Case& c : cases) {
    // Several cases begin with the same mark, so the last line is the one that identifies a
    // failing case.
    SCOPED_TRACE(c.lines.back());
    rig.home.write(kMarks, c.lines);
    importMarks();
    EXPECT_EQ(s.id.filtrationDate, c.date);
    EXPECT_EQ(s.id.filtrationTime, c.time);
    EXPECT_EQ(s.station.txtStaInfo[kInfoFltDate], c.date);
    EXPECT_EQ(s.station.txtStaInfo[kInfoFltrTime], c.time);
    // Stops here when the stamp is missing, since the next line dereferences it.
    ASSERT_TRUE(s.id.filtrationStamp.has_value());
    EXPECT_EQ(ShortDate(*s.id.filtrationStamp), c.date);
  }
}

// The first line holds no mark and the second a mark without a time, so the import has nothing to
// take and must leave both the typed date and the unset stamp alone.
TEST_F(CtdImportTest, MarksWithoutATimeLeaveTheTypedValues) {
  s.station.txtStaInfo[kInfoFltDate] = "5/13/2003";
  rig.home.write(kMarks, {"no bottles", "  1 mark  garbled"});
  importMarks();
  EXPECT_EQ(s.station.txtStaInfo[kInfoFltDate], "5/13/2003");
  EXPECT_FALSE(s.id.filtrationStamp.has_value());
}

}  // namespace
}  // namespace ravo::test
