/*
 * Checks how the settings file is loaded, written, backed up and updated after a station, and how
 * a whole number is read out of one setting. Each test seeds or damages the file in a rig's own
 * home, queues the prompts it expects, and only then calls the code, because the answers steer the
 * load. Results are judged by the entries in memory, the bytes left on disk and the messages
 * shown. The settings a test loads are kept apart from the rig's own session settings, which the
 * write, backup and station tests start from.
 */
#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "settings/settings_defaults.h"
#include "support/test_rig.h"

namespace ravo {
namespace {
using test::FileOp;
using test::TestRig;
using Lines = std::vector<std::string>;

constexpr const char* kCfg = "c:\\ravo\\ravo.cfg";

// Opened in binary so that line ends reach the byte comparisons unchanged. A fixture that cannot
// be opened gives an empty string, which shows up as a mismatch and not as a read error.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(RAVO_FIXTURES) + "/settings/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The range is half open: Numbered(0, 6) gives "value 0" to "value 5".
Lines Numbered(int from, int to) {
  Lines lines;
  for (int i = from; i < to; ++i) lines.push_back("value " + std::to_string(i));
  return lines;
}

class SettingsFileTest : public ::testing::Test {
 protected:
  TestRig rig;
  // Starts with empty entries, and what an entry holds before a load matters: lines the file lacks
  // keep a value already there and take the default only where there is none.
  SettingsLines loaded;
  void load() { LoadSettings(loaded, rig.files, rig.prompter, rig.dialogs); }
  // Queues one asking of the question, so it is called before load(), once for each time the
  // question should come up.
  void missingCfg(Answer lookForIt) {
    rig.prompter.expect("Missing cfg file! Do you want to look for it?", "CFG file missing!",
                        Buttons::YesNo, Icon::None, lookForIt);
  }
};

TEST_F(SettingsFileTest, DefaultFileIsWrittenByteForByte) {
  SettingsLines set;
  MakeDefaultSettings(set);
  EXPECT_EQ(set[kCruise], "0707SC" + std::string(29, ' ') + "00 - Cruise");
  EXPECT_EQ(set[40], std::string(35, ' ') + "40 - Open");
  EXPECT_EQ(set.value(kReadsToAverage), "10");
  ASSERT_TRUE(WriteSettings(set, rig.files, rig.prompter));
  EXPECT_EQ(rig.home.bytes(kCfg), Fixture("default.cfg"));
}

TEST_F(SettingsFileTest, LoadSkipsBlankLinesAndKeepsOnly41) {
  Lines file = Numbered(0, 6);
  file.insert(file.end(), {"", "   ", ""});  // three blank lines between 05 and 06
  for (const auto& line : Numbered(6, 45)) file.push_back(line + "   ");
  rig.home.write(kCfg, file);
  load();
  EXPECT_EQ(loaded[5], "value 5");
  EXPECT_EQ(loaded[6], "value 6   ");  // stored untrimmed
  EXPECT_EQ(loaded[40], "value 40   ");
}

// A missing line keeps what its entry held, or takes its default: an empty entry would be written
// as a blank line, which the next load skips, moving every later setting up one line.
TEST_F(SettingsFileTest, AShortFileIsToldAndItsMissingLinesKeepTheirValuesOrTakeTheDefaults) {
  // LF ends the first line, a lone CR the second, and the third has no line end at all, which
  // makes the 3 settings of the message.
  rig.home.writeBytes(kCfg, "a\nb\rc");  // any line end is read
  // Set before the load so that the two outcomes can be told apart: entry 3 has a value to keep,
  // while entry 40 is empty and takes its default.
  loaded[3] = "kept";
  rig.prompter.expectTell(std::string(kCfg) + " (" + rig.home.native(kCfg) +
                              ") holds 3 of the 41 settings: setting 03 (data output path) and "
                              "those after it keep the values in use or take their defaults.",
                          kProgramTitle, Icon::Exclamation);
  load();
  EXPECT_EQ(loaded[0], "a");
  EXPECT_EQ(loaded[2], "c");
  EXPECT_EQ(loaded[3], "kept");
  EXPECT_EQ(loaded[40], DefaultSettingLine(40));

  // Written and loaded again, every setting stands on its own line.
  SetValueField(loaded[21], "001");
  ASSERT_TRUE(WriteSettings(loaded, rig.files, rig.prompter));
  // A fresh object, so nothing can be carried over from memory: equal lines prove that the file
  // alone holds each setting in its place.
  SettingsLines again;
  LoadSettings(again, rig.files, rig.prompter, rig.dialogs);
  EXPECT_EQ(again.lines, loaded.lines);
}

// What a settings file that is there but holds nothing usable loads as: the defaults, told.
TEST_F(SettingsFileTest, AnEmptyOrBinaryFileIsToldAndLoadsTheDefaults) {
  std::string binary;
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7919) % 256);
  const struct {
    std::string bytes, why;
  } cases[] = {
      {"", "holds no settings"},
      {"  \r\n\r\n \r\n", "holds no settings"},
      {binary, "is not a settings file (line 1 holds control characters)"},
      // Readable lines before the binary ones are not taken either: no setting is left empty.
      {"0707SC\r\nSable\r\n\x01z\r\n\x02y\r\n\x03x\r\n\x04w\r\n\x05v\r\n",
       "is not a settings file (line 3 holds control characters)"},
  };
  for (const auto& c : cases) {
    rig.home.writeBytes(kCfg, c.bytes);
    rig.prompter.expectTell(std::string(kCfg) + " (" + rig.home.native(kCfg) + ") " + c.why +
                                "!  The default settings are used; the file is replaced when "
                                "the settings are next saved.",
                            kProgramTitle, Icon::Exclamation);
    // Emptied for each case, because a load over filled entries keeps them, as the end of this
    // test shows, and would word its message differently.
    loaded = SettingsLines{};
    load();
    rig.prompter.verify();
    for (int nn = 0; nn < kSettingsCount; ++nn) EXPECT_EQ(loaded[nn], DefaultSettingLine(nn)) << nn;
    EXPECT_EQ(rig.home.bytes(kCfg), c.bytes);  // left as it is until the next save
  }
  // "Reload ravo.cfg" over an emptied file keeps the settings in use.
  SetValueField(loaded[3], "Q:\\kept\\");
  rig.home.writeBytes(kCfg, "");
  rig.prompter.expectTell(std::string(kCfg) + " (" + rig.home.native(kCfg) +
                              ") holds no settings!  The settings in use are kept; the file is "
                              "replaced when the settings are next saved.",
                          kProgramTitle, Icon::Exclamation);
  load();
  EXPECT_EQ(loaded.value(kDataPath), "Q:\\kept\\");
}

