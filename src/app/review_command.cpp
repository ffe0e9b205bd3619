/*
 * Runs the review's recalibration and its two exports without a window. Each mode loads the
 * settings and the cruise from the files for itself, so nothing but the shared CommandResult
 * passes from one mode to the next. The modes add their text to its out and err and set its exit
 * status, and a status other than 0 keeps the later modes from starting. Printing, the home's lock
 * and the questions on the terminal belong to the outermost function, so the rest works on
 * whatever Files and ask function it is given.
 */
#include "app/review_command.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "calibration/final_data_set.h"
#include "platform/file_dialogs.h"
#include "platform/files.h"
#include "platform/home_lock.h"
#include "platform/native_ports.h"
#include "platform/prompter.h"
#include "review/archive_export.h"
#include "review/cruise_reader.h"
#include "review/recalibration.h"
#include "review/tidy_export.h"
#include "settings/settings_file.h"
#include "text/format.h"
#include "text/numbers.h"
#include "text/strings.h"

namespace ravo {
namespace {

// The settings loader's messages, for standard error; a question is answered No (the file is
// there, so none is expected).
class MessagesToText : public Prompter {
 public:
  // Keeps a reference, not a copy: the text must outlive this object, and messages appear in it in
  // the order they are raised among the caller's own.
  explicit MessagesToText(std::string& text) : text_(text) {}
  Answer ask(const std::string& prompt, const std::string&, Buttons buttons, Icon) override {
    text_ += "ravo: " + prompt + "\n";
    // Each set of buttons gets an answer it can really give: OkCancel has no No, so it gets
    // Cancel, while a question with Yes and No gets No even where Cancel is offered too.
    return buttons == Buttons::Ok ? Answer::Ok : buttons == Buttons::OkCancel ? Answer::Cancel
                                                                               : Answer::No;
  }

