/*
 * Draws a line edit's panel once into a pixmap through the base style and answers later requests
 * from that pixmap. Drawing a whole panel, drawing a part and asking for the plain part go the
 * same way: cachable() decides whether copied pixels fit this painter and widget, then panelFor()
 * finds or draws the panel. Where either says no, drawPrimitive() leaves the work to the base
 * style and the other two tell their caller. Panels are kept at the origin, so their users shift
 * by the frame's top left.
 */
#include "ui/panel_cache_style.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QStyleFactory>
#include <QStyleOption>

#include "ui/display_field.h"

namespace ravo {
namespace {

// QProxyStyle owns its base, so it gets a second style object of the same name, not the one the
// application holds.
QStyle* CurrentStyleCopy() { return QStyleFactory::create(QApplication::style()->name()); }

// The rectangle about the middle where `image` is all one opaque colour: the edges are moved in
// while a row or column along them holds another colour (the frame, its shadow, the rounded
// corners), and it is kept only where all it holds is that colour.
void PlainPart(const QImage& image, QRect& plain, QColor& colour) {
  // Left empty on each early return, with `colour` untouched, so a caller tests `plain` before it
  // uses the colour.
  plain = QRect();
  if (image.isNull()) return;
  const QRgb middle = image.pixel(image.rect().center());
  // fromRgb() below drops the alpha, so a translucent middle could not be given back as a fill
  // colour.
  if (qAlpha(middle) != 255) return;
  const auto uniform = [&](const QRect& r) {
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (image.pixel(x, y) != middle) return false;
    return true;
  };
  QRect r = image.rect();
  // Each round moves in by one pixel the edges that hold another colour, until a round moves none.
  // A 10 by 6 image with a one-pixel frame becomes 8 by 4 in the first round, and the second stops
  // there if its edges are uniform.
  for (bool moved = true; moved && !r.isEmpty();) {
    moved = false;
    if (!uniform(QRect(r.left(), r.top(), r.width(), 1))) r.setTop(r.top() + 1), moved = true;
    if (!r.isEmpty() && !uniform(QRect(r.left(), r.bottom(), r.width(), 1)))
      r.setBottom(r.bottom() - 1), moved = true;
    if (!r.isEmpty() && !uniform(QRect(r.left(), r.top(), 1, r.height())))
      r.setLeft(r.left() + 1), moved = true;
    if (!r.isEmpty() && !uniform(QRect(r.right(), r.top(), 1, r.height())))
      r.setRight(r.right() - 1), moved = true;
  }
  // Uniform edges do not prove the inside: a spot of another colour enclosed by them is found
  // here, and then there is no plain part.
  if (r.isEmpty() || !uniform(r)) return;
  plain = r;
  colour = QColor::fromRgb(middle);
}

}  // namespace

PanelCacheStyle::PanelCacheStyle(QStyle* base) : QProxyStyle(base ? base : CurrentStyleCopy()) {}

bool PanelCacheStyle::cachable(const QStyleOption* option, const QPainter& painter,
                               const QWidget* widget) {
  // Copied pixels are right only where the painter maps them one to one, and only for a plain
  // line edit: a style may draw the editor inside a combo or spin box from its parent.
  const bool plain = painter.deviceTransform().type() <= QTransform::TxTranslate;
  const QWidget* parent = widget ? widget->parentWidget() : nullptr;
  // Comparing meta objects asks for the exact class, where a cast would also accept derived
  // classes that may draw differently.
  const bool plainEdit = widget &&
                         (widget->metaObject() == &QLineEdit::staticMetaObject ||
                          widget->metaObject() == &DisplayField::staticMetaObject) &&
                         !qobject_cast<const QComboBox*>(parent) &&
                         !qobject_cast<const QAbstractSpinBox*>(parent);
  return qstyleoption_cast<const QStyleOptionFrame*>(option) && plain && plainEdit &&
         !option->rect.isEmpty();
}

PanelCacheStyle::Panel* PanelCacheStyle::panelFor(const QStyleOptionFrame& frame,
                                                  const QPainter& painter,
                                                  const QWidget* widget) const {
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1;
  // The position is left out, so equal fields in different places share one panel.
  const PanelLook look{frame.rect.width(),
                       frame.rect.height(),
                       frame.lineWidth,
                       frame.midLineWidth,
                       static_cast<uint>(frame.state),
                       static_cast<uint>(frame.features),
                       static_cast<int>(frame.direction),
                       frame.palette.cacheKey(),
                       ratio};
  // The pointer leads into the hash and lasts only until the next insertion or clear, so callers
  // use it at once and do not keep it.
  if (const auto found = panels_.find(look); found != panels_.end()) return &found.value();
  // A size of 256 still passes, so 257 looks can be held. The next new look empties the cache and
  // gets null; it is kept when it is asked for again.
  if (panels_.size() > kMaxLooks) {
    panels_.clear();
    return nullptr;
  }
  Panel& panel = panels_[look];
  panel.pixels = QPixmap(frame.rect.size() * ratio);
  panel.pixels.setDevicePixelRatio(ratio);
  panel.pixels.fill(Qt::transparent);
  QStyleOptionFrame atOrigin(frame);
  atOrigin.rect.moveTopLeft(QPoint(0, 0));
  QPainter p(&panel.pixels);
  p.setRenderHints(painter.renderHints());
  // The base class is named because this class's own override could find the look already in the
  // hash and copy the still empty pixmap onto itself.
  QProxyStyle::drawPrimitive(PE_PanelLineEdit, &atOrigin, &p, widget);
  p.end();
  // Image pixels and logical coordinates agree only at ratio 1. At other ratios `plain` stays
  // empty and drawPanelPart() copies the whole area.
  if (ratio == 1) PlainPart(panel.pixels.toImage(), panel.plain, panel.colour);
  return &panel;
}

void PanelCacheStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const {
  Panel* panel = element == PE_PanelLineEdit && cachable(option, *painter, widget)
                     ? panelFor(*qstyleoption_cast<const QStyleOptionFrame*>(option), *painter, widget)
                     : nullptr;
  if (!panel) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  painter->drawPixmap(option->rect.topLeft(), panel->pixels);
}

bool PanelCacheStyle::drawPanelPart(const QStyleOptionFrame& frame, const QRect& area,
                                    QPainter& painter, const QWidget* widget) const {
  const Panel* panel = cachable(&frame, painter, widget) ? panelFor(frame, painter, widget) : nullptr;
  if (!panel) return false;
  const QPoint origin = frame.rect.topLeft();
  // For a 100 by 20 frame at (10, 10) whose plain part starts at (2, 2) and is 96 by 16, an area
  // of 50 by 20 at (10, 10) fills 48 by 16 at (12, 12) and copies the strips above, left and
  // below.
  const QRect plain = panel->plain.translated(origin) & area;
  if (!plain.isEmpty()) painter.fillRect(plain, panel->colour);
  const qreal ratio = panel->pixels.devicePixelRatio();
  for (const QRect& rest : QRegion(area & frame.rect).subtracted(plain)) {
    const QRect source = rest.translated(-origin);
    // The source rectangle counts the pixmap's own pixels, hence the ratio; the target is in
    // logical coordinates.
    painter.drawPixmap(rest, panel->pixels,
                       QRectF(QPointF(source.topLeft()) * ratio, QSizeF(source.size()) * ratio));
  }
  return true;
}

QRect PanelCacheStyle::plainPart(const QStyleOptionFrame& frame, const QPainter& painter,
                                 const QWidget* widget, QColor& colour) const {
  const Panel* panel = cachable(&frame, painter, widget) ? panelFor(frame, painter, widget) : nullptr;
  if (!panel || panel->plain.isEmpty()) return QRect();
  colour = panel->colour;
  return panel->plain.translated(frame.rect.topLeft());
}

// Takes the same fields as the defaulted operator==, so equal looks hash alike. A field added to
// the struct but not here would cost collisions, not wrong panels.
size_t qHash(const PanelCacheStyle::PanelLook& look, size_t seed) {
  return qHashMulti(seed, look.width, look.height, look.lineWidth, look.midLineWidth, look.state,
                    look.features, look.direction, look.palette, look.ratio);
}

}  // namespace ravo