// One bad line costs only its own setting, unlike the mostly binary file of the test before, which
// is refused as a whole.
TEST_F(SettingsFileTest, ALineWithAControlCharacterTakesItsDefaultAndNamesTheSetting) {
  // A NUL, DEL, a C1 control (NEL in UTF-8) and a byte-order mark inside the text.
  for (const std::string& mark : {std::string(1, '\0'), std::string("\x7f"),
                                  std::string("\xC2\x85"), std::string("\xEF\xBB\xBF")}) {
    SettingsLines file;
    MakeDefaultSettings(file);
    // The blanks shrink by the length of the mark in bytes, so value and padding stay 35 bytes:
    // with the three-byte mark, 2 + 3 + 4 + 26. The title keeps its column and the mark is the
    // only thing wrong with the line.
    file[6] = "BO" + mark + "VARK" + std::string(29 - mark.size(), ' ') + "06 - Fluorometer";
    // A non-default value on the next line shows that the neighbours of the bad line are still
    // taken from the file.
    file[7] = "0.00555" + std::string(28, ' ') + "07 - Machine Factor";
    std::vector<std::string> lines(file.lines.begin(), file.lines.end());
    lines.insert(lines.begin() + 3, "");  // line numbers are the file's, blank lines counted
    rig.home.write(kCfg, lines);
    rig.prompter.expectTell("Line 8 of " + std::string(kCfg) + " (" + rig.home.native(kCfg) +
                                ") holds control characters, which no setting may hold: setting "
                                "06 (Fluorometer) takes its default value \"BOVARK\".  Correct it "
                                "in the settings editor.",
                            kProgramTitle, Icon::Exclamation);
    loaded = SettingsLines{};
    load();
    rig.prompter.verify();
    EXPECT_EQ(loaded[6], DefaultSettingLine(6)) << mark;
    EXPECT_EQ(loaded.value(kMachineFactor), "0.00555") << mark;
  }
}

