#include "ui/form_host.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "console/navigation.h"
#include "model/session.h"
#include "ui/acquire_window.h"
#include "ui/reading_driver.h"
#include "ui/screen_fit.h"

namespace ravo {
namespace {

bool IsInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
      return true;
    default:
      return false;
  }
}

// The screen's frame time: painting more often than this shows nothing more.
int FrameMs() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double hz = screen && screen->refreshRate() >= 1 ? screen->refreshRate() : 60;
  return std::max(1, static_cast<int>(std::lround(1000 / hz)));
}

QString SizeKey(const QWidget& window) { return window.objectName() + QStringLiteral("/size"); }

}  // namespace

// Drops input during the hold after a stored reading. It filters the whole application only while
// a hold lasts and leaves at the first event after it, so no other event passes it.
class FormHost::InputHold : public QObject {
 public:
  explicit InputHold(FormHost& host) : host_(host) {}
  void watch() {
    if (installed_ || !host_.driver_->holdActive()) return;
    qApp->installEventFilter(this);
    installed_ = true;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!host_.driver_->holdActive()) {
      qApp->removeEventFilter(this);
      installed_ = false;
      return false;
    }
    return IsInput(event->type()) && watched->isWidgetType() && host_.inputHeld();
  }

 private:
  FormHost& host_;
  bool installed_ = false;
};

FormHost::FormHost(Session& s, ModalState& modal, std::function<int()> serialDescriptor)
    : s_(s), modal_(modal), frameMs_(FrameMs()) {
  frameClock_.start();
  driver_ = std::make_unique<ReadingDriver>(s_, modal_, std::move(serialDescriptor));
  driver_->afterWork = [this] { afterWork(); };
  readingRefresh_.setSingleShot(true);
  connect(&readingRefresh_, &QTimer::timeout, this, [this] { showReadings(); });
  modal_.changed = [this] { driver_->update(); };
  // The acquisition window is built when it is first shown: the main menu comes up without it.
  addView([this] { return &acquireWindow(); }, [this] { return s_.acq.visible; },
          [this] { acquire_->refresh(); }, [this] { QuitClick(s_); });
  inputHold_ = std::make_unique<InputHold>(*this);
}

AcquireWindow& FormHost::acquireWindow() {
  if (!acquire_) {
    acquire_ = std::make_unique<AcquireWindow>(s_);
    acquire_->changed = [this] { afterEvent(); };
    acquire_->openReview = [this] {
      if (openReview) openReview();
    };
    acquire_->openHelp = [this] { return openHelp && openHelp(acquire_.get()); };
    views_.front().window = acquire_.get();  // registered first, in the constructor
    acquire_->installEventFilter(this);
  }
  return *acquire_;
}

FormHost::~FormHost() {
  inputHold_.reset();
  modal_.changed = nullptr;
  // The acquisition form is destroyed with the host's members, after the list of views it would
  // look up in: its last events (the hide of its destruction) must not reach this filter.
  if (acquire_) acquire_->removeEventFilter(this);
}

void FormHost::rememberSizesIn(std::unique_ptr<QSettings> sizes) { sizes_ = std::move(sizes); }

void FormHost::rememberSize(View& v) {
  if (!sizes_ || !v.window || !v.placed || v.window->size() == v.placedSize) return;
  v.placedSize = v.window->size();
  sizes_->setValue(SizeKey(*v.window), v.placedSize);
}

void FormHost::addView(QWidget* window, std::function<bool()> visibleInModel,
                       std::function<void()> refresh, std::function<void()> onClose) {
  if (window) window->installEventFilter(this);
  views_.push_back({window, {}, std::move(visibleInModel), std::move(refresh), std::move(onClose)});
}

void FormHost::addView(std::function<QWidget*()> build, std::function<bool()> visibleInModel,
                       std::function<void()> refresh, std::function<void()> onClose) {
  views_.push_back(
      {nullptr, std::move(build), std::move(visibleInModel), std::move(refresh), std::move(onClose)});
}

