#pragma once
// The Cruise Review's command-line modes: --recalibrate F TAU (with --procs FIRST-LAST),
// --export-sb FILE (with --positions FILE) and --export-csv FILE. Each runs without a window,
// reads the cruise of the settings file, prints what it did and ends the program.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "review/cruise.h"

namespace ravo {

class Files;

struct CommandResult {
  int exitStatus = 0;
  std::string out, err;
};

// Asks the analyst for one value on the terminal; nullopt when there is no one to ask.
using TerminalAsk = std::function<std::optional<std::string>(const std::string& question)>;

// The archive header's calibration_files and calibration_date from the calibration record whose
// F and tau the cruise's read stations carry, when the calibration history holds one; else the
// header is left as it is (calibration_files asked, the date NA). True when one was found.
bool AddCarriedCalibration(Files& files, const Cruise& cruise,
                           std::map<std::string, std::string>& header);

struct SettingsLines;

// The settings file's settings and the cruise they name, for a command-line mode: the loader's
// messages and the cruise's read problems go to standard error and stop nothing; nullopt (exit
// status 1) when there is no settings file.
std::optional<Cruise> LoadCommandCruise(Files& files, SettingsLines& settings, CommandResult& r);

// The review's option rows, which the command line's table lists.
bool IsReviewCommand(const CommandLine& command);
// Whether the mode writes into the Ravo home (the recalibration's folder, the archive header
// remembered), and so must hold the home's lock as the window program does; a CSV export only
// reads the cruise.
bool ReviewCommandWritesHome(const CommandLine& command);
// The native path a FILE of the command line names: an absolute one as it is, a relative one
// completed by the folder `cwd` (with the system's separator).
std::string CommandLinePath(const std::string& cwd, const std::string& file);
// Runs the mode the command line names. `cwd` completes a relative FILE.
CommandResult RunReviewCommand(const CommandLine& command, Files& files, const std::string& cwd,
                               const TerminalAsk& ask);
// The mode as main() runs it, on this system's files in the working folder: the home's lock
// taken when the mode writes there, a missing value asked on the terminal, what it did printed.
// Returns the exit status.
int RunReviewCommandInMain(const CommandLine& command);

}  // namespace ravo
