// ravo-station-driver: the whole program on the offscreen platform, driven through its windows
// without a person, for scripts/crash-safety.sh to kill at any moment. The real windows, window
// host, files and serial line; the simulated fluorometer on a pseudo-terminal.
//
//   ravo-station-driver --prepare   writes a cruise into $RAVO_HOME: the settings, station 001's
//                                   base file of three samples, the backup folder
//   ravo-station-driver             the settings editor's Update, the login, station 001 read with
//                                   Autoread (begin blank, both copros, three samples) and saved
//                                   by "&Next Station"; each reading the program accepted is then
//                                   appended to $RAVO_HOME/accepted.log
//   ravo-station-driver --check     what is on disk after a kill: prints one line of figures and
//                                   each accepted reading missing from the files; exit status 1
//                                   when something is missing
//
// RAVO_KILL_IN=<phase>:<microseconds> kills the driver with SIGKILL that long after a phase
// began (phases "update" and "save"); an unkilled run prints each phase's length in µs.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/program.h"
#include "output/station_file_layouts.h"
#include "platform/posix_files.h"
#include "platform/posix_serial_line.h"
#include "platform/ravo_home.h"
#include "platform/system_clock.h"
#include "settings/settings_file.h"
#include "support/fake_dialogs.h"
#include "support/form_elements.h"
#include "support/windowed_program.h"
#include "text/format.h"
#include "text/numbers.h"
#include "text/strings.h"
#include "ui/acquire_window.h"
#include "ui/application.h"
#include "ui/edit_cfg_window.h"
#include "ui/form_host.h"
#include "ui/login_window.h"
#include "ui/main_menu_window.h"
#include "ui/whats_next_window.h"

namespace ravo {
namespace {

namespace fs = std::filesystem;

constexpr const char* kChl = "c:\\test\\chl\\";
constexpr const char* kStation = "c:\\test\\chl\\chl001";
constexpr const char* kAcceptedLog = "accepted.log";

std::string Home() { return RavoHome(); }

// The system clock, whose steady time the driver moves on past the hold after a stored reading.
class SkippingClock : public Clock {
 public:
  DateTime now() override { return real_.now(); }
  int64_t steadyMs() override { return real_.steadyMs() + skipped_; }
  void skipTo(int64_t steady) { skipped_ += std::max<int64_t>(0, steady - steadyMs()); }

