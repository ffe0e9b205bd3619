// ravo-fluorometer: a simulated benchtop fluorometer on a pseudo-terminal, linked as serial port
// N of a Ravo home ($HOME/comN), sending one reading per period. Driven by keys on its terminal,
// by a script of timed steps (--script, see script.h) or by steps on a standard input that is not
// a terminal.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>

#include "cuvette.h"
#include "platform/ravo_home.h"
#include "script.h"
#include "text/format.h"

namespace {

using namespace ravo::sim;
using Clock = std::chrono::steady_clock;

// The signal handler does nothing but set this flag, since little else may be done inside one. The
// loop in main tests it on each pass and leaves normally, so the destructors there still run.
volatile sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

// What the command line sets, with the values used when an option is left out. `seeded` tells
// "--seed 0" from no seed at all, in which case main takes one from the clock.
struct Options {
  std::string home;
  int port = 1;
  double rate = 1.0;
  double noise = 0.0003;
  unsigned seed = 0;
  bool seeded = false;
  bool quiet = false;
  std::string script;
  std::string device;  // a serial device to write to instead of a pseudo-terminal
};

void Usage(std::FILE* to) {
  std::fprintf(to,
               "usage: ravo-fluorometer [--home DIR] [--port N] [--rate HZ] [--noise SD] "
               "[--seed N] [--quiet] [--script FILE] [--device PATH]\n"
               "  --home DIR     the Ravo home to link the port in (default $RAVO_HOME, ~/.ravo)\n"
               "  --port N       link the pseudo-terminal as DIR/comN (default 1)\n"
               "  --device PATH  send on this serial device at 9600,n,8,1 instead (a USB serial\n"
               "                 adapter looped to the one Ravo reads); no link is made\n"
               "  --rate HZ      readings per second (default 1)\n"
               "  --noise SD     standard deviation of each reading (default 0.0003)\n"
               "  --seed N       seed of the noise, for repeatable runs\n"
               "  --quiet        print nothing but errors\n"
               "  --script FILE  timed steps, one per line: <seconds> <state> [value]\n"
               "                 states: empty blank low high solid-low solid-high sample\n"
               "                 offscale acid quit\n"
               "  --version      print the version and the licence, and exit\n");
}

// Prints the reason and returns false on the first bad argument, which main turns into exit status
// 2. --help and --version end the program from here, before any port or link exists. When an
// option is repeated, the last one counts.
bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Moves `i` on to the value it returns, so the loop does not go on to read that value as an
    // option. The next argument is taken whatever it looks like.
    auto value = [&](const char* what) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "ravo-fluorometer: %s needs %s\n", arg.c_str(), what);
        return nullptr;
      }
      return argv[++i];
    };
    // The finite test is needed because ParseNumber accepts words such as "inf" and "nan", which
    // the range checks below would not all catch: a NaN compares false with any limit.
    auto number = [&](const char* text, double& out) {
      const auto parsed = ParseNumber(text);
      out = parsed.value_or(0);
      if (!parsed || !std::isfinite(out)) {
        std::fprintf(stderr, "ravo-fluorometer: %s: \"%s\" is not a number\n", arg.c_str(), text);
        return false;
      }
      return true;
    };
    double n = 0;
    const char* v = nullptr;
    if (arg == "--quiet") {
      o.quiet = true;
    } else if (arg == "--help" || arg == "-h") {
      Usage(stdout);
      std::exit(0);
    } else if (arg == "--version") {
      std::fputs("ravo-fluorometer " RAVO_VERSION "\nLicence: MIT (the full text is in "
                 "/usr/share/doc/ravo/copyright)\n", stdout);
      std::exit(0);
    } else if (arg == "--home") {
      if (!(v = value("a folder"))) return false;
      o.home = v;
    } else if (arg == "--device") {
      if (!(v = value("a device path"))) return false;
      o.device = v;
    } else if (arg == "--script") {
      if (!(v = value("a file"))) return false;
      o.script = v;
    } else if (arg == "--port") {
      if (!(v = value("a number")) || !number(v, n)) return false;
      // Comparing with the floor refuses a fraction: 2.5 has the floor 2 and fails, while "2.0"
      // passes as port 2.
      if (n < 1 || n > 255 || n != std::floor(n)) {
        std::fprintf(stderr, "ravo-fluorometer: --port must be a whole number from 1 to 255\n");
        return false;
      }
      o.port = static_cast<int>(n);
    } else if (arg == "--rate") {
      if (!(v = value("a number")) || !number(v, n)) return false;
      // main divides by the rate to get the period, so zero cannot be let through. The upper limit
      // of 1000 gives a period of 1 ms, the smallest wait that poll can be asked for.
      if (n <= 0 || n > 1000) {
        std::fprintf(stderr, "ravo-fluorometer: --rate must be above 0 and at most 1000\n");
        return false;
      }
      o.rate = n;
    } else if (arg == "--noise") {
      if (!(v = value("a number")) || !number(v, n)) return false;
      if (n < 0) {
        std::fprintf(stderr, "ravo-fluorometer: --noise cannot be negative\n");
        return false;
      }
      o.noise = n;
    } else if (arg == "--seed") {
      if (!(v = value("a number")) || !number(v, n)) return false;
      o.seed = static_cast<unsigned>(n);
      o.seeded = true;
    } else {
      std::fprintf(stderr, "ravo-fluorometer: unknown option %s\n", arg.c_str());
      Usage(stderr);
      return false;
    }
  }
  // Filled in after the loop so that --home counts wherever it stands; an empty --home is treated
  // as not given.
  if (o.home.empty()) o.home = ravo::RavoHome();
  return true;
}

