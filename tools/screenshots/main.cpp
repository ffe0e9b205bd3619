// ravo-screenshots --home DIR --out DIR --phase 1|2: drives the real program's windows on a Ravo
// home holding the demo cruise, with the simulated fluorometer on a pseudo-terminal, and saves
// the windows as PNG pictures for the user guide. Every message box is grabbed and answered as
// the guide says to answer it.
//
// Phase 1, the start of a watch: the main menu, the settings editor and its "Serial device..."
// list, the login, station 012 found already read ("Data found"), "Recalculate Data", the What's
// Next chooser, "Next Station". Phase 2, a new start of the program on the same home: the login
// opens station 013 at "&Start" and the analyst reads it whole with Autoread (blank, copros,
// ten samples), with the remarks and change-step dialogs on the way, an end blank and "Quit".
//
// The clock is the cruise's: July 15 2007, going on in real time from 10:42 (phase 1) and
// 13:05 (phase 2), so the pictures' dates agree with the CTD files of the demo.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/main_menu.h"
#include "fluorometer/spawn.h"
#include "app/program.h"
#include "platform/posix_files.h"
#include "platform/posix_serial_line.h"
#include "text/numbers.h"
#include "ui/acquire_window.h"
#include "ui/application.h"
#include "ui/edit_cfg_window.h"
#include "ui/form_host.h"
#include "ui/login_window.h"
#include "ui/main_menu_window.h"
#include "ui/modal_state.h"
#include "ui/null_printer.h"
#include "ui/program_windows.h"
#include "ui/qt_file_dialogs.h"
#include "ui/qt_launcher.h"
#include "ui/qt_prompter.h"
#include "ui/recalc_window.h"
#include "ui/serial_device_dialog.h"
#include "ui/whats_next_window.h"

namespace ravo {
namespace {

namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;

pid_t gFluorometer = -1;  // stopped on every way out

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "ravo-screenshots: %s\n", why.c_str());
  if (gFluorometer > 0) kill(gFluorometer, SIGTERM);
  std::exit(1);
}

// The cruise's clock: a fixed start, going on in real time.
class CruiseClock : public Clock {
 public:
  explicit CruiseClock(DateTime start) : start_(start) {}
  DateTime now() override {
    return AddSeconds(start_, std::chrono::duration_cast<std::chrono::seconds>(
                                  Steady::now() - begun_).count());
  }
  int64_t steadyMs() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now().time_since_epoch())
        .count();
  }

 private:
  DateTime start_;
  Steady::time_point begun_ = Steady::now();
};