TEST_F(SettingsFileTest, AByteOrderMarkIsNotPartOfTheCruiseNorOfTheFileWrittenBack) {
  SettingsLines file;
  MakeDefaultSettings(file);
  // At the start, and after blank lines an editor left before it.
  for (const std::string& start : {"\xEF\xBB\xBF", "\r\n  \r\n\xEF\xBB\xBF"}) {
    std::string bytes = start;
    for (const auto& line : file.lines) bytes += line + "\r\n";
    // Written anew for each start, since the save at the end of the round replaces the file with
    // one that has no mark.
    rig.home.writeBytes(kCfg, bytes);
    load();
    EXPECT_EQ(loaded.value(kCruise), "0707SC");
    EXPECT_EQ(loaded[0], file[0]);
    ASSERT_TRUE(WriteSettings(loaded, rig.files, rig.prompter));
    // rfind with position 0 can match only at the very beginning, so this fails if even one byte
    // stands before the cruise line.
    EXPECT_EQ(rig.home.bytes(kCfg).rfind(file[0] + "\r\n", 0), 0u);
  }
}

TEST_F(SettingsFileTest, MissingFileAnsweredNoCreatesTheDefaultFile) {
  std::remove(rig.home.native(kCfg).c_str());
  missingCfg(Answer::No);
  rig.prompter.expectTell("Ravo.cfg will be created after you fill-out the StaInfo boxes.");
  load();
  EXPECT_EQ(loaded.number(kReadsToAverage), 10);
  EXPECT_EQ(rig.home.bytes(kCfg), Fixture("default.cfg"));
}

TEST_F(SettingsFileTest, MissingFileWithTheDialogCancelledCreatesTheDefaultFile) {
  std::remove(rig.home.native(kCfg).c_str());
  missingCfg(Answer::Yes);
  // No file name is queued for the dialog, which stands for Cancel. The outcome is the same
  // default file as after No, but with a different message.
  rig.prompter.expectTell(
      "Unable to find ravo.cfg!  One will be created after you fill-out the StaInfo form.");
  load();
  ASSERT_EQ(rig.dialogs.opens.size(), 1u);
  EXPECT_EQ(rig.dialogs.opens[0].filter, "cfg Files (*.cfg)|*.cfg");
  EXPECT_EQ(rig.home.bytes(kCfg), Fixture("default.cfg"));
}

TEST_F(SettingsFileTest, APickedFileIsReadWhereItIsAndWritesGoToTheFixedPath) {
  std::remove(rig.home.native(kCfg).c_str());
  const Lines picked = Numbered(0, 41);
  rig.home.write("d:\\elsewhere\\Old.cfg", picked);
  // First a name that does not exist (back to the question), then the real one, by native path.
  missingCfg(Answer::Yes);
  // Two questions and two dialog answers pair up in order: Yes, a name that is not there, Yes
  // again, then the real file.
  missingCfg(Answer::Yes);
  rig.dialogs.answer("d:\\elsewhere\\none.cfg");
  rig.dialogs.answer(rig.home.native("d:\\elsewhere\\old.cfg"));
  load();
  EXPECT_EQ(loaded[40], "value 40");
  // Loading from elsewhere creates nothing at the fixed path; only the write below does, and it
  // leaves the picked file as it was.
  EXPECT_FALSE(rig.home.exists(kCfg));

  loaded[0] = "changed";
  ASSERT_TRUE(WriteSettings(loaded, rig.files, rig.prompter));
  EXPECT_EQ(rig.home.read(kCfg)[0], "changed");
  EXPECT_EQ(rig.home.read("d:\\elsewhere\\old.cfg"), picked);
}

TEST_F(SettingsFileTest, AnUnreadableFileIsReportedAndNeverOverwrittenByDefaults) {
  rig.home.write(kCfg, {"precious"});
  // The file exists but reading it fails, which must not be taken for a missing file: that path
  // writes the defaults and would destroy the contents.
  rig.files.failOn(FileOp::ReadLines, "ravo.cfg");
  rig.prompter.allowAny();
  load();
  ASSERT_EQ(rig.prompter.asked().size(), 1u);
  EXPECT_TRUE(Contains(rig.prompter.asked()[0].prompt, "Unable to read c:\\ravo\\ravo.cfg"));
  // The entries were empty before the load, so memory gets the defaults even though the disk is
  // left alone.
  EXPECT_EQ(loaded[0], DefaultSettingLine(0));
  EXPECT_EQ(rig.home.read(kCfg), Lines{"precious"});
}

