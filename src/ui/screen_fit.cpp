#include "ui/screen_fit.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace ravo {

QScreen* WorkScreen() {
  if (const QWidget* active = QApplication::activeWindow(); active && active->screen())
    return active->screen();
  return QGuiApplication::primaryScreen();
}

QMargins FrameMargins(const QWidget& window) {
  if (window.isVisible()) {
    const QRect outer = window.frameGeometry(), inner = window.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
  }
  // A title bar and thin borders, as most window managers draw them.
  return {4, 32, 4, 4};
}

void FitIntoScreen(QWidget& window, const QSize& remembered) {
  const QScreen* screen = WorkScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QMargins frame = FrameMargins(window);
  const QSize room = area.size().shrunkBy(frame);
  window.ensurePolished();
  // The size the window asked for with resize(), else the one its layout would give it.
  const QSize wanted = remembered.isValid()                  ? remembered
                       : window.testAttribute(Qt::WA_Resized) ? window.size()
                                                              : window.sizeHint();
  if (wanted.isEmpty()) return;  // no size of its own yet: the toolkit's default fits
  const QSize size = wanted.boundedTo(room).expandedTo(window.minimumSize());
  window.resize(size);
  QRect outer(QPoint(0, 0), size.grownBy(frame));
  outer.moveCenter(area.center());
  // Where the window is larger than the area (a minimum size), its title bar stays on the screen.
  outer.moveTopLeft(QPoint(std::max(area.left(), outer.left()), std::max(area.top(), outer.top())));
  window.move(outer.topLeft());
}

}  // namespace ravo
