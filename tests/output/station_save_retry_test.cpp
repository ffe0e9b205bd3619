// A station save where one write fails: after OK every file on disk is what the save writes when
// nothing fails, byte for byte; after Cancel every file is either as it was or as that save
// writes it, and a station file stands under the station's name all the time.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "output/station_save.h"
#include "output/table_row.h"
#include "output_fixture.h"

namespace ravo::test {
namespace {

using Snapshot = std::map<std::string, std::string>;  // file below the home -> its bytes

Snapshot Take(const TempHome& home) {
  Snapshot files;
  for (const std::string& name : home.listFiles()) {
    std::ifstream in(std::filesystem::path(home.root()) / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files[name] = bytes.str();
  }
  return files;
}

// The station file's name below the home, and the name its fresh copy is written under first.
std::string Below(const TempHome& home, const std::string& programPath) {
  return std::filesystem::relative(home.native(programPath), home.root()).string();
}

// What stood on disk before the save under test.
enum class Earlier { BaseFileOnly, OneSave, ReloadedAfterOneSave };

// Station 007 read to its end, printing and database output on; a bottle number restarting at 1
// in row 9 makes the save write a second cast's file, chl008.
void Prepare(OutputRig& rig, Earlier earlier) {
  Session& s = rig.s;
  s.whatsNext.check2[0].checked = true;
  s.whatsNext.check2[1].checked = true;
  s.whatsNext.select(0);
  rig.home.write(rig.station("chl007"), kBase007);
  if (earlier != Earlier::BaseFileOnly) {
    SaveStationAsChosen(s);
    ASSERT_TRUE(s.id.stationSaved);
    rig.clock.advanceSeconds(1);
    s.station.datalog.at(1, kColRb) = "0.2000";  // each save's station file differs
  }
  if (earlier == Earlier::ReloadedAfterOneSave) s.id.baseFilePath = rig.station("chl007Base");
  for (int r = 9; r <= 12; ++r) rig.setRow(r, r - 8);
  rig.printer.calls.clear();
}

struct Fault {
  Earlier earlier;
  FileOp op;
  std::string part;
  int times = 1;
};

// Every write of a save, in the order the save makes them, each in a save that makes it.
const Fault kFaults[] = {
    {Earlier::BaseFileOnly, FileOp::WriteLines, "chl007.new"},  // the fresh station file
    {Earlier::ReloadedAfterOneSave, FileOp::WriteLines, "chl007.new"},
    {Earlier::BaseFileOnly, FileOp::Rename, "chl007Base"},  // the base file kept
    {Earlier::ReloadedAfterOneSave, FileOp::Rename, "chl007Base"},  // the base copy dated
    {Earlier::OneSave, FileOp::Rename, "chl0071217"},  // the earlier station file dated
    {Earlier::ReloadedAfterOneSave, FileOp::Rename, "chl0071217"},
    {Earlier::OneSave, FileOp::Rename, ".new"},  // the fresh station file put in its place
    {Earlier::OneSave, FileOp::AppendLines, "chl008"},  // the second cast
    {Earlier::OneSave, FileOp::AppendLines, ".prn"},    // the report file
    {Earlier::OneSave, FileOp::WriteLines, ".htm"},     // the HTML report
    {Earlier::OneSave, FileOp::AppendLines, "Chldb.csv", 2},  // cruise file and its stand-in
    {Earlier::BaseFileOnly, FileOp::AppendLines, "chl\\0707SC007Chldb1"},  // station database
    {Earlier::OneSave, FileOp::AppendLines, "chl\\0707SC007Chldb1"},
    {Earlier::OneSave, FileOp::AppendLines, "backup\\0707SC00"},  // the backup summary
    {Earlier::OneSave, FileOp::ReadLines, "ravo.cfg"},  // the settings backup
    {Earlier::OneSave, FileOp::AppendLines, "ravo.00"},
};

const char* Name(Earlier earlier) {
  switch (earlier) {
    case Earlier::BaseFileOnly: return "first save";
    case Earlier::OneSave: return "second save";
    default: return "save after Reload Base File";
  }
}

// The files and the printout of the save when nothing fails.
struct Reference {
  Snapshot files;
  std::vector<std::string> printed;
};

const Reference& ReferenceSave(Earlier earlier) {
  static std::map<Earlier, Reference> saves;
  if (!saves.count(earlier)) {
    OutputRig rig;
    Prepare(rig, earlier);
    SaveStationAsChosen(rig.s);
    saves[earlier] = {Take(rig.home), rig.printer.calls};
  }
  return saves.at(earlier);
}

struct Outcome {
  Snapshot before, after;
  std::vector<std::string> printed;
};

Outcome SaveWithFault(const Fault& fault, Answer answer) {
  Outcome out;
  OutputRig rig;
  Prepare(rig, fault.earlier);
  out.before = Take(rig.home);
  rig.files.failOn(fault.op, fault.part, fault.times);
  // One question only: a save that fails again is answered Cancel and fails the test.
  rig.prompter.expect(kSaveFailedPrompt, kSaveFailedTitle, Buttons::OkCancel, Icon::None, answer);
  SaveStationAsChosen(rig.s);
  EXPECT_GT(rig.files.failures(fault.op), 0) << "the save makes no such write";
  EXPECT_EQ(rig.s.id.stationSaved, answer == Answer::Ok);
  out.after = Take(rig.home);
  out.printed = rig.printer.calls;
  return out;
}

TEST(StationSaveRetry, OkEndsWithEveryFileAsOneSaveThatSucceededWritesIt) {
  for (const Fault& fault : kFaults) {
    SCOPED_TRACE(std::string(Name(fault.earlier)) + ", failing " + fault.part);
    const Reference& reference = ReferenceSave(fault.earlier);
    const Outcome o = SaveWithFault(fault, Answer::Ok);
    for (const auto& [file, bytes] : reference.files) {
      const auto it = o.after.find(file);
      if (it == o.after.end()) ADD_FAILURE() << file << " missing";
      else EXPECT_EQ(it->second, bytes) << file;
    }
    for (const auto& [file, bytes] : o.after)
      EXPECT_TRUE(reference.files.count(file)) << file << " written besides";
    EXPECT_EQ(o.printed, reference.printed);  // printed once
  }
}

TEST(StationSaveRetry, CancelLeavesEachFileAsItWasOrAsTheSaveWritesIt) {
  OutputRig names;  // only for the names below the home
  const std::string station = Below(names.home, names.station("chl007"));
  for (const Fault& fault : kFaults) {
    SCOPED_TRACE(std::string(Name(fault.earlier)) + ", failing " + fault.part);
    const Snapshot& saved = ReferenceSave(fault.earlier).files;
    const Outcome o = SaveWithFault(fault, Answer::Cancel);

    // A station file under the station's name, and the earlier one's bytes still on disk.
    if (!o.after.count(station)) {
      ADD_FAILURE() << "no file under the station's name";
      continue;
    }
    const std::string& earlier = o.before.at(station);
    EXPECT_TRUE(o.after.at(station) == earlier || o.after.at(station) == saved.at(station));
    for (const auto& [file, bytes] : o.after) {
      if (file == station + ".new") {  // this save's station file, not yet in its place
        EXPECT_EQ(bytes, saved.at(station));
        continue;
      }
      const bool asBefore = o.before.count(file) && o.before.at(file) == bytes;
      const bool asSaved = saved.count(file) && saved.at(file) == bytes;
      EXPECT_TRUE(asBefore || asSaved) << file;
    }
    // A file gone from its name is one the save renames away, and its bytes are kept.
    for (const auto& [file, bytes] : o.before) {
      if (o.after.count(file)) continue;
      EXPECT_FALSE(saved.count(file)) << file << " lost";
      bool kept = false;
      for (const auto& [other, content] : o.after) kept |= content == bytes;
      EXPECT_TRUE(kept) << file << " lost";
    }
    EXPECT_TRUE(o.printed.empty()) << "Cancel continues without printing";
  }
}

// A named pipe where the save writes its HTML report: the question names it, the save's
// other files are written and the pipe is left as it is.
TEST(StationSaveRetry, AWriteToANamedPipeIsRefusedAndTheQuestionNamesIt) {
  OutputRig rig;
  Prepare(rig, Earlier::OneSave);
  const std::string htm = rig.home.native(rig.station("chl007.htm"));
  std::filesystem::remove(htm);
  ASSERT_EQ(::mkfifo(htm.c_str(), 0666), 0);
  const std::string why = rig.s.ports.files.refusal(rig.station("chl007.htm"));
  EXPECT_NE(why.find(htm + " is a named pipe (FIFO)"), std::string::npos) << why;
  rig.prompter.expect(kSaveFailedPrompt + std::string("\r\n\r\n") + why, kSaveFailedTitle,
                      Buttons::OkCancel, Icon::None, Answer::Cancel);
  SaveStationAsChosen(rig.s);
  rig.prompter.verify();
  EXPECT_FALSE(rig.s.id.stationSaved);
  EXPECT_TRUE(std::filesystem::is_fifo(htm));
  EXPECT_TRUE(rig.home.exists(rig.station("chl007")));
}

}  // namespace
}  // namespace ravo::test
