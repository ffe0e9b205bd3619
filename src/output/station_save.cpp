#include "output/station_save.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "output/station_file_layouts.h"
#include "output/station_report.h"
#include "settings/settings_file.h"
#include "text/numbers.h"
#include "text/strings.h"

namespace ravo {
namespace {

size_t NameStart(std::string_view path) {
  const auto slash = path.find_last_of("\\/");
  return slash == std::string_view::npos ? 0 : slash + 1;
}

bool NameHasBase(const std::string& path) { return Contains(path.substr(NameStart(path)), "Base"); }

// Whether the station's folder still holds the file the station was opened from, its station file
// or its base copy. A share that came back empty holds none of them.
bool FolderHoldsStation(Files& files, const std::string& basePath) {
  const std::string station = StationFilePath(basePath);
  return files.exists(basePath) || files.exists(station) || files.exists(station + "Base");
}

// Writing into a data folder that lost the station would start the cruise anew there: the
// analyst is asked first, once a save. True to write.
bool WriteIntoFolder(Files& files, Prompter& prompter, const std::string& basePath,
                     bool holdsStation, bool& confirmed) {
  if (confirmed || holdsStation) return true;
  const size_t name = NameStart(basePath);
  const std::string native = files.nativePath(basePath);
  const size_t nativeName = native.find_last_of('/');
  confirmed = prompter.ask(EmptiedFolderPrompt(basePath.substr(0, name),
                                               nativeName == std::string::npos
                                                   ? std::string()
                                                   : native.substr(0, nativeName + 1),
                                               basePath.substr(name)),
                           kEmptiedFolderTitle, Buttons::YesNo, Icon::Exclamation) == Answer::Yes;
  return confirmed;
}

// Earlier files the save renamed, each from its name to its new one.
using Moves = std::vector<std::pair<std::string, std::string>>;

// Keeps the base file and the earlier station file under new names. Run again after a failure,
// it moves only what is still in the way. A rename never replaces a file, so a name already
// taken fails here instead of losing a copy.
bool KeepEarlierFiles(Files& files, const std::string& base, const std::string& stamp,
                      Moves& moved) {
  auto move = [&](const std::string& from, const std::string& to) {
    if (!files.rename(from, to)) return false;
    moved.emplace_back(from, to);
    return true;
  };
  if (files.exists(base) && !NameHasBase(base))
    return move(base, base + (files.exists(base + "Base") ? stamp : "Base"));
  // After "Reload Base File" the path names the base copy itself.
  if (files.exists(base) && !move(base, base + stamp)) return false;
  if (NameHasBase(base)) {
    const std::string station = StationFilePath(base);
    if (files.exists(station) && !move(station, station + stamp)) return false;
  }
  return true;
}

// A file the save appends to; `header` is written first when the file does not exist yet.
struct Appended {
  std::string path;
  std::vector<std::string> header, lines;
};

// Everything one save writes, built in memory before the first file is written.
struct SavePlan {
  std::string basePath;  // BaseFilePath as the save began, before a new cast changes it
  std::string stationPath;
  std::vector<std::string> stationLines;
  std::vector<Appended> laterCasts;  // a bottle number restarting at 1 opens the next cast's file
  Appended report;
  std::string htmlPath;
  std::vector<std::string> htmlLines;
  bool printing = false;
  std::vector<std::string> printHeader, printRows;
  bool database = false;
  Appended cruiseDb, stationDb, backupDb;
  std::string cruiseFallback;
};

// The bottles of a second cast: the station goes on under the next processing number.
void StartNextCast(StationIdentity& id, StationData& station) {
  id.procNum = ThreeDigits(std::to_string(static_cast<long long>(Val(id.procNum)) + 1));
  id.baseFilePath = id.dataPath + "chl" + id.procNum;
  station.txtStaInfo[kInfoProcNum] = id.procNum;
  id.readingLogPath = id.baseFilePath + ".csv";
  id.rawFilePath = id.baseFilePath + ".raw";
  id.prnFilePath = id.baseFilePath + ".prn";
  id.chldbPath = id.dataPath + id.cruise + "Chldb.csv";
  id.tmpFilePath = id.backupRoot + "chl" + id.procNum + ".tmp";
}

// An empty or zero blank or copro field takes the station's running average.
void FillZeroFields(StationData& station) {
  auto& b = station.txtBlank;
  const auto& f = station.txtStaInfo;
  if (Trim(b[kBeginBlank]) == "0") b[kBeginBlank] = f[kInfoAveBlank];
  if (Trim(b[kCopro1]) == "0") b[kCopro1] = f[kInfoAveCopro1];
  if (Trim(b[kCopro2]) == "0") b[kCopro2] = f[kInfoAveCopro2];
}

void OpenDatabaseFiles(StationIdentity& id, const StationData& station, Clock& clock,
                       SavePlan& plan, DatabaseStamp& stamp) {
  plan.cruiseDb = {id.chldbPath, {kLayoutAHeader}, {}};
  plan.cruiseFallback = id.dataPath + id.cruise + id.procNum + "Chldb.csv";
  plan.stationDb = {id.dataPath + id.cruise + id.procNum + "Chldb1.csv", {kLayoutBHeader}, {}};
  id.readDateTime = GeneralDateTime(clock.now());
  SplitDateTime(id.readDateTime, id.filtrationDate, id.filtrationTime);
  stamp.readDate = id.filtrationDate;
  stamp.readTime = To24HourTime(id.filtrationTime);
  SplitLineSta(station.txtStaInfo[kInfoLineSta], stamp.occLine, stamp.occStation);
}

// The plan of one save. A second cast moves the station and its identity on to the next
// processing number; the database lines fill empty blank and copro fields from the averages.
SavePlan BuildPlan(StationData& station, StationIdentity& id, const RunState& run, Clock& clock,
                   SaveChoice choice) {
  SavePlan plan;
  plan.printing = choice.print;
  plan.database = choice.database;
  plan.basePath = id.baseFilePath;
  plan.stationPath = StationFilePath(plan.basePath);
  plan.htmlPath = HtmlReportPath(plan.stationPath);
  plan.report.path = id.prnFilePath;  // the second cast's report goes on in this file

  plan.stationLines = WriteStationHeader(station, run);
  plan.report.lines = TextReportHeader(station, id, run, clock);
  plan.htmlLines = HtmlReportHeader(station, id, run, clock);
  if (plan.printing) plan.printHeader = PrintReportHeaderLines(station, id, run, clock);

  auto castLines = [&plan]() -> std::vector<std::string>& {
    return plan.laterCasts.empty() ? plan.stationLines : plan.laterCasts.back().lines;
  };
  DatabaseStamp stamp;
  // CurrentRow 0 (a station of no samples, recalculated) writes no row.
  const int lastRow = std::min<int>(station.currentRow, StationTable::kRows - 1);
  for (int r = 1; r <= lastRow; ++r) {
    const RowCells row = TrimmedRow(station.datalog, r);
    if (r != 1 && Val(row[kColS]) == 1) {
      StartNextCast(id, station);
      plan.laterCasts.push_back({id.baseFilePath, {}, WriteStationHeader(station, run)});
      const auto header = TextReportHeader(station, id, run, clock);
      plan.report.lines.insert(plan.report.lines.end(), header.begin(), header.end());
    }
    const std::string reportLine = ReportSampleLine(row);
    if (plan.printing) plan.printRows.push_back(reportLine);
    castLines().push_back(StationFileLine(row));
    plan.report.lines.push_back(reportLine);
    plan.htmlLines.push_back(HtmlText(reportLine));

    if (plan.database) {
      if (r == 1) OpenDatabaseFiles(id, station, clock, plan, stamp);
      FillZeroFields(station);
      plan.cruiseDb.lines.push_back(DatabaseLineA(station, id, row, stamp));
      if (Trim(station.txtBlank[kBeginBlank]).empty())
        station.txtBlank[kBeginBlank] = station.txtStaInfo[kInfoAveBlank];
      plan.stationDb.lines.push_back(DatabaseLineB(station, id, row, stamp));
    }
  }

  if (plan.database) {
    DatabaseStamp summary;
    SplitDateTime(id.readDateTime, summary.readDate, summary.readTime);
    SplitLineSta(station.txtStaInfo[kInfoLineSta], summary.occLine, summary.occStation);
    plan.backupDb = {id.backupRoot + id.cruise + id.procNum + "Chldb1.csv",
                     {kLayoutBHeader},
                     {StationSummaryLine(station, id, summary)}};
  }
  plan.htmlLines.insert(plan.htmlLines.end(), kHtmlEndLines.begin(), kHtmlEndLines.end());
  return plan;
}

// Appends synced to disk: every line of these files carries the station's readings.
bool Append(Files& files, const Appended& out) {
  std::vector<std::string> lines;
  if (!out.header.empty() && !files.exists(out.path)) lines = out.header;
  lines.insert(lines.end(), out.lines.begin(), out.lines.end());
  return files.appendLines(out.path, lines, true);
}

// The writes of one save, in order: the station file first, the cumulative files last, so a
// failure part-way leaves the readings where the next station open finds them. A retry resumes
// at the write that failed: an append is whole or not made at all, so nothing an earlier try
// wrote is written again and the files end as one save that succeeded leaves them.
class SaveWrites {
 public:
  SaveWrites(Files& files, Clock& clock, StationIdentity& id, const SavePlan& plan)
      : files_(files), id_(id), plan_(plan) {
    // The new station file is written whole beside its place before the earlier one is renamed
    // away, so a file always stands under the station's name. The rename into place never
    // replaces, so even a file the renames could not see is never overwritten.
    steps_.push_back([this, &files] { return files.writeLines(fresh_, plan_.stationLines); });
    steps_.push_back([this, &files, &clock] {
      return KeepEarlierFiles(files, plan_.basePath, SaveStamp(clock.now()), moved_);
    });
    steps_.push_back([this, &files] {
      inPlace_ = files.rename(fresh_, plan_.stationPath);
      return inPlace_;
    });
    for (const Appended& cast : plan.laterCasts)
      steps_.push_back([&files, &cast] { return Append(files, cast); });
    steps_.push_back([&files, &plan] { return Append(files, plan.report); });
    steps_.push_back([&files, &plan] { return files.writeLines(plan.htmlPath, plan.htmlLines); });
    // The cruise and station database files are opened by the first row only.
    if (plan.database && !plan.stationDb.path.empty()) {
      steps_.push_back([this, &files] { return AppendCruiseFile(files); });
      steps_.push_back([&files, &plan] { return Append(files, plan.stationDb); });
    }
    if (plan.database) steps_.push_back([&files, &plan] { return Append(files, plan.backupDb); });
    steps_.push_back([this, &files] { return BackupSettings(files, id_.procNum); });
  }

