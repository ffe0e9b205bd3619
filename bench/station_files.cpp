// Opening and saving a station on real files, for bench/run: the acquisition form's load, a base
// file of N samples, OpenStation as the login calls it, every sample given an Rb and an Ra, then
// SaveStation with the database files on, printing off (setting 36 "00") or to a PDF file.
// The data folder may hold the files of earlier stations (`others`, six to a station, last
// changed an hour before), and 1,000 log ticks run between the open and the save.
// Each case runs on a fresh Ravo home; prints one line per case:
//   station samples=N print=off|pdf others=N open_us=.. save_us=.. open_cpu_us=.. save_cpu_us=..
//     tick_cpu_us=.. bytes=.. questions=.. folder_reads=.. runs=..
//     [open_cpu_ratio=median,min,max save_cpu_ratio=..] [series=folder [where=memory]]
//   (*_us wall time, *_cpu_us the process's CPU; *_cpu_ratio, in the folder series, each repeat's
//   CPU over the same repeat's with an empty folder; folder_reads -1 where the files do not count
//   them; bytes 0 in the folder series, which does not count them). A save's wall time is mostly
//   its syncs, which the folder's size does not change.
// The folder series (0, 600 and 6,000 other files, 100 samples, print off; six times the
// repeats), on the disk and then on a file system in memory (/dev/shm), is measured on homes all
// made before the first of them is measured, its sizes taken in turn in every repeat, and no home
// is removed before the end: a file system that has just freed thousands of files makes each new
// file cost more in the kernel (ext4 looks past recently freed inodes), which would be the
// benchmark's own doing.
// Usage: station_files [repeats] [--folder N[,N...]]   (the median of the repeats is printed)
//   --folder N,..  only the folder series in memory, with these numbers of other files
// It uses the program's own ports only (dialogs and the line are never used), so the same file
// builds against earlier commits for bench/run --commit.
#include <stdlib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <QApplication>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "acquisition/reading_log.h"
#include "console/acquire_setup.h"
#include "console/save_and_print.h"
#include "console/station_opening.h"
#include "model/session.h"
#include "output/station_save.h"
#include "platform/posix_files.h"
#include "platform/posix_serial_line.h"
#include "platform/system_clock.h"
#include "settings/settings_file.h"
#include "station/base_file.h"
#include "text/format.h"
#include "ui/application.h"
#include "ui/modal_state.h"
#include "ui/null_printer.h"
#include "ui/qt_file_dialogs.h"
#include "ui/qt_launcher.h"
#if __has_include("ui/on_demand/qt_printer.h")  // an older tree: in the on-demand library
#include "ui/on_demand/qt_printer.h"
#else
#include "ui/qt_printer.h"
#endif

namespace {

namespace fs = std::filesystem;
using namespace ravo;

// Answers every question with its first button and counts them: a benchmark has no analyst.
class CountingPrompter : public Prompter {
 public:
  int questions = 0;
  Answer ask(const std::string& prompt, const std::string&, Buttons b, Icon) override {
    ++questions;
    std::fprintf(stderr, "question: %s\n", prompt.c_str());
    if (b == Buttons::OkCancel) return Answer::Cancel;  // a failing write is not retried
    return b == Buttons::YesNo || b == Buttons::YesNoCancel ? Answer::Yes : Answer::Ok;
  }
};

uintmax_t TreeBytes(const fs::path& root) {
  uintmax_t total = 0;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) total += e.file_size();
  return total;
}

struct Figures {
  double openUs = 0, saveUs = 0, openCpuUs = 0, saveCpuUs = 0, tickCpuUs = 0;
  uintmax_t bytes = 0;
  int questions = 0;
  long long folderReads = -1;
};

double CpuUs() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

template <class F>
long long FolderReads(const F& files) {
  if constexpr (requires { files.folderReads(); }) return static_cast<long long>(files.folderReads());
  else return -1;
}

// The files of `count` earlier stations' in the data folder, then the folder (and those above
// it) dated an hour back, as a folder written on earlier days is.
void EarlierStations(const fs::path& home, const fs::path& data, int count) {
  static const char* kinds[] = {"", ".csv", ".htm", ".tmp", "db.csv", "dbb.csv"};
  for (int i = 0; i < count; ++i) {
    const fs::path file = data / ("CHL" + std::to_string(100 + i / 6) + kinds[i % 6]);
    if (FILE* f = std::fopen(file.c_str(), "wb")) std::fclose(f);
  }
  timespec ago[2];
  clock_gettime(CLOCK_REALTIME, &ago[0]);
  ago[0].tv_sec -= 3600;
  ago[1] = ago[0];
  for (fs::path dir = data; dir != home.parent_path(); dir = dir.parent_path())
    utimensat(AT_FDCWD, dir.c_str(), ago, 0);
}