 private:
  SystemClock real_;
  int64_t skipped_ = 0;
};

// The simulated fluorometer as the driver's child, linked as com1 and told on a pipe what the
// cuvette holds. It ends with the driver however the driver ends (its own end, a failure's exit,
// a kill): the kernel sends it SIGKILL when the driver dies.
class Fluorometer {
 public:
  Fluorometer(const std::string& home, std::vector<std::string> options) {
    std::vector<std::string> args = {RAVO_BIN_DIR "/ravo-fluorometer", "--home", home, "--port",
                                     "1", "--quiet", "--rate", "20"};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    const pid_t driver = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {  // only calls that are safe after a fork, up to the exec
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (::getppid() != driver) ::_exit(1);  // the driver died before the line above
      ::dup2(fds[0], STDIN_FILENO);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(fds[0]);
    steps_ = fds[1];
  }
  ~Fluorometer() {
    if (steps_ >= 0) ::close(steps_);
    if (pid_ > 0) ::kill(pid_, SIGTERM), ::waitpid(pid_, nullptr, 0);
  }
  Fluorometer(const Fluorometer&) = delete;
  Fluorometer& operator=(const Fluorometer&) = delete;

  // What the cuvette holds from now on ("low", "sample 1.2", "acid 2.15").
  void step(const std::string& what) {
    const std::string line = "0 " + what + "\n";
    if (::write(steps_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
      std::exit(5);
  }

 private:
  pid_t pid_ = -1;
  int steps_ = -1;
};

// Answers as the analyst of this run would: yes, retry, create; and says what was asked.
class AnsweringPrompter : public Prompter {
 public:
  Answer ask(const std::string& prompt, const std::string& title, Buttons buttons, Icon) override {
    std::fprintf(stderr, "asked: %s | %s\n", title.c_str(), prompt.c_str());
    switch (buttons) {
      case Buttons::Ok: return Answer::Ok;
      case Buttons::OkCancel: return Answer::Ok;
      case Buttons::YesNo: return Answer::Yes;
      case Buttons::YesNoCancel: return Answer::Yes;
    }
    return Answer::Ok;
  }
};

int64_t NowUs() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// A phase of the run: its length is printed, and RAVO_KILL_IN may end the driver inside it.
class Phase {
 public:
  explicit Phase(std::string name) : name_(std::move(name)), start_(NowUs()) {
    const char* kill = std::getenv("RAVO_KILL_IN");
    if (!kill) return;
    const std::string request = kill;
    const size_t colon = request.find(':');
    if (colon == std::string::npos || request.substr(0, colon) != name_) return;
    const long long us = std::atoll(request.c_str() + colon + 1);
    std::thread([us] {
      std::this_thread::sleep_for(std::chrono::microseconds(us));
      ::kill(::getpid(), SIGKILL);
    }).detach();
  }
  ~Phase() { std::printf("phase %s %lld us\n", name_.c_str(), static_cast<long long>(NowUs() - start_)); }

 private:
  std::string name_;
  int64_t start_;
};

void Prepare() {
  PosixFiles files;
  AnsweringPrompter prompter;
  SettingsLines set;
  MakeDefaultSettings(set);
  SetValueField(set[kDataPath], kChl);
  SetValueField(set[kCtdHeaderDir], "c:\\test\\mrk\\");
  SetValueField(set[kBackupRoot], "c:\\test\\backup\\");
  SetValueField(set[kReadInterval], "250");
  SetValueField(set[kProcNum], "0");
  // A steady 5.03 never passes the spread criterion in single precision: a 2.0 high standard.
  SetValueField(set[kCoproHighId], "2-0");
  SetValueField(set[kCoproHighAverage], "2.000");
  for (const char* dir : {"c:", "c:\\test", "c:\\test\\chl", "c:\\test\\mrk", "c:\\test\\backup"})
    files.createDir(dir);
  if (!WriteSettings(set, files, prompter)) std::exit(2);
  files.writeLines("c:\\test\\backup\\Readme.txt", {"placeholder"});
  files.writeLines(kStation, {"90.90", "BOVARK", "0.0 0.0 0.0 0.0", "0.0 0.0 0.0 0.0",
                              "001   3 0.00987 2.011", "2 07    3  138 8 ", "2 08    3  138 8 ",
                              "2 09    3  138 8 "});
}

// The ports as main() makes them, but for a clock that skips the holds and boxes that answer.
struct DriverPorts {
  QApplication& app;
  PosixFiles files;
  SkippingClock clock;
  AnsweringPrompter prompter;
  PosixSerialLine serial;
  test::FakeDialogs dialogs;
  test::FakeLauncher launcher;
  test::FakePrinter printer;
};
struct Driver : DriverPorts, test::WindowedProgram {
  std::vector<std::string> seen;  // the accepted readings already logged
  int log = ::open((Home() + "/" + kAcceptedLog).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);

  explicit Driver(QApplication& a)
      : DriverPorts{a},
        WindowedProgram(Ports{files, clock, prompter, serial, dialogs, launcher, printer},
                        [this] { return serial.descriptor(); }) {}

  // Logs every reading the program has accepted since the last look: the begin blank, the
  // copros, and each sample's Rb and Ra. The program wrote its files before the event returned.
  void logAccepted() {
    std::vector<std::string> now;
    const auto& b = s.station.txtBlank;
    for (int i : {0, 6, 8})
      if (!Trim(b[static_cast<size_t>(i)]).empty()) now.push_back("blank" + std::to_string(i) + " " + Trim(b[static_cast<size_t>(i)]));
    for (int r = 1; r <= s.station.sampleCount; ++r)
      for (int c : {3, 4})
        if (!Trim(s.station.datalog.at(r, c)).empty())
          now.push_back((c == 3 ? "rb" : "ra") + std::to_string(r) + " " + Trim(s.station.datalog.at(r, c)));
    for (const std::string& line : now)
      if (std::find(seen.begin(), seen.end(), line) == seen.end()) {
        seen.push_back(line);
        const std::string text = line + "\n";
        if (::write(log, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::exit(3);
      }
  }

  bool waitFor(const std::function<bool()>& done, int ms = 20000) {
    return QTest::qWaitFor(
        [&] {
          if (clock.steadyMs() < s.run.holdUntilMs) {
            clock.skipTo(s.run.holdUntilMs);
            host.afterEvent();
          }
          logAccepted();
          return done() || s.programEnded;
        },
        ms) && done();
  }
  void fail(const std::string& why) {
    std::fprintf(stderr, "driver: %s (caption \"%s\")\n", why.c_str(), s.acq.command1.caption.c_str());
    std::exit(4);
  }
  void waitForCaption(const std::string& want) {
    if (!waitFor([&] { return s.acq.command1.caption == want; })) fail("no \"" + want + "\"");
  }
  void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
  void choose(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2)); }
  void space() {
    AcquireWindow& acquire = host.acquireWindow();
    auto* button = acquire.findChild<QWidget*>(QStringLiteral("Command1"));
    if (QApplication::focusWidget() != button) {
      acquire.activateWindow();
      // Waited for where the platform activates windows; the key goes to the button either way.
      (void)QTest::qWaitForWindowActive(&acquire);
      button->setFocus(Qt::OtherFocusReason);
    }
    QTest::keyClick(button, Qt::Key_Space);
  }
  // Puts a cuvette in, waits until the instrument shows it, then presses the space bar.
  void load(Fluorometer& sim, const std::string& step, double level) {
    sim.step(step);
    if (!waitFor([&] { return std::fabs(Val(s.stats.lastRaw) - level) < 0.01; }))
      fail("the instrument never showed " + step);
    space();
  }

  void run() {
    start();

    click(windows.menu().button(MainMenuForm::kEditCfg));  // "Edit ravo.cfg"
    EditCfgWindow& editor = windows.editor();
    {
      Phase update("update");
      click(editor.button(kEditorUpdate));  // Update
    }
    click(editor.button(kEditorCancelMenu));  // Cancel/Menu: the login
    LoginWindow& login = windows.login();
    QTest::keyClicks(login.combo1(), "TQR");
    click(login.cmdOK());
    if (s.id.baseFilePath.empty() || s.station.sampleCount != 3) fail("station 001 did not open");

    Fluorometer sim(Home(), {"--noise", "0.0003", "--seed", "29"});
    sim.step("blank");
    if (!waitFor([&] { return fs::is_symlink(fs::path(Home()) / "com1"); }, 5000))
      fail("no simulated fluorometer");
    choose(host.acquireWindow().findChild<QWidget*>(QStringLiteral("Check1")));
    click(host.acquireWindow().findChild<QWidget*>(QStringLiteral("Command1")));
    waitForCaption("Load Copro 3-1");
    load(sim, "low", 1.53);
    waitForCaption("Load Copro 2-0");
    load(sim, "high 2.0", 2.0);
    waitForCaption("Load Station Sample");
    const double levels[3][2] = {{1.2, 1.8}, {0.9, 2.05}, {1.6, 2.15}};
    for (int i = 0; i < 3; ++i) {
      const int row = s.station.currentRow;
      load(sim, "sample " + FormatNumber(levels[i][0], "0.0000"), levels[i][0]);
      waitForCaption("Acidify");
      sim.step("acid " + FormatNumber(levels[i][1], "0.0000"));
      if (!waitFor([&] { return !s.station.datalog.at(row, kColRa).empty(); })) fail("no Ra");
    }
    WhatsNextWindow& chooser = windows.whatsNext();
    if (!waitFor([&] { return chooser.isVisible(); })) fail("no What's Next");
    choose(chooser.option1(0));  // "&Next Station"
    {
      Phase save("save");
      click(chooser.nextButton());
    }
    logAccepted();
    if (!s.id.stationSaved && s.id.procNum == "001") fail("the station was not saved");
    std::printf("done: %zu readings accepted\n", seen.size());
  }
};

// Every file of the data folder, as text.
std::vector<std::pair<std::string, std::string>> DataFiles() {
  std::vector<std::pair<std::string, std::string>> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(fs::path(Home()) / "c" / "test" / "chl", ec)) {
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    out.emplace_back(e.path().filename().string(), text.str());
  }
  return out;
}

// What a kill left: the settings file parses (41 lines, each with its number), a file stands
// under the station's name (or the save's new file beside it, "new"), and every accepted reading is in the reading log or a station file
// (the blanks and copros also count in their history files).
int Check() {
  PosixFiles files;
  int problems = 0;
  const auto cfg = files.readLines(kSettingsPath);
  bool settingsOk = cfg && cfg->size() == kSettingsCount;
  for (int nn = 0; settingsOk && nn < kSettingsCount; ++nn) {
    char number[3];
    std::snprintf(number, sizeof number, "%02d", nn);
    settingsOk = (*cfg)[static_cast<size_t>(nn)].substr(35, 2) == number;
  }
  if (!settingsOk) ++problems, std::printf("settings file does not parse\n");
  // A save killed between its two renames leaves its new station file whole beside the name
  // (chl001.new) and none under it: the next open of the station takes it in.
  const bool stationThere = files.exists(kStation);
  const bool takenInAtOpen = !stationThere && files.exists(std::string(kStation) + ".new");
  if (!stationThere && !takenInAtOpen)
    ++problems, std::printf("no file under the station's name chl001\n");

  const auto data = DataFiles();
  std::ifstream accepted(Home() + "/" + kAcceptedLog);
  int count = 0, found = 0;
  for (std::string kind, value; accepted >> kind >> value;) {
    ++count;
    const bool sample = kind[0] == 'r';
    const std::string stored = TenThousandths(value);
    bool there = false;
    for (const auto& [name, text] : data) {
      const bool readingLog = name == "chl001.csv";
      const bool stationFile = StartsWith(Upper(name), "CHL001") && name.find('.') == std::string::npos;
      const bool history = !sample && StartsWith(name, "0707SCBOVA");
      if (!readingLog && !stationFile && !history) continue;
      if (text.find(value) != std::string::npos ||
          (stationFile && text.find(" " + stored) != std::string::npos))
        there = true;
    }
    if (there) ++found;
    else std::printf("missing: %s %s\n", kind.c_str(), value.c_str());
  }
  std::printf("accepted %d found %d missing %d settings %s station-file %s\n", count, found,
              count - found, settingsOk ? "ok" : "BAD",
              stationThere ? "ok" : takenInAtOpen ? "new" : "MISSING");
  return problems || found != count ? 1 : 0;
}

}  // namespace
}  // namespace ravo

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "--prepare") return ravo::Prepare(), 0;
  if (mode == "--check") return ravo::Check();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  ravo::Application app(argc, argv);
  app.setQuitOnLastWindowClosed(false);
  ravo::Driver driver(app);
  driver.run();
  return 0;
}
