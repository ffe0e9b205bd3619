// Ravo without its windows: the command line's help and version, the Cruise Review's modes
// (--recalibrate, --export-sb, --export-csv) and the calibration's (--calibrate, --final), for a
// build without Qt (the Windows cross build).
#include <cstdio>

#include "app/calibrate_command.h"
#include "app/command_line.h"
#include "app/review_command.h"

int main(int argc, char** argv) {
  const ravo::CommandLine command(ravo::ParseCommandLine({argv, argv + argc}));
  if (command.exit) {
    std::fputs(command.out.c_str(), stdout);
    std::fputs(command.err.c_str(), stderr);
    return command.exitStatus;
  }
  if (ravo::IsCalibrateCommand(command)) return ravo::RunCalibrateCommandInMain(command);
  if (!ravo::IsReviewCommand(command)) {
    std::fputs("ravo: this build has no windows; it runs --recalibrate, --export-sb, "
               "--export-csv, --calibrate and --final (ravo --help)\n", stderr);
    return 2;
  }
  return ravo::RunReviewCommandInMain(command);
}