double Us(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

// A fresh home under `root` with `others` files of earlier stations in its data folder.
fs::path MakeHome(int others, const fs::path& root = "/tmp") {
  std::string pattern = (root / "ravo-bench-station-XXXXXX").string();
  const fs::path home = mkdtemp(pattern.data());
  fs::create_directories(home / "c" / "cruise" / "chl");
  EarlierStations(home, home / "c" / "cruise" / "chl", others);
  return home;
}

// `countBytes` walks the home before the open and around the ticks to count the bytes the save
// wrote; the folder series does not, as a walk through thousands of files just before an open
// or a save leaves that open or save with cold caches (a third more CPU at 6,000 files).
Figures OneCase(int samples, bool pdf, const fs::path& home, bool countBytes) {
  setenv("RAVO_HOME", home.c_str(), 1);

  PosixFiles files;
  SystemClock clock;
  ModalState modal;
  CountingPrompter prompter;
  PosixSerialLine line;  // never opened

  QtFileDialogs dialogs(files, modal);  // never shown
  QtLauncher launcher;
  QtPrinter qtPrinter(prompter);
  NullPrinter nullPrinter;
  if (pdf) qtPrinter.printToPdf(QString::fromStdString((home / "report.pdf").string()));
  Printer& printer = pdf ? static_cast<Printer&>(qtPrinter) : nullPrinter;
  Session s(Ports{files, clock, prompter, line, dialogs, launcher, printer});

  MakeDefaultSettings(s.settings);
  SetValueField(s.settings[kPrinterOnline], pdf ? "01" : "00");
  SetValueField(s.settings[kSaveCsv], "01");
  WriteSettings(s.settings, files, prompter);
  LoadAcquireForm(s);

  s.id.dataPath = "c:\\cruise\\chl\\";
  s.id.baseFilePath = s.id.dataPath + "chl" + s.id.procNum;
  BaseFileRequest request{s.id.procNum, "90.90", std::to_string(samples), samples, 7};
  files.writeLines(s.id.baseFilePath, BaseFileLines(request, s.settings));
  s.station.combo1 = "TQR";

  const uintmax_t before = countBytes ? TreeBytes(home) : 0;
  Figures f;
  auto t0 = std::chrono::steady_clock::now();
  double c0 = CpuUs();
  OpenStation(s, s.id.baseFilePath);
  f.openUs = Us(std::chrono::steady_clock::now() - t0);
  f.openCpuUs = CpuUs() - c0;

  constexpr int kTicks = 1000;
  s.station.currentRow = 1;
  const uintmax_t beforeTicks = countBytes ? TreeBytes(home) : 0;
  const double cpu0 = CpuUs();
  for (int i = 0; i < kTicks; ++i) LogTick(s);
  f.tickCpuUs = (CpuUs() - cpu0) / kTicks;
  const uintmax_t tickBytes = countBytes ? TreeBytes(home) - beforeTicks : 0;

  s.station.txtBlank[kBeginBlank] = "0.0050";
  for (int r = 1; r <= samples; ++r) {
    s.station.datalog.at(r, kColRb) = FormatNumber(1 + r * 0.01, "#0.0000");
    s.station.datalog.at(r, kColRa) = FormatNumber(0.5 + r * 0.005, "#0.0000");
    s.station.record(r)[7] = s.station.datalog.at(r, kColRb);
    s.station.record(r)[8] = s.station.datalog.at(r, kColRa);
  }
  s.station.currentRow = static_cast<int16_t>(samples);

  // The chooser's "Print" choice ends the document, so the PDF is written within the save.
  s.whatsNext.option1[0].selected = pdf;
  t0 = std::chrono::steady_clock::now();
  c0 = CpuUs();
  SaveStation(s);
  f.saveUs = Us(std::chrono::steady_clock::now() - t0);
  f.saveCpuUs = CpuUs() - c0;
  if (countBytes) f.bytes = TreeBytes(home) - before - tickBytes;
  f.questions = prompter.questions;
  f.folderReads = FolderReads(files);
  return f;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Case {
  int samples;
  bool pdf;
  int others;
  std::vector<Figures> runs;
};

// The median, lowest and highest of each repeat's CPU in `c` over the same repeat's in `base`.
// The sizes of a repeat run one after another, so the machine's own swings (a slower spell that
// lasts a few repeats) fall on all of them alike and drop out of the ratio.
std::string PairedRatio(const Case& c, const Case& base, double Figures::*cpu) {
  std::vector<double> ratios;
  for (size_t i = 0; i < c.runs.size() && i < base.runs.size(); ++i)
    ratios.push_back(c.runs[i].*cpu / base.runs[i].*cpu);
  if (ratios.empty()) return "-";
  std::string text;
  for (const double r : {Median(ratios), *std::min_element(ratios.begin(), ratios.end()),
                         *std::max_element(ratios.begin(), ratios.end())}) {
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, r, std::chars_format::fixed, 3).ptr;
    text += (text.empty() ? "" : ",") + std::string(digits, end);
  }
  return text;
}

void Print(const Case& c, const char* series, const Case* base = nullptr) {
  std::vector<double> open, save, openCpu, saveCpu, tick;
  for (const Figures& f : c.runs) {
    open.push_back(f.openUs);
    save.push_back(f.saveUs);
    tick.push_back(f.tickCpuUs);
    openCpu.push_back(f.openCpuUs);
    saveCpu.push_back(f.saveCpuUs);
  }
  const Figures& last = c.runs.back();
  std::printf("station samples=%d print=%s others=%d open_us=%.0f save_us=%.0f open_cpu_us=%.0f "
              "save_cpu_us=%.0f tick_cpu_us=%.1f bytes=%ju "
              "questions=%d folder_reads=%lld runs=%zu",
              c.samples, c.pdf ? "pdf" : "off", c.others, Median(open), Median(save),
              Median(openCpu), Median(saveCpu), Median(tick),
              last.bytes, last.questions, last.folderReads, c.runs.size());
  if (base)
    std::printf(" open_cpu_ratio=%s save_cpu_ratio=%s",
                PairedRatio(c, *base, &Figures::openCpuUs).c_str(),
                PairedRatio(c, *base, &Figures::saveCpuUs).c_str());
  std::printf("%s\n", series);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  ravo::Application app(argc, argv);
  const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const bool folderOnly = argc > 3 && std::string(argv[2]) == "--folder";
  std::vector<int> folderSizes = {0, 600, 6000};
  if (folderOnly) {
    folderSizes.clear();
    for (std::string_view rest = argv[3]; !rest.empty();) {
      const std::string_view size = rest.substr(0, rest.find(','));
      int others = 0;
      std::from_chars(size.data(), size.data() + size.size(), others);
      folderSizes.push_back(others);
      rest.remove_prefix(std::min(rest.size(), size.size() + 1));
    }
  }
  // The folder series' operations take a few milliseconds each: more repeats steady its medians.
  const int folderRepeats = 6 * repeats;
  std::vector<fs::path> homes;  // removed at the end only

  std::vector<Case> cases;
  for (int samples : {10, 50, 100})
    for (bool pdf : {false, true}) cases.push_back({samples, pdf, 0, {}});
  if (folderOnly) cases.clear();
  for (Case& c : cases) {
    for (int i = 0; i < repeats; ++i) {
      homes.push_back(MakeHome(0));
      c.runs.push_back(OneCase(c.samples, c.pdf, homes.back(), true));
    }
    Print(c, "");
  }

  // On the disk, and on a file system in memory where there is one: a disk's journal puts the
  // metadata of files made before into whichever sync comes next, which moves an open's or a
  // save's CPU by more than the folder's size could; in memory only the program's own work and
  // the kernel's look-ups remain.
  for (const auto& [root, where] : {std::pair<fs::path, const char*>{"/tmp", ""},
                                    std::pair<fs::path, const char*>{"/dev/shm", " where=memory"}}) {
    if (!fs::is_directory(root) || (folderOnly && !*where)) continue;
    std::vector<Case> folder;
    for (int others : folderSizes) folder.push_back({100, false, others, {}});
    std::vector<std::vector<fs::path>> made(folder.size());
    for (size_t k = 0; k < folder.size(); ++k)
      for (int i = 0; i < folderRepeats; ++i) made[k].push_back(MakeHome(folder[k].others, root));
    for (int i = 0; i < folderRepeats; ++i)
      for (size_t k = 0; k < folder.size(); ++k)
        folder[k].runs.push_back(OneCase(100, false, made[k][i], false));
    const std::string series = std::string(" series=folder") + where;
    const auto empty = std::find_if(folder.begin(), folder.end(),
                                    [](const Case& c) { return c.others == 0; });
    for (const Case& c : folder)
      Print(c, series.c_str(), c.others && empty != folder.end() ? &*empty : nullptr);
    for (const auto& list : made) homes.insert(homes.end(), list.begin(), list.end());
  }
  for (const fs::path& home : homes) fs::remove_all(home);
  return 0;
}
