// A named pipe or a link to a device at the settings file, a history file or a reading log: the
// program neither hangs nor writes over it, and its messages name what stands there.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>

#include "acquisition/reading_log.h"
#include "app/program.h"
#include "station/open_station.h"
#include "support/test_rig.h"

namespace ravo {
namespace {
namespace fs = std::filesystem;

constexpr const char* kRetryPrompt =
    "Unable to save read to file, fix filepath or network connection then hit OK, Cancel will "
    "continue without saving.\r\n\r\n";
constexpr const char* kRetryTitle =
    "Fix file or network problem then click OK; cancel to continue without saving";

// What the test puts at a path: a named pipe there, or a link to a device outside the home (a
// null device made for the test where the system allows, else /dev/null).
enum class Put { Pipe, DeviceLink };

struct Placed {
  std::string native, why;
};

Placed PutAt(test::TempHome& home, Files& files, const std::string& path, Put put) {
  const std::string native = home.native(path);
  fs::create_directories(fs::path(native).parent_path());
  if (put == Put::Pipe) {
    EXPECT_EQ(::mkfifo(native.c_str(), 0666), 0);
  } else {
    std::string device = home.root() + "/null-device";
    if (!fs::exists(device) && ::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
      device = "/dev/null";
    fs::create_symlink(device, native);
  }
  return {native, files.refusal(path)};
}

// The entry is as the test left it: still a pipe, or still a link to a character device.
void ExpectUntouched(const std::string& native, Put put) {
  struct stat st {};
  ASSERT_EQ(::stat(native.c_str(), &st), 0);
  EXPECT_TRUE(put == Put::Pipe ? S_ISFIFO(st.st_mode) : S_ISCHR(st.st_mode)) << native;
  EXPECT_EQ(fs::is_symlink(native), put == Put::DeviceLink) << native;
}

class RefusedPaths : public ::testing::TestWithParam<Put> {
 protected:
  test::TestRig rig;
};

TEST_P(RefusedPaths, TheSettingsFileIsNeitherReadNorReplaced) {
  fs::remove(rig.home.native(kSettingsPath));
  const Placed cfg = PutAt(rig.home, rig.realFiles, kSettingsPath, GetParam());
  ASSERT_NE(cfg.why, "");
  Program p(rig.s.ports);
  rig.prompter.expectTell("Unable to read " + std::string(kSettingsPath) + " (" + cfg.native +
                              ")! " + cfg.why +
                              "  The default settings are used; the file is left as it is.",
                          kProgramTitle, Icon::Critical);
  StartProgram(p);
  rig.prompter.verify();
  EXPECT_EQ(p.s.settings.value(SettingLine::kDataPath),
            "Q:\\zirka\\2007\\0707\\chl\\");  // the defaults

  // Saving the settings (the editor's Update, a station's save) is refused the same way.
  rig.prompter.expectTell("Unable to write the settings file " + std::string(kSettingsPath) +
                              " (" + cfg.native + ")! " + cfg.why +
                              "  The settings are kept in memory only; check the folder and the "
                              "disk, then save again.",
                          kProgramTitle, Icon::Critical);
  EXPECT_FALSE(WriteSettings(p.s.settings, rig.s.ports.files, rig.s.ports.prompter));
  rig.prompter.verify();
  ExpectUntouched(cfg.native, GetParam());
}

TEST_P(RefusedPaths, AHistoryFileAndAReadingLogAreRefusedWithTheirNames) {
  Session& s = rig.s;
  s.id.dataPath = "c:\\data\\";
  s.id.cruise = "0707SC";
  s.id.readingLogPath = "c:\\data\\chl001.csv";
  s.id.tmpFilePath = "c:\\ravo\\0707SCchl001.tmp";
  s.run.runMode = RunMode::Blank;
  const std::string history = StandardHistoryFile(s.id, s.settings, s.run, "");
  const Placed blk = PutAt(rig.home, rig.realFiles, history, GetParam());
  const Placed log = PutAt(rig.home, rig.realFiles, s.id.readingLogPath, GetParam());
  ASSERT_NE(blk.why, "");
  ASSERT_NE(log.why, "");
  EXPECT_NE(blk.why.find(blk.native), std::string::npos);

  // The station's opening reads the blank history's average.
  rig.prompter.expectTell("Unable to read the history file " + history +
                              "; its average shows 0.000.  " + blk.why,
                          kProgramTitle, Icon::Exclamation);
  EXPECT_EQ(HistoryAverage(s.ports.files, s.ports.prompter, s.id, s.settings, "blk"), "0.000");
  // A blank's value for the history, and a sample's record for the reading log: the retry
  // question names the path; Cancel goes on without it.
  rig.prompter.expect(kRetryPrompt + blk.why, kRetryTitle, Buttons::OkCancel, Icon::None,
                      Answer::Cancel);
  AppendStandardValue(HistoryWriteOf(s), "0.0042", "");
  rig.prompter.expect(kRetryPrompt + log.why, kRetryTitle, Buttons::OkCancel, Icon::None,
                      Answer::Cancel);
  WriteSampleRecord(LogsOf(s), "001,07,Save Ra", "");
  rig.prompter.verify();

  ExpectUntouched(blk.native, GetParam());
  ExpectUntouched(log.native, GetParam());
  // The copy in the program's folder is a regular file and was written.
  EXPECT_EQ(rig.home.read(s.id.tmpFilePath), std::vector<std::string>{"001,07,Save Ra"});
}

INSTANTIATE_TEST_SUITE_P(PipeAndDeviceLink, RefusedPaths,
                         ::testing::Values(Put::Pipe, Put::DeviceLink),
                         [](const auto& info) {
                           return info.param == Put::Pipe ? "NamedPipe" : "LinkToADevice";
                         });

}  // namespace
}  // namespace ravo
