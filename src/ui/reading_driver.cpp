#include "ui/reading_driver.h"

#include <QSocketNotifier>
#include <QtGlobal>
#include <algorithm>
#include <climits>

#include "acquisition/reading_log.h"
#include "acquisition/reading_loop.h"
#include "model/session.h"

#ifndef Q_OS_WIN
#include <poll.h>
#endif

namespace ravo {
namespace {

// A step moved by a pass is looked at by the next; a chain longer than this is no step at all.
constexpr int kMaxMovedChain = 8;

}  // namespace

ReadingDriver::ReadingDriver(Session& s, ModalState& modal, std::function<int()> descriptor)
    : s_(s), modal_(modal), descriptor_(std::move(descriptor)) {
  passSoon_.setSingleShot(true);
  passSoon_.setInterval(0);
  connect(&passSoon_, &QTimer::timeout, this, [this] { runPass(false); });
  logTimer_.setSingleShot(true);
  logTimer_.setTimerType(Qt::PreciseTimer);
  connect(&logTimer_, &QTimer::timeout, this, [this] { runLogTick(); });
  holdTimer_.setSingleShot(true);
  connect(&holdTimer_, &QTimer::timeout, this, [this] { update(); });
  quietTimer_.setSingleShot(true);
  quietTimer_.setInterval(kQuietLineMs);
  connect(&quietTimer_, &QTimer::timeout, this, [this] {
    lineQuiet_ = false;
    update();
  });
  linePoll_.setInterval(kLinePollMs);
  connect(&linePoll_, &QTimer::timeout, this, [this] {
    if (hasNews_ && hasNews_()) runPass(true);
  });
}

void ReadingDriver::pollLine(std::function<bool()> hasNews) {
  descriptor_ = {};
  watchDescriptor(false);
  hasNews_ = std::move(hasNews);
  update();
}

ReadingDriver::~ReadingDriver() = default;

bool ReadingDriver::holdActive() const {
  return s_.run.holdUntilMs > s_.ports.clock.steadyMs();
}

bool ReadingDriver::paused() const { return s_.acq.command2.caption == "&Resume"; }

bool ReadingDriver::passesAllowed() const {
  return s_.stats.loopRunning && !modal_.open() && !holdActive() && !paused() && !s_.programEnded;
}

bool ReadingDriver::watchingLine() const {
  return (notifier_ && notifier_->isEnabled()) || linePoll_.isActive();
}

bool ReadingDriver::lineReadable() const {
  if (hasNews_) return s_.ports.serial.isOpen() && hasNews_();
#ifdef Q_OS_WIN
  return false;  // a COM port is polled, never watched by its descriptor
#else
  if (!notifier_) return false;
  pollfd p{static_cast<int>(notifier_->socket()), POLLIN, 0};
  return ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
#endif
}

void ReadingDriver::watchDescriptor(bool watch) {
  // Watch the line's current descriptor; a closed or lost line is dropped at once.
  const int fd = descriptor_ ? descriptor_() : -1;
  if (notifier_ && notifier_->socket() != fd) {
    // This may run inside the notifier's own signal: delete it once that has returned.
    notifier_->setEnabled(false);
    notifier_.release()->deleteLater();
  }
  if (!notifier_ && fd >= 0) {
    notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    notifier_->setEnabled(false);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { runPass(true); });
  }
  if (notifier_) notifier_->setEnabled(watch);
}

void ReadingDriver::update() {
  // Inside a pass (a box may be open in it) no other pass may start.
  const bool passes = passesAllowed() && !inPass_;

  const bool watch = passes && !lineQuiet_;
  watchDescriptor(watch);
  if (hasNews_ && watch && s_.ports.serial.isOpen()) {
    if (!linePoll_.isActive()) linePoll_.start();
  } else {
    linePoll_.stop();
  }

  // Any event but this driver's own work may have moved the step: one pass looks at it.
  if (!passes) passSoon_.stop();
  else if (!inOwnWork_) passSoon_.start();

  scheduleTick();

  // Wake up when the hold ends; nothing polls for it.
  if (holdActive()) {
    const auto left = s_.run.holdUntilMs - s_.ports.clock.steadyMs();
    holdTimer_.start(static_cast<int>(std::clamp<int64_t>(left + 1, 1, 60'000)));
  } else {
    holdTimer_.stop();
  }
}

bool ReadingDriver::ticksAllowed() const {
  // Inside a pass every open box is one of the run's questions: the tick goes on beside it.
  return !inTick_ && !holdActive() && (!modal_.open() || inPass_);
}

void ReadingDriver::scheduleTick() {
  const int interval = s_.run.logInterval;
  if (!s_.run.timer1Enabled || interval <= 0 || s_.programEnded) {
    tickDueMs_ = tickArmedFor_ = -1;
    logTimer_.stop();
    return;
  }
  const int64_t now = s_.ports.clock.steadyMs();
  if (tickDueMs_ < 0 || interval != tickInterval_) {
    tickInterval_ = interval;
    tickDueMs_ = now + interval;
  }
  // Held ticks wait for the hold's end or the box's answer, which call update() again.
  if (!ticksAllowed()) {
    logTimer_.stop();
    tickArmedFor_ = -1;
    return;
  }
  if (logTimer_.isActive() && tickArmedFor_ == tickDueMs_ && tickDueMs_ > now) return;
  tickArmedFor_ = tickDueMs_;
  logTimer_.start(static_cast<int>(std::clamp<int64_t>(tickDueMs_ - now, 0, INT_MAX)));
}

void ReadingDriver::afterOwnWork() {
  inOwnWork_ = true;
  if (afterWork) afterWork();
  update();
  inOwnWork_ = false;
}

void ReadingDriver::runPass(bool fromLine) {
  if (inPass_) return;
  if (!passesAllowed()) {
    update();
    return;
  }
  inPass_ = true;
  const PassOutcome outcome = ReadingPass(s_);
  ++passes_;
  inPass_ = false;
  // Still readable yet nothing to read, and not lost (a loss closes the line): never spin on it.
  // A busy line always gives bytes, however many more wait; bytes another pass took first leave
  // the line unreadable, not quiet.
  if (fromLine && outcome.bytesRead == 0 && s_.ports.serial.isOpen() && lineReadable()) {
    lineQuiet_ = true;
    quietTimer_.start();
  }
  afterOwnWork();
  // A moved step may act at once on the readings already there (Acidify, then Acidified).
  movedChain_ = outcome.stepMoved ? movedChain_ + 1 : 0;
  if (outcome.stepMoved && movedChain_ < kMaxMovedChain && passesAllowed()) passSoon_.start();
}

void ReadingDriver::runLogTick() {
  const int64_t now = s_.ports.clock.steadyMs();
  if (!ticksAllowed() || tickDueMs_ < 0 || now < tickDueMs_) {
    update();
    return;
  }
  // The intervals missed (a hold) come as this one tick; the next keeps the phase.
  while (tickDueMs_ <= now) tickDueMs_ += tickInterval_;
  inTick_ = true;
  LogTick(s_);
  inTick_ = false;
  afterOwnWork();
}

}  // namespace ravo