// The simulated fluorometer as a child, told what the cuvette holds on its standard input.
class Fluorometer {
 public:
  explicit Fluorometer(const std::string& home) {
    const SpawnedFluorometer child = SpawnFluorometer(home, {"--rate", "4", "--seed", "7"});
    if (child.pid < 0) Fail("cannot start ravo-fluorometer");
    pid_ = child.pid;
    steps_ = child.steps;
    gFluorometer = pid_;
  }
  ~Fluorometer() {
    close(steps_);
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  void step(const std::string& what) {
    const std::string line = "0 " + what + "\n";
    if (write(steps_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
      Fail("the fluorometer took no step");
  }

 private:
  pid_t pid_ = -1;
  int steps_ = -1;
};

// What the guide says to answer to a message box, by a part of its text, and the name of its
// picture (empty: none).
struct BoxAnswer {
  std::string contains;
  QMessageBox::StandardButton button;
  std::string picture;
};

class Run {
 public:
  Run(std::string out, CruiseClock& clock)
      : out_(std::move(out)),
        clock_(clock),
        prompter_(modal_),
        dialogs_(files_, modal_),
        p_(Ports{files_, clock_, prompter_, serial_, dialogs_, launcher_, printer_}),
        host_(p_.s, modal_, [this] { return serial_.descriptor(); }),
        windows_(AddProgramWindows(host_, p_)) {
    prompter_.beforeShow = [this] { host_.refreshAll(); };
    // Modal boxes run their own event loop: they are answered from a timer.
    auto* timer = new QTimer(qApp);
    connect(timer);
    timer->start(40);
  }

  Session& s() { return p_.s; }
  Program& program() { return p_; }
  ProgramWindows& windows() { return windows_; }
  AcquireWindow& acquire() { return host_.acquireWindow(); }
  const std::string& caption() { return p_.s.acq.command1.caption; }
  std::vector<BoxAnswer> answers;

  void start() {
    StartProgram(p_);
    host_.afterEvent();
  }

  void wait(int ms) { QTest::qWait(ms); }
  bool waitFor(const std::function<bool()>& done, int ms = 30000) {
    return QTest::qWaitFor([&] { return done() || p_.s.programEnded; }, ms) && done();
  }
  void waitForCaption(const std::string& want, int ms = 60000) {
    if (!waitFor([&] { return caption() == want; }, ms))
      Fail("waited for \"" + want + "\", the step is \"" + caption() + "\"");
  }
  void shoot(QWidget& w, const std::string& name) {
    w.raise();
    wait(300);  // painted and laid out
    const QString path = QString::fromStdString(out_ + "/" + name);
    if (!w.grab().save(path)) Fail("cannot write " + path.toStdString());
    std::printf("%s\n", path.toLocal8Bit().constData());
  }
  template <class W = QWidget>
  W* in(QWidget& window, const char* name) {
    auto* w = window.findChild<W*>(QString::fromLatin1(name));
    if (!w) Fail(std::string("no control ") + name);
    return w;
  }
  // The 3 s hold after a stored reading takes no input: the analyst waits it out.
  void waitOutHold() {
    waitFor([&] { return clock_.steadyMs() >= p_.s.run.holdUntilMs; }, 10000);
  }
  void click(QWidget* w) {
    waitOutHold();
    QTest::mouseClick(w, Qt::LeftButton);
  }
  void choose(QWidget* w) {
    waitOutHold();
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
  }
  void key(Qt::Key k) {
    waitOutHold();
    QWidget* button = in(acquire(), "Command1");
    acquire().activateWindow();
    (void)QTest::qWaitForWindowActive(&acquire());
    button->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(QApplication::focusWidget(), k);
  }
  // Whatever message box is open when `act` has run was answered by the timer; the boxes seen
  // are listed at the end.
  std::vector<std::string> boxesSeen;

 private:
  void connect(QTimer* timer) {
    QObject::connect(timer, &QTimer::timeout, [this] { answerOpenBox(); });
  }
  void answerOpenBox() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (auto* devices = qobject_cast<SerialDeviceDialog*>(modal)) {
      if (handling_) return;
      handling_ = true;
      QTimer::singleShot(400, devices, [this, devices] {
        shoot(*devices, "serial-device.png");
        devices->reject();
        handling_ = false;
      });
      return;
    }
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box || handling_) return;
    handling_ = true;
    QTimer::singleShot(300, box, [this, box] {
      const std::string text = box->text().toStdString();
      boxesSeen.push_back(box->windowTitle().toStdString() + " | " + text);
      QAbstractButton* answer = box->defaultButton();
      for (const BoxAnswer& a : answers) {
        if (text.find(a.contains) == std::string::npos) continue;
        if (!a.picture.empty()) shoot(*box, a.picture);
        if (QAbstractButton* b = box->button(a.button)) answer = b;
        break;
      }
      handling_ = false;
      if (answer) answer->click();
    });
  }

  std::string out_;
  CruiseClock& clock_;
  ModalState modal_;
  PosixFiles files_;
  PosixSerialLine serial_;
  QtPrompter prompter_;
  QtFileDialogs dialogs_;
  QtLauncher launcher_;
  NullPrinter printer_;  // the report goes to the files; no printer is asked for
  Program p_;
  FormHost host_;
  ProgramWindows windows_;
  bool handling_ = false;
};

void Login(Run& r, const char* picture) {
  LoginWindow& login = r.windows().login();
  if (!r.waitFor([&] { return login.isVisible(); })) Fail("no login");
  auto* combo = r.in<QComboBox>(login, "Combo1");
  combo->setFocus();
  QTest::keyClicks(combo, "TQR");
  if (picture) r.shoot(login, picture);
  r.click(r.in(login, "cmdOK"));
}

void PhaseOne(Run& r) {
  r.start();
  MainMenuWindow& menu = r.windows().menu();
  r.shoot(menu, "main-menu.png");

  r.click(r.in(menu, "Command1(1)"));  // Edit ravo.cfg
  EditCfgWindow& editor = r.windows().editor();
  if (!r.waitFor([&] { return editor.isVisible(); })) Fail("no settings editor");
  r.shoot(editor, "settings-editor.png");
  r.click(r.in(editor, "serialDevice"));  // the list is grabbed and closed by the timer
  r.wait(300);
  r.click(editor.button(1));  // Cancel/Menu: on to the login

  Login(r, "login.png");
  RecalcWindow& recalc = r.windows().recalc();
  if (!r.waitFor([&] { return recalc.isVisible(); })) Fail("station 012 showed no \"Data found\"");
  r.shoot(r.acquire(), "acquire-station-found.png");
  r.shoot(recalc, "recalc.png");
  r.click(recalc.command1(0));  // Recalculate Data
  WhatsNextWindow& chooser = r.windows().whatsNext();
  if (!r.waitFor([&] { return chooser.isVisible(); })) Fail("no What's Next after Recalculate");
  r.shoot(r.acquire(), "acquire-recalculated.png");
  r.shoot(chooser, "whats-next-recalculated.png");
  r.choose(chooser.option1(0));  // Next Station: saves 012, opens 013
  r.click(chooser.nextButton());
  if (!r.waitFor([&] { return r.s().id.procNum == "013" && !chooser.isVisible(); }))
    Fail("Next Station did not open 013");
  r.wait(500);
}

// One sample as the simulated fluorometer gives it: Rb, then what the acid divides it by.
struct Sample {
  double rb, acidRatio;
};

void LoadAndStart(Run& r, Fluorometer& f, const std::string& step, double level) {
  f.step(step);
  if (!r.waitFor([&] { return std::fabs(Val(r.s().stats.lastRaw) - level) < 0.01; }))
    Fail(step + ": the instrument shows " + r.s().stats.lastRaw);
  r.key(Qt::Key_Space);
}

// Waits for a save caption that Autoread does not take (the high copro's spread) and saves by
// hand, as the analyst does.
void SaveByHandWhenOffered(Run& r, const std::string& caption) {
  r.waitForCaption(caption);
  r.wait(1500);
  if (r.caption() == caption) r.key(Qt::Key_Space);
}

// From "Acidify" to the stored Ra. A weak sample (a deep one) falls too little for the window's
// spread to show the acid: the analyst sees the reading settle and goes on by hand.
void AcidifyAndReadRa(Run& r, Fluorometer& f, const Sample& s) {
  const int row = r.s().station.currentRow;
  r.waitForCaption("Acidify");
  f.step("acid " + std::to_string(s.acidRatio));
  const double ra = s.rb / s.acidRatio;
  if (!r.waitFor([&] { return r.caption() == "Reading Ra"; }, 8000) &&
      r.waitFor([&] { return std::fabs(Val(r.s().stats.lastRaw) - ra) < 0.001; }, 20000) &&
      r.caption().rfind("Acidif", 0) == 0)
    r.key(Qt::Key_Space);
  if (!r.waitFor([&] { return !r.s().station.datalog.at(row, 4).empty(); }, 60000))
    Fail("row " + std::to_string(row) + " got no Ra; the step is " + r.caption());
}

void ReadSample(Run& r, Fluorometer& f, const Sample& s) {
  LoadAndStart(r, f, "sample " + std::to_string(s.rb), s.rb);
  AcidifyAndReadRa(r, f, s);
}

void PhaseTwo(Run& r, Fluorometer& f) {
  r.start();
  r.click(r.in(r.windows().menu(), "Command1(0)"));  // Run Samples
  Login(r, nullptr);
  if (!r.waitFor([&] { return r.s().id.procNum == "013" && r.acquire().isVisible(); }))
    Fail("the login did not open 013");
  if (r.caption() != "&Start") Fail("013 opened at " + r.caption());
  f.step("blank");
  r.wait(1500);
  r.choose(r.in(r.acquire(), "Check1"));  // Autoread
  r.shoot(r.acquire(), "acquire-start.png");
  r.key(Qt::Key_Space);

  r.waitForCaption("Load Copro 3-1");
  LoadAndStart(r, f, "low", 1.53);
  r.waitForCaption("Load Copro 2-5");
  LoadAndStart(r, f, "high", 5.03);
  SaveByHandWhenOffered(r, "Save 2-5");
  r.waitForCaption("Load Station Sample");

  // Station 013, deepest bottle first (200, 150, 125, 100, 75, 50, 30, 20, 10, 2 m): Rb and the
  // acid ratio of a summer profile with its chlorophyll maximum at 50 m.
  const Sample samples[10] = {{0.062, 1.30}, {0.151, 1.42}, {0.324, 1.55}, {0.688, 1.68},
                              {1.412, 1.74}, {2.106, 1.80}, {1.724, 1.86}, {1.243, 1.90},
                              {0.915, 1.92}, {0.868, 1.94}};
  for (int i = 0; i < 10; ++i) {
    if (i == 4) {
      // Mid-run: the table so far, the strip chart, the ten-second means of this sample.
      LoadAndStart(r, f, "sample " + std::to_string(samples[i].rb), samples[i].rb);
      if (!r.waitFor([&] { return r.s().stats.readCount >= 9; }))
        Fail("sample 5 is not being read; the step is " + r.caption());
      r.shoot(r.acquire(), "acquire-window-midrun.png");
      AcidifyAndReadRa(r, f, samples[i]);
      r.waitForCaption("Load Next Sample");
      // The remarks dialog (F9) and the change-step dialog (F4), each closed again.
      r.key(Qt::Key_F9);
      r.wait(500);
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "dlgRunRem" && w->isVisible()) {
          r.shoot(*w, "run-remarks.png");
          r.click(r.in(*w, "CancelButton"));
        }
      r.answers.push_back({"reset the current process", QMessageBox::Yes, "change-step-question.png"});
      r.key(Qt::Key_F4);
      r.wait(800);
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmChangeStep" && w->isVisible()) {
          r.shoot(*w, "change-step.png");
          w->close();
        }
      r.wait(300);
      continue;
    }
    ReadSample(r, f, samples[i]);
    if (i < 9) r.waitForCaption("Load Next Sample");
  }
  r.waitForCaption("What's Next");
  WhatsNextWindow& chooser = r.windows().whatsNext();
  if (!r.waitFor([&] { return chooser.isVisible(); })) Fail("no What's Next");
  r.shoot(r.acquire(), "acquire-station-read.png");
  r.shoot(chooser, "whats-next.png");
  r.choose(chooser.option1(2));  // End Blank
  r.click(chooser.nextButton());
  r.waitForCaption("Load Blank");
  LoadAndStart(r, f, "blank", 0.004);
  r.waitForCaption("What's Next?");
  if (!r.waitFor([&] { return chooser.isVisible(); })) Fail("no What's Next? after the end blank");
  r.choose(chooser.option1(6));  // Quit: saves the station
  r.click(chooser.nextButton());
  r.waitFor([&] { return r.s().programEnded; }, 20000);
  r.wait(500);
}

}  // namespace
}  // namespace ravo

