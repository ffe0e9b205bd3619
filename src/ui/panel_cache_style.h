#pragma once
// The application's style with the line edits' panels drawn once per look and then copied.
// Fusion strokes every panel as an antialiased rounded rectangle with an inner shadow; the
// acquisition form repaints a handful of its display fields after every reading, and drawing
// their panels afresh was most of what a reading cost. A panel depends only on its size, state,
// palette and frame, so each look is kept and copied, which gives the same pixels.
#include <QHash>
#include <QPixmap>
#include <QProxyStyle>

namespace ravo {

class PanelCacheStyle : public QProxyStyle {
 public:
  // Wraps `base` (owned); null: the application's current style by name.
  explicit PanelCacheStyle(QStyle* base = nullptr);

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

  // Everything a line edit's panel is drawn from.
  struct PanelLook {
    int width, height, lineWidth, midLineWidth;
    uint state, features;
    int direction;
    qint64 palette;
    qreal ratio;
    bool operator==(const PanelLook&) const = default;
  };

 private:
  // Looks are few (a form has a handful of field sizes and states); a palette or screen change
  // that brings new ones past the limit starts the cache afresh.
  static constexpr qsizetype kMaxLooks = 256;
  mutable QHash<PanelLook, QPixmap> panels_;
};

size_t qHash(const PanelCacheStyle::PanelLook& look, size_t seed = 0);

}  // namespace ravo
