#pragma once
// The window host: owns the acquisition window and the reading driver, shows and hides every
// registered window as its model's visible flag says, refreshes the visible ones after each
// forwarded event, shows readings at the rate a person reads them (kReadingDisplayMs), paints
// each window at most once a frame, drops input during the hold after a stored reading, and
// signals when the program has ended.
#include <QElapsedTimer>
#include <QObject>
#include <QSettings>
#include <QSize>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "ui/modal_state.h"

class QWidget;

namespace ravo {

struct Session;
class AcquireWindow;
class ReadingDriver;

class FormHost : public QObject {
  Q_OBJECT
 public:
  // `serialDescriptor` gives the serial line's descriptor for the socket notifier (see
  // ReadingDriver); `modal` is the state the Qt prompter and dialogs count their boxes in.
  FormHost(Session& s, ModalState& modal, std::function<int()> serialDescriptor = {});

  // Readings that come faster than this are shown once in each such span: nobody reads more
  // numbers a second, and drawing them cost more than taking them. Every reading is still taken,
  // logged and acted on at once; one after a pause this long is shown at once.
  static constexpr int64_t kReadingDisplayMs = 100;
  ~FormHost() override;

  // A window drawn from a model. `onClose` runs when the window manager's close button is used
  // (that form's Quit or Cancel); without it the window handles its own close.
  void addView(QWidget* window, std::function<bool()> visibleInModel, std::function<void()> refresh,
               std::function<void()> onClose = {});
  // The same for a window that is built (by `build`) when it is first to be shown.
  void addView(std::function<QWidget*()> build, std::function<bool()> visibleInModel,
               std::function<void()> refresh, std::function<void()> onClose = {});

  // Shows and hides every window from the models and redraws the visible ones.
  void refreshAll();
  // After any event a window forwarded: redraw, re-evaluate the reading driver, quit when ended.
  void afterEvent();

  // Runs first after every event: the program object's answers to what the models asked of it
  // (the login that a load of the acquisition form asks for), before the windows are redrawn.
  std::function<void()> answerRequests;
  // Opens the Cruise Review (F12 on the acquisition form).
  std::function<void()> openReview;
  // Opens the analyst's guide at the page for a window (F1, the main menu's Help); false when
  // there is no guide.
  std::function<bool(const QWidget*)> openHelp;
  // Where each window's size is remembered once the analyst changed it (by its object name); the
  // next start opens it at that size. None: every window opens at its own size.
  void rememberSizesIn(std::unique_ptr<QSettings> sizes);

  // The acquisition window, built when first shown or asked for.
  AcquireWindow& acquireWindow();
  ReadingDriver& driver() { return *driver_; }
  // Whether input is being dropped (the hold after a stored reading, no box open).
  bool inputHeld() const;

 signals:
  // Emitted once when a handler has ended the program (the caller ends its event loop).
  void programEnded();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct View {
    QWidget* window;  // null until built
    std::function<QWidget*()> build;
    std::function<bool()> visible;
    std::function<void()> refresh;
    std::function<void()> onClose;
    bool placed = false;  // sized and placed on the screen when first shown
    QSize placedSize;     // the size it was given then (a different one the analyst chose)
  };

  // Remembers the window's size where the analyst changed it.
  void rememberSize(View& v);

  struct Frame {
    qint64 paintedMs = -1;
    bool deferred = false;
  };
  bool holdRepaint(QObject* window);
  // After a pass or a log tick of the reading driver.
  void afterWork();
  // Redraws the windows with the readings taken so far. Readings held back for the display pace
  // are shown so: the driver already looked at what the pass that took them changed, so this
  // starts no pass of its own (one would find the line empty and redraw again).
  void showReadings();

  class InputHold;

  Session& s_;
  ModalState& modal_;
  const int frameMs_;
  QElapsedTimer frameClock_;
  std::map<QObject*, Frame> frames_;
  // The last reading shown (the strip chart's revision counts the readings) and when, on the
  // session's steady clock.
  uint64_t shownReadings_ = 0, arrivedReadings_ = 0;
  int64_t readingShownMs_ = INT64_MIN / 2;
  int64_t lastArrivalMs_ = INT64_MIN / 2;  // when the last reading arrived
  QTimer readingRefresh_;
  std::unique_ptr<AcquireWindow> acquire_;
  std::unique_ptr<ReadingDriver> driver_;
  std::unique_ptr<InputHold> inputHold_;  // during the hold after a stored reading
  std::unique_ptr<QSettings> sizes_;
  std::vector<View> views_;
  bool refreshing_ = false, refreshAgain_ = false, endSignalled_ = false;
};

}  // namespace ravo
