#include "ui/reading_driver.h"

#include <sys/ioctl.h>

#include <QSocketNotifier>
#include <algorithm>

#include "acquisition/reading_log.h"
#include "acquisition/reading_loop.h"
#include "console/session.h"

namespace ravo {

ReadingDriver::ReadingDriver(Session& s, ModalState& modal, std::function<int()> descriptor)
    : s_(s), modal_(modal), descriptor_(std::move(descriptor)) {
  passTimer_.setInterval(kPassIntervalMs);
  connect(&passTimer_, &QTimer::timeout, this, [this] {
    starved_ = false;
    runPass(false);
  });
  connect(&logTimer_, &QTimer::timeout, this, [this] { runLogTick(); });
  holdTimer_.setSingleShot(true);
  connect(&holdTimer_, &QTimer::timeout, this, [this] { update(); });
}

ReadingDriver::~ReadingDriver() = default;

bool ReadingDriver::holdActive() const {
  return s_.run.holdUntilMs > s_.ports.clock.steadyMs();
}

bool ReadingDriver::paused() const { return s_.acq.command2.caption == "&Resume"; }

bool ReadingDriver::passesAllowed() const {
  return s_.stats.loopRunning && !modal_.open() && !holdActive() && !paused() && !s_.programEnded;
}

bool ReadingDriver::watchingLine() const { return notifier_ && notifier_->isEnabled(); }

int ReadingDriver::waitingBytes() const {
  if (!notifier_) return 0;
  int n = 0;
  if (::ioctl(static_cast<int>(notifier_->socket()), FIONREAD, &n) != 0) return 0;
  return n;
}

void ReadingDriver::update() {
  // Inside a pass or tick (a box may be open in it) nothing else may start.
  const bool passes = passesAllowed() && !inCore_;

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
  if (notifier_) notifier_->setEnabled(passes && !starved_);

  if (passes) {
    if (!passTimer_.isActive()) passTimer_.start();
  } else {
    passTimer_.stop();
  }

  const bool hold = holdActive();
  const int interval = s_.run.logInterval;
  const bool ticks = s_.run.timer1Enabled && interval > 0 && !modal_.open() && !inCore_ &&
                     !hold && !s_.programEnded;
  if (ticks) {
    if (logTimer_.interval() != interval) logTimer_.setInterval(interval);
    if (!logTimer_.isActive()) logTimer_.start();
  } else {
    logTimer_.stop();
  }

  // Wake up when the hold ends; nothing polls for it.
  if (hold) {
    const auto left = s_.run.holdUntilMs - s_.ports.clock.steadyMs();
    holdTimer_.start(static_cast<int>(std::clamp<int64_t>(left + 1, 1, 60'000)));
  } else {
    holdTimer_.stop();
  }
}

void ReadingDriver::runPass(bool fromNotifier) {
  if (inCore_) return;
  if (!passesAllowed()) {
    update();
    return;
  }
  const int before = fromNotifier ? waitingBytes() : 0;
  inCore_ = true;
  ReadingPass(s_);
  ++passes_;
  inCore_ = false;
  // Nothing consumed (readable without data, or a pass that read nothing): wait for the timer.
  if (fromNotifier && notifier_ && waitingBytes() >= before) starved_ = true;
  if (afterWork) afterWork();
  update();
}

void ReadingDriver::runLogTick() {
  if (inCore_) return;
  if (modal_.open() || holdActive()) {
    update();
    return;
  }
  inCore_ = true;
  LogTick(s_);
  inCore_ = false;
  if (afterWork) afterWork();
  update();
}

}  // namespace ravo