// Steps read from a file or a pipe, applied in order once their time has come.
class StepQueue {
 public:
  // `where` is the file and line, or the stdin line, put before the error. A blank or comment line
  // returns true but queues nothing, so true does not mean that a step was added.
  bool addLine(const std::string& line, const std::string& where) {
    std::optional<Step> step;
    std::string error;
    if (!ParseStep(line, step, error)) {
      std::fprintf(stderr, "ravo-fluorometer: %s: %s\n", where.c_str(), error.c_str());
      return false;
    }
    if (step) steps_.push_back(*step);
    return true;
  }
  bool empty() const { return steps_.empty(); }
  // Like pop, this needs a queue that is not empty; main tests empty() first.
  const Step& front() const { return steps_.front(); }
  void pop() { steps_.pop_front(); }

 private:
  std::deque<Step> steps_;
};

// Keys on a terminal arrive one at a time, without echo; the terminal is restored at the end.
class KeyTerminal {
 public:
  // Without ICANON a key arrives without Enter, and VMIN 1 lets read return after a single byte.
  // ISIG is left alone, so Ctrl-C still raises SIGINT. If this fails, main carries on: keys then
  // arrive a line at a time, and Simulator::key ignores the newline.
  bool start() {
    if (tcgetattr(STDIN_FILENO, &saved_) != 0) return false;
    termios t = saved_;
    t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    active_ = tcsetattr(STDIN_FILENO, TCSANOW, &t) == 0;
    return active_;
  }
  // Only a terminal that was really changed is put back; otherwise `saved_` may hold nothing but
  // zeros.
  ~KeyTerminal() {
    if (active_) tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
  }

 private:
  termios saved_{};
  bool active_ = false;
};

// The pseudo-terminal and its link in the Ravo home; the link goes when the simulator ends.
class LinkedPty {
 public:
  // The link is removed only if it still points at this pseudo-terminal, since a second simulator
  // on the same port may have replaced it with its own. After openDevice, `link_` is empty and
  // `slave_` is -1, so only the device is closed.
  ~LinkedPty() {
    if (!link_.empty()) {
      std::error_code ec;
      if (std::filesystem::read_symlink(link_, ec) == slaveName_) std::filesystem::remove(link_, ec);
    }
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
  }

