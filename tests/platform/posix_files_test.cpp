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

TEST_F(PosixFilesTest, ARewriteThatCannotMakeItsTemporaryFileLeavesTheOldFileWhole) {
  home.write("c:\\ravo\\ravo.cfg", {"new"});
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
  fs::permissions(under("c/ravo"), fs::perms::owner_write, fs::perm_options::remove);
  EXPECT_FALSE(files.writeLines("c:\\ravo\\ravo.cfg", {"lost"}));
  fs::permissions(under("c/ravo"), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(home.bytes("c:\\ravo\\ravo.cfg"), "new\r\n");
  EXPECT_EQ(home.listFiles(), Lines{"c/ravo/ravo.cfg"});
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
  home.write("c:\\data\\log.csv", {"first"});
  const std::string before = home.bytes("c:\\data\\log.csv");
  for (const bool sync : {false, true}) {
    {
      const FileSizeLimit full(before.size() + 10);
      EXPECT_FALSE(
          files.appendLines("c:\\data\\log.csv", {"AAAAAAAA", "BBBBBBBB", "CCCCCCCC"}, sync));
      EXPECT_FALSE(files.appendLines("c:\\data\\new.csv", {std::string(20, 'x')}, sync));
    }
    EXPECT_EQ(home.bytes("c:\\data\\log.csv"), before);
    EXPECT_FALSE(home.exists("c:\\data\\new.csv"));  // not there before, not there after
  }
  // Space again: the retry adds whole lines after the old ones.
  ASSERT_TRUE(files.appendLines("c:\\data\\log.csv", {"retry-row"}, true));
  EXPECT_EQ(home.read("c:\\data\\log.csv"), (Lines{"first", "retry-row"}));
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

TEST(RavoHomeTest, DefaultsToDotRavoInTheUsersHome) {
  TempHome home;
  EXPECT_EQ(RavoHome(), home.root());
  ::unsetenv("RAVO_HOME");
  if (const char* user = std::getenv("HOME")) {
    EXPECT_EQ(RavoHome(), std::string(user) + "/.ravo");
  }
}

}  // namespace
}  // namespace ravo

namespace ravo {
namespace {

// A folder's files are its regular files and the links to them, named by each entry's own type
// (a stat only for a link); a folder, a named pipe and a link leading nowhere are none.
TEST_F(PosixFilesTest, AFoldersFilesAreItsRegularFilesAndLinksToThem) {
  const std::string dir = under("c/d");
  std::filesystem::create_directories(dir + "/sub");
  home.write("/" + dir + "/plain", {"x"});
  ASSERT_EQ(::symlink("plain", (dir + "/linked").c_str()), 0);
  ASSERT_EQ(::symlink("nowhere", (dir + "/dangling").c_str()), 0);
  ASSERT_EQ(::mkfifo((dir + "/pipe").c_str(), 0600), 0);
  EXPECT_EQ(files.fileNames("c:\\d"), (Lines{"linked", "plain"}));
  EXPECT_TRUE(files.anyFileIn("c:\\d"));
  std::filesystem::remove(dir + "/plain");  // the link now leads nowhere too
  EXPECT_TRUE(files.fileNames("c:\\d").empty());
  EXPECT_FALSE(files.anyFileIn("c:\\d"));
}

}  // namespace
}  // namespace ravo
