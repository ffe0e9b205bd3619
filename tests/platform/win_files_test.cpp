// What only Windows' files do: names it keeps for devices, and a file another program holds open.
#include "platform/win_files.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/win_text.h"
#include "support/temp_home.h"

namespace ravo {
namespace {

using Lines = std::vector<std::string>;

TEST(WinFiles, NamesWindowsKeepsOrForbidsAreRefusedWithASentence) {
  test::TempHome home;
  WinFiles files;
  for (const std::string path : {"c:\\data\\CON", "c:\\data\\com1.csv", "c:\\Lpt9\\x.txt",
                                 "c:\\data\\nul .txt", "c:\\data\\a|b.csv", "c:\\data\\a?.csv",
                                 "c:\\data\\x:y"}) {
    EXPECT_FALSE(files.writeLines(path, {"x"})) << path;
    EXPECT_FALSE(files.appendLines(path, {"x"})) << path;
    EXPECT_FALSE(files.exists(path)) << path;
    EXPECT_NE(files.refusal(path).find(path), std::string::npos) << path;
  }
  EXPECT_NE(files.refusal("c:\\data\\com1.csv").find("the device com1,"), std::string::npos);
  for (const std::string path : {"c:\\data\\com10.csv", "c:\\data\\console.txt", "c:\\a.b\\c"})
    EXPECT_EQ(ReservedNameText(path), "") << path;
}

TEST(WinFiles, DrivesAreTheHomesFoldersOnlyInTheTestMode) {
  test::TempHome home;
  WinFiles files;
  EXPECT_EQ(files.nativePath("Q:/zirka\\.\\2007\\..\\chl\\"), home.root() + "\\q\\zirka\\chl");
  EXPECT_EQ(files.nativePath(home.root() + "/c/x.txt"), home.root() + "\\c\\x.txt");
  EXPECT_EQ(files.nativePath("\\\\server\\share\\x.txt"), "\\\\server\\share\\x.txt");
  ::SetEnvironmentVariableW(L"RAVO_HOME", nullptr);
  EXPECT_EQ(files.nativePath("c:\\ravo\\ravo.cfg"), "c:\\ravo\\ravo.cfg");
  EXPECT_EQ(files.nativePath("Q:/zirka/chl"), "Q:\\zirka\\chl");
  EXPECT_EQ(files.nativePath("\\ravo\\x"), "c:\\ravo\\x");
  ::SetEnvironmentVariableW(L"RAVO_HOME", Wide(home.root()).c_str());
}

// A spreadsheet that shows the cruise database holds it open without delete sharing: the
// rewrite fails, the file keeps every line, and the analyst is told who holds which file.
TEST(WinFiles, AFileAnotherProgramHoldsOpenIsKeptWholeAndTheHolderIsNamed) {
  test::TempHome home;
  WinFiles files;
  const std::string db = "q:\\zirka\\0707SCChldb.csv";
  home.write(db, {"header", "row 1"});
  EXPECT_EQ(files.refusal(db), "");
  HANDLE held = ::CreateFileW(Wide(home.native(db)).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                              nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(files.writeLines(db, {"header", "row 1", "row 2"}));
  EXPECT_EQ(home.read(db), (Lines{"header", "row 1"}));
  EXPECT_EQ(home.listFiles(), Lines{"q/zirka/0707SCChldb.csv"});  // no temporary left
  const std::string why = files.refusal(db);
  EXPECT_NE(why.find(home.native(db) + " is open in "), std::string::npos) << why;
  EXPECT_NE(why.find("close it there, then save again"), std::string::npos) << why;
  // Appends share the file as a spreadsheet lets them.
  EXPECT_TRUE(files.appendLine(db, "row 2"));
  ::CloseHandle(held);
  EXPECT_TRUE(files.writeLines(db, {"header", "row 1", "row 2", "row 3"}));
  EXPECT_EQ(files.refusal(db), "");
}

// A disk that is really full: RAVO_FULL_DISK names an empty folder on a small file system of its
// own (scripts/test-windows.sh mounts a tmpfs there when it may). An append cut short by the full
// disk is cut back through a second handle, so the retry adds whole lines after the old ones.
TEST(WinFiles, AnAppendThatTheFullDiskCutsShortLeavesTheFileAsItWas) {
  const std::string folder = EnvironmentValue("RAVO_FULL_DISK");  // a copy: the home moves it
  if (folder.empty()) GTEST_SKIP() << "no small disk (RAVO_FULL_DISK)";
  const test::TempHome home;  // puts back the earlier RAVO_HOME afterwards
  ::SetEnvironmentVariableW(L"RAVO_HOME", nullptr);  // the folder's own path, not remapped
  WinFiles files;
  const std::string log = folder + "\\log.csv";
  const std::string fresh = folder + "\\new.csv";
  const std::filesystem::path filler = std::filesystem::path(folder) / "filler";
  ASSERT_TRUE(files.writeLines(log, {"first"}));
  {
    std::ofstream fill(filler, std::ios::binary);
    const std::string block(4096, 'f');
    while (fill.write(block.data(), block.size()) && fill.flush()) {
    }
  }
  for (const bool sync : {false, true}) {
    EXPECT_FALSE(files.appendLines(log, {std::string(6000, 'A'), std::string(6000, 'B')}, sync));
    EXPECT_FALSE(files.appendLines(fresh, {std::string(6000, 'x')}, sync));
    EXPECT_EQ(files.readLines(log), Lines{"first"});
    EXPECT_FALSE(files.exists(fresh));  // not there before, not there after
  }
  std::filesystem::remove(filler);
  ASSERT_TRUE(files.appendLines(log, {"retry-row"}, true));
  EXPECT_EQ(files.readLines(log), (Lines{"first", "retry-row"}));
  files.removeFile(log);
}

}  // namespace
}  // namespace ravo
