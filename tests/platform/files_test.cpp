// What every system's Files promises, run on this system's own (PosixFiles, WinFiles): CR LF
// lines, whole rewrites that leave no temporary file, renames that never replace, letter case
// ignored, and the temporaries an earlier rewrite left removed unless a writer holds them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "platform/native_ports.h"
#include "platform/system_clock.h"
#include "support/temp_home.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace ravo {
namespace {
namespace fs = std::filesystem;
using test::TempHome;
using Lines = std::vector<std::string>;

// A rewrite's temporary file as its writer holds it until the rename: locked (flock) on POSIX,
// open without sharing on Windows.
class HeldOpen {
 public:
#ifdef _WIN32
  explicit HeldOpen(const std::string& native)
      : h_(::CreateFileW(fs::path(native).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                         nullptr)) {
    EXPECT_NE(h_, INVALID_HANDLE_VALUE) << native;
  }
  ~HeldOpen() { ::CloseHandle(h_); }

 private:
  HANDLE h_;
#else
  explicit HeldOpen(const std::string& native) : fd_(::open(native.c_str(), O_WRONLY)) {
    EXPECT_EQ(::flock(fd_, LOCK_EX), 0) << native;
  }
  ~HeldOpen() { ::close(fd_); }

 private:
  int fd_;
#endif
};

class FilesTest : public ::testing::Test {
 protected:
  TempHome home;
  NativeFiles files;
};

TEST_F(FilesTest, WritesCrLfAndReadsAnyLineEnd) {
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

TEST_F(FilesTest, LetterCaseIsIgnoredAndTheFilesOwnSpellingKept) {
  home.write("q:\\Zirka\\2007\\CHL\\Chl001", {"x"});
  const std::string text = "Q:\\ZIRKA\\2007\\chl\\chl001";
  EXPECT_TRUE(files.exists(text));
  EXPECT_TRUE(files.dirExists("q:\\zirka\\2007\\Chl\\"));
  ASSERT_TRUE(files.appendLine("q:\\zirka\\2007\\chl\\CHL001", "y"));
  ASSERT_TRUE(files.writeLines("q:\\ZIRKA\\2007\\chl\\CHL001", {"x", "y", "z"}));
  EXPECT_EQ(files.fileNames("Q:\\zirka\\2007\\chl"), Lines{"Chl001"});
  EXPECT_EQ(home.bytes("q:\\Zirka\\2007\\CHL\\Chl001"), "x\r\ny\r\nz\r\n");
}

TEST_F(FilesTest, APathWithANulNamesNoFile) {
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

TEST_F(FilesTest, RenameNeverReplacesAnExistingFile) {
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
  EXPECT_EQ(files.fileNames("c:\\d"), (Lines{"NEW", "taken"}));
  // Folders too (a station's recalibration is renamed into place).
  ASSERT_TRUE(files.createDir("c:\\d\\sub"));
  home.write("c:\\d\\sub2\\x", {"x"});
  EXPECT_FALSE(files.rename("c:\\d\\sub", "c:\\d\\sub2"));
  EXPECT_TRUE(files.rename("c:\\d\\sub", "c:\\d\\sub3"));
  EXPECT_TRUE(files.dirExists("c:\\d\\sub3"));
}

TEST_F(FilesTest, RewriteReplacesWholeAndLeavesNoTemporaryFile) {
  home.write("c:\\ravo\\ravo.cfg", {"1", "2", "3", "4"});
  ASSERT_TRUE(files.writeLines("C:\\Ravo\\RAVO.CFG", {"new"}));
  EXPECT_EQ(home.bytes("c:\\ravo\\ravo.cfg"), "new\r\n");
  EXPECT_EQ(home.listFiles(), Lines{"c/ravo/ravo.cfg"});
  // A rename into place that fails (the name is a folder) removes the temporary file too.
  ASSERT_TRUE(files.createDir("c:\\ravo\\sub"));
  EXPECT_FALSE(files.writeLines("c:\\ravo\\sub", {"x"}));
  EXPECT_EQ(home.listFiles(), Lines{"c/ravo/ravo.cfg"});
  EXPECT_FALSE(files.writeLines("c:\\nofolder\\x.txt", {"x"}));
  EXPECT_FALSE(files.appendLines("c:\\nofolder\\x.txt", {"x"}));
  EXPECT_EQ(home.listFiles(), Lines{"c/ravo/ravo.cfg"});
}

TEST_F(FilesTest, ARewriteRemovesTheTemporaryFilesAnEarlierOneLeftButNotAHeldOne) {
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
  // As old, but its writer still holds it.
  home.write("c:\\ravo\\.ravo.cfg.Held22", {"in flight"});
  fs::last_write_time(home.native("c:\\ravo\\.ravo.cfg.Held22"), old);
  const HeldOpen writer(home.native("c:\\ravo\\.ravo.cfg.Held22"));

  ASSERT_TRUE(files.writeLines("c:\\ravo\\ravo.cfg", {"new"}));
  Lines expected = {"c/ravo/ravo.cfg", "c/ravo/.ravo.cfg.Held22"};
  for (const auto& name : kept) expected.push_back("c/ravo/" + name);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(home.listFiles(), expected);
  EXPECT_EQ(home.read("c:\\ravo\\ravo.cfg"), Lines{"new"});
  EXPECT_EQ(files.removeLeftTemporaries("c:\\ravo", 60), Lines{});
}

TEST_F(FilesTest, AnyFileInSeesFilesNotFolders) {
  ASSERT_TRUE(files.createDir("d:\\backup"));
  ASSERT_TRUE(files.createDir("d:\\backup\\sub"));
  EXPECT_FALSE(files.anyFileIn("D:\\Backup\\"));
  home.write("d:\\backup\\Readme.txt", {"x"});
  EXPECT_TRUE(files.anyFileIn("D:\\Backup\\"));
  EXPECT_EQ(files.fileNames("d:\\backup"), Lines{"Readme.txt"});
  EXPECT_FALSE(files.anyFileIn("d:\\missing\\"));
  EXPECT_TRUE(files.removeFile("d:\\backup\\README.TXT"));
  EXPECT_FALSE(files.removeFile("d:\\backup\\sub"));
  EXPECT_FALSE(files.anyFileIn("D:\\Backup\\"));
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
