#include "platform/posix_files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>

#include "platform/ravo_home.h"
#include "platform/system_clock.h"
#include "support/scoped_locale.h"
#include "support/temp_home.h"

namespace ravo {
namespace {
namespace fs = std::filesystem;
using test::TempHome;
using Lines = std::vector<std::string>;

class PosixFilesTest : public ::testing::Test {
 protected:
  TempHome home;
  PosixFiles files;
  std::string under(const std::string& rel) { return home.root() + "/" + rel; }
};

TEST_F(PosixFilesTest, MapsDriveLettersUnderTheHome) {
  struct Case {
    std::string text, native;
  } cases[] = {
      {"c:\\ravo\\ravo.cfg", "c/ravo/ravo.cfg"},
      {"C:/Ravo/ravo.cfg", "c/Ravo/ravo.cfg"},
      {"Q:\\zirka\\2007\\0707\\chl\\", "q/zirka/2007/0707/chl"},
      {"d:\\backup\\\\x.txt", "d/backup/x.txt"},
      {"\\ravo\\x", "c/ravo/x"},
  };
  for (const auto& c : cases) EXPECT_EQ(files.nativePath(c.text), under(c.native)) << c.text;
  EXPECT_EQ(files.nativePath("/etc/hostname"), "/etc/hostname");
}

TEST_F(PosixFilesTest, ResolvesEveryComponentWithoutRegardToCase) {
  home.write("/" + home.root() + "/q/Zirka/2007/CHL/Chl001", {"x"});
  const std::string text = "Q:\\ZIRKA\\2007\\chl\\chl001";
  EXPECT_TRUE(files.exists(text));
  EXPECT_TRUE(files.dirExists("q:\\zirka\\2007\\Chl\\"));
  EXPECT_EQ(files.nativePath(text), under("q/Zirka/2007/CHL/Chl001"));
  // A missing component keeps its spelling, and so does everything after it.
  EXPECT_EQ(files.nativePath("q:\\ZIRKA\\New\\Chl001"), under("q/Zirka/New/Chl001"));
  ASSERT_TRUE(files.appendLine("q:\\zirka\\2007\\chl\\CHL001", "y"));
  EXPECT_EQ(home.bytes(text), "x\r\ny\r\n");
}

TEST_F(PosixFilesTest, LetterCaseIsFoldedAsAsciiInATurkishLocale) {
  const test::ScopedLocale turkish("tr_TR.UTF-8");
  ASSERT_TRUE(turkish.set()) << "tr_TR.UTF-8 is not installed (scripts/install-deps.sh makes it)";
  home.write("/" + home.root() + "/i/Zirka/LINE.STA", {"x"});
  EXPECT_EQ(files.nativePath("I:\\ZIRKA\\line.sta"), under("i/Zirka/LINE.STA"));
  EXPECT_TRUE(files.exists("i:\\zirka\\Line.Sta"));
}

TEST_F(PosixFilesTest, WritesCrLfAndReadsAnyLineEnd) {
  ASSERT_TRUE(files.createDir("c:\\ravo"));
  ASSERT_TRUE(files.writeLines("c:\\ravo\\a.txt", {"one", "", "three"}));
  EXPECT_EQ(home.bytes("c:\\ravo\\a.txt"), "one\r\n\r\nthree\r\n");
  ASSERT_TRUE(files.appendLines("c:\\ravo\\a.txt", {"four"}, true));
  EXPECT_EQ(home.bytes("c:\\ravo\\a.txt"), "one\r\n\r\nthree\r\nfour\r\n");

  home.writeBytes("c:\\ravo\\mixed.txt", "a\r\nb\nc\rd\r\n\r\ne");
  EXPECT_EQ(files.readLines("c:\\ravo\\mixed.txt"), (Lines{"a", "b", "c", "d", "", "e"}));
  // 8-bit bytes pass through unchanged.
  ASSERT_TRUE(files.writeLines("c:\\ravo\\b.txt", {"\xB5g/l \xE9"}));
  EXPECT_EQ(files.readLines("c:\\ravo\\b.txt"), (Lines{"\xB5g/l \xE9"}));
  home.writeBytes("c:\\ravo\\bom.txt", "\xEF\xBB\xBF" "0707SC\r\n\xEF\xBB\xBFx");
  EXPECT_EQ(files.readLines("c:\\ravo\\bom.txt"), (Lines{"0707SC", "\xEF\xBB\xBFx"}));
  home.writeBytes("c:\\ravo\\bom2.txt", "\xEF\xBB\xBF\xEF\xBB\xBF" "0707SC\r\n");
  EXPECT_EQ(files.readLines("c:\\ravo\\bom2.txt"), (Lines{"0707SC"})) << "two marks, as one";
  // An editor's blank lines before the mark: the mark goes, the blank lines stay.
  home.writeBytes("c:\\ravo\\bom3.txt", "\r\n \n\xEF\xBB\xBF\r\n\xEF\xBB\xBF" "0707SC\r\nx\r\n");
  EXPECT_EQ(files.readLines("c:\\ravo\\bom3.txt"), (Lines{"", " ", "", "0707SC", "x"}));
  EXPECT_EQ(files.readLines("c:\\ravo\\none.txt"), std::nullopt);
  EXPECT_EQ(files.readLines("c:\\ravo"), std::nullopt);
}

TEST_F(PosixFilesTest, APathWithANulNamesNoFile) {
  const std::string cut = "c:\\data\\0707SCBO";
  home.write(cut, {"0.0050"});
  const std::string nul = cut + std::string(1, '\0') + "VARKblk";
  EXPECT_FALSE(files.exists(nul));
  EXPECT_EQ(files.readLines(nul), std::nullopt);
  EXPECT_FALSE(files.appendLine(nul, "0.0070"));
  EXPECT_FALSE(files.writeLines(nul, {"x"}));
  EXPECT_FALSE(files.rename(cut, nul));
  EXPECT_EQ(home.read(cut), Lines{"0.0050"});
}

TEST_F(PosixFilesTest, RenameNeverReplacesAnExistingFile) {
  home.write("c:\\d\\old", {"old"});
  home.write("c:\\d\\taken", {"taken"});
  EXPECT_FALSE(files.rename("c:\\d\\old", "c:\\d\\TAKEN"));
  EXPECT_EQ(home.read("c:\\d\\taken"), Lines{"taken"});
  EXPECT_EQ(home.read("c:\\d\\old"), Lines{"old"});
  EXPECT_TRUE(files.rename("c:\\D\\OLD", "c:\\d\\new"));
  EXPECT_FALSE(home.exists("c:\\d\\old"));
  EXPECT_EQ(home.read("c:\\d\\new"), Lines{"old"});
  EXPECT_FALSE(files.rename("c:\\d\\gone", "c:\\d\\other"));
  // A change of letter case only renames the file to the new spelling.
  EXPECT_TRUE(files.rename("c:\\d\\new", "c:\\d\\NEW"));
  EXPECT_TRUE(fs::exists(under("c/d/NEW")));
}

TEST_F(PosixFilesTest, RewriteReplacesWholeAndLeavesNoTemporaryFile) {
  home.write("c:\\ravo\\ravo.cfg", {"1", "2", "3", "4"});
  ASSERT_TRUE(files.writeLines("C:\\Ravo\\RAVO.CFG", {"new"}));
  EXPECT_EQ(home.bytes("c:\\ravo\\ravo.cfg"), "new\r\n");
  EXPECT_EQ(home.listFiles(), Lines{"c/ravo/ravo.cfg"});

  // A folder that cannot take the temporary file: the old file stays whole, nothing is left.
  if (::geteuid() != 0) {
    fs::permissions(under("c/ravo"), fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_FALSE(files.writeLines("c:\\ravo\\ravo.cfg", {"lost"}));
    fs::permissions(under("c/ravo"), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(home.bytes("c:\\ravo\\ravo.cfg"), "new\r\n");
    EXPECT_EQ(home.listFiles(), Lines{"c/ravo/ravo.cfg"});
  }
  // A rename into place that fails (the name is a folder) removes the temporary file too.
  ASSERT_TRUE(files.createDir("c:\\ravo\\sub"));
  EXPECT_FALSE(files.writeLines("c:\\ravo\\sub", {"x"}));
  EXPECT_EQ(home.listFiles(), Lines{"c/ravo/ravo.cfg"});
  EXPECT_FALSE(files.writeLines("c:\\nofolder\\x.txt", {"x"}));
  EXPECT_FALSE(files.appendLines("c:\\nofolder\\x.txt", {"x"}));
}

// The file size limit stands in for a full disk: a write past it is cut short, the next fails.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST_F(PosixFilesTest, AnAppendThatFailsPartWayLeavesTheFileAsItWas) {
  home.write("c:\data\log.csv", {"first"});
  const std::string before = home.bytes("c:\data\log.csv");
  for (const bool sync : {false, true}) {
    {
      const FileSizeLimit full(before.size() + 10);
      EXPECT_FALSE(files.appendLines("c:\data\log.csv", {"AAAAAAAA", "BBBBBBBB", "CCCCCCCC"}, sync));
      EXPECT_FALSE(files.appendLines("c:\data\new.csv", {std::string(20, 'x')}, sync));
    }
    EXPECT_EQ(home.bytes("c:\data\log.csv"), before);
    EXPECT_FALSE(home.exists("c:\data\new.csv"));  // not there before, not there after
  }
  // Space again: the retry adds whole lines after the old ones.
  ASSERT_TRUE(files.appendLines("c:\data\log.csv", {"retry-row"}, true));
  EXPECT_EQ(home.read("c:\data\log.csv"), (Lines{"first", "retry-row"}));
}

TEST_F(PosixFilesTest, ARewriteRemovesTheTemporaryFilesAnEarlierOneLeft) {
  home.write("c:\\ravo\\ravo.cfg", {"old"});
  // Left by rewrites cut short, beside files of other names that only look alike.
  const Lines left = {".ravo.cfg.a1B2c3", ".RAVO.CFG.zzzzzz"};
  const Lines kept = {".ravo.cfg.a1B2c", ".ravo.cfg.a1B2c3d", ".ravo.cfgXa1B2c3", "ravo.cfg.a1B2c3",
                      ".chl002.new.Q1w2E3", "ravo.cfg.new"};
  // Older than this program's start: no write of another program that may still run.
  const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
  for (const auto& name : left) {
    home.write("c:\\ravo\\" + name, {"unfinished"});
    fs::last_write_time(home.native("c:\\ravo\\" + name), old);
  }
  for (const auto& name : kept) home.write("c:\\ravo\\" + name, {"other"});
  ASSERT_TRUE(files.writeLines("c:\\ravo\\ravo.cfg", {"new"}));
  Lines expected = {"c/ravo/ravo.cfg"};
  for (const auto& name : kept) expected.push_back("c/ravo/" + name);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(home.listFiles(), expected);
  EXPECT_EQ(home.read("c:\\ravo\\ravo.cfg"), Lines{"new"});
}

TEST_F(PosixFilesTest, DriveFoldersAreMadeOnFirstUseButALinkIsFollowed) {
  EXPECT_FALSE(fs::exists(under("d")));
  EXPECT_TRUE(files.createDir("d:\\backup"));
  EXPECT_TRUE(fs::is_directory(under("d/backup")));
  EXPECT_FALSE(files.createDir("d:\\a\\b"));  // one level only

  const auto share = fs::path(home.root()) / "share";
  fs::create_directory(share);
  fs::create_directory_symlink(share, under("q"));
  ASSERT_TRUE(files.createDir("Q:\\zirka"));
  ASSERT_TRUE(files.appendLine("q:\\zirka\\f.txt", "x"));
  EXPECT_TRUE(fs::exists(share / "zirka" / "f.txt"));

  // A link that leads nowhere is an absent network drive: everything on it fails.
  fs::create_directory_symlink(home.root() + "/unmounted", under("z"));
  EXPECT_FALSE(files.dirExists("z:\\"));
  EXPECT_FALSE(files.createDir("z:\\data"));
  EXPECT_FALSE(files.appendLine("z:\\data.txt", "x"));
  EXPECT_FALSE(files.writeLines("z:\\data.txt", {"x"}));
  EXPECT_FALSE(files.exists("z:\\data.txt"));
  EXPECT_FALSE(fs::exists(home.root() + "/unmounted"));
}

TEST_F(PosixFilesTest, AnyFileInSeesFilesNotFolders) {
  ASSERT_TRUE(files.createDir("d:\\backup"));
  ASSERT_TRUE(files.createDir("d:\\backup\\sub"));
  EXPECT_FALSE(files.anyFileIn("D:\\Backup\\"));
  home.write("d:\\backup\\Readme.txt", {"x"});
  EXPECT_TRUE(files.anyFileIn("D:\\Backup\\"));
  EXPECT_FALSE(files.anyFileIn("d:\\missing\\"));
}

TEST(RavoHomeTest, DefaultsToDotRavoInTheUsersHome) {
  TempHome home;
  EXPECT_EQ(RavoHome(), home.root());
  ::unsetenv("RAVO_HOME");
  if (const char* user = std::getenv("HOME")) {
    EXPECT_EQ(RavoHome(), std::string(user) + "/.ravo");
  }
}

TEST(SystemClockTest, GivesAPlausibleLocalTimeAndASteadyCount) {
  SystemClock clock;
  const DateTime t = clock.now();
  EXPECT_GE(t.year, 2024);
  EXPECT_TRUE(t.month >= 1 && t.month <= 12 && t.hour >= 0 && t.hour < 24);
  const int64_t a = clock.steadyMs();
  EXPECT_GE(clock.steadyMs(), a);
}

}  // namespace
}  // namespace ravo
