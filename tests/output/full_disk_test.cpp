// The station save on a data folder that is really full: a small tmpfs mounted as the folder,
// filled to 0, 4, 8 and 12 KiB free. Needs the right to mount (root in CI); skipped elsewhere.
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "output/station_save.h"
#include "output/table_row.h"
#include "output_fixture.h"

namespace ravo::test {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kBase = {"93.3 70.0", "BOVARK", "0 0 0 0", "0 0 0 0",
                                        "007  12  0.00987  2.011",
                                        "2   7   10  138  8   1 '1'   00000   00000"};

// A tmpfs of 256 KiB mounted on a folder for the life of the object.
class SmallDisk {
 public:
  explicit SmallDisk(const std::string& folder) : folder_(folder) {
    fs::create_directories(folder);
    mounted_ = ::geteuid() == 0 &&
               ::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k") == 0;
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }

  uint64_t freeBytes() const {
    struct statvfs st {};
    ::statvfs(folder_.c_str(), &st);
    return static_cast<uint64_t>(st.f_bavail) * st.f_frsize;
  }
  // Fills the disk with a file of its own until exactly `bytes` are left.
  bool leave(uint64_t bytes) {
    const std::string filler = folder_ + "/.filler";
    if (freeBytes() < bytes) return false;
    std::ofstream(filler, std::ios::app) << std::string(freeBytes() - bytes, 'x');
    return freeBytes() == bytes;
  }
  void freeAll() { fs::remove(folder_ + "/.filler"); }

 private:
  std::string folder_;
  bool mounted_ = false;
};

// Answers the save's failure question; OK first frees the disk, as the analyst would, which
// takes a few seconds. A save that still fails after that is given up (Cancel).
class FullDiskPrompter : public Prompter {
 public:
  FullDiskPrompter(SmallDisk& disk, FixedClock& clock, Answer answer)
      : disk_(disk), clock_(clock), answer_(answer) {}
  int failures = 0;
  Answer ask(const std::string& prompt, const std::string& title, Buttons buttons, Icon) override {
    EXPECT_EQ(prompt, kSaveFailedPrompt);
    EXPECT_EQ(title, kSaveFailedTitle);
    EXPECT_EQ(buttons, Buttons::OkCancel);
    if (++failures > 1 || answer_ == Answer::Cancel) return Answer::Cancel;
    disk_.freeAll();
    clock_.advanceSeconds(5);
    return Answer::Ok;
  }

 private:
  SmallDisk& disk_;
  FixedClock& clock_;
  Answer answer_;
};

// The files of the data folder by name, the filler left out.
std::map<std::string, std::string> Files_(const std::string& folder) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (name == ".filler") continue;
    std::ifstream in(e.path(), std::ios::binary);
    out[name] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return out;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

constexpr int kSamples = 60;

struct FullDiskCase {
  uint64_t freeKiB;
  Answer answer;
};

void PrintTo(const FullDiskCase& c, std::ostream* out) {
  *out << c.freeKiB << " KiB free, then " << (c.answer == Answer::Ok ? "OK" : "Cancel");
}

class FullDiskSave : public ::testing::TestWithParam<FullDiskCase> {};

TEST_P(FullDiskSave, CancelKeepsEveryEarlierFileAndOkAfterFreeingSavesOnce) {
  const FullDiskCase c = GetParam();
  TestRig rig;
  const std::string folder = rig.home.native(kChlDir + "x").substr(0, rig.home.native(kChlDir + "x").size() - 2);
  fs::create_directories(folder);
  SmallDisk disk(folder);
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
  FullDiskPrompter prompter(disk, rig.clock, c.answer);
  Session s{Ports{rig.files, rig.clock, prompter, rig.serial, rig.dialogs, rig.launcher, rig.printer}};
  MakeDefaultSettings(s.settings);
  // Enough samples that the save needs more than 12 KiB of new pages.
  SetUpStation007(s, rig.home, kSamples);
  s.whatsNext.check2[1].checked = true;  // the database files too
  rig.home.write(kChlDir + "chl007", kBase);
  SaveStationAsChosen(s);  // an earlier save: station file, base copy, reports, database files
  ASSERT_TRUE(s.id.stationSaved);
  ASSERT_EQ(prompter.failures, 0);
  const auto before = Files_(folder);
  ASSERT_TRUE(disk.leave(c.freeKiB * 1024)) << disk.freeBytes();

  rig.clock.advanceSeconds(1);
  s.station.datalog.at(1, kColRb) = "0.2000";  // this save's station file differs
  SaveStationAsChosen(s);
  EXPECT_GE(prompter.failures, 1) << "the save did not fail with " << c.freeKiB << " KiB free";

  const auto after = Files_(folder);
  EXPECT_TRUE(after.count("chl007")) << "no file under the station's name";
  for (const auto& file : before) {
    const std::string& name = file.first;
    const std::string& bytes = file.second;
    if (name == "chl007.htm") continue;  // the report page is rewritten whole by every save
    if (name == "chl007") {
      // The earlier station file, whole, under its name or as the dated copy.
      EXPECT_TRUE(std::any_of(after.begin(), after.end(), [&](const auto& f) { return f.second == bytes; }))
          << "the earlier station file is gone";
      continue;
    }
    ASSERT_TRUE(after.count(name)) << name << " is gone";
    const std::string& now = after.at(name);
    EXPECT_EQ(now.substr(0, bytes.size()), bytes) << name << " lost its earlier lines";
    EXPECT_TRUE(now.size() == bytes.size() || now.substr(now.size() - 2) == "\r\n")
        << name << " ends in a torn line";
  }
  if (c.answer == Answer::Cancel) {
    EXPECT_FALSE(s.id.stationSaved);
    return;
  }
  // OK after the space was freed: the save completed, and once: each appended file holds this
  // save's lines one time.
  EXPECT_TRUE(s.id.stationSaved);
  EXPECT_EQ(prompter.failures, 1);
  EXPECT_NE(after.at("chl007"), before.at("chl007"));
  EXPECT_NE(after.at("chl007").find("   02000"), std::string::npos);
  const std::string prn = after.at("chl007.prn");
  EXPECT_EQ(Count(prn, "TUBE NISK DEPTH"), 2u) << "the report holds this save more than once";
  EXPECT_EQ(Count(after.at("0707SC007Chldb1.csv"), "\r\n"), 1u + 2u * kSamples);
  EXPECT_EQ(Count(after.at("0707SCChldb.csv"), "\r\n"), 1u + 2u * kSamples);
}

INSTANTIATE_TEST_SUITE_P(
    FreeKiB, FullDiskSave,
    ::testing::Values(FullDiskCase{0, Answer::Cancel}, FullDiskCase{4, Answer::Cancel},
                      FullDiskCase{8, Answer::Cancel}, FullDiskCase{12, Answer::Cancel},
                      FullDiskCase{0, Answer::Ok}, FullDiskCase{4, Answer::Ok},
                      FullDiskCase{8, Answer::Ok}, FullDiskCase{12, Answer::Ok}),
    [](const auto& info) {
      return std::to_string(info.param.freeKiB) + "KiB" +
             (info.param.answer == Answer::Ok ? "ThenOk" : "ThenCancel");
    });

}  // namespace
}  // namespace ravo::test