  // On failure the descriptors opened so far stay in the members for the destructor to close.
  bool open(const std::string& home, int port) {
    char name[256];
    if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) {
      std::fprintf(stderr, "ravo-fluorometer: no pseudo-terminal: %s\n", std::strerror(errno));
      return false;
    }
    slaveName_ = name;
    // The simulator keeps its own end of the slave open, so that Ravo can close and reopen the
    // port without the line hanging up. Raw, so that CR LF reach Ravo as sent.
    termios t{};
    if (tcgetattr(slave_, &t) == 0) {
      cfmakeraw(&t);
      tcsetattr(slave_, TCSANOW, &t);
    }
    // Non-blocking, so that send returns at once when the buffer is full and drain stops once
    // nothing is left to read. Either would otherwise hold up the readings.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    fcntl(slave_, F_SETFD, FD_CLOEXEC);

    namespace fs = std::filesystem;
    // A folder that cannot be made is not reported here: later calls overwrite `ec`, and the
    // failure then shows when the link is created.
    std::error_code ec;
    fs::create_directories(home, ec);
    const fs::path link = fs::path(home) / ("com" + std::to_string(port));
    // symlink_status looks at the link itself and not at its target. A link whose pseudo-terminal
    // is gone still counts as a link and can be replaced.
    const auto status = fs::symlink_status(link, ec);
    if (fs::is_symlink(status)) {
      fs::remove(link, ec);  // left by an earlier run
    } else if (fs::exists(status)) {
      std::fprintf(stderr, "ravo-fluorometer: %s exists and is not a link; not replacing it\n",
                   link.c_str());
      return false;
    }
    fs::create_symlink(slaveName_, link, ec);
    if (ec) {
      std::fprintf(stderr, "ravo-fluorometer: cannot link %s: %s\n", link.c_str(),
                   ec.message().c_str());
      return false;
    }
    // Set only once the link exists, so that after a failure above the destructor leaves whatever
    // has that name in place.
    link_ = link;
    return true;
  }

  // A real serial device at 9600,n,8,1, raw, in place of the pseudo-terminal; nothing is linked.
  bool openDevice(const std::string& device) {
    // O_NOCTTY keeps the device from becoming the controlling terminal, and O_NONBLOCK keeps the
    // open from waiting for a carrier signal. The descriptor goes into `master_`, so send and
    // drain work on a device just as on a pseudo-terminal.
    master_ = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master_ < 0) {
      std::fprintf(stderr, "ravo-fluorometer: cannot open %s: %s%s\n", device.c_str(),
                   std::strerror(errno),
                   errno == EACCES ? " (join the dialout group: sudo adduser $USER dialout, "
                                     "then log out and in again)"
                                   : "");
      return false;
    }
    termios t{};
    if (tcgetattr(master_, &t) != 0) {
      std::fprintf(stderr, "ravo-fluorometer: %s is not a serial device: %s\n", device.c_str(),
                   std::strerror(errno));
      return false;
    }
    cfmakeraw(&t);
    cfsetispeed(&t, B9600);
    cfsetospeed(&t, B9600);
    // CLOCAL ignores the modem control lines, which a plain cable may not drive; CREAD turns the
    // receiver on.
    t.c_cflag |= CLOCAL | CREAD;
    tcsetattr(master_, TCSANOW, &t);
    slaveName_ = device;
    return true;
  }

  // Sends one line; a full buffer (nobody reading) drops it, as a real line would.
  void send(const std::string& line) { (void)!write(master_, line.data(), line.size()); }
  // Ravo sends nothing the instrument needs; whatever comes is read and dropped.
  void drain() {
    char buf[256];
    while (read(master_, buf, sizeof buf) > 0) {
    }
  }
  int master() const { return master_; }
  const std::string& slaveName() const { return slaveName_; }
  const std::filesystem::path& link() const { return link_; }

 private:
  int master_ = -1, slave_ = -1;
  std::string slaveName_;
  std::filesystem::path link_;
};

void PrintLegend() {
  std::printf(
      "Keys: 0 empty   b blank   l low copro   h high copro   s low solid   S high solid\n"
      "      1-9 sample of that strength   a acidify   o offscale   ? keys   q quit\n");
  std::fflush(stdout);
}