  // Whether the folder still holds the station: as the save found it, or under the names this
  // save has given its files so far.
  bool folderHoldsStation() {
    Files& files = files_;
    return FolderHoldsStation(files, plan_.basePath) || files.exists(fresh_) ||
           std::any_of(moved_.begin(), moved_.end(),
                       [&files](const auto& move) { return files.exists(move.second); });
  }

  // Makes the writes not yet done; false when one fails (it is the next to be made).
  bool resume() {
    for (; next_ < steps_.size(); ++next_)
      if (!steps_[next_]()) return false;
    return true;
  }

  // The save ends unfinished: an earlier station file renamed away goes back under its name
  // unless the new one took its place. The new one stays beside it as P.new.
  void abandon() {
    if (inPlace_) return;
    for (auto it = moved_.rbegin(); it != moved_.rend(); ++it)
      files_.rename(it->second, it->first);
  }

 private:
  // Another program may hold the cruise file: this station's lines go to a file of its own.
  bool AppendCruiseFile(Files& files) {
    if (Append(files, plan_.cruiseDb)) return true;
    if (!Append(files, {plan_.cruiseFallback, {}, plan_.cruiseDb.lines})) return false;
    id_.chldbPath = plan_.cruiseFallback;
    return true;
  }

  Files& files_;
  StationIdentity& id_;  // the cruise file's path changes to the fallback the lines went to
  const SavePlan& plan_;
  const std::string fresh_ = plan_.stationPath + ".new";  // the new station file, beside its place
  std::vector<std::function<bool()>> steps_;
  size_t next_ = 0;
  Moves moved_;
  bool inPlace_ = false;
};

// Printed once the files are written, so a retried save does not print the report twice and
// Cancel continues without printing. Printer errors never stop the save.
void PrintReport(Printer& printer, const SavePlan& plan) {
  if (!plan.printing) return;
  PrintHeaderLines(printer, plan.printHeader);  // an error ends the header there
  for (const std::string& line : plan.printRows) printer.printLine(line);
}

// The sentence naming a path of the save at which no regular file stands (a named pipe, a
// device), which no retry can write: shown under the question after a failed write.
std::string RefusedSavePath(Files& files, const SavePlan& plan) {
  std::vector<std::string> paths = {plan.stationPath + ".new", plan.report.path, plan.htmlPath,
                                    plan.cruiseDb.path, plan.stationDb.path, plan.backupDb.path};
  for (const Appended& cast : plan.laterCasts) paths.push_back(cast.path);
  for (const std::string& path : paths)
    if (std::string why = files.refusal(path); !why.empty()) return why;
  return {};
}

}  // namespace

std::string TextBeforeDot(std::string_view text) {
  return std::string(text.substr(0, text.find('.')));
}

std::string SaveStamp(const DateTime& t) {
  std::string stamp;
  for (char c : GeneralDateTime(t))
    if (c != ' ' && c != ':' && c != '/') stamp += c;
  return stamp;
}

std::string StationFilePath(const std::string& baseFilePath) {
  const size_t name = NameStart(baseFilePath);
  return baseFilePath.substr(0, name) + ReplaceAll(baseFilePath.substr(name), "Base", "");
}

std::string HtmlReportPath(const std::string& stationFilePath) {
  const size_t name = NameStart(stationFilePath);
  return stationFilePath.substr(0, name) + TextBeforeDot(stationFilePath.substr(name)) + ".htm";
}

std::string EmptiedFolderPrompt(const std::string& folder, const std::string& nativeFolder,
                                const std::string& file) {
  std::string where = folder;
  if (!nativeFolder.empty() && nativeFolder != folder) where += " (" + nativeFolder + ")";
  return "The data folder " + where + " no longer holds this station's file " + file +
         ". Is the share mounted?\r\n\r\nYes writes the station's files into the folder as it "
         "is now, a new cruise database among them when it has none. No writes nothing: the "
         "station stays open with every reading, so that you can mount the share and save again.";
}

void SaveStation(const StationSaveScope& save, SaveChoice choice) {
  StationIdentity& id = save.id;
  id.stationSaved = false;
  // Asked before the plan is built, which moves the station on at a new cast: No leaves all as
  // it was.
  bool confirmed = false;
  const std::string& base = id.baseFilePath;
  if (!WriteIntoFolder(save.files, save.prompter, base, FolderHoldsStation(save.files, base),
                       confirmed))
    return;
  // Built once: a retry completes this save, it does not make another.
  const SavePlan plan = BuildPlan(save.station, id, save.run, save.clock, choice);
  SaveWrites writes(save.files, save.clock, id, plan);
  while (!writes.resume()) {
    // A retry may find the folder remounted empty, as the first try may.
    const std::string why = RefusedSavePath(save.files, plan);
    if (save.prompter.ask(kSaveFailedPrompt + (why.empty() ? why : "\r\n\r\n" + why),
                          kSaveFailedTitle, Buttons::OkCancel, Icon::None) != Answer::Ok ||
        !WriteIntoFolder(save.files, save.prompter, plan.basePath, writes.folderHoldsStation(),
                         confirmed)) {
      writes.abandon();
      return;
    }
  }
  id.stationSaved = true;
  PrintReport(save.printer, plan);
  if (choice.nextStation) save.printer.endDocument();
}

}  // namespace ravo
