#pragma once
// The application's style with the line edits' panels drawn once per look and then copied.
// Fusion strokes every panel as an antialiased rounded rectangle with an inner shadow; the
// acquisition form repaints a handful of its display fields after every reading, and drawing
// their panels afresh was most of what a reading cost. A panel depends only on its size, state,
// palette and frame, so each look is kept in QPixmapCache and copied, which gives the same pixels.
#include <QProxyStyle>

namespace ravo {

class PanelCacheStyle : public QProxyStyle {
 public:
  // Wraps `base` (owned); null: the application's current style by name.
  explicit PanelCacheStyle(QStyle* base = nullptr);

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace ravo
