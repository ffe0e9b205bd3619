#pragma once
// The application's style with the line edits' panels drawn once per look and then copied.
// Fusion strokes every panel as an antialiased rounded rectangle with an inner shadow; the
// acquisition form repaints a handful of its display fields after every reading, and drawing
// their panels afresh was most of what a reading cost. A panel depends only on its size, state,
// palette and frame, so each look is kept and copied, which gives the same pixels.
#include <QHash>
#include <QPixmap>
#include <QProxyStyle>

class QStyleOptionFrame;

namespace ravo {

class PanelCacheStyle : public QProxyStyle {
 public:
  // Wraps `base` (owned); null: the application's current style by name.
  explicit PanelCacheStyle(QStyle* base = nullptr);

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

  // Draws only `area` of the line edit panel `frame` (a repaint of that area alone: a display's
  // new text): the part where the panel is one opaque colour is filled with it, the rest copied.
  // The same pixels as drawing the panel clipped to `area`; false where the panel is not kept
  // for this painter.
  bool drawPanelPart(const QStyleOptionFrame& frame, const QRect& area, QPainter& painter,
                     const QWidget* widget) const;
  // Where the panel `frame` is all one opaque colour as this painter draws it (in the frame's
  // coordinates), and that colour; empty where the panel is not kept or has no such part.
  QRect plainPart(const QStyleOptionFrame& frame, const QPainter& painter, const QWidget* widget,
                  QColor& colour) const;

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
  struct Panel {
    QPixmap pixels;
    QRect plain;  // where the pixels are all `colour` (the panel's own coordinates), or empty
    QColor colour;
  };
  // The panel of that look, drawn when first asked for; null when the cache is full.
  Panel* panelFor(const QStyleOptionFrame& frame, const QPainter& painter,
                  const QWidget* widget) const;
  static bool cachable(const QStyleOption* option, const QPainter& painter, const QWidget* widget);
  mutable QHash<PanelLook, Panel> panels_;
};

size_t qHash(const PanelCacheStyle::PanelLook& look, size_t seed = 0);

}  // namespace ravo
