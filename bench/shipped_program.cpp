// The shipped program itself (src/ui/main.cpp, compiled in unchanged) with a driver for bench/run,
// chosen by the environment variable RAVO_BENCH. The driver is installed when the QApplication is
// built and works only through the program's windows, as an analyst would:
//
//   RAVO_BENCH=paint  quits as soon as the main menu has been painted for the first time.
//   RAVO_BENCH=read   clicks "Run Samples", logs in with the first initials (the station's base
//                     file must exist), clicks the main button until a reading step runs, prints
//                     "reading" and then takes commands on standard input, one a line:
//                       watch   from now on watch every event (for the paints and the longest
//                               busy stretch; it costs the program time, so the CPU figures are
//                               taken without it); prints "watching"
//                       stamp PATH  from now on note when the serial line (the descriptor
//                               open on PATH) becomes readable, by a socket notifier of the
//                               driver's own on it (no event filter), so a display's latency
//                               splits into the wait for the thread and the thread's own work;
//                               prints "stamping"
//                       mark    forget what was recorded so far; prints "marked <read counter>
//                               <readings taken>"
//                       report  print "display <raw text> <steady ns> <ns of the line's readiness
//                               (watch, stamp)> <ns the thread has waited for a CPU so far
//                               (stamp)>"
//                               for every change of the raw output box since the mark, then "paints <n>" (of the acquisition
//                               form), "longest_gap_us <n>" (the longest the thread was busy
//                               between two events without waiting), "longest_gap_after <event>", "rss_kib <n>", "read_count <n>", "readings <n>" (taken since the start, uncapped),
//                               "end"
//                       rss     print "rss_kib <n>"
//                       type R C TEXT  key TEXT into cell (row R, column C) of the station table
//                       key NAME  press F1..F10 on the acquisition form
//                       click WINDOW CONTROL  click a button of a window
//                       quit    end at once
// Any message box that opens is answered with its default button and printed as "box <text>".
#include <unistd.h>

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTableWidget>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "ui/strip_chart_widget.h"
#if __has_include("ui/display_field.h")
#include "ui/display_field.h"
#endif

#define main RavoShippedMain
#include "ui/main.cpp"
#undef main

namespace {

// How long the calling thread has waited for a CPU while it could run, so far (the second field
// of its schedstat).
int64_t ThreadRunQueueNs() {
  std::ifstream stat("/proc/thread-self/schedstat");
  long long running = 0, waiting = 0;
  stat >> running >> waiting;
  return waiting;
}

int64_t SteadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

QWidget* TopLevel(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String(name)) return w;
  return nullptr;
}

template <class W = QWidget>
W* Find(const char* window, const char* control) {
  QWidget* top = TopLevel(window);
  return top ? top->findChild<W*>(QString::fromLatin1(control)) : nullptr;
}

long RssKib() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

void Say(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

// A key pressed and released on `target` (with the character it types, if any). The driver sends
// the events itself: QtTest, which the program does not load, would be loaded at every start.
void KeyClick(QWidget* target, int key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &release);
}

// Answers a message box with its default button as soon as it is shown, so nothing waits for a
// person (and nothing polls for boxes).
void AnswerBox(QMessageBox* box) {
  QTimer::singleShot(0, box, [box] {
    if (!box->isVisible()) return;
    Say("box " + box->text().simplified().toStdString());
    if (QAbstractButton* b = box->defaultButton()) b->click();
    else box->accept();
  });
}

// Answers every message box as it comes up, by the window focus moving to it: no filter on the
// program's events (Qt would run one for every event the measured program handles).
void AnswerBoxes() {
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) AnswerBox(box);
  });
}

// Counts paints of the acquisition form and quits at the first paint of the main menu; installed
// only when asked ("watch", or RAVO_BENCH=paint).
class Watcher : public QObject {
 public:
  bool quitAtMenuPaint = false;
  long paints = 0;
  // The longest time between two events delivered: under a flood, the longest busy stretch.
  int64_t longestGapNs = 0, lastEventNs = 0;
  std::string longestAfter;  // the event delivered before the longest gap
  // The last event delivered, kept without formatting (the watcher runs on every event and must
  // not cost what it measures): its type, its receiver's class and name.
  int lastType = -1;
  const char* lastClass = "wake-up";
  QString lastName;
  int64_t lastLineReadyNs = 0;  // when the serial line's notifier last fired

  std::map<QString, long> paintedBy;  // paints by the nearest named object and class

