#pragma once
// The calibration's command-line modes: --calibrate PROC (with --conc C1,C2,... or --stock C0
// --dilutions S1/T1,..., and --leave-out ROWS) prints the calibration record of a CAL station and
// saves it to the history; --final PRE POST (with --interpolate) writes the cruise's final data
// set from two calibrations of the history named by number or date, and with --export-csv FILE or
// --export-sb FILE writes the review's exports with its final values. Each runs without a window.
#include "app/command_line.h"
#include "app/review_command.h"

namespace ravo {

class Clock;
class Files;

bool IsCalibrateCommand(const CommandLine& command);
// Both modes write into the Ravo home (the history, the final data set).
// `cwd` completes a relative export FILE.
CommandResult RunCalibrateCommand(const CommandLine& command, Files& files, Clock& clock,
                                  const std::string& cwd = {});
// main()'s part: takes the home's lock, runs the mode on this system's files and clock in the
// working folder and prints its output; the program's exit status.
int RunCalibrateCommandInMain(const CommandLine& command);

}  // namespace ravo
