// The Cruise Review on a synthetic cruise of N read stations (12 samples each, a CTD header and
// a database line per sample, 1,000 values in each history file), for bench/run or by hand:
// reading the cruise alone, the window's open (reading the cruise, both charts drawn, shown) and the exports and the
// recalibration planned and written, each on real files. Prints one line per size:
//   review stations=N read_ms=.. open_ms=.. sb_ms=.. csv_ms=.. recal_plan_ms=.. recal_write_ms=.. rows=..
// (read and open: the median of three.) Usage: review_cruise [N...]   (default 250 500 1000)
#include <stdlib.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "model/session.h"
#include "platform/posix_files.h"
#include "platform/posix_serial_line.h"
#include "platform/system_clock.h"
#include "review/archive_export.h"
#include "review/cruise_reader.h"
#include "review/recalibration.h"
#include "review/tidy_export.h"
#include "settings/settings_file.h"
#include "text/format.h"
#include "ui/application.h"
#include "ui/modal_state.h"
#include "ui/null_printer.h"
#include "ui/qt_file_dialogs.h"
#include "ui/qt_launcher.h"
#include "ui/review_window.h"

namespace {

namespace fs = std::filesystem;
using namespace ravo;

// Takes the affirmative answer at once, so no box can stop a timed step to wait for someone.
class SilentPrompter : public Prompter {
 public:
  Answer ask(const std::string&, const std::string&, Buttons b, Icon) override {
    return b == Buttons::YesNo || b == Buttons::YesNoCancel ? Answer::Yes : Answer::Ok;
  }
};

double Ms(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// PadText changes the string it is given, so a copy is padded and returned.
std::string Pad(const std::string& text, int width) {
  std::string t = text;
  PadText(t, width, "L", "S");
  return t;
}

// Writes one file per station, a database with 12 lines per station under its header, and four
// history files. For 250 stations that is 250 station files and 3,000 database lines. File names
// are appended straight to data, so it must end in a separator.
void MakeCruise(PosixFiles& files, const std::string& data, int stations) {
  std::vector<std::string> database = {
      "CruzID,OccLine,OccStation,ProcNum,Niskin,Tube,FilV,ExV,Blank,Rb,Ra,Chla,Depth,"
      "FiltrationDate,FiltrationTime,ReadDate,ReadTime,ReadBy,Fluorometer,CoproLow,CoproHigh,"
      "F,Tau,CastType,FlV,CommFilterer,CommReader"};
  for (int n = 1; n <= stations; ++n) {
    const std::string proc = ZeroPadded(n, 3);
    // Line and station repeat every 100 (n = 1 and n = 101 both give "93.3 1.0"); proc is what
    // tells such stations apart.
    const std::string lineSta = "93.3 " + std::to_string(n % 100) + ".0";
    std::vector<std::string> lines = {lineSta, "BOVARK", "0.0041 0.0041 0.0041 0.0041",
                                      "0.0041 0.0041 0.0041 0.0041", proc + "  12  0.00987  2.011"};
    for (int b = 1; b <= 12; ++b) {
      // For n = 1, b = 1 this gives 2901 and 1550; for n = 6, b = 12 it gives 12806 and 6500. So
      // rb stays above ra for every sample, and n % 7 makes stations differ slightly.
      const std::string rb = std::to_string(2000 + 900 * b + n % 7), ra = std::to_string(1100 + 450 * b);
      lines.push_back("2" + Pad(std::to_string(b), 4) + Pad(std::to_string(b * 12), 5) +
                      "  138  8   1 '1'" + Pad(rb, 8) + Pad(ra, 8));
      // Only proc and the two numbers made from b vary; the other values are constants, not worked
      // out from rb and ra.
      database.push_back("0707SC,93.3,70.0," + proc + "," + std::to_string(b) + "," +
                         std::to_string(100 + b) +
                         ",138,8,0.0041,0.2752,0.2049,0.080,150,7/15/2007,4:52:40 AM,7/15/2007,"
                         "13:05:09,TQR,BOVARK,1.5307,5.0322,0.00987,2.011,ROS,,,");
    }
    files.writeLines(data + "chl" + proc, lines);
  }
  // The 0707SC in these names is the cruise that OneSize puts in the settings; change them
  // together.
  files.writeLines(data + "0707SCChldb.csv", database);
  for (const char* suffix : {"blk", "3-1", "2-5", "std"}) {
    std::vector<std::string> values;
    // Nine values in rotation, 1.5300 to 1.5380.
    for (int i = 0; i < 1000; ++i) values.push_back(FixedPoint(1.53 + 0.001 * (i % 9), 4));
    files.writeLines(data + "0707SCBOVA" + suffix, values);
  }
}

// Each size gets a temporary home of its own, so no run reads the files of another.
void OneSize(int stations) {
  // A writable array, because mkdtemp replaces the XXXXXX in place.
  char pattern[] = "/tmp/ravo-bench-review-XXXXXX";
  const fs::path home = mkdtemp(pattern);
  setenv("RAVO_HOME", home.c_str(), 1);
  PosixFiles files;
  SystemClock clock;
  ModalState modal;
  SilentPrompter prompter;
  PosixSerialLine line;
  QtFileDialogs dialogs(files, modal);
  QtLauncher launcher;
  NullPrinter printer;
  Session s(Ports{files, clock, prompter, line, dialogs, launcher, printer});
  MakeDefaultSettings(s.settings);
  SetValueField(s.settings[kDataPath], "c:\\cruise\\chl\\");
  SetValueField(s.settings[kCruise], "0707SC");
  WriteSettings(s.settings, files, prompter);
  fs::create_directories(home / "c" / "cruise" / "chl");
  const std::string data = "c:\\cruise\\chl\\";
  MakeCruise(files, data, stations);

  // The median of three: the first read after the cruise was written also pays for the
  // folder listings the writes made stale.
  std::vector<double> reads, opens;
  for (int i = 0; i < 3; ++i) {
    auto t = std::chrono::steady_clock::now();
    ReadCruise(files, s.settings);
    reads.push_back(Ms(t));
    t = std::chrono::steady_clock::now();
    ReviewWindow w(s);
    w.show();
    QApplication::processEvents();
    // Taken while w still exists: the open time covers construction, showing and the events
    // handled, but not the window's destruction at the end of the pass.
    opens.push_back(Ms(t));
  }
  std::sort(reads.begin(), reads.end());
  std::sort(opens.begin(), opens.end());
  // With three sorted times, index 1 is the median: 42, 30 and 31 give 31.
  const double readMs = reads[1], openMs = opens[1];
  // One more read, untimed, supplies the exports and the recalibration.
  const Cruise cruise = ReadCruise(files, s.settings);
  auto t = std::chrono::steady_clock::now();
  // The export times include both building the lines and writing the file.
  const auto sb = ArchiveLines(cruise, {}, {}, "bench.sb");
  files.writeLines(data + "bench.sb", sb);
  const double sbMs = Ms(t);
  t = std::chrono::steady_clock::now();
  const auto csv = TidyLines(cruise);
  files.writeLines(data + "bench.csv", csv);
  const double csvMs = Ms(t);
  std::string error;
  t = std::chrono::steady_clock::now();
  const auto recal = PlanRecalibration(cruise, "0.0100", "2.05", {}, error);
  const double planMs = Ms(t);
  t = std::chrono::steady_clock::now();
  // Without a plan nothing is written, and recal_write_ms then shows about 0.
  if (recal) WriteRecalibration(files, *recal, error);
  const double writeMs = Ms(t);
  std::printf("review stations=%d read_ms=%.0f open_ms=%.0f sb_ms=%.0f csv_ms=%.0f recal_plan_ms=%.0f "
              "recal_write_ms=%.0f rows=%zu\n",
              stations, readMs, openMs, sbMs, csvMs, planMs, writeMs, csv.size() - 1);
  fs::remove_all(home);
}

}  // namespace

int main(int argc, char** argv) {
  // Qt needs its application object before any widget and allows one at a time, so all sizes share
  // this one.
  ravo::Application app(argc, argv);
  std::vector<int> sizes;
  // An argument that does not start with a number becomes 0, a cruise without stations.
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {250, 500, 1000};
  for (int n : sizes) OneSize(n);
  return 0;
}