// Turns steps and keys into changes of the cuvette; both end in apply, so they behave alike. It
// holds references, so the options and the cuvette must outlive it. Readings are not taken here:
// main asks the cuvette for them.
class Simulator {
 public:
  Simulator(const Options& o, Cuvette& cuvette) : o_(o), cuvette_(cuvette) {}

  void apply(const Step& s) {
    switch (s.kind) {
      case Step::Kind::Quit: quit_ = true; return;
      case Step::Kind::Acid:
        // acidify sets the level to its final value at once, while the readings approach it
        // gradually. The message therefore shows the end point: 1.53 with the ratio 1.9 prints
        // 0.8053.
        cuvette_.acidify(s.value.value_or(kAcidRatio));
        say("acidified: falling to " + ravo::FixedPoint(cuvette_.level(), 4));
        return;
      case Step::Kind::Load:
        cuvette_.load(s.content, s.value.value_or(TypicalLevel(s.content)));
        say(std::string(ContentName(s.content)) + ": " + ravo::FixedPoint(cuvette_.level(), 4));
        return;
    }
  }

  // One key from the terminal.
  void key(char c) {
    // A new Step is a Load, so the content keys set only the content and get its typical level.
    // Its time is not used, as a key is applied at once. Key 3 sets its own level, 0.30 + 0.25 * 3
    // = 1.05.
    Step s;
    if (c >= '1' && c <= '9') {
      s.content = Content::Sample;
      s.value = SampleLevel(c - '0');
    } else {
      switch (c) {
        case '0': s.content = Content::Empty; break;
        case 'b': s.content = Content::Blank; break;
        case 'l': s.content = Content::CoproLow; break;
        case 'h': s.content = Content::CoproHigh; break;
        case 's': s.content = Content::SolidLow; break;
        case 'S': s.content = Content::SolidHigh; break;
        case 'o': s.content = Content::Offscale; break;
        case 'a': s.kind = Step::Kind::Acid; break;
        case 'q': s.kind = Step::Kind::Quit; break;
        case '?': PrintLegend(); return;
        default: return;
      }
    }
    apply(s);
  }

  bool quit() const { return quit_; }

 private:
  void say(const std::string& text) {
    if (o_.quiet) return;
    std::printf("%s\n", text.c_str());
    // Flushed so that the message appears at once even when the output is a pipe or a file.
    std::fflush(stdout);
  }

  const Options& o_;
  Cuvette& cuvette_;
  bool quit_ = false;
};

}  // namespace

