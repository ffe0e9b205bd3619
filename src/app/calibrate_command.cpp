/*
 * Works out a calibration from one station's readings, or recomputes a cruise from two saved
 * calibrations, without opening a window. The mode functions print nothing themselves: they
 * collect output, messages and exit status in one CommandResult, and a nonzero status stops the
 * steps that follow. RunCalibrateCommand() first refuses option combinations that do not go
 * together, then runs the calibration before the final data set, since the second reads the
 * history that the first writes. The entry for main() takes the home's lock before any file is
 * touched and prints the result at the end.
 */
#include "app/calibrate_command.h"

#include <cstdio>
#include <filesystem>
#include <utility>

#include "calibration/calibration_record.h"
#include "calibration/final_data_set.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/home_lock.h"
#include "platform/native_ports.h"
#include "platform/system_clock.h"
#include "review/archive_export.h"
#include "review/cruise_reader.h"
#include "review/tidy_export.h"
#include "settings/settings_file.h"
#include "text/numbers.h"
#include "text/strings.h"

namespace ravo {
namespace {

// Messages are appended, so earlier warnings stay in front of the error, while the status is that
// of the latest call. It returns void so that a void caller can leave with "return Fail(...)".
void Fail(CommandResult& r, int status, const std::string& message) {
  r.exitStatus = status;
  r.err += "ravo: " + message + "\n";
}

// The settings and the cruise they name; read problems go to standard error and stop nothing.
bool LoadCruise(Files& files, SettingsLines& settings, Cruise& cruise, CommandResult& r) {
  auto read = LoadCommandCruise(files, settings, r);
  // Neither caller adds a message or a status when this returns false, so both must already be in
  // r here.
  if (!read) return false;
  cruise = std::move(*read);
  return true;
}

void Calibrate(const CommandLine& c, Files& files, Clock& clock, CommandResult& r) {
  // Exactly one source is accepted: equal flags mean that neither or both were given. --conc with
  // --stock is refused, and so is --stock without --dilutions.
  const bool typed = c.has("--conc"), stock = c.has("--stock") || c.has("--absorbance");
  if (typed == stock || (stock && !c.has("--dilutions")))
    return Fail(r, 2, "--calibrate takes --conc C1,C2,... or --stock C0 (or --absorbance "
                      "A664,A750,B) with --dilutions S1/T1,S2/T2,...");
  SettingsLines settings;
  Cruise cruise;
  if (!LoadCruise(files, settings, cruise, r)) return;
  // Indexing [0] relies on the parser, which stores as many values as the option declares; has()
  // must be true first.
  const std::string proc = ThreeDigits(Trim(c.args("--calibrate")[0]));
  const CruiseStation* station = cruise.station(proc);
  if (!station || !station->read)
    return Fail(r, 1, "no station file with readings for Proc # " + proc + " in " +
                          files.nativePath(cruise.paths.dataPath));
  ConcentrationSource source;
  if (typed) source.concentrations = c.args("--conc")[0];
  if (c.has("--stock")) source.stock = c.args("--stock")[0];
  if (c.has("--absorbance")) source.absorbance = c.args("--absorbance")[0];
  if (c.has("--dilutions")) source.dilutions = c.args("--dilutions")[0];
  CalibrationEntries entries;
  std::string error;
  if (c.has("--leave-out")) {
    // Row numbers go through the concentration parser, so empty entries are allowed and skipped.
    // Its error text is replaced by one that speaks of rows. The range test comes before the cast,
    // and the cast drops a fraction: 2.7 becomes row 2.
    const auto rows = ParseConcentrations(c.args("--leave-out")[0], error);
    if (!rows) return Fail(r, 2, "--leave-out takes row numbers, R1,R2,...");
    for (const auto& row : *rows)
      if (row && *row >= 1 && *row <= 100) entries.leftOut.push_back(static_cast<int>(*row));
  }
  auto record = MakeCalibrationRecord(files, cruise, *station, source, entries,
                                      settings.value(kFluorometer), clock.now(), error);
  if (!record) return Fail(r, 2, error);
  // Only a note: the station was named explicitly, so the calibration goes on and the exit status
  // stays 0.
  if (!IsCalStation(*station))
    r.err += "ravo: Proc # " + proc + " (" + station->lineSta +
             ") is no CAL station; calibrated as asked\n";
  // The record is printed even when the save fails, so the computed values are not lost; status 1
  // then also keeps a following --final from running.
  if (!SaveCalibration(files, *record, error)) {
    for (const std::string& line : RecordLines(*record)) r.out += line + "\n";
    return Fail(r, 1, error + "; the calibration is not saved");
  }
  for (const std::string& line : RecordLines(*record)) r.out += line + "\n";
  r.out += "Saved as calibration " + std::to_string(record->index) + " in " +
           files.nativePath(kCalibrationsDir) + "\n";
}

// Completes a relative name with the working folder: "out.csv" in "/data" becomes "/data/out.csv",
// and in "/" it becomes "/out.csv" without a doubled slash. An absolute name, or an empty cwd,
// leaves the name as it is.
std::string Native(const std::string& cwd, const std::string& file) {
  if (StartsWith(file, "/") || cwd.empty()) return file;
  return cwd + (EndsWith(cwd, "/") ? "" : "/") + file;
}

// The review's exports with the final values; the archive takes the header remembered.
void ExportFinal(const CommandLine& c, Files& files, const std::string& cwd, const Cruise& cruise,
                 const FinalDataSet& set, CommandResult& r) {
  const ExportCalibration final = ExportCalibrationOf(set);
  // A return in here leaves only the lambda, not ExportFinal(), which is why the exit status is
  // tested after the first export.
  auto write = [&](const std::string& option, const std::vector<std::string>& lines) {
    const std::string native = Native(cwd, c.args(option)[0]);
    // Refuses a target that belongs to the cruise before anything is written, so an export cannot
    // overwrite its own input.
    if (IsCruiseFile(files, cruise, native))
      return Fail(r, 1, native + " is one of the cruise's own files; choose another name");
    if (!files.writeLines(native, lines)) return Fail(r, 1, "unable to write " + native);
    r.out += "Final values: " + native + " (" + std::to_string(lines.size()) + " lines)\n";
  };
  if (c.has("--export-csv")) write("--export-csv", TidyLines(cruise, &final));
  if (r.exitStatus != 0 || !c.has("--export-sb")) return;
  const auto header = ReadArchiveHeader(files);
  if (const auto missing = MissingArchiveKeywords(header, true); !missing.empty())
    return Fail(r, 1, "the archive header needs " + missing.front() + "; give it once with "
                      "ravo --export-sb or in the Cruise Review window");
  // The archive lines get the bare file name. Without a slash, find_last_of() gives npos, and npos
  // + 1 wraps to 0, which keeps the whole name.
  const std::string native = Native(cwd, c.args("--export-sb")[0]);
  write("--export-sb", ArchiveLines(cruise, header, {}, native.substr(native.find_last_of('/') + 1),
                                    &final));
}

void Final(const CommandLine& c, Files& files, const std::string& cwd, CommandResult& r) {
  SettingsLines settings;
  Cruise cruise;
  if (!LoadCruise(files, settings, cruise, r)) return;
  std::vector<std::string> problems;
  const auto history = ReadCalibrationHistory(files, &problems);
  // Problems in the history are reported but do not stop the run; only a calibration that cannot
  // be found does.
  for (const std::string& p : problems) r.err += "ravo: " + p + "\n";
  const auto& names = c.args("--final");
  const auto pre = FindCalibration(history, names[0]), post = FindCalibration(history, names[1]);
  for (size_t i = 0; i < 2; ++i)
    if (!(i ? post : pre))
      return Fail(r, 2, "no calibration \"" + names[i] + "\" in " +
                            files.nativePath(kCalibrationIndex) +
                            " (name one by its number or its date)");
  std::string error;
  const auto set = PlanFinalDataSet(cruise, *pre, *post, c.has("--interpolate"), error);
  if (!set) return Fail(r, 2, error);
  // The summary is added before the write, so it is shown even if the data set cannot be written.
  for (const std::string& line : FinalSummaryTable(*set)) r.out += line + "\n";
  std::string earlier;
  if (!WriteFinalDataSet(files, *set, error, &earlier)) return Fail(r, 1, error);
  r.out += "Written to " + files.nativePath(set->folder) + "\n";
  if (!earlier.empty())
    r.out += "The earlier final data set of that date is kept as " + files.nativePath(earlier) +
             "\n";
  // Exports come last: if one fails the exit status is 1, but the final data set is already in its
  // folder.
  ExportFinal(c, files, cwd, cruise, *set, r);
}

}  // namespace

bool IsCalibrateCommand(const CommandLine& c) { return c.has("--calibrate") || c.has("--final"); }

CommandResult RunCalibrateCommand(const CommandLine& c, Files& files, Clock& clock,
                                  const std::string& cwd) {
  CommandResult r;
  // The review's own modes run on their own; only --final's exports take its values.
  for (const char* other : {"--recalibrate", "--procs", "--positions"})
    if (c.has(other)) Fail(r, 2, std::string(other) + " does not go with --calibrate or --final");
  if (!c.has("--final") && (c.has("--export-csv") || c.has("--export-sb")))
    Fail(r, 2, "--calibrate exports nothing; --export-csv and --export-sb go with --final");
  // The checks above do not stop at the first conflict, so one run names each of them, and nothing
  // has been read or written yet.
  if (r.exitStatus != 0) return r;
  if (c.has("--calibrate")) Calibrate(c, files, clock, r);
  if (r.exitStatus == 0 && c.has("--final")) Final(c, files, cwd, r);
  return r;
}

int RunCalibrateCommandInMain(const CommandLine& command) {
  // Declared before files and clock, so it is destroyed after them and lasts through the whole
  // run.
  HomeLock homeLock;
  std::string locked;
  if (!homeLock.take(locked)) {
    std::fprintf(stderr, "ravo: %s\n", locked.c_str());
    return 1;
  }
  NativeFiles files;
  SystemClock clock;
  // The folder is taken as UTF-8; u8string has its own character type and does not convert to
  // std::string, hence the copy by iterators below.
  const std::u8string cwd = std::filesystem::current_path().u8string();
  const CommandResult r =
      RunCalibrateCommand(command, files, clock, std::string(cwd.begin(), cwd.end()));
  std::fputs(r.out.c_str(), stdout);
  std::fputs(r.err.c_str(), stderr);
  return r.exitStatus;
}

}  // namespace ravo
