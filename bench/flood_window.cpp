// The acquisition window under a flood: a pseudo-terminal as serial port 1, a writer thread that
// sends readings into it as fast as the line takes them, a reading running in the real window
// host, for a number of seconds (default 60). Reports the resident memory (at the start, the
// highest seen, the peak the kernel recorded), the longest pass (one delivery of the serial
// line's readiness, the refresh after it included), the longest event of any kind, and the gaps
// between the log tick lines the reading log received.
//
// With "silent" as third argument nothing is sent: then it reports how many passes and how much
// CPU time a reading on a silent line costs.
//
// Usage: flood_window [seconds] [memory limit in MiB, default 3000: the flood stops there] [silent]
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "console/acquire_setup.h"
#include "model/session.h"
#include "platform/posix_files.h"
#include "platform/posix_serial_line.h"
#include "platform/system_clock.h"
#include "settings/settings_file.h"
#include "ui/acquire_window.h"
#include "ui/application.h"
#include "ui/form_host.h"
#include "ui/null_printer.h"
#include "ui/qt_file_dialogs.h"
#include "ui/qt_launcher.h"
#include "ui/reading_driver.h"

namespace {

using Steady = std::chrono::steady_clock;

double MsSince(Steady::time_point t) {
  return std::chrono::duration<double, std::milli>(Steady::now() - t).count();
}

// VmRSS or VmHWM of this process, in MiB.
double StatusMiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + std::strlen(field)) / 1024.0;
  return 0;
}

// Times every event the program delivers; a socket activation is a reading pass.
class TimingApp : public ravo::Application {
 public:
  using ravo::Application::Application;
  double longestPassMs = 0, longestEventMs = 0;
  long passes = 0;

  bool notify(QObject* receiver, QEvent* event) override {
    if (depth_ > 0) return QApplication::notify(receiver, event);
    ++depth_;
    const bool pass = event->type() == QEvent::SockAct;
    const auto start = Steady::now();
    const bool result = QApplication::notify(receiver, event);
    const double ms = MsSince(start);
    --depth_;
    longestEventMs = std::max(longestEventMs, ms);
    if (pass) {
      ++passes;
      longestPassMs = std::max(longestPassMs, ms);
    }
    return result;
  }

 private:
  int depth_ = 0;
};

// Seconds since midnight of a long time text such as "1:23:45 PM"; -1 when it is none.
int SecondsOf(const std::string& time) {
  int h = 0, m = 0, s = 0;
  char half[3] = {};
  if (std::sscanf(time.c_str(), "%d:%d:%d %2s", &h, &m, &s, half) != 4) return -1;
  h %= 12;
  if (half[0] == 'P') h += 12;
  return h * 3600 + m * 60 + s;
}