TEST_F(SettingsFileTest, WriteMakesTheFolderAndReportsAFailedWrite) {
  // Takes away the folder along with the file, so the write succeeds only if it creates the folder
  // itself.
  std::filesystem::remove_all(rig.home.root() + "/c");
  ASSERT_TRUE(WriteSettings(rig.s.settings, rig.files, rig.prompter));
  EXPECT_EQ(rig.home.read(kCfg).size(), 41u);

  SettingsLines changed = rig.s.settings;
  changed[1] = "lost";
  rig.files.failOn(FileOp::WriteLines, "ravo.cfg", 1);
  rig.prompter.expectTell("Unable to write the settings file c:\\ravo\\ravo.cfg (" +
                              rig.home.native(kCfg) +
                              ")! The settings are kept in memory only; check the folder and the "
                              "disk, then save again.",
                          kProgramTitle, Icon::Critical);
  EXPECT_FALSE(WriteSettings(changed, rig.files, rig.prompter));
  // The first write put the default lines there, and they must still be complete after the failed
  // one: a failed save may lose the change but not the old file.
  EXPECT_EQ(rig.home.bytes(kCfg), Fixture("default.cfg"));
}

TEST_F(SettingsFileTest, BackupsAccumulateInOneFilePerStation) {
  EXPECT_TRUE(BackupSettings(rig.files, "007"));
  EXPECT_TRUE(BackupSettings(rig.files, "007"));
  const Lines backup = rig.home.read("c:\\ravo\\ravo.007");
  ASSERT_EQ(backup.size(), 82u);
  // Each copy has 41 lines, so index 41 is the first line of the second copy, the cruise again.
  EXPECT_EQ(backup[41], rig.s.settings[kCruise]);

  std::remove(rig.home.native(kCfg).c_str());
  EXPECT_TRUE(BackupSettings(rig.files, "008"));  // nothing to copy is no failure
  EXPECT_FALSE(rig.home.exists("c:\\ravo\\ravo.008"));

  // The file was removed above and has to exist again; without it there would be nothing to copy,
  // and the backup would return true without reaching the failing append.
  rig.home.write(kCfg, {"x"});
  rig.files.failOn(FileOp::AppendLines, "ravo.009");
  EXPECT_FALSE(BackupSettings(rig.files, "009"));
}

// Adds a finished station to the rig. The stray blanks around the line, date and time, and the
// short initials and counter, are there to show the trimming and right-aligning done on saving.
class StationUpdateTest : public SettingsFileTest {
 protected:
  void SetUp() override {
    rig.s.id.procNum = "042";
    rig.s.station.txtStaInfo[kInfoLineSta] = " 93.3 60.0 ";
    rig.s.station.txtStaInfo[kInfoFltDate] = "12/17/2026 ";
    rig.s.station.txtStaInfo[kInfoFltrTime] = " 11:05:00 AM";
    rig.s.run.runStart = "12/17/2026 1:23:45 PM";
    rig.s.station.combo1 = "GC";
    rig.s.station.numberCounter = 7;
  }
  // The Vial # that follows; the console shows it (tests/console/save_and_print_test.cpp).
  std::string save() {
    // Reads the rig's state at the time of the call, so a test can change the station and save
    // again.
    return SaveStationSettings(rig.s.settings, rig.s.station, rig.s.id.procNum,
                               rig.s.run.runStart, rig.files, rig.prompter);
  }
  // Reads the file from disk on each call, so the checks see what was written and not what is in
  // memory. at() throws if the file is too short to have that line.
  std::string field(int nn) { return Left(rig.home.read(kCfg).at(nn), kValueWidth); }
  std::string rest(int nn) { return rig.home.read(kCfg).at(nn).substr(kValueWidth); }
};

TEST_F(StationUpdateTest, WritesTheStationJustRunIntoItsLines) {
  EXPECT_EQ(save(), "  7");
  auto pad = [](std::string v) { return Padded(v, 35, "R", "S"); };
  EXPECT_EQ(field(21), pad("042"));
  EXPECT_EQ(field(22), pad("93.3 60.0"));
  // Date and time are trimmed separately and joined by one blank, although the inputs have a blank
  // on both sides of the join.
  EXPECT_EQ(field(25), pad("12/17/2026 11:05:00 AM"));
  EXPECT_EQ(field(26), pad("12/17/2026 1:23:45 PM"));
  // Initials and counter are right-aligned to three characters before the field is filled up: "GC"
  // becomes " GC" and 7 becomes "  7".
  EXPECT_EQ(field(27), pad(" GC"));
  EXPECT_EQ(field(28), pad("  7"));
  EXPECT_EQ(rest(28), "28 - Tube count (incremented from last tube)");
  EXPECT_EQ(rig.home.read(kCfg)[20], rig.s.settings[kStartingBottle]);

  // Values at least 3 long are not shifted; one longer than the field is kept whole.
  rig.s.station.combo1 = "TQRX";
  rig.s.station.numberCounter = 1234;
  rig.s.station.txtStaInfo[kInfoLineSta] = std::string(40, 'L');
  save();
  EXPECT_EQ(field(27), pad("TQRX"));
  EXPECT_EQ(field(28), pad("1234"));
  // With 40 characters in a field of 35 the title moves right and follows at once, with no blank
  // between.
  EXPECT_EQ(rig.home.read(kCfg)[22], std::string(40, 'L') + "22 - " +
                                         kDefaultSettings[22].title);
}

