#pragma once
// A modeless window asked for again while it is up (F9 pressed twice, the chooser shown again)
// comes to the front: it may be hidden behind the acquisition form. A window not yet shown is
// raised by the window host as it shows it.
#include <QWidget>

namespace ravo {

inline void RaiseWhenAsked(QWidget& window, bool& raiseRequested) {
  if (!raiseRequested) return;
  raiseRequested = false;
  if (!window.isVisible()) return;
  window.raise();
  window.activateWindow();
}

}  // namespace ravo