  // The time since the last event or wake-up, while the thread has not waited since: the longest
  // is the longest the thread was busy without taking the next event.
  void step() {
    const int64_t now = SteadyNs();
    if (lastEventNs && now - lastEventNs > longestGapNs) {
      longestGapNs = now - lastEventNs;
      longestAfter = std::to_string(lastType) + ":" + lastClass + ":" + lastName.toStdString();
    }
    lastEventNs = now;
  }
  void watchWaits() {
    auto* dispatcher = QAbstractEventDispatcher::instance();
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [this] {
      step();
      lastEventNs = 0;  // waiting is not being busy
    });
    QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [this] {
      lastEventNs = SteadyNs();
      lastType = -1;
      lastClass = "wake-up";
      lastName.clear();
    });
  }

  void mark() {
    paints = 0;
    paintedBy.clear();
    longestGapNs = 0;
    lastEventNs = 0;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    step();
    if (event->type() == QEvent::SockAct) lastLineReadyNs = lastEventNs;
    lastType = event->type();
    lastClass = watched->metaObject()->className();
    lastName = watched->objectName();
    if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
    QWidget* window = static_cast<QWidget*>(watched)->window();
    if (quitAtMenuPaint && window->objectName() == QLatin1String("FrmMain"))
      // After this paint has been delivered and flushed.
      QTimer::singleShot(0, [] { std::_Exit(0); });
    if (window->objectName() == QLatin1String("frmAcquire")) {
      ++paints;
      QObject* named = watched;
      while (named && named->objectName().isEmpty()) named = named->parent();
      ++paintedBy[(named ? named->objectName() : QString()) + "/" + watched->metaObject()->className()];
    }
    return false;
  }
};

class ReadDriver : public QObject {
 public:
  explicit ReadDriver(Watcher& watcher) : watcher_(watcher) {}

  void start() {
    step_.setInterval(30);
    connect(&step_, &QTimer::timeout, this, [this] { advance(); });
    step_.start();
  }

 private:
  // One step towards a running reading per tick, from wherever the windows stand.
  void advance() {
    if (++ticks_ > 500) {
      Say("stuck");
      std::_Exit(3);
    }
    QWidget* login = TopLevel("frmLogin");
    QWidget* acquire = TopLevel("frmAcquire");
    if (login && login->isVisible()) {
      // The first initials offered, as the analyst picks them.
      if (auto* who = login->findChild<QComboBox*>("Combo1"); who && who->count() > 0)
        who->setEditText(who->itemText(0));
      if (auto* ok = login->findChild<QPushButton*>("cmdOK")) ok->click();
      return;
    }
    if (!acquire || !acquire->isVisible()) {
      if (auto* run = Find<QPushButton>("FrmMain", "Command1(0)"); run && run->isVisible())
        run->click();
      return;
    }
    auto* main = acquire->findChild<QPushButton*>("Command1");
    if (!main) return;
    if (main->text().startsWith("Read")) {
      step_.stop();
      listen(acquire);
      return;
    }
    main->click();
  }

  // The read counter txtStats(0): the readings counted in this step (it stops at 32767).
  QString readCount() const {
    auto* box = acquire_->findChild<QWidget*>("txtStats(0)");
    const QString text = box ? box->property("text").toString().trimmed() : QString();
    return text.isEmpty() ? QStringLiteral("0") : text;
  }

  // Every reading taken, uncapped (the read counter stops at 32767): the strip chart's model
  // gains a point for each.
  std::string readingsTaken() const {
    auto* chart = acquire_->findChild<ravo::StripChartWidget*>("pctCanvas");
    return chart ? std::to_string(chart->model().revision) : "0";
  }

  void listen(QWidget* acquire) {
    acquire_ = acquire;
    // A display field, or a line edit on an older tree: each change of its text is noted.
    auto note = [this](const QString& text) {
      shown_.push_back({text.toStdString(), SteadyNs(), watcher_.lastLineReadyNs,
                        stamping_ ? ThreadRunQueueNs() : 0});
    };
    QWidget* raw = acquire->findChild<QWidget*>("Text1");
#if __has_include("ui/display_field.h")
    if (auto* field = qobject_cast<ravo::DisplayField*>(raw))
      connect(field, &ravo::DisplayField::textChanged, this, note);
#endif
    if (auto* edit = qobject_cast<QLineEdit*>(raw)) connect(edit, &QLineEdit::textChanged, this, note);
    // The commands are read by a thread of their own, blocked in read() between them: the
    // interface thread waits on what the program itself waits on, and no more.
    std::thread([this] {
      std::string pending;
      char buf[4096];
      for (ssize_t n; (n = ::read(STDIN_FILENO, buf, sizeof buf)) > 0;) {
        pending.append(buf, static_cast<size_t>(n));
        for (size_t eol; (eol = pending.find('\n')) != std::string::npos;) {
          QMetaObject::invokeMethod(this, [this, line = pending.substr(0, eol)] { run(line); },
                                    Qt::QueuedConnection);
          pending.erase(0, eol + 1);
        }
      }
      // After the commands before the end of the input.
      QMetaObject::invokeMethod(this, [] { std::_Exit(0); }, Qt::QueuedConnection);
    }).detach();
    Say("reading");
  }