int main(int argc, char** argv) {
  std::string home, out;
  int phase = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--home") home = argv[i + 1];
    else if (a == "--out") out = argv[i + 1];
    else if (a == "--phase") phase = std::atoi(argv[i + 1]);
  }
  if (home.empty() || out.empty() || (phase != 1 && phase != 2))
    ravo::Fail("usage: ravo-screenshots --home DIR --out DIR --phase 1|2");
  setenv("RAVO_HOME", home.c_str(), 1);
  ravo::Application app(argc, argv);
  app.setQuitOnLastWindowClosed(false);
  QDir().mkpath(QString::fromStdString(out));

  ravo::Fluorometer fluorometer(home);
  const auto link = std::filesystem::path(home) / "com1";
  for (int i = 0; i < 100 && !std::filesystem::is_symlink(link); ++i) usleep(50000);
  if (!std::filesystem::is_symlink(link)) ravo::Fail("the fluorometer linked no com1");

  ravo::CruiseClock clock(phase == 1 ? ravo::DateTime{2007, 7, 15, 10, 42, 0}
                                     : ravo::DateTime{2007, 7, 15, 13, 5, 0});
  ravo::Run run(out, clock);
  // The answers the guide gives; pictures of the boxes a user meets first.
  run.answers = {
      {"Do you want to save", QMessageBox::Yes, ""},
  };
  if (phase == 1) ravo::PhaseOne(run);
  else ravo::PhaseTwo(run, fluorometer);
  for (const std::string& b : run.boxesSeen) std::printf("box: %s\n", b.c_str());
  return 0;
}
