/*
 * Runs CreateBaseFile on a loaded form and checks both the file it writes under the temp home and
 * the session state it leaves. In each test fill loads the form and types its seven text boxes,
 * the answers to expected questions are queued on the prompter, and only then is the handler
 * called. A good run writes the base file and the reading log's title line, fills the station and
 * swaps the create form for the acquisition form. A refusal or a failed write leaves the create
 * form open, so the analyst can correct it and click again.
 */
#include <gtest/gtest.h>

#include "console/create_base_handlers.h"
#include "station/station_rig.h"

namespace ravo::test {
namespace {

// The session belongs to rig and s is only a reference into it, so rig has to stay declared first.
struct CreateBaseTest : ::testing::Test {
  StationRig rig;
  Session& s = rig.s;

  // Loads the form anew on each call, so text typed for one case cannot leak into the next. The
  // order of the boxes is processing number, line and station, sample count, first bottle, vial
  // number, filtration date and time.
  void fill(const std::string& procNum, const std::string& count, const std::string& bottle,
            const std::string& lineSta = "90.90") {
    LoadCreateBaseForm(s);
    s.createBase.text1 = {procNum, lineSta, count, bottle, "20", "5/13/2003", "1:05:00 PM"};
  }
};

TEST_F(CreateBaseTest, WritesTheExampleFileAndOpensIt) {
  fill("1", "3", "7");
  CreateBaseFile(s);

  // Four head lines, the station line, then one line per sample. Bottles count up from 7 and are
  // padded to two digits. The 3 in the sample lines is not the count: the table in the next test
  // expects the same 3 for 8 samples.
  EXPECT_EQ(rig.home.bytes(rig.data("chl001")),
            "90.90\r\nBOVARK\r\n0.0 0.0 0.0 0.0\r\n0.0 0.0 0.0 0.0\r\n001   3 0.00987 2.011\r\n"
            "2 07    3  138 8 \r\n2 08    3  138 8 \r\n2 09    3  138 8 \r\n");
  EXPECT_EQ(s.id.baseFilePath, rig.data("chl001"));
  EXPECT_EQ(s.station.sampleCount, 3);
  const RecordRow expected = {"2", "07", "3", "138", "8"};
  EXPECT_EQ(s.station.record(1), expected);
  EXPECT_EQ(rig.cell(1, kColV), "1");
  EXPECT_EQ(rig.cell(3, kColS), "09");
  EXPECT_EQ(rig.cell(3, kColFilV), "138");

  const auto& info = s.station.txtStaInfo;
  EXPECT_EQ(info[kInfoProcNum], "001");
  EXPECT_EQ(info[kInfoLineSta], "90.90");
  EXPECT_EQ(info[kInfoSampNum], "7");
  EXPECT_EQ(info[kInfoVialNum], "20");
  EXPECT_EQ(info[kInfoFltDate], "5/13/2003");
  EXPECT_EQ(info[kInfoFltrTime], "1:05:00 PM");
  EXPECT_TRUE(s.acq.visible);
  EXPECT_FALSE(s.createBase.visible);
  EXPECT_FALSE(s.run.labRun);
  // The whole log is compared, so it holds its title line and no reading yet.
  EXPECT_EQ(rig.home.read(rig.data("chl001.csv")),
            std::vector<std::string>{
                "Sta,Samp,Step,Date,Time,Raw,Ave,RawRb,AveRb,AddAcid,AddAAve,RawRa,AveRa,Ave10"});
}

TEST_F(CreateBaseTest, StationLineAndBottleNumbersFollowTheCount) {
  struct Case {
    std::string count, bottle, stationLine, firstBottle, lastBottle;
    size_t lines;
  };
  // The file has 5 lines plus one per sample, and the last bottle is first + count - 1: 99 + 3 - 1
  // = 101. A bottle that is no number counts as 0, giving 00 and 01. Counts of 0 or below write
  // the five head lines alone. In the station line a one-character count follows three spaces and
  // a longer one two, so 100 makes the line a character longer than 12 does.
  const Case cases[] = {
      {"8", "7", "001   8 0.00987 2.011", "07", "14", 13},
      {"12", "7", "001  12 0.00987 2.011", "07", "18", 17},
      {"3", "99", "001   3 0.00987 2.011", "99", "101", 8},
      {"100", "1", "001  100 0.00987 2.011", "01", "100", 105},
      {"2", "x", "001   2 0.00987 2.011", "00", "01", 7},
      {"0", "7", "001   0 0.00987 2.011", "", "", 5},
      {"-2", "7", "001  -2 0.00987 2.011", "", "", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("count " + c.count + ", bottle " + c.bottle);
    rig.prompter.allowAny(Answer::Yes);  // the overwrite question of the later cases
    fill("1", c.count, c.bottle);
    CreateBaseFile(s);
    const auto lines = rig.home.read(rig.data("chl001"));
    // An ASSERT, because lines[4] and lines[5] below would read past the end of a shorter file.
    ASSERT_EQ(lines.size(), c.lines);
    EXPECT_EQ(lines[4], c.stationLine);
    if (c.lines > 5) {
      EXPECT_EQ(lines[5], "2 " + c.firstBottle + "    3  138 8 ");
      EXPECT_EQ(lines.back(), "2 " + c.lastBottle + "    3  138 8 ");
    }
  }
}

TEST_F(CreateBaseTest, MoreThanOneHundredSamplesIsRefused) {
  // One above the limit; the table above shows that 100 is still accepted.
  fill("1", "101", "7");
  rig.prompter.expectTell("Max number of samples is 100!");
  CreateBaseFile(s);
  EXPECT_FALSE(rig.home.exists(rig.data("chl001")));
  EXPECT_EQ(s.createBase.focus, "Text1(2)");
  EXPECT_TRUE(s.createBase.visible);
}

TEST_F(CreateBaseTest, ProcessingNumberIsPaddedToThreeDigits) {
  // Blanks around the number are dropped, an empty box counts as 0, and the padding never cuts:
  // 1234 keeps its four digits.
  const std::pair<std::string, std::string> cases[] = {{"7", "007"}, {" 1234 ", "1234"}, {"", "000"}};
  for (const auto& [typed, procNum] : cases) {
    fill(typed, "1", "7");
    CreateBaseFile(s);
    EXPECT_EQ(s.id.procNum, procNum);
    EXPECT_TRUE(rig.home.exists(rig.data("chl" + procNum))) << procNum;
    EXPECT_EQ(rig.home.read(rig.data("chl" + procNum))[4].substr(0, procNum.size()), procNum);
  }
}

TEST_F(CreateBaseTest, ExistingFileIsOverwrittenOnlyWhenConfirmed) {
  rig.writeData("chl001", {"old"});
  const std::string question = "File " + rig.data("chl001") + " already present!  Overwrite?";

  fill("1", "3", "7");
  rig.prompter.expect(question, "File Found!  Overwrite?", Buttons::YesNo, Icon::None, Answer::No);
  CreateBaseFile(s);
  EXPECT_EQ(rig.home.read(rig.data("chl001")), std::vector<std::string>{"old"});
  EXPECT_TRUE(s.createBase.visible);
  EXPECT_EQ(s.createBase.text1[2], "3");

  // The form is not filled again: the second click works from the text that the refused first one
  // left in the boxes.
  rig.prompter.expect(question, "File Found!  Overwrite?", Buttons::YesNo, Icon::None, Answer::Yes);
  CreateBaseFile(s);
  EXPECT_EQ(rig.home.read(rig.data("chl001")).size(), 8u);
  EXPECT_FALSE(s.createBase.visible);
}

TEST_F(CreateBaseTest, LabOrCalibrationInLineStaMarksALabRun) {
  // The match ignores case and position: xCaLy contains "cal", while MOBRA contains neither word.
  const std::pair<std::string, bool> cases[] = {
      {"90.90", false}, {"lab test", true}, {"xCaLy", true}, {"MOBRA", false}};
  for (const auto& [lineSta, lab] : cases) {
    // Cleared for each case, so that the true left by xCaLy cannot be mistaken for the result of
    // MOBRA.
    s.run.labRun = false;
    rig.prompter.allowAny(Answer::Yes);
    fill("1", "1", "7", lineSta);
    CreateBaseFile(s);
    EXPECT_EQ(s.run.labRun, lab) << lineSta;
  }
}

TEST_F(CreateBaseTest, MissingDataFolderIsCreatedOnlyWhenTheAnalystAgrees) {
  s.id.dataPath = "Q:\\zirka\\2008\\0801\\chl\\";
  const std::string question =
      "The data folder Q:\\zirka\\2008\\0801\\chl\\ does not exist.  Yes to create it, No to go on "
      "without it.";
  fill("1", "2", "7");

  rig.prompter.expect(question, "Data Folder Not Found!", Buttons::YesNo, Icon::Exclamation,
                      Answer::No);
  CreateBaseFile(s);
  EXPECT_FALSE(rig.realFiles.dirExists(s.id.dataPath));
  EXPECT_TRUE(s.createBase.visible);

  rig.prompter.expect(question, "Data Folder Not Found!", Buttons::YesNo, Icon::Exclamation,
                      Answer::Yes);
  CreateBaseFile(s);
  // Five head lines and two samples. The second call both creates the folder and goes on to write
  // the file.
  EXPECT_EQ(rig.home.read("Q:\\zirka\\2008\\0801\\chl\\chl001").size(), 7u);
  EXPECT_EQ(s.station.sampleCount, 2);
}

TEST_F(CreateBaseTest, FailedWriteKeepsTheFormOpen) {
  rig.files.failOn(FileOp::WriteLines, "chl001", 1);
  fill("1", "3", "7");
  rig.prompter.expectTell("Unable to write the base file " + rig.data("chl001") +
                              ".  Fix the file path or network connection, then click [Create "
                              "File] again.",
                          kProgramTitle, Icon::Critical);
  CreateBaseFile(s);
  EXPECT_TRUE(s.createBase.visible);
  EXPECT_FALSE(s.acq.visible);
  // The typed count of 3 must not reach the station when there is no base file behind it.
  EXPECT_EQ(s.station.sampleCount, 0);
}

}  // namespace
}  // namespace ravo::test
