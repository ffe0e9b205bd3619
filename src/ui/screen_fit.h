#pragma once
// A window's first size and place: inside the available area of the screen the program works on
// (the active window's, else the primary screen), whatever the scale factor, centred there. A
// window larger than the area is made as large as the area; its layout scrolls what does not fit.
#include <QMargins>
#include <QSize>

class QScreen;
class QWidget;

namespace ravo {

// The screen the program works on: the active window's, else the primary one.
QScreen* WorkScreen();
// The window manager's frame around `window`: known once it is shown, else room for a title bar.
QMargins FrameMargins(const QWidget& window);
// Sizes and places `window` (not yet shown, or shown) so that its frame lies inside the work
// screen's available area; at `remembered` (the size the analyst gave it before) where valid.
void FitIntoScreen(QWidget& window, const QSize& remembered = QSize());

}  // namespace ravo