void FormHost::refreshAll() {
  // A refresh can move the focus, which forwards an event and asks for another refresh.
  if (refreshing_) {
    refreshAgain_ = true;
    return;
  }
  refreshing_ = true;
  for (int round = 0; round < 4; ++round) {
    refreshAgain_ = false;
    for (View& v : views_) {
      const bool wanted = v.visible();
      if (wanted && !v.window) {
        v.window = v.build();
        if (v.window) v.window->installEventFilter(this);
      }
      if (!v.window) continue;  // never shown yet: nothing to draw or hide
      // A hidden window is drawn when it is next shown, not after every reading.
      if (wanted && v.refresh) v.refresh();
      if (wanted && !v.window->isVisible()) {
        if (!std::exchange(v.placed, true)) {
          FitIntoScreen(*v.window, sizes_ ? sizes_->value(SizeKey(*v.window)).toSize() : QSize());
          v.placedSize = v.window->size();
        }
        v.window->show();
        v.window->raise();
        v.window->activateWindow();
      } else if (!wanted && v.window->isVisible()) {
        v.window->hide();
      }
    }
    if (!refreshAgain_) break;
  }
  refreshing_ = false;
}

// Readings that keep coming less than kReadingDisplayMs apart are shown together once in each
// such span; a reading after a pause that long, and anything else, is shown at once. Times are
// the session's steady clock, so the pace is the same under a test's clock. The driver looks at
// the run again itself after its work, so the windows are only redrawn here.
void FormHost::afterWork() {
  inputHold_->watch();  // the pass may have stored a reading, before its display is due
  if (s_.programEnded) return afterEvent();
  const uint64_t readings = s_.chart.revision;
  if (readings == arrivedReadings_) {
    // A pass that took no reading, or a log tick: a display already due brings its changes.
    if (!readingRefresh_.isActive()) showReadings();
    return;
  }
  arrivedReadings_ = readings;
  const int64_t now = s_.ports.clock.steadyMs();
  const bool afterPause = now - lastArrivalMs_ >= kReadingDisplayMs;
  lastArrivalMs_ = now;
  const int64_t due = readingShownMs_ + kReadingDisplayMs;
  if (afterPause || now >= due) return showReadings();
  if (!readingRefresh_.isActive()) readingRefresh_.start(static_cast<int>(due - now));
}

void FormHost::showReadings() {
  inputHold_->watch();
  readingRefresh_.stop();
  if (s_.chart.revision != shownReadings_) {
    shownReadings_ = s_.chart.revision;
    readingShownMs_ = s_.ports.clock.steadyMs();
  }
  if (answerRequests) answerRequests();
  refreshAll();
}

void FormHost::afterEvent() {
  showReadings();
  driver_->update();
  if (s_.programEnded && !endSignalled_) {
    endSignalled_ = true;
    for (View& v : views_)
      if (v.window && v.window->isVisible()) rememberSize(v);  // the windows still up at the end
    emit programEnded();
  }
}

bool FormHost::inputHeld() const { return driver_->holdActive() && !modal_.open(); }

// A window's repaint runs at most once a frame: readings that arrive faster than the screen
// shows them change the widgets' texts at once, and their painting is gathered into the next
// frame. Qt asks for a window's repaint with one UpdateRequest and asks for no other until that
// one has been handled, so one held back and posted again later loses nothing.
bool FormHost::holdRepaint(QObject* window) {
  const qint64 now = frameClock_.elapsed();
  Frame& f = frames_[window];
  if (f.deferred) return true;  // one is on its way already
  if (f.paintedMs >= 0 && now - f.paintedMs < frameMs_) {
    f.deferred = true;
    QTimer::singleShot(static_cast<int>(frameMs_ - (now - f.paintedMs)), window, [this, window] {
      frames_[window].deferred = false;
      QCoreApplication::postEvent(window, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    });
    return true;
  }
  f.paintedMs = now;
  return false;
}

// Sees the events of the registered windows only (input is held by InputHold).
bool FormHost::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::UpdateRequest && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->isWindow())
    return holdRepaint(watched);
  if (type == QEvent::Destroy) frames_.erase(watched);
  if (type == QEvent::Hide)
    for (View& v : views_)
      if (watched == v.window) rememberSize(v);
  if (type == QEvent::Close) {
    for (View& v : views_)
      if (v.window && watched == v.window && v.onClose) {
        // The window manager's close button is that form's Quit; the model decides what closes.
        event->ignore();
        if (!inputHeld()) {
          v.onClose();
          afterEvent();
        }
        return true;
      }
  }
  return false;
}

}  // namespace ravo
