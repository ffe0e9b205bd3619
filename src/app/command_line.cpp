/*
 * Sorts the program's arguments into the window toolkit's options and Ravo's own, and builds the
 * help and version texts. One table of options drives both parsing and help, so a new row is
 * accepted and listed without further code here. Parsing goes once from left to right and gives up
 * at the first error, returning a result that holds only the message and status 2. Nothing is
 * printed or ended here: the caller acts on the exit flag, the texts and the status.
 */
#include "app/command_line.h"

#include <algorithm>
#include <array>
#include <string_view>

#ifndef RAVO_VERSION
// Used when the build defines no version. A build that does must give quoted text, because
// VersionText() appends it to a string.
#define RAVO_VERSION "0"
#endif

namespace ravo {
namespace {

// The window toolkit's own options (single dash), passed on to it untouched, with the number of
// values each takes.
struct ToolkitOption {
  // Compared with the whole argument, so a value has to follow as the next argument.
  std::string_view name;
  int values;
};
constexpr std::array kToolkitOptions = {
    ToolkitOption{"-platform", 1}, ToolkitOption{"-platformpluginpath", 1},
    ToolkitOption{"-platformtheme", 1}, ToolkitOption{"-plugin", 1},
    ToolkitOption{"-display", 1}, ToolkitOption{"-geometry", 1},
    ToolkitOption{"-qwindowgeometry", 1}, ToolkitOption{"-qwindowtitle", 1},
    ToolkitOption{"-qwindowicon", 1}, ToolkitOption{"-style", 1},
    ToolkitOption{"-stylesheet", 1}, ToolkitOption{"-session", 1},
    ToolkitOption{"-reverse", 0}, ToolkitOption{"-widgetcount", 0},
    ToolkitOption{"-nograb", 0}, ToolkitOption{"-dograb", 0}, ToolkitOption{"-sync", 0},
};

// The list is static because callers keep a reference to it. In each row the number of value names
// is also the number of values the parser demands, so changing the names for the help changes the
// syntax too.
const std::vector<CommandLineOption>& BuiltInOptions() {
  static const std::vector<CommandLineOption> options = {
      {"--help", {}, "Print this text and exit."},
      {"--version", {}, "Print the version and the licence, and exit."},
      // A feature's options follow; main reads them back with CommandLine::has() / args() and
      // decides whether the program opens its windows.
      {"--recalibrate", {"F", "TAU"},
       "Recompute every read station of the cruise with a new F and tau, write the results to "
       "recal-F-TAU/ under the data path, print the summary and exit (no window)."},
      {"--procs", {"FIRST-LAST"}, "With --recalibrate: only the stations of these Proc #."},
      {"--export-sb", {"FILE"},
       "Write the cruise's samples to FILE in the ocean-colour archive's .sb format and exit."},
      {"--positions", {"FILE"},
       "With --export-sb: Line.Sta,latitude,longitude lines for casts without a CTD position."},
      {"--export-csv", {"FILE"},
       "Write the cruise's samples to FILE as tidy CSV (UTF-8, RFC 4180) and exit."},
      {"--calibrate", {"PROC"},
       "Work out F and tau from the CAL station PROC, print the calibration record, save it to "
       "the calibration history and exit."},
      {"--conc", {"C1,C2,..."},
       "With --calibrate: each row's chlorophyll-a in ug/L of extract (an empty entry leaves "
       "the row out)."},
      {"--stock", {"C0"}, "With --calibrate: the stock's chlorophyll-a in ug/L, for --dilutions."},
      {"--absorbance", {"A664,A750,B"},
       "With --calibrate: the stock from its absorbances in 90 % acetone and the path length in "
       "cm, instead of --stock."},
      {"--dilutions", {"S1/T1,S2/T2,..."},
       "With --stock: each row's mL of stock made up to its total mL."},
      {"--leave-out", {"R1,R2,..."}, "With --calibrate: rows not to use."},
      {"--final", {"PRE", "POST"},
       "Recompute every read station with the mean of two calibrations of the history (each "
       "named by its number or date), write final-DATE/ under the data path and exit."},
      {"--interpolate", {},
       "With --final: F and tau interpolated between the two calibrations by each station's "
       "run date. With --final, --export-csv and --export-sb write the final values."},
  };
  return options;
}

// Starts from a fresh CommandLine, so options already read before the error are dropped.
CommandLine Failure(std::string message) {
  CommandLine c;
  c.exit = true;
  c.exitStatus = 2;
  c.err = "ravo: " + message + " (see ravo --help)\n";
  return c;
}

}  // namespace

const std::vector<CommandLineOption>& CommandLineOptions() { return BuiltInOptions(); }

// The shared empty list gives the returned reference something lasting to point at. An option that
// takes no values also yields an empty list, so only has() tells whether it was given.
const std::vector<std::string>& CommandLine::args(const std::string& name) const {
  static const std::vector<std::string> none;
  const auto it = given.find(name);
  return it == given.end() ? none : it->second;
}

CommandLine ParseCommandLine(const std::vector<std::string>& argv,
                             const std::vector<CommandLineOption>& options) {
  CommandLine c;
  // The program name has to come first even if argv is empty, as the toolkit reads its list like
  // an argv.
  c.toolkitArgs.push_back(argv.empty() ? "ravo" : argv[0]);
  for (size_t i = 1; i < argv.size(); ++i) {
    const std::string& arg = argv[i];
    const auto toolkit = std::find_if(kToolkitOptions.begin(), kToolkitOptions.end(),
                                      [&](const ToolkitOption& t) { return t.name == arg; });
    if (toolkit != kToolkitOptions.end()) {
      // With "ravo -style", i is 1 and argv has 2 entries: 1 + 1 >= 2, so the value is missing. An
      // option with no values, such as -reverse, passes this test at any position.
      if (i + toolkit->values >= argv.size()) return Failure(arg + " needs a value");
      // Starts at 0 to copy the option itself before its values; the index then moves past the
      // values, and the loop's own step goes on to the next argument.
      for (int k = 0; k <= toolkit->values; ++k) c.toolkitArgs.push_back(argv[i + k]);
      i += toolkit->values;
      continue;
    }
    // --name=value is --name value.
    std::string name = arg;
    std::vector<std::string> inline_value;
    // Only arguments with two dashes are split, and at the first equals sign:
    // "--export-csv=a=b.csv" gives the value "a=b.csv". An empty text after the sign still counts
    // as a value.
    if (const size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = arg.substr(0, eq);
      inline_value.push_back(arg.substr(eq + 1));
    }
    if (name == "-h") name = "--help";
    const auto option = std::find_if(options.begin(), options.end(),
                                     [&](const CommandLineOption& o) { return o.name == name; });
    if (option == options.end()) {
      // The message depends on the leading dash: "data.csv" is an unexpected argument, "--data" an
      // unknown option.
      if (arg.empty() || arg[0] != '-') return Failure("unexpected argument \"" + arg + "\"");
      return Failure("unknown option " + name);
    }
    std::vector<std::string> values = inline_value;
    // At most one value can come with the equals sign, so this catches just the options that take
    // none, such as "--interpolate=1".
    if (values.size() > option->args.size())
      return Failure(name + " takes no value");
    // Fills up what the equals sign did not supply: "--final=3 5" starts with "3" and takes "5"
    // from the next argument. Arguments are taken as they stand, even with a leading dash.
    while (values.size() < option->args.size()) {
      if (i + 1 >= argv.size())
        return Failure(name + " needs " + option->args[values.size()]);
      values.push_back(argv[++i]);
    }
    c.given[name] = std::move(values);
  }
  // Looked at only after the whole line has parsed, so a mistake beside --help gives the error
  // instead of the help. With both options given, --help wins.
  if (c.has("--help")) {
    c.exit = true;
    c.out = HelpText(options);
  } else if (c.has("--version")) {
    c.exit = true;
    c.out = VersionText();
  }
  return c;
}

std::string VersionText() {
  return std::string("ravo ") + RAVO_VERSION +
         "\nLicence: MIT (the full text is in /usr/share/doc/ravo/copyright)\n";
}

std::string HelpText(const std::vector<CommandLineOption>& options) {
  std::string t =
      "usage: ravo [OPTION]...\n"
      "Ravo logs a benchtop fluorometer's readings on a cruise: blanks, standards and each\n"
      "sample before and after acidification, with results, reports and station files.\n"
      "\n"
      "Options:\n";
  for (const CommandLineOption& o : options) {
    std::string left = "  " + o.name;
    for (const std::string& a : o.args) left += " " + a;
    // Pads the option to column 26, or leaves two blanks after a long one. "  --stock C0" has 12
    // characters and grows to 26; "  --absorbance A664,A750,B" has 26 already and grows to 28.
    left.resize(std::max<size_t>(left.size() + 2, 26), ' ');
    // The help wraps at 80 columns under its own first line.
    std::string line = left;
    // Where the words of this line begin: a word after the first is put a blank apart.
    size_t start = left.size();
    // The loop has no step of its own: at moves past each word and its blank, and ends beyond the
    // text after the last word.
    for (size_t at = 0; at < o.help.size();) {
      size_t end = o.help.find(' ', at);
      if (end == std::string::npos) end = o.help.size();
      const std::string word = o.help.substr(at, end - at);
      // A line of 75 characters still takes a word of 4, since 75 + 1 + 4 = 80, but a word of 5
      // moves down. The first test lets a fresh line accept a word of whatever length, so an
      // overlong word does not leave an empty line before it.
      if (line.size() > 26 && line.size() + 1 + word.size() > 80) {
        t += line + "\n";
        line = std::string(26, ' ');
        // Moved along with the new line so that its first word gets no extra blank in front.
        start = line.size();
      } else if (line.size() > start) {
        line += ' ';
      }
      line += word;
      at = end + 1;
    }
    // Writes the last, unfinished line; an option without help text still gets its name listed
    // here.
    t += line + "\n";
  }
  // This part is not wrapped by the loop above, so its line breaks are set by hand. The exit
  // statuses it lists must agree with the values set in the code, such as the 2 in Failure().
  t +=
      "\n"
      "Files:\n"
      "  Ravo names its files as on the cruise's Windows machines; each drive letter is a\n"
      "  folder of the Ravo home, $RAVO_HOME (default ~/.ravo):\n"
      "    c:\\ravo\\ravo.cfg       the settings file, $RAVO_HOME/c/ravo/ravo.cfg\n"
      "    Q:\\zirka\\...           $RAVO_HOME/q/zirka/... (link q to a mounted share)\n"
      "  It reads the settings file, the station base files, CTD header and mark files; it\n"
      "  writes the reading logs, station files, reports, database CSV files and history\n"
      "  files of blanks, standards and copros in the folders the settings name.\n"
      "\n"
      "Serial port:\n"
      "  Serial port N (setting 09, Comport) is the device $RAVO_HOME/comN links to, else\n"
      "  /dev/ttyS<N-1>, then /dev/ttyUSB<N-1>. The settings editor's \"Serial device...\"\n"
      "  button makes the link; by hand: ln -s /dev/serial/by-id/... $RAVO_HOME/com1\n"
      "\n"
      "Environment:\n"
      "  RAVO_HOME  the Ravo home (default ~/.ravo)\n"
      "\n"
      "One program runs on a Ravo home at a time (it holds c:\\ravo\\ravo.lock), and one on a\n"
      "serial line.\n"
      "\n"
      "Exit status: 0 when the program ends normally, 1 when it could not do its work (another\n"
      "program runs on this Ravo home, a file could not be written), 2 for a command line it\n"
      "cannot use.\n";
  return t;
}

}  // namespace ravo