 private:
  std::string& text_;
};

// With no window there is nobody to choose a file, so openFile reports no choice and selectPrinter
// returns at once; neither can hold up a command.
class NoFileDialogs : public FileDialogs {
 public:
  std::optional<std::string> openFile(const std::string&, const std::string&) override {
    return std::nullopt;
  }
  void selectPrinter() override {}
};

// Paths are UTF-8 texts on every system; std::filesystem is given them as such.
std::filesystem::path PathOf(const std::string& text) {
  // The char8_t text matters: a path made from a plain std::string is read in the system's narrow
  // encoding, which on Windows need not be UTF-8 and would garble a name with accents.
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

// The file's name without its folders; the program's files take "\" and "/" as separators on
// every system.
std::string FileNameOf(const std::string& path) {
  // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole text is the
  // name. "C:\data\x.sb" gives "x.sb", and a path ending in a separator gives an empty name.
  return path.substr(path.find_last_of("\\/") + 1);
}


// The cruise of the settings file, for the review's modes (which need no settings beyond it).
std::optional<Cruise> LoadCruise(Files& files, CommandResult& r) {
  SettingsLines settings;
  return LoadCommandCruise(files, settings, r);
}

// Shared end of both exports. The check against the cruise's own files must come before
// writeLines, or an export could overwrite the data it was made from. `what` opens the success
// line, as in "CSV file: /data/x.csv (120 lines)".
void Write(Files& files, const Cruise& cruise, const std::string& native,
           const std::vector<std::string>& lines, const std::string& what, CommandResult& r) {
  if (IsCruiseFile(files, cruise, native)) {
    r.exitStatus = 1;
    r.err += "ravo: " + native + " is one of the cruise's own files; choose another name\n";
  } else if (!files.writeLines(native, lines)) {
    r.exitStatus = 1;
    r.err += "ravo: unable to write " + native + "\n";
  } else {
    r.out += what + ": " + native + " (" + std::to_string(lines.size()) + " lines)\n";
  }
}

// Exit status 2 means that the values on the command line cannot be used, 1 that a file could not
// be read or written. Nothing is written until the range and the plan have both been accepted.
void Recalibrate(const CommandLine& c, Files& files, CommandResult& r) {
  const auto cruise = LoadCruise(files, r);
  if (!cruise) return;
  // Without --procs the range goes to the plan as it is constructed here.
  ProcRange range;
  if (c.has("--procs")) {
    const std::string text = c.args("--procs")[0];
    const auto dash = text.find('-');
    const std::string first = Trim(text.substr(0, dash));
    // A single number stands for both ends: "15" has no dash, so substr(0, npos) takes all of it
    // and the range is 15 to 15. "12-20" gives 12 to 20, and blanks around the dash are trimmed.
    const std::string last = dash == std::string::npos ? first : Trim(text.substr(dash + 1));
    if (!CalibrationNumber(first) || !CalibrationNumber(last)) {
      r.exitStatus = 2;
      r.err += "ravo: --procs takes FIRST-LAST, two Proc # (\"" + text + "\")\n";
      return;
    }
    range = {static_cast<int>(Val(first)), static_cast<int>(Val(last))};
  }
  const auto& values = c.args("--recalibrate");
  std::string error;
  const auto recal = PlanRecalibration(*cruise, values[0], values[1], range, error);
  if (!recal) {
    r.exitStatus = 2;
    r.err += "ravo: " + error + "\n";
    return;
  }
  // The summary is added before the write is tried, so the analyst sees the figures even when the
  // folder cannot be written.
  for (const std::string& line : SummaryTable(*recal)) r.out += line + "\n";
  std::string earlier;
  if (!WriteRecalibration(files, *recal, error, &earlier)) {
    r.exitStatus = 1;
    r.err += "ravo: " + error + "\n";
    return;
  }
  r.out += "Written to " + files.nativePath(recal->folder) + "\n";
  if (!earlier.empty())
    r.out += "The earlier recalibration with this F and tau is kept as " +
             files.nativePath(earlier) + "\n";
}

// Gathers the archive header from three sources: the remembered file, the calibration the stations
// carry, and the analyst for whatever is still missing. The calibration is looked up before the
// missing keywords are listed, because finding it changes what has to be asked.
void ExportSb(const CommandLine& c, const std::string& cwd, Files& files, const TerminalAsk& ask,
              CommandResult& r) {
  auto cruise = LoadCruise(files, r);
  if (!cruise) return;
  std::map<std::string, std::string> header = ReadArchiveHeader(files);
  // Copied before the carried calibration is added, so that this run's calibration does not get
  // into the remembered file, where a later cruise would pick it up.
  const std::map<std::string, std::string> remembered = header;
  const bool carried = AddCarriedCalibration(files, *cruise, header);
  const auto missing = MissingArchiveKeywords(header, carried);
  for (const std::string& keyword : missing) {
    // The ask function may be empty, and calling an empty std::function throws, hence the test. No
    // answer and a blank answer both end the export, with the keyword named in the message.
    const auto answer = ask ? ask("Archive header " + keyword + ": ") : std::nullopt;
    if (!answer || Trim(*answer).empty()) {
      r.exitStatus = 1;
      r.err += "ravo: the archive header needs " + keyword + "; give it once in the Cruise "
               "Review window or in " + files.nativePath(kArchiveHeaderPath) + "\n";
      return;
    }
    header[keyword] = Trim(*answer);
  }
  // Only what the analyst gave is remembered; the calibration is looked up each time.
  std::map<std::string, std::string> given = remembered;
  for (const std::string& keyword : missing) given[keyword] = header[keyword];
  // The answers are saved before the positions file is read, so an unreadable positions file does
  // not cost the analyst a second round of questions. A failed save is only reported, since the
  // header in memory is complete and the export can go on.
  if (!missing.empty() && !WriteArchiveHeader(files, given))
    r.err += "ravo: unable to remember the archive header in " +
             files.nativePath(kArchiveHeaderPath) + "\n";
  std::map<std::string, StationPosition> positions;
  if (c.has("--positions")) {
    const std::string path = CommandLinePath(cwd, c.args("--positions")[0]);
    const auto lines = files.readLines(path);
    if (!lines) {
      r.exitStatus = 1;
      r.err += "ravo: cannot read the station-positions file " + path + "\n";
      return;
    }
    std::vector<ReadProblem> problems;
    // Faulty lines in the positions file are reported one by one and do not stop the export; only
    // a file that cannot be read at all does.
    positions = ReadStationPositions(*lines, path, problems);
    for (const ReadProblem& p : problems)
      r.err += "ravo: " + p.file + " line " + std::to_string(p.line) + " " + p.what + "\n";
  }
  const std::string native = CommandLinePath(cwd, c.args("--export-sb")[0]);
  const std::string name = FileNameOf(native);
  Write(files, *cruise, native, ArchiveLines(*cruise, header, positions, name), "Archive file", r);
}

void ExportCsv(const CommandLine& c, const std::string& cwd, Files& files, CommandResult& r) {
  const auto cruise = LoadCruise(files, r);
  if (!cruise) return;
  Write(files, *cruise, CommandLinePath(cwd, c.args("--export-csv")[0]), TidyLines(*cruise),
        "CSV file", r);
}

}  // namespace

// The settings are filled in for the caller, and must be loaded before ReadCruise, which uses them
// to find the cruise. Existence is tested first because the loader would otherwise meet a missing
// file with nobody there to answer it.
std::optional<Cruise> LoadCommandCruise(Files& files, SettingsLines& settings, CommandResult& r) {
  if (!files.exists(kSettingsPath)) {
    r.exitStatus = 1;
    const std::string why = files.refusal(kSettingsPath);
    r.err += "ravo: " + (why.empty() ? "no settings file " + files.nativePath(kSettingsPath) : why) +
             "\n";
    return std::nullopt;
  }
  MessagesToText messages(r.err);
  NoFileDialogs dialogs;
  LoadSettings(settings, files, messages, dialogs);
  Cruise cruise = ReadCruise(files, settings);
  for (const ReadProblem& p : cruise.problems)
    r.err += "ravo: " + files.nativePath(p.file) +
             (p.line ? " line " + std::to_string(p.line) : std::string()) + " " + p.what + "\n";
  return cruise;
}

bool AddCarriedCalibration(Files& files, const Cruise& cruise,
                           std::map<std::string, std::string>& header) {
  const auto carried = DefaultPreCalibration(ReadCalibrationHistory(files), cruise);
  if (!carried) return false;
  // The history's first is offered when no station carries any; that one the values do not carry.
  const bool carriedByAStation = std::any_of(
      cruise.stations.begin(), cruise.stations.end(), [&](const CruiseStation& st) {
        // F and tau are compared as numbers, so "1.50" and "1.5" agree. Both must match on the
        // same station, and calibration stations or stations that were not read do not count.
        return st.read && !IsCalStation(st) && Val(st.f) == Val(carried->fText) &&
               Val(st.tau) == Val(carried->tauText);
      });
  if (!carriedByAStation) return false;
  header[kCalibrationFilesKeyword] = carried->file;
  const DateTime& d = carried->runDate;
  // Year, month and day are padded and joined without separators: 7 March 2024 becomes 20240307.
  header["calibration_date"] = ZeroPadded(d.year, 4) + ZeroPadded(d.month, 2) + ZeroPadded(d.day, 2);
  return true;
}

std::string CommandLinePath(const std::string& cwd, const std::string& file) {
  // The system's own joining: an absolute FILE ("/data/x.sb", "C:\data\x.sb") replaces the
  // folder, and on Windows "\data\x.sb" (rooted, no drive) keeps only the folder's drive.
  const std::u8string joined = (PathOf(cwd) / PathOf(file)).u8string();
  return std::string(joined.begin(), joined.end());
}

bool IsReviewCommand(const CommandLine& c) {
  return c.has("--recalibrate") || c.has("--export-sb") || c.has("--export-csv");
}

bool ReviewCommandWritesHome(const CommandLine& c) {
  return c.has("--recalibrate") || c.has("--export-sb");
}

// The order is fixed here, whatever the order on the command line: recalibration, archive file,
// CSV file. When a mode fails, the text of those before it stays in the result.
CommandResult RunReviewCommand(const CommandLine& c, Files& files, const std::string& cwd,
                               const TerminalAsk& ask) {
  CommandResult r;
  if (c.has("--recalibrate")) Recalibrate(c, files, r);
  if (r.exitStatus == 0 && c.has("--export-sb")) ExportSb(c, cwd, files, ask, r);
  if (r.exitStatus == 0 && c.has("--export-csv")) ExportCsv(c, cwd, files, r);
  return r;
}

int RunReviewCommandInMain(const CommandLine& command) {
  // Declared at function level so that it lives until the results are printed, past the last
  // write. take is called only for a mode that writes to the home, so a CSV export alone can run
  // while another program holds the lock.
  HomeLock homeLock;
  std::string locked;
  if (ReviewCommandWritesHome(command) && !homeLock.take(locked)) {
    std::fprintf(stderr, "ravo: %s\n", locked.c_str());
    return 1;
  }
  NativeFiles files;
  const bool terminal = InputIsTerminal();
  const std::u8string cwd = std::filesystem::current_path().u8string();
  const CommandResult r = RunReviewCommand(
      command, files, std::string(cwd.begin(), cwd.end()),
      [terminal](const std::string& question) -> std::optional<std::string> {
        if (!terminal) return std::nullopt;
        // The question goes to standard error, which keeps standard output to the results when it
        // is redirected to a file. End of input counts as no answer, just as having no terminal
        // does.
        std::fputs(question.c_str(), stderr);
        std::string answer;
        if (!std::getline(std::cin, answer)) return std::nullopt;
        return answer;
      });
  std::fputs(r.out.c_str(), stdout);
  std::fputs(r.err.c_str(), stderr);
  return r.exitStatus;
}

}  // namespace ravo