  void run(const std::string& line) {
    if (line == "quit") std::_Exit(0);
    if (line.rfind("stamp ", 0) == 0) {
      const int fd = DescriptorOf(line.substr(6));
      if (!stamping_ && fd >= 0) {
        stamping_ = true;
        auto* ready = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        // Level-triggered: it fires again until the program's own pass has read the bytes, so
        // only the first firing of each wait is noted.
        connect(ready, &QSocketNotifier::activated, this, [this] {
          const int64_t now = SteadyNs();
          if (now - lastStampNs_ > 5'000'000) watcher_.lastLineReadyNs = now;
          lastStampNs_ = now;
        });
      }
      Say(fd >= 0 ? "stamping" : "stamping (no such line)");
    } else if (line == "watch") {
      if (!watching_) {
        watching_ = true;
        watcher_.watchWaits();
        qApp->installEventFilter(&watcher_);
      }
      Say("watching");
    } else if (line == "mark") {
      shown_.clear();
      watcher_.mark();
      Say("marked " + readCount().toStdString() + " " + readingsTaken());
    } else if (line == "report") {
      std::string out;
      for (const auto& [text, ns, readyNs, cpuNs] : shown_) {
        std::string t = text;
        for (char& c : t)
          if (c == '\r' || c == '\n' || c == ' ') c = '_';
        out += "display " + t + " " + std::to_string(ns) + " " + std::to_string(readyNs) + " " +
               std::to_string(cpuNs) + "\n";
      }
      std::fputs(out.c_str(), stdout);
      Say("paints " + std::to_string(watcher_.paints));
      for (const auto& [who, n] : watcher_.paintedBy)
        Say("painted " + who.toStdString() + " " + std::to_string(n));
      Say("longest_gap_us " + std::to_string(watcher_.longestGapNs / 1000));
      Say("longest_gap_after " + watcher_.longestAfter);
      Say("rss_kib " + std::to_string(RssKib()));
      Say("read_count " + readCount().toStdString());
      Say("readings " + readingsTaken());
      Say("end");
    } else if (line.rfind("type ", 0) == 0) {
      int row = 0, col = 0, used = 0;
      if (std::sscanf(line.c_str() + 5, "%d %d %n", &row, &col, &used) >= 2) {
        auto* table = acquire_->findChild<QTableWidget*>("datalog");
        table->setFocus();
        table->setCurrentCell(row - 1, col);
        for (const QChar c : QString::fromLatin1(line.c_str() + 5 + used))
          KeyClick(table, c.toUpper().unicode(), QString(c));
      }
      Say("typed");
    } else if (line.rfind("key F", 0) == 0) {
      const int f = std::atoi(line.c_str() + 5);
      QWidget* focus = QApplication::focusWidget();
      KeyClick(focus ? focus : acquire_, Qt::Key_F1 + f - 1);
      Say("pressed");
    } else if (line.rfind("click ", 0) == 0) {
      // click WINDOW CONTROL: a button of any window, hidden ones included (the form's tester).
      char window[64] = {}, control[64] = {};
      if (std::sscanf(line.c_str() + 6, "%63s %63s", window, control) == 2)
        if (auto* b = Find<QAbstractButton>(window, control)) b->click();
      Say("clicked");
    } else if (line == "rss") {
      Say("rss_kib " + std::to_string(RssKib()));
    }
  }

  Watcher& watcher_;
  // The descriptor this process holds open on `path`, or -1.
  static int DescriptorOf(const std::string& path) {
    char target[4096];
    for (int fd = 0; fd < 1024; ++fd) {
      const std::string link = "/proc/self/fd/" + std::to_string(fd);
      const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
      if (n > 0 && std::string(target, static_cast<size_t>(n)) == path) return fd;
    }
    return -1;
  }

  bool watching_ = false, stamping_ = false;
  int64_t lastStampNs_ = 0;
  QTimer step_;
  int ticks_ = 0;
  QWidget* acquire_ = nullptr;
  std::vector<std::tuple<std::string, int64_t, int64_t, int64_t>> shown_;
};

void InstallDriver() {
  const char* mode = std::getenv("RAVO_BENCH");
  if (!mode) return;
  auto* watcher = new Watcher;
  AnswerBoxes();
  const std::string m = mode;
  if (m == "paint") {
    qApp->installEventFilter(watcher);
    watcher->quitAtMenuPaint = true;
  } else if (m == "read") {
    auto* driver = new ReadDriver(*watcher);
    QTimer::singleShot(0, [driver] { driver->start(); });
  }
}
Q_COREAPP_STARTUP_FUNCTION(InstallDriver)

}  // namespace

int main(int argc, char** argv) { return RavoShippedMain(argc, argv); }
