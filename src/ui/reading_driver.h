#pragma once
// Drives the core's reading loop and log tick from Qt's event loop: a socket notifier on the
// serial line runs a pass when bytes arrive, a short pass timer runs one while a reading runs and
// nothing arrives, and Timer1 runs the log tick. Nothing runs while a modal box is open, during
// the hold after a stored reading or while paused; bytes then wait in the port. Never a busy loop.
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

#include "ui/modal_state.h"

class QSocketNotifier;

namespace ravo {

struct Session;

class ReadingDriver : public QObject {
  Q_OBJECT
 public:
  static constexpr int kPassIntervalMs = 50;

  // `descriptor` gives the serial line's open descriptor (-1 when closed or lost); without it
  // only the pass timer runs passes.
  ReadingDriver(Session& s, ModalState& modal, std::function<int()> descriptor);
  ~ReadingDriver() override;

  // Re-evaluates what may run; call after every event that may have changed the run.
  void update();

  bool holdActive() const;
  bool paused() const;
  bool passesAllowed() const;

  // Called after each pass and each log tick, so the windows show what changed.
  std::function<void()> afterWork;

  // For tests and benchmarks.
  bool watchingLine() const;
  bool passTimerActive() const { return passTimer_.isActive(); }
  bool logTimerActive() const { return logTimer_.isActive(); }
  long passes() const { return passes_; }

 private:
  void runPass(bool fromNotifier);
  void runLogTick();
  int waitingBytes() const;

  Session& s_;
  ModalState& modal_;
  std::function<int()> descriptor_;
  std::unique_ptr<QSocketNotifier> notifier_;
  QTimer passTimer_, logTimer_, holdTimer_;
  bool inCore_ = false;
  // The last notifier pass consumed nothing: the notifier waits for the next timer pass, so a
  // line that stays readable without giving data (a hang-up) cannot spin.
  bool starved_ = false;
  long passes_ = 0;
};

}  // namespace ravo
