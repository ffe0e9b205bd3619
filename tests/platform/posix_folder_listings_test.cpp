// A folder is listed once and kept; what another program changes is seen by the folder's time.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "platform/posix_files.h"
#include "support/temp_home.h"

namespace ravo {
namespace {
namespace fs = std::filesystem;
using test::TempHome;

// Sets a folder's time as a file clock would: `ago` before now, or exactly `at`.
void SetFolderTime(const std::string& dir, const timespec& at) {
  const timespec times[2] = {at, at};
  ASSERT_EQ(::utimensat(AT_FDCWD, dir.c_str(), times, 0), 0);
}
timespec Ago(std::chrono::milliseconds ago) {
  timespec now;
  ::clock_gettime(CLOCK_REALTIME, &now);
  const auto ns = now.tv_sec * 1'000'000'000LL + now.tv_nsec -
                  std::chrono::duration_cast<std::chrono::nanoseconds>(ago).count();
  return {static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
}

class FolderListingsTest : public ::testing::Test {
 protected:
  TempHome home;
  PosixFiles files;
  std::string chl() { return home.root() + "/c/cruise/chl"; }
  // A data folder of `count` files of earlier stations; it and the folders above it were last
  // changed an hour ago.
  void earlierStations(int count) {
    for (int i = 0; i < count; ++i)
      home.write("c:\\cruise\\chl\\chl" + std::to_string(1000 + i), {"x"});
    for (const char* dir : {"", "/c", "/c/cruise", "/c/cruise/chl"})
      SetFolderTime(home.root() + dir, Ago(std::chrono::hours(1)));
  }
};

TEST_F(FolderListingsTest, LookupsAndTheProgramsOwnWritesListTheFolderOnce) {
  earlierStations(600);
  ASSERT_TRUE(files.exists("C:\\CRUISE\\CHL\\CHL1000"));
  const uint64_t listed = files.folderReads();
  for (int i = 0; i < 100; ++i) {
    // Names in other letter cases, and ones that are not there.
    EXPECT_TRUE(files.exists("c:\\Cruise\\Chl\\CHL" + std::to_string(1000 + i)));
    EXPECT_FALSE(files.exists("c:\\cruise\\chl\\CHL" + std::to_string(5000 + i)));
  }
  for (int i = 0; i < 10; ++i) {
    const std::string name = "c:\\cruise\\chl\\Chl002.x" + std::to_string(i);
    ASSERT_TRUE(files.writeLines(name, {"saved"}));
    ASSERT_TRUE(files.appendLine("c:\\cruise\\chl\\Chl002.log" + std::to_string(i), "tick"));
    ASSERT_TRUE(files.writeLines(name, {"saved again"}));
    EXPECT_EQ(files.nativePath("C:\\CRUISE\\CHL\\CHL002.X" + std::to_string(i)),
              chl() + "/Chl002.x" + std::to_string(i));
  }
  ASSERT_TRUE(files.rename("c:\\cruise\\chl\\chl002.x0", "c:\\cruise\\chl\\chl002.y0"));
  EXPECT_FALSE(files.exists("c:\\cruise\\chl\\chl002.X0"));
  EXPECT_TRUE(files.exists("c:\\cruise\\chl\\chl002.Y0"));
  ASSERT_TRUE(files.removeFile("c:\\cruise\\chl\\chl002.Y0"));
  EXPECT_FALSE(files.exists("c:\\cruise\\chl\\chl002.y0"));
  EXPECT_EQ(files.folderReads(), listed);
}

TEST_F(FolderListingsTest, WhatAnotherProgramChangesIsSeenByTheFolderTime) {
  earlierStations(3);
  EXPECT_EQ(files.nativePath("c:\\cruise\\chl\\chl002"), chl() + "/chl002");
  ASSERT_TRUE(files.appendLine("c:\\cruise\\chl\\chl1000", "y"));  // its path is kept now
  home.write("/" + chl() + "/CHL002", {"made elsewhere"});
  EXPECT_EQ(files.nativePath("c:\\cruise\\chl\\chl002"), chl() + "/CHL002");
  EXPECT_TRUE(files.exists("c:\\cruise\\chl\\chl002"));
  fs::rename(chl() + "/chl1000", chl() + "/CHL1000");
  ASSERT_TRUE(files.appendLine("c:\\cruise\\chl\\chl1000", "z"));
  EXPECT_EQ(home.bytes("/" + chl() + "/CHL1000"), "x\r\ny\r\nz\r\n");
  EXPECT_FALSE(fs::exists(chl() + "/chl1000"));
}

TEST_F(FolderListingsTest, AListingReadSoonAfterAChangeIsReadAgain) {
  // A coarse file clock leaves the folder's time as it was when a change falls in the same tick.
  earlierStations(1);
  const timespec tick = Ago(std::chrono::milliseconds(300));
  SetFolderTime(chl(), tick);
  EXPECT_FALSE(files.exists("c:\\cruise\\chl\\chl002"));
  home.write("/" + chl() + "/CHL002", {"made elsewhere"});
  SetFolderTime(chl(), tick);
  EXPECT_TRUE(files.exists("c:\\cruise\\chl\\chl002"));
  EXPECT_EQ(files.nativePath("c:\\cruise\\chl\\chl002"), chl() + "/CHL002");
}

}  // namespace
}  // namespace ravo
