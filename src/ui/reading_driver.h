#pragma once
// Drives the core's reading loop and log tick from Qt's event loop. A pass runs when the serial
// line has bytes (a socket notifier on its descriptor; on Windows, whose COM ports have none, a
// short timer that asks the line whether a read would tell something) and once after any other
// event that may
// have changed the step (a click, a key, a box closed, the end of the hold); a pass that moved
// the step is followed by another at once. A silent line with nothing pending runs nothing but
// the log tick. No pass runs while a modal box is open, during the hold after a stored reading
// or while paused; bytes then wait in the port. Never a busy loop.
//
// Timer1, the log tick, keeps its phase on the session's clock: a tick that falls due during the
// hold runs once when the hold ends, and ticks go on while a question of the run (asked inside a
// pass) is open; only the tick's own failure box, or a box of any other handler, holds them.
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>

#include "ui/modal_state.h"

class QSocketNotifier;

namespace ravo {

struct Session;

class ReadingDriver : public QObject {
  Q_OBJECT
 public:
  // A line readable without giving data (and not lost) is left alone this long.
  static constexpr int kQuietLineMs = 50;
  // How often a line without a descriptor is asked for news while passes may run.
  static constexpr int kLinePollMs = 20;

  // `descriptor` gives the serial line's open descriptor (-1 when closed or lost); without it
  // passes run only after events.
  ReadingDriver(Session& s, ModalState& modal, std::function<int()> descriptor);
  ~ReadingDriver() override;

  // Watches a line that has no descriptor (a Windows COM port) instead: `hasNews` tells whether
  // bytes wait, the port failed or the line fell silent, and is asked every kLinePollMs while
  // passes may run and the line is open.
  void pollLine(std::function<bool()> hasNews);

  // Re-evaluates what may run; call after every event that may have changed the run.
  void update();

  bool holdActive() const;
  bool paused() const;
  bool passesAllowed() const;

  // Called after each pass and each log tick, so the windows show what changed.
  std::function<void()> afterWork;

  // For tests and benchmarks.
  bool watchingLine() const;
  bool passPending() const { return passSoon_.isActive(); }
  bool logTimerActive() const { return logTimer_.isActive(); }
  // When the next log tick falls due on the session's steady clock; -1 while Timer1 is off.
  int64_t nextTickDueMs() const { return tickDueMs_; }
  long passes() const { return passes_; }

 private:
  void runPass(bool fromLine);
  void runLogTick();
  bool ticksAllowed() const;
  bool lineReadable() const;
  void scheduleTick();
  void afterOwnWork();

  Session& s_;
  ModalState& modal_;
  void watchDescriptor(bool watch);

  std::function<int()> descriptor_;
  std::function<bool()> hasNews_;
  std::unique_ptr<QSocketNotifier> notifier_;
  QTimer passSoon_, logTimer_, holdTimer_, quietTimer_, linePoll_;
  bool inPass_ = false, inTick_ = false, inOwnWork_ = false;
  // The line was readable and gave nothing: it is not watched until quietTimer_ ends.
  bool lineQuiet_ = false;
  int movedChain_ = 0;  // passes in a row that moved the step
  int64_t tickDueMs_ = -1, tickArmedFor_ = -1;
  int tickInterval_ = 0;
  long passes_ = 0;
};

}  // namespace ravo