TEST_F(StationUpdateTest, AShorterDateTimeLeavesNothingOfTheOld) {
  rig.s.station.txtStaInfo[kInfoFltDate] = "12/17/2026";  // 17 characters with the time
  rig.s.station.txtStaInfo[kInfoFltrTime] = "1:05:00";
  save();
  rig.s.station.txtStaInfo[kInfoFltDate] = "1/7/2026";  // 15 characters
  rig.s.station.txtStaInfo[kInfoFltrTime] = "1:05:00";
  save();
  // The new text is 16 characters and 19 blanks fill the 35. The one saved before it was 18, so
  // without refilling the whole field its last two characters would remain.
  EXPECT_EQ(rig.home.read(kCfg)[25], "1/7/2026 1:05:00" + std::string(19, ' ') +
                                         "25 - Filtration Date (Last Sample)");
}

TEST_F(StationUpdateTest, ProcessingNumbersFrom990LeaveTheLinesButWriteTheFile) {
  rig.s.id.procNum = "990";
  rig.s.station.txtStaInfo[kInfoVialNum] = "  9";
  // Differs from the file on purpose: finding it on disk afterwards proves that the file was
  // written, even though the six station lines were left out.
  rig.s.settings[kCruise] = "in memory only";
  const std::string vialNumber = save();
  const Lines file = rig.home.read(kCfg);
  for (int nn : {21, 22, 25, 26, 27, 28}) EXPECT_EQ(file[nn], DefaultSettingLine(nn)) << nn;
  EXPECT_EQ(file[0], "in memory only");
  // No next vial number is returned for such a number, not even the one already in the vial box.
  EXPECT_EQ(vialNumber, "");
}

TEST_F(StationUpdateTest, AFailedWriteIsReported) {
  rig.files.failOn(FileOp::WriteLines, "ravo.cfg");
  rig.prompter.allowAny();
  save();
  ASSERT_EQ(rig.prompter.asked().size(), 1u);
  EXPECT_TRUE(Contains(rig.prompter.asked()[0].prompt, "Unable to write the settings file"));
  EXPECT_EQ(rig.home.bytes(kCfg), Fixture("default.cfg"));
}

// A value outside the limits moves to the nearest one, so 50 with 2 to 20 gives 20, while one that
// cannot be used gives way to the default, 10. 40000 is such a value even with the widest limits,
// being above 32767. An empty value counts as 0 and ends at the minimum, 2. The default is limited
// too: 99999 with 2 to 5 goes to 10 and then to 5.
TEST_F(SettingsFileTest, SettingIntegerReportsWhatItCannotUse) {
  struct Case {
    std::string value;
    int16_t min, max, expected;
    std::string message;  // empty: no message
  } cases[] = {
      {"12", 2, 20, 12, ""},
      {"  7.5 ", 0, 100, 8, ""},
      {"40000", INT16_MIN, INT16_MAX, 10,
       "Setting 13 (Number of Reads to average) in c:\\ravo\\ravo.cfg holds \"40000\", which is "
       "not a whole number that can be used. 10 is used instead."},
      {"50", 2, 20, 20,
       "Setting 13 (Number of Reads to average) in c:\\ravo\\ravo.cfg holds \"50\", which is "
       "above the largest allowed value, 20. 20 is used instead."},
      {"", 2, 20, 2,
       "Setting 13 (Number of Reads to average) in c:\\ravo\\ravo.cfg holds \"\", which is "
       "below the smallest allowed value, 2. 2 is used instead."},
      {"99999", 2, 5, 5,  // the default itself outside the range gives the nearest allowed one
       "Setting 13 (Number of Reads to average) in c:\\ravo\\ravo.cfg holds \"99999\", which is "
       "not a whole number that can be used. 5 is used instead."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    test::ScriptedPrompter prompter;
    // Where the message is empty nothing is queued, so those cases expect the value to be accepted
    // silently, including 7.5 rounded to 8.
    if (!c.message.empty()) prompter.expectTell(c.message, kProgramTitle, Icon::Exclamation);
    SettingsLines set = rig.s.settings;
    SetValueField(set[kReadsToAverage], c.value);
    EXPECT_EQ(SettingInteger(set, 13, 10, prompter, c.min, c.max), c.expected);
  }
}

}  // namespace
}  // namespace ravo
