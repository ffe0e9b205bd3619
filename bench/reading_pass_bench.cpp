// The cost of one pass of the reading loop: parsing a reading, the window statistics, the
// displays and the step's caption and instruction; and of a pass that finds nothing waiting.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "acquisition/reading_loop.h"
#include "model/session.h"
#include "no_ports.h"
#include "settings/settings_file.h"

namespace {

using namespace ravo;

// A serial line fed by hand: whatever the benchmark puts in next is handed over whole by one read,
// whatever size is asked for.
class FedLine : public SerialLine {
 public:
  std::string next;
  bool open(int, const std::string&, std::string&) override { return open_ = true; }
  void close() override { open_ = false; }
  bool isOpen() const override { return open_; }
  std::string read(size_t) override {
    std::string out;
    // The swap leaves next empty, so a second read before the next assignment returns an empty
    // string, as a quiet line would.
    out.swap(next);
    return out;
  }
  bool lost() const override { return false; }

 private:
  bool open_ = false;
};

class NoFiles : public Files {
 public:
  bool exists(const std::string&) override { return false; }
  bool dirExists(const std::string&) override { return false; }
  bool anyFileIn(const std::string&) override { return false; }
  std::vector<std::string> fileNames(const std::string&) override { return {}; }
  bool createDir(const std::string&) override { return false; }
  bool rename(const std::string&, const std::string&) override { return false; }
  std::optional<std::vector<std::string>> readLines(const std::string&) override { return {}; }
  bool appendLines(const std::string&, const std::vector<std::string>&, bool) override {
    return false;
  }
  bool writeLines(const std::string&, const std::vector<std::string>&) override { return false; }
  std::string nativePath(const std::string& p) override { return p; }
};

class StillClock : public Clock {
 public:
  // Time stands still: no two calls differ, so a pass never sees a second go by.
  DateTime now() override { return {2026, 12, 17, 13, 23, 45}; }
  int64_t steadyMs() override { return 0; }
};

class OkPrompter : public Prompter {
 public:
  Answer ask(const std::string&, const std::string&, Buttons, Icon) override { return Answer::Ok; }
};

using bench::NoDialogs;
using bench::NoLauncher;

class NoPrinter : public Printer {
 public:
  bool setFont(const std::string&, int) override { return true; }
  bool printLine(const std::string&) override { return true; }
  bool endDocument() override { return true; }
};

// The session is built from the seven ports above it, so s stays last: members are constructed in
// declaration order and destroyed in reverse.
struct Bench {
  NoFiles files;
  StillClock clock;
  OkPrompter prompter;
  FedLine line;
  NoDialogs dialogs;
  NoLauncher launcher;
  NoPrinter printer;
  Session s{Ports{files, clock, prompter, line, dialogs, launcher, printer}};

  // The defaults go in first, because the line opening is taken from the session and the loop
  // start is given its settings.
  Bench() {
    MakeDefaultSettings(s.settings);
    OpenSerialLine(LineOpeningOf(s));
    SetStep(s, RunStep::ReadingBeginBlank);
    StartReadingLoop(s.run, s.stats, s.settings);
  }
};

void BM_ReadingPass(benchmark::State& state) {
  Bench b;
  char lines[16][32];
  // Formatted before the timed loop, so only the copy into next is measured. For i = 0 the width
  // of 7 gives "F= 1.5300 (RAW)" and the line end, 17 characters; i = 15 gives 1.5315.
  for (int i = 0; i < 16; ++i) std::snprintf(lines[i], sizeof lines[i], "F=%7.4f (RAW)\r\n", 1.53 + i * 0.0001);
  int i = 0;
  for (auto _ : state) {
    b.line.next = lines[i++ & 15];
    // Keep the counter below its top, as the run steps do on every stored reading.
    if (b.s.stats.readCount > 30000) b.s.stats.readCount = 0;
    ReadingPass(b.s);
    benchmark::DoNotOptimize(b.s.acq.txtReading);
  }
  // One item per iteration, so the items per second are readings per second.
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("one reading per pass");
}
BENCHMARK(BM_ReadingPass);

// Nothing fills next here, so each read comes back empty.
void BM_IdlePass(benchmark::State& state) {
  Bench b;
  for (auto _ : state) {
    ReadingPass(b.s);
    benchmark::DoNotOptimize(b.s.stats.readCount);
  }
  state.SetLabel("nothing waiting");
}
BENCHMARK(BM_IdlePass);

}  // namespace

BENCHMARK_MAIN();
