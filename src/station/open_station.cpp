/*
 * Turns a station file into the record array and the station table, and averages the history
 * files. The path comes from PickStationFile or from the caller; TakeInACutShortSave has to run on
 * it before LoadStation, which reads whichever file then bears that name. LoadStation fills the
 * records, reports what was left out, names the companion files and picks the base or the run
 * loader by what the records hold. The identity's processing number, cruise, data path and backup
 * root must be set by then, because the file names are built from them.
 */
#include "station/open_station.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "model/settings_lines.h"
#include "model/station_data.h"
#include "model/station_identity.h"
#include "output/station_save.h"
#include "platform/clock.h"
#include "platform/file_dialogs.h"
#include "platform/files.h"
#include "platform/prompter.h"
#include "platform/write_retry.h"
#include "station/data_folder.h"
#include "station/station_file_reader.h"
#include "text/format.h"
#include "text/numbers.h"
#include "text/strings.h"

namespace ravo {
namespace {

constexpr const char* kReadingLogHeader =
    "Sta,Samp,Step,Date,Time,Raw,Ave,RawRb,AveRb,AddAcid,AddAAve,RawRa,AveRa,Ave10";

// The file's lines; while it cannot be read the analyst may retry or open the station empty.
std::vector<std::string> ReadStationLines(Files& files, Prompter& prompter,
                                          const std::string& path) {
  // Ends on a good read or on an answer other than Ok; the empty result then loads as a base file
  // without samples.
  for (;;) {
    if (auto lines = files.readLines(path)) return *std::move(lines);
    if (prompter.ask("Unable to read " + path +
                         ", fix filepath or network connection then hit OK, Cancel will "
                         "open the station without its data.",
                     "Fix file or network problem then click OK", Buttons::OkCancel,
                     Icon::Critical) != Answer::Ok)
      return {};
  }
}

// The processing number a station file's name ends in: the name is "chl" and three or more
// digits (any case). Empty for any other name: a base copy, a dated copy, a reading log.
std::string StationFileNumber(const std::string& path) {
  // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so a bare name is taken
  // whole. "Q:\chl\CHL012" and "CHL012" both give "012"; "chl012Base" gives "" because of its
  // letters.
  const std::string name = path.substr(path.find_last_of("\\/") + 1);
  if (name.size() < 6 || Upper(name.substr(0, 3)) != "CHL") return {};
  const std::string digits = name.substr(3);
  const bool allDigits = std::all_of(digits.begin(), digits.end(),
                                     [](char c) { return c >= '0' && c <= '9'; });
  return allDigits ? digits : std::string();
}

// "Line 7" or "Lines 7, 8".
std::string LineNumbers(const std::vector<int>& lines) {
  std::string numbers;
  for (int n : lines) numbers += (numbers.empty() ? "" : ", ") + std::to_string(n);
  return (lines.size() == 1 ? "Line " : "Lines ") + numbers;
}

// Tells the analyst what of the file was not loaded; the file itself is never changed here.
void ReportUnloaded(Prompter& prompter, const std::string& path, const RecordsRead& read) {
  if (!read.wideLines.empty())
    prompter.tell(LineNumbers(read.wideLines) + " of " + path +
                      " hold more than 14 fields; only the first 14 are loaded.  The "
                      "file is left as it is.",
                  kProgramTitle, Icon::Exclamation);
  // A file whose fields are separated by commas would otherwise load as empty rows.
  if (!read.shortLines.empty())
    prompter.tell(LineNumbers(read.shortLines) + " of " + path +
                      " hold fewer than the five blank-separated fields of a sample line "
                      "(2, bottle, depth, volume filtered, extraction volume); their rows "
                      "are loaded as they read.  Correct the file and open the station "
                      "again.",
                  kProgramTitle, Icon::Exclamation);
  // Lines are numbered from 1, so 0 can stand for nothing dropped. Five header lines and 100
  // samples fill 105 lines, which makes 106 the number reported here.
  if (read.firstDroppedLine > 0)
    prompter.tell(path + " holds more than 100 sample lines; line " +
                      std::to_string(read.firstDroppedLine) +
                      " and the lines after it are not loaded.  The file is left as it is.",
                  kProgramTitle, Icon::Exclamation);
}

// Advances the counter before using it, so the counter must hold the number before the first vial:
// from 0 the rows get 1, 2, 3. LoadStation does not reset it, and the numbering goes on from
// whatever it holds.
void NumberVial(StationData& st, int row) {
  st.numberCounter = static_cast<int16_t>(st.numberCounter + 1);
  st.datalog.at(row, kColV) = std::to_string(st.numberCounter);
}

// The record's field order is not the table's column order, hence the map: field 3 lands in column
// 9 and field 9 in column 3. Empty fields are copied as well and blank their cells, unlike the
// readings in LoadStationData.
void LoadStationBase(StationData& st) {
  for (int row = 1; row <= st.sampleCount; ++row) {
    const RecordRow& rec = st.record(row);
    NumberVial(st, row);
    // Record field -> table column; Chla (5) is left as it is.
    static constexpr std::pair<int, int> kCopied[] = {{1, 1},  {2, 2},  {6, 6},  {7, 7},
                                                      {8, 8},  {12, 12}, {13, 13}, {9, 3},
                                                      {10, 4}, {3, 9},  {4, 10},  {5, 11}};
    for (const auto& [field, column] : kCopied) st.datalog.at(row, column) = rec[field];
  }
}

void LoadStationData(StationData& st) {
  for (int row = 1; row <= st.sampleCount; ++row) {
    const RecordRow& rec = st.record(row);
    NumberVial(st, row);
    st.datalog.at(row, kColS) = rec[kRecBottle];
    st.datalog.at(row, kColDpt) = rec[kRecDepth];
    st.datalog.at(row, kColFilV) = rec[kRecFiltered];
    st.datalog.at(row, kColExV) = rec[kRecExtraction];
    // The file may hold a reading as bare digits, "12345" for 1.2345. An empty reading is skipped,
    // so the cell keeps what it had.
    if (!rec[kRecRb].empty()) st.datalog.at(row, kColRb) = WithImpliedDecimals(rec[kRecRb]);
    if (!rec[kRecRa].empty()) st.datalog.at(row, kColRa) = WithImpliedDecimals(rec[kRecRa]);
  }
  // Lines 3 and 4 keep the begin and end blanks (line 4 repeats the begin blank when there was
  // none): in their fields a save of the reopened station writes them back.
  const std::string& beginBlank = st.staRecords[kRecBeginBlanks][0];
  const std::string& endBlank = st.staRecords[kRecEndBlanks][0];
  st.txtBlank[kBeginBlank] = beginBlank;
  // Equal texts count as the repeated begin blank and leave the end blank empty. The comparison is
  // on text, so "0.12" and "0.120" count as different.
  st.txtBlank[kEndBlank] = endBlank == beginBlank ? std::string() : endBlank;
}

}  // namespace

// Going through a number drops the leading zeros and ThreeDigits puts them back: "009" becomes 10,
// then "010".
std::string NextProcNum(const std::string& procNum) {
  return ThreeDigits(GeneralNumber(Val(procNum) + 1));
}

// Each pick overwrites procNum, and a refused one leaves it empty, so procNum is meaningful only
// when a path is returned.
std::optional<std::string> PickStationFile(FileDialogs& dialogs, Prompter& prompter,
                                           const std::string& dataPath, std::string& procNum) {
  for (;;) {
    const auto picked = dialogs.openFile("Chl Files (chl*)|chl*", dataPath);
    if (!picked || picked->empty()) return std::nullopt;
    procNum = StationFileNumber(*picked);
    if (!procNum.empty()) return picked;
    prompter.tell(*picked +
                      " is not a station file.  Pick a file named chl and the station's "
                      "Proc # (as chl012).",
                  kProgramTitle, Icon::Exclamation);
  }
}

// Finishes the save with two renames: chl012 becomes chl012Base, then chl012.new becomes chl012.
// When either rename fails the function returns without a message, and the .new file keeps its
// name for a later open to try again.
void TakeInACutShortSave(Clock& clock, Files& files, Prompter& prompter, const std::string& path) {
  const std::string fresh = path + ".new";
  if (!files.exists(fresh)) return;
  std::string kept;
  if (files.exists(path)) {
    // The first file moved aside gets the "Base" name. When that copy exists already, or the file
    // opened is itself a base copy, a stamp from the clock is used instead, so the earlier copy is
    // not replaced. Only the file name is searched, so a folder with "Base" in its name does not
    // count.
    const bool isBaseCopy = Contains(path.substr(path.find_last_of("\\/") + 1), "Base");
    kept = path + (files.exists(path + "Base") || isBaseCopy ? SaveStamp(clock.now())
                                                             : std::string("Base"));
    if (!files.rename(path, kept)) return;
  }
  if (!files.rename(fresh, path)) {
    // The earlier file was already moved aside; renaming it back lets the open go on with it.
    if (!kept.empty()) files.rename(kept, path);
    return;
  }
  prompter.tell(fresh +
                    ", written whole by a station save that was cut short, is taken "
                    "as the station file " +
                    path + (kept.empty() ? "" : "; the file that stood there is kept as " + kept) +
                    ".  Nothing is lost.",
                kProgramTitle, Icon::Information);
}

// The names are joined as plain text, so dataPath and backupRoot must end in a separator, and
// procNum and cruise must already be set.
void NameStationFiles(Files& files, Prompter& prompter, StationIdentity& id,
                      const std::string& path) {
  id.readingLogPath = path + ".csv";
  // The header is written only when the log does not exist yet, so reopening a station adds no
  // second one. If the analyst declines the folder, the path is still named but no log is started.
  if (!files.exists(id.readingLogPath) &&
      EnsureFolder(files, prompter, FolderOf(id.readingLogPath)))
    AppendWithRetry(files, prompter, id.readingLogPath, {kReadingLogHeader});
  id.rawFilePath = path + ".raw";
  id.prnFilePath = path + ".prn";
  id.chldbPath = id.dataPath + id.cruise + "Chldb.csv";
  // An empty or missing backup folder sends the temporary files to the program's own folder.
  const std::string stem = files.anyFileIn(id.backupRoot)
                               ? id.backupRoot + "chl" + id.procNum
                               : "C:\\ravo\\" + id.cruise + "chl" + id.procNum;
  id.tmpFilePath = stem + ".tmp";
  id.resultsPrnPath = stem + ".prn";
}

// The order matters: FillRecords clears and fills the records before the run test looks at them,
// and sampleCount must be set before either loader, since both loop up to it.
bool LoadStation(Files& files, Prompter& prompter, StationIdentity& id, StationData& st,
                 const std::string& path) {
  id.baseFilePath = path;
  const RecordsRead read = FillRecords(ReadStationLines(files, prompter, path), st.staRecords);
  ReportUnloaded(prompter, path, read);
  NameStationFiles(files, prompter, id, path);
  st.txtStaInfo[kInfoLineSta] = Trim(st.staRecords[kRecLineSta][0]);
  st.sampleCount = static_cast<int16_t>(SampleCountOf(read.lineCount));
  const bool runBefore = RecordsHoldReadings(st.staRecords, st.sampleCount);
  if (runBefore) LoadStationData(st);
  else LoadStationBase(st);
  return runBefore;
}

// Leaves the counter on the last vial used, which is where NumberVial expects it: 5 typed for
// three samples gives 5, 6, 7, and the next vial is 8. A refused text changes nothing.
bool RenumberVials(Prompter& prompter, StationData& st, const std::string& firstVial) {
  // Only a number is a vial number: "abc" or blanks would number the vials from 0.
  const auto first = WholeNumberText(firstVial);
  if (!first) {
    prompter.tell("Starting Vial # \"" + firstVial +
                      "\" is not a vial number; enter a whole number.",
                  kProgramTitle, Icon::Exclamation);
    return false;
  }
  st.txtStaInfo[kInfoVialNum] = firstVial;
  st.numberCounter = *first;
  for (int row = 1; row <= st.sampleCount; ++row) {
    st.datalog.at(row, kColV) = std::to_string(st.numberCounter);
    if (row < st.sampleCount) st.numberCounter = static_cast<int16_t>(st.numberCounter + 1);
  }
  return true;
}

std::string HistoryAverage(Files& files, Prompter& prompter, const StationIdentity& id,
                           const SettingsLines& settings, const std::string& name) {
  // Only the first four characters of the fluorometer setting enter the name, so instruments that
  // share them share a history.
  const std::string path = id.dataPath + id.cruise + Left(settings.value(kFluorometer), 4) + name;
  if (!files.exists(path)) {
    // A file that is simply missing passes without a message; the analyst is told only when there
    // is a reason to show.
    if (const std::string why = files.refusal(path); !why.empty())
      prompter.tell("Unable to read the history file " + path + "; its average shows 0.000.  " +
                        why,
                    kProgramTitle, Icon::Exclamation);
    return "0.000";
  }
  const auto lines = files.readLines(path);
  if (!lines) {
    prompter.tell("Unable to read the history file " + path + "; its average shows 0.000.",
                  kProgramTitle, Icon::Exclamation);
    return "0.000";
  }
  std::vector<size_t> leftOut;
  const std::string average = HistoryAverageOf(*lines, &leftOut);
  // The indexes count from 0, the lines shown to the analyst from 1.
  for (size_t i : leftOut)
    prompter.tell("Line " + std::to_string(i + 1) + " of " + path + " holds \"" + (*lines)[i] +
                      "\", which is no reading; the average leaves it out.",
                  kProgramTitle, Icon::Exclamation);
  return average;
}

// Lines left out enter neither the sum nor the count: "0.1200", "" and "0.1400" average to
// "0.1300", not to a third of the sum.
std::string HistoryAverageOf(const std::vector<std::string>& lines, std::vector<size_t>* leftOut) {
  float sum = 0;
  int count = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.size() < 2) continue;
    const double value = Val(line);
    // Beyond single precision the sum would be infinite and the average show nothing.
    if (!(std::fabs(value) <= std::numeric_limits<float>::max()) ||
        !std::isfinite(sum + static_cast<float>(value))) {
      // The range test is written as a negated <= so that a NaN fails it too. Skipping the line
      // before the sum changes keeps the sum finite for the lines after it.
      if (leftOut) leftOut->push_back(i);
      continue;
    }
    sum += static_cast<float>(value), ++count;
  }
  // A history without a reading averages like a missing one.
  if (count == 0) return "0.000";
  return FormatSingle(sum / static_cast<float>(count), "#0.0000");
}

}  // namespace ravo
