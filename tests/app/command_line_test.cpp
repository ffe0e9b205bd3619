/*
 * Checks how the command line is split into the program's own options, the toolkit's options and
 * errors, and what the help and version texts say. Most tests call ParseCommandLine directly with
 * a small option table, so they do not depend on the program's real options. The last test runs
 * the built program as a child process and compares what it prints and its exit status.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace ravo {
namespace {

// Options with no, one and two values. The value names matter beyond the help text: an error for a
// missing value quotes them, as in "needs TAU".
const std::vector<CommandLineOption> kOptions = {
    {"--help", {}, "Print this text and exit."},
    {"--version", {}, "Print the version and exit."},
    {"--recalibrate", {"F", "TAU"}, "Two values."},
    {"--export-csv", {"FILE"}, "One value."},
};

// The table decides how many words an option takes, so -2 is the second value of --recalibrate
// although it starts with a dash. A value may also follow an equals sign, spaces included. Toolkit
// options keep their order behind the program's name, and -platform brings its value along.
TEST(CommandLine, OptionsTakeTheirValuesAndToolkitOptionsPassThrough) {
  const CommandLine c = ParseCommandLine(
      {"ravo", "-platform", "offscreen", "--recalibrate", "0.0099", "-2", "--export-csv=a b.csv",
       "-reverse"},
      kOptions);
  EXPECT_FALSE(c.exit);
  EXPECT_EQ(c.args("--recalibrate"), (std::vector<std::string>{"0.0099", "-2"}));
  EXPECT_EQ(c.args("--export-csv"), std::vector<std::string>{"a b.csv"});
  EXPECT_FALSE(c.has("--help"));
  EXPECT_TRUE(c.args("--help").empty());
  EXPECT_EQ(c.toolkitArgs,
            (std::vector<std::string>{"ravo", "-platform", "offscreen", "-reverse"}));
  EXPECT_FALSE(ParseCommandLine({"ravo"}, kOptions).exit);
}

TEST(CommandLine, WhatItCannotUseIsOneLineAndStatusTwo) {
  struct Case {
    std::vector<std::string> argv;
    std::string err;
  };
  // With one of its two values given, --recalibrate names the first one missing, TAU. A toolkit
  // option is passed through, yet it is still refused when its value is missing.
  const Case cases[] = {
      {{"ravo", "--frobnicate"}, "ravo: unknown option --frobnicate (see ravo --help)\n"},
      {{"ravo", "station.cfg"}, "ravo: unexpected argument \"station.cfg\" (see ravo --help)\n"},
      {{"ravo", "--recalibrate", "0.01"}, "ravo: --recalibrate needs TAU (see ravo --help)\n"},
      {{"ravo", "--version=2"}, "ravo: --version takes no value (see ravo --help)\n"},
      {{"ravo", "-platform"}, "ravo: -platform needs a value (see ravo --help)\n"},
  };
  for (const Case& k : cases) {
    const CommandLine c = ParseCommandLine(k.argv, kOptions);
    EXPECT_TRUE(c.exit) << k.argv[1];
    EXPECT_EQ(c.exitStatus, 2) << k.argv[1];
    EXPECT_EQ(c.err, k.err);
    EXPECT_TRUE(c.out.empty());
  }
}

TEST(CommandLine, HelpNamesTheHomeThePortLinksAndEveryOption) {
  const CommandLine c = ParseCommandLine({"ravo", "-h"}, kOptions);
  EXPECT_TRUE(c.exit);
  EXPECT_EQ(c.exitStatus, 0);
  for (const char* word : {"RAVO_HOME", "~/.ravo", "comN", "ravo.cfg", "--recalibrate F TAU",
                           "--export-csv FILE", "Two values.", "--version"})
    EXPECT_NE(c.out.find(word), std::string::npos) << word;
  // A long option keeps its help's words apart on every line.
  const CommandLine wide = ParseCommandLine(
      {"ravo", "--help"},
      {{"--help", {}, "Help."},
       {"--dilutions", {"S1/T1,S2/T2,..."},
        "With --stock: each row's mL of stock made up to its total mL, one pair a row."}});
  // The option with its value name is 29 characters wide with its indent, past the column where
  // the help's later lines start. The help then follows after two spaces instead of running into
  // the name.
  EXPECT_NE(wide.out.find("  --dilutions S1/T1,S2/T2,...  With --stock: each row's mL of stock "
                          "made up to\n                          its total mL, one pair a row.\n"),
            std::string::npos)
      << wide.out;
  const CommandLine v = ParseCommandLine({"ravo", "--version"}, kOptions);
  EXPECT_TRUE(v.exit);
  // Looks at position 0 alone, so this means "starts with".
  EXPECT_EQ(v.out.rfind("ravo ", 0), 0u);
}

// The program itself answers without a display: with no X server and no platform named, opening
// a window would abort it.
std::string RunRavo(const std::string& args, int& status) {
  // The shell splits the arguments, so they must be plain words. Standard error is merged into the
  // output, which lets one string hold both.
  const std::string command =
      "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " RAVO_BIN_DIR "/ravo " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  std::array<char, 512> buf{};
  while (size_t n = std::fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
  // The output has been read to its end by now; pclose then waits for the program and gives the
  // wait status that holds the exit code.
  status = WEXITSTATUS(pclose(pipe));
  return out;
}

TEST(CommandLine, TheProgramAnswersAndEndsWithoutAWindow) {
  int status = -1;
  // An exact match, so a toolkit warning on standard error would fail it too.
  EXPECT_EQ(RunRavo("--version", status), VersionText());
  EXPECT_EQ(status, 0);
  EXPECT_NE(RunRavo("--help", status).find("RAVO_HOME"), std::string::npos);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(RunRavo("--bogus", status), "ravo: unknown option --bogus (see ravo --help)\n");
  EXPECT_EQ(status, 2);
}

}  // namespace
}  // namespace ravo
