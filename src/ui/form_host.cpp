#include "ui/form_host.h"

#include <QApplication>
#include <QCloseEvent>
#include <QWidget>

#include "console/navigation.h"
#include "console/session.h"
#include "ui/acquire_window.h"
#include "ui/reading_driver.h"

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

}  // namespace

FormHost::FormHost(Session& s, ModalState& modal, std::function<int()> serialDescriptor)
    : s_(s), modal_(modal) {
  acquire_ = std::make_unique<AcquireWindow>(s_);
  acquire_->changed = [this] { afterEvent(); };
  driver_ = std::make_unique<ReadingDriver>(s_, modal_, std::move(serialDescriptor));
  driver_->afterWork = [this] { afterEvent(); };
  modal_.changed = [this] { driver_->update(); };
  addView(
      acquire_.get(), [this] { return s_.acq.visible; }, [this] { acquire_->refresh(); },
      [this] { QuitClick(s_); });
  // Installed after the acquisition window's key preview, so it sees input first and can drop it.
  qApp->installEventFilter(this);
}

FormHost::~FormHost() {
  qApp->removeEventFilter(this);
  modal_.changed = nullptr;
}

void FormHost::addView(QWidget* window, std::function<bool()> visibleInModel,
                       std::function<void()> refresh, std::function<void()> onClose) {
  views_.push_back({window, std::move(visibleInModel), std::move(refresh), std::move(onClose)});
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
      if (v.refresh) v.refresh();
      if (wanted && !v.window->isVisible()) {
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

void FormHost::afterEvent() {
  if (answerRequests) answerRequests();
  refreshAll();
  driver_->update();
  if (s_.programEnded && !endSignalled_) {
    endSignalled_ = true;
    emit programEnded();
  }
}

bool FormHost::inputHeld() const { return driver_->holdActive() && !modal_.open(); }

bool FormHost::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::Close) {
    for (View& v : views_)
      if (watched == v.window && v.onClose) {
        // The window manager's close button is that form's Quit; the model decides what closes.
        event->ignore();
        if (!inputHeld()) {
          v.onClose();
          afterEvent();
        }
        return true;
      }
    return false;
  }
  // During the hold after a stored reading no user action is handled; painting goes on.
  return IsInput(type) && watched->isWidgetType() && inputHeld();
}

}  // namespace ravo