// Answers every question with its first button and prints it: a box would hold the flood.
class PrintingPrompter : public ravo::Prompter {
 public:
  ravo::Answer ask(const std::string& prompt, const std::string& title, ravo::Buttons buttons,
                   ravo::Icon) override {
    std::fprintf(stderr, "asked: %s | %s\n", title.c_str(), prompt.c_str());
    if (buttons == ravo::Buttons::YesNo || buttons == ravo::Buttons::YesNoCancel)
      return ravo::Answer::Yes;
    return ravo::Answer::Ok;
  }
};

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
  const double limitMiB = argc > 2 ? std::atof(argv[2]) : 3000;
  const bool silent = argc > 3 && std::string(argv[3]) == "silent";

  char homeTemplate[] = "/tmp/ravo-flood-XXXXXX";
  const std::string home = mkdtemp(homeTemplate);
  setenv("RAVO_HOME", home.c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);

  int master = -1, slave = -1;
  char device[256] = {};
  if (openpty(&master, &slave, device, nullptr, nullptr) != 0) return 2;
  ::close(slave);
  std::filesystem::create_symlink(device, home + "/com1");
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);

  TimingApp app(argc, argv);
  app.setQuitOnLastWindowClosed(false);
  ravo::ModalState modal;
  ravo::PosixFiles files;
  ravo::SystemClock clock;
  ravo::PosixSerialLine serial;
  PrintingPrompter prompter;
  ravo::QtFileDialogs dialogs(files, modal);
  ravo::QtLauncher launcher;
  ravo::NullPrinter printer;
  ravo::Session s(ravo::Ports{files, clock, prompter, serial, dialogs, launcher, printer});
  ravo::FormHost host(s, modal, [&serial] { return serial.descriptor(); });

  ravo::MakeDefaultSettings(s.settings);
  ravo::WriteSettings(s.settings, files, prompter);
  ravo::LoadAcquireForm(s);
  s.id.procNum = "001";
  s.id.readingLogPath = "c:\\ravo\\flood.log";
  s.id.tmpFilePath = "c:\\ravo\\flood.tmp";
  s.acq.visible = true;
  host.afterEvent();
  if (QWidget* start = host.acquireWindow().control("Command1"))
    QMetaObject::invokeMethod(start, "click");
  if (!serial.isOpen()) {
    std::fprintf(stderr, "serial port 1 did not open\n");
    return 2;
  }
  const double startMiB = StatusMiB("VmRSS:");

  // The flood: whole readings, as many as the line takes.
  std::atomic<bool> stop{false};
  std::atomic<long long> sent{0};
  std::thread writer([&] {
    std::string chunk;
    for (int i = 0; i < 256; ++i) chunk += "F= 1.2345 (RAW)\r\n";
    size_t offset = 0;
    while (!stop && !silent) {
      const ssize_t n = ::write(master, chunk.data() + offset, chunk.size() - offset);
      if (n > 0) {
        sent += n;
        offset = (offset + static_cast<size_t>(n)) % chunk.size();
        continue;
      }
      pollfd p{master, POLLOUT, 0};
      poll(&p, 1, 20);
    }
  });

  // Resident memory, sampled apart from the event loop (which is what the flood may stall).
  // It also ends the flood on time: a window stuck in a read cannot.
  const auto began = Steady::now();
  std::atomic<double> highestMiB{startMiB};
  std::atomic<bool> overLimit{false};
  std::thread sampler([&] {
    while (!stop) {
      const double rss = StatusMiB("VmRSS:");
      if (rss > highestMiB) highestMiB = rss;
      overLimit = rss > limitMiB;
      if (overLimit || MsSince(began) >= seconds * 1000.0) {
        stop = true;
        QMetaObject::invokeMethod(&app, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });

  app.exec();
  const double ranS = MsSince(began) / 1000;
  stop = true;
  writer.join();
  sampler.join();

  // The tick lines of the reading log: Sta,Samp,Step,Date,Time,...
  std::vector<int> ticks;
  std::ifstream log(home + "/c/ravo/flood.log");
  for (std::string line; std::getline(log, line);) {
    std::vector<std::string> fields;
    size_t from = 0;
    for (size_t comma; (comma = line.find(',', from)) != std::string::npos; from = comma + 1)
      fields.push_back(line.substr(from, comma - from));
    if (fields.size() >= 5)
      if (const int t = SecondsOf(fields[4]); t >= 0) ticks.push_back(t);
  }
  int longestGap = 0;
  for (size_t i = 1; i < ticks.size(); ++i) longestGap = std::max(longestGap, ticks[i] - ticks[i - 1]);

  rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  const double cpuS = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                      static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  std::printf("cpu time %.2f s in all, %ld reading passes by any wake-up\n", cpuS,
              host.driver().passes());
  std::printf("flood of %.1f s%s: %.1f MiB sent, %ld passes (%.0f a second)\n", ranS,
              overLimit ? " (stopped at the memory limit)" : "",
              static_cast<double>(sent) / (1024 * 1024), app.passes, app.passes / ranS);
  std::printf("resident memory: %.1f MiB at the start, %.1f MiB highest, %.1f MiB peak (VmHWM)\n",
              startMiB, highestMiB.load(), StatusMiB("VmHWM:"));
  std::printf("longest pass %.1f ms, longest event %.1f ms\n", app.longestPassMs,
              app.longestEventMs);
  std::printf("reading log: %zu tick lines, longest gap %d s (interval 1 s)\n", ticks.size(),
              longestGap);
  std::printf("readings counted %d, last raw %s\n", s.stats.readCount, s.stats.lastRaw.c_str());
  ::close(master);
  std::filesystem::remove_all(home);
  return 0;
}