// Returns 2 for bad options or a bad script, 1 if the port cannot be set up, and 0 after a normal
// end. Each pass of the loop applies the steps that are due, sends a reading if it is time, then
// sleeps in poll until the next of these or until input arrives.
int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) return 2;

  StepQueue steps;
  if (!o.script.empty()) {
    std::ifstream in(o.script);
    if (!in) {
      std::fprintf(stderr, "ravo-fluorometer: cannot read %s\n", o.script.c_str());
      return 2;
    }
    std::string line;
    // The whole script is checked before the port is opened, so a bad line stops the program
    // before anything is linked. `n` also counts blank and comment lines, to match the line
    // numbers of the file.
    for (int n = 1; std::getline(in, line); ++n)
      if (!steps.addLine(line, o.script + ":" + std::to_string(n))) return 2;
  }

  // Caught rather than left to kill the process, because the link is removed and the terminal
  // restored by destructors, which run only when main returns.
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGHUP, &sa, nullptr);
  signal(SIGPIPE, SIG_IGN);

  LinkedPty pty;
  if (o.device.empty() ? !pty.open(o.home, o.port) : !pty.openDevice(o.device)) return 1;

  const bool keys = isatty(STDIN_FILENO);
  KeyTerminal terminal;
  if (keys) terminal.start();
  bool stdinOpen = true;
  std::string stdinText;  // steps arriving on a pipe, not yet a whole line
  if (!keys) fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);

  if (!o.quiet) {
    if (o.device.empty())
      std::printf("Simulated fluorometer on %s, linked as %s, %s reading(s) a second.\n",
                  pty.slaveName().c_str(), pty.link().c_str(), ravo::GeneralNumber(o.rate).c_str());
    else
      std::printf("Simulated fluorometer sending on %s, %s reading(s) a second.\n",
                  pty.slaveName().c_str(), ravo::GeneralNumber(o.rate).c_str());
    if (keys) PrintLegend();
    std::fflush(stdout);
  }

  // The clock gives each unseeded run different noise.
  const unsigned seed = o.seeded ? o.seed : static_cast<unsigned>(Clock::now().time_since_epoch().count());
  Cuvette cuvette(o.noise, seed);
  Simulator sim(o, cuvette);

  const auto start = Clock::now();
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / o.rate));
  // The first reading goes out one period after the start, so steps at time 0 have taken effect by
  // then.
  auto nextSend = start + period;
  long stdinLine = 0;

  while (!gStop && !sim.quit()) {
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    // Only the front step is looked at, so a step with an earlier time waits behind a later one:
    // after "5 blank", "2 low" happens at 5 too. Steps come before the reading, so a reading due
    // at the same moment shows the new content.
    while (!steps.empty() && steps.front().at <= elapsed && !sim.quit()) {
      sim.apply(steps.front());
      steps.pop();
    }
    if (sim.quit()) break;

    const auto now = Clock::now();
    if (now >= nextSend) {
      pty.send(ReadingLine(cuvette.nextReading()));
      // Counted from the planned time, not from now, so small delays do not add up. With a period
      // of 1 s, a reading planned for 5.0 but sent at 7.3 would give 6.0, already past; the next
      // is then set to 8.3.
      nextSend += period;
      if (nextSend < now) nextSend = now + period;  // fell behind: do not send a burst
    }

    auto wake = nextSend;
    if (!steps.empty()) {
      const auto stepAt = start + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(steps.front().at));
      if (stepAt < wake) wake = stepAt;
    }
    // The cast rounds down, so poll may wake up to 1 ms early and the loop goes round again until
    // the time has come. A moment already past gives a negative number, raised to 0 below because
    // poll takes a negative timeout as "wait for ever".
    const auto waitMs = std::chrono::duration_cast<std::chrono::milliseconds>(wake - Clock::now()).count();
    pollfd fds[2] = {{pty.master(), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    // Once standard input has ended it is left out, as poll would report it ready each time and
    // the loop would spin.
    const nfds_t count = stdinOpen ? 2 : 1;
    if (poll(fds, count, static_cast<int>(std::max<long long>(0, waitMs))) < 0) {
      // A signal interrupts poll; going back to the loop condition lets gStop be seen.
      if (errno == EINTR) continue;
      break;
    }
    if (fds[0].revents & POLLIN) pty.drain();
    if (stdinOpen && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
      char buf[512];
      const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
      // Zero is the end of the input, after which readings go on without it. EAGAIN and EINTR only
      // mean that nothing could be read this time.
      if (n <= 0) {
        if (n == 0 || (errno != EAGAIN && errno != EINTR)) stdinOpen = false;  // keep sending
        continue;
      }
      if (keys) {
        for (ssize_t i = 0; i < n; ++i) sim.key(buf[i]);
        continue;
      }
      // A read may end in the middle of a line: "0 bl" is kept until "ank" and its newline arrive.
      // Steps queued here are applied on the next pass, and since the elapsed time is past 0, a
      // step at 0 means "now".
      stdinText.append(buf, static_cast<size_t>(n));
      for (size_t eol; (eol = stdinText.find('\n')) != std::string::npos;) {
        const std::string line = stdinText.substr(0, eol);
        stdinText.erase(0, eol + 1);
        // A bad line on a pipe is reported and skipped: the instrument keeps running.
        steps.addLine(line, "stdin:" + std::to_string(++stdinLine));
      }
    }
  }
  if (!o.quiet) std::printf("Fluorometer off.\n");
  return 0;
}
