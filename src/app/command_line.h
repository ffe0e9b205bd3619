#pragma once
// The command line of `ravo`: --help and --version answer and end before any window opens; an
// unknown option is a one-line error and exit status 2. Options are rows of one table
// (CommandLineOptions), so a feature adds its option there and reads it back with has()/args().
#include <map>
#include <string>
#include <vector>

namespace ravo {

struct CommandLineOption {
  std::string name;               // "--export-csv"
  std::vector<std::string> args;  // the names of its values for --help: {"FILE"}
  std::string help;               // one sentence for --help
};

// Every option the program takes, in the order --help lists them.
const std::vector<CommandLineOption>& CommandLineOptions();

struct CommandLine {
  bool exit = false;       // the answer is complete: print `out` / `err`, end with exitStatus
  int exitStatus = 0;
  std::string out;         // for standard output
  std::string err;         // for standard error (one line ending in a newline)
  // The options given, by name, with their values (the last of a repeated option wins).
  std::map<std::string, std::vector<std::string>> given;
  // Arguments left for the window toolkit (its own -platform, -style, ... options), program
  // name first.
  std::vector<std::string> toolkitArgs;

  bool has(const std::string& name) const { return given.count(name) != 0; }
  // The values of a given option; empty when it was not given.
  const std::vector<std::string>& args(const std::string& name) const;
};

// argv as the program received it, program name first.
CommandLine ParseCommandLine(const std::vector<std::string>& argv,
                             const std::vector<CommandLineOption>& options = CommandLineOptions());

std::string HelpText(const std::vector<CommandLineOption>& options = CommandLineOptions());
std::string VersionText();

}  // namespace ravo
