// A data folder that no longer holds the station (a share remounted empty, the mount point without
// its share): the save asks before it writes there. No keeps every reading and writes nothing;
// Yes writes the station into the folder as it is.
#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "output/station_save.h"
#include "output_fixture.h"

namespace ravo::test {
namespace {

namespace fs = std::filesystem;

// The files in the station's folder, by name.
std::vector<std::string> FolderNames(const TempHome& home) {
  std::vector<std::string> names;
  std::error_code ec;
  const fs::path folder = fs::path(home.native(kChlDir + "x")).parent_path();
  for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Everything of the station the analyst would lose with it.
struct Held {
  std::vector<std::string> readings;
  std::array<std::string, 14> header;
  std::string procNum, baseFilePath, chldbPath, filtrationDate;
  explicit Held(const Session& s)
      : readings(s.station.readings()), header(s.station.txtStaInfo), procNum(s.id.procNum),
        baseFilePath(s.id.baseFilePath), chldbPath(s.id.chldbPath),
        filtrationDate(s.id.filtrationDate) {}
  bool operator==(const Held&) const = default;
};

struct EmptiedFolder : ::testing::Test {
  OutputRig rig;
  void SetUp() override {
    rig.s.whatsNext.check2[1].checked = true;  // the cruise and station database files too
    for (int r = 9; r <= 12; ++r) rig.setRow(r, r - 8);  // a second cast: chl008
  }
  // The question names the folder as the program writes it and as it is on this machine.
  void expectAsked(Answer answer) {
    const std::string native = rig.home.native(rig.station("chl007"));
    const std::string nativeFolder = native.substr(0, native.rfind('/') + 1);
    rig.prompter.expect(EmptiedFolderPrompt(kChlDir, nativeFolder, "chl007"), kEmptiedFolderTitle,
                        Buttons::YesNo, Icon::Exclamation, answer);
  }
};

TEST(EmptiedFolderPrompt, NamesTheFolderWhereItIsAndTheMissingFile) {
  EXPECT_EQ(EmptiedFolderPrompt("q:\\chl\\", "/home/ana/.ravo/q/chl/", "chl007"),
            "The data folder q:\\chl\\ (/home/ana/.ravo/q/chl/) no longer holds this station's "
            "file chl007. Is the share mounted?\r\n\r\nYes writes the station's files into the "
            "folder as it is now, a new cruise database among them when it has none. No writes "
            "nothing: the station stays open with every reading, so that you can mount the share "
            "and save again.");
}

// The file the station was opened from, its station file or its base copy: any one of them is
// the station's own folder.
TEST(StationSaveFolderCheck, AsksOnlyWhenTheFolderHoldsNoneOfTheStationsFiles) {
  const struct {
    const char* opened;
    std::vector<std::string> present;
    bool folder, asked;  // no folder: the mount point without its share
  } cases[] = {
      {"chl007", {"chl007"}, true, false},
      {"chl007", {"chl007Base"}, true, false},  // the station file lost, its base copy kept
      {"chl007Base", {"chl007"}, true, false},  // after "Reload Base File"
      {"chl007Base", {"chl007Base"}, true, false},
      {"chl007", {"0707SCChldb.csv", "chl006"}, true, true},  // other files are no proof
      {"chl007", {}, true, true},
      {"chl007", {}, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opened + (" with " + std::to_string(c.present.size()) + " files"));
    OutputRig rig;
    if (c.folder) fs::create_directories(fs::path(rig.home.native(kChlDir + "x")).parent_path());
    for (const std::string& name : c.present) rig.home.write(rig.station(name), kBase007);
    rig.s.id.baseFilePath = rig.station(c.opened);
    if (c.asked) rig.prompter.allowAny(Answer::No);
    SaveStationAsChosen(rig.s);
    EXPECT_EQ(rig.prompter.asked().size(), c.asked ? 1u : 0u);
    EXPECT_EQ(rig.s.id.stationSaved, !c.asked);
  }
}

TEST_F(EmptiedFolder, NoKeepsEveryReadingAndTheSaveAfterMountingWritesThem) {
  rig.home.write(rig.station("chl007"), kBase007);
  const auto share = FolderNames(rig.home);
  // The share comes back empty: the station's folder is there, its files are not.
  fs::remove(rig.home.native(rig.station("chl007")));
  const Held before(rig.s);
  const auto home = rig.home.listFiles();

  expectAsked(Answer::No);
  SaveStationAsChosen(rig.s);
  rig.prompter.verify();
  EXPECT_FALSE(rig.s.id.stationSaved);
  EXPECT_TRUE(FolderNames(rig.home).empty());
  EXPECT_EQ(rig.home.listFiles(), home);  // nor the backup folder, nor the settings backup
  EXPECT_TRUE(Held(rig.s) == before);     // the second cast did not move the station on

  // Mounted again: the save writes as it would have, without a question.
  rig.home.write(rig.station("chl007"), kBase007);
  SaveStationAsChosen(rig.s);
  EXPECT_TRUE(rig.s.id.stationSaved);
  EXPECT_EQ(rig.home.read(rig.station("chl007Base")), kBase007);
  EXPECT_EQ(rig.home.read(rig.station("chl007")).size(), 5u + 8u);
  EXPECT_EQ(rig.home.read(rig.station("chl008")).size(), 5u + 4u);
  EXPECT_EQ(rig.home.read(rig.station("0707SCChldb.csv")).size(), 1u + 12u);
  EXPECT_EQ(rig.s.id.procNum, "008");
}

TEST_F(EmptiedFolder, YesWritesIntoTheFolderAsItIs) {
  fs::create_directories(fs::path(rig.home.native(kChlDir + "x")).parent_path());
  expectAsked(Answer::Yes);
  SaveStationAsChosen(rig.s);
  rig.prompter.verify();
  EXPECT_TRUE(rig.s.id.stationSaved);
  EXPECT_EQ(rig.home.read(rig.station("chl007")).size(), 5u + 8u);
  EXPECT_EQ(rig.home.read(rig.station("chl008")).size(), 5u + 4u);
  EXPECT_EQ(rig.home.read(rig.station("0707SCChldb.csv")).size(), 1u + 12u);  // a new one
  EXPECT_FALSE(rig.home.exists(rig.station("chl007Base")));
}

// A retry after the save's own renames finds the station under the names it gave: no question.
TEST(StationSaveFolderCheck, ARetryAfterTheSavesOwnRenamesIsNotAsked) {
  OutputRig rig;
  rig.home.write(rig.station("chl007"), kBase007);
  rig.home.write(rig.station("chl007Base"), kBase007);
  rig.s.id.baseFilePath = rig.station("chl007Base");  // after "Reload Base File"
  // Both earlier files are dated copies when the new one fails to take its place.
  rig.files.failOn(FileOp::Rename, "chl007.new", 1);
  rig.prompter.expect(kSaveFailedPrompt, kSaveFailedTitle, Buttons::OkCancel, Icon::None,
                      Answer::Ok);
  SaveStationAsChosen(rig.s);
  rig.prompter.verify();
  EXPECT_TRUE(rig.s.id.stationSaved);
  EXPECT_EQ(rig.home.read(rig.station("chl007")).size(), 5u + 12u);
}

// The analyst answers the save's questions; the share is emptied while the first is open.
class EmptyingPrompter : public Prompter {
 public:
  TempHome* home = nullptr;
  std::vector<std::string> asked;
  Answer ask(const std::string& prompt, const std::string& title, Buttons, Icon) override {
    asked.push_back(title);
    if (prompt != kSaveFailedPrompt) return Answer::No;
    fs::remove(home->native(kChlDir + "chl007"));
    return Answer::Ok;
  }
};

// A save that failed is retried on OK: the folder is checked again, as it may have been remounted
// empty meanwhile, and No ends the save as Cancel does.
TEST(StationSaveRetry, ARetryFindingTheFolderEmptiedAsksAndNoEndsTheSave) {
  TempHome home;
  NativeFiles real;
  FaultyFiles files{real};
  FixedClock clock;
  EmptyingPrompter prompter;
  prompter.home = &home;
  FedSerialLine serial;
  FakeDialogs dialogs;
  FakeLauncher launcher;
  FakePrinter printer;
  Session s{Ports{files, clock, prompter, serial, dialogs, launcher, printer}};
  MakeDefaultSettings(s.settings);
  SetUpStation007(s, home);
  home.write(kChlDir + "chl007", kBase007);
  files.failOn(FileOp::WriteLines, "chl007.new", 1);
  SaveStationAsChosen(s);
  EXPECT_EQ(prompter.asked, (std::vector<std::string>{kSaveFailedTitle, kEmptiedFolderTitle}));
  EXPECT_FALSE(s.id.stationSaved);
  EXPECT_TRUE(FolderNames(home).empty());
}

}  // namespace
}  // namespace ravo::test
