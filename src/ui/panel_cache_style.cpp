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

QStyle* CurrentStyleCopy() { return QStyleFactory::create(QApplication::style()->name()); }

}  // namespace

PanelCacheStyle::PanelCacheStyle(QStyle* base) : QProxyStyle(base ? base : CurrentStyleCopy()) {}

void PanelCacheStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const {
  const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
  // Copied pixels are right only where the painter maps them one to one, and only for a plain
  // line edit: a style may draw the editor inside a combo or spin box from its parent.
  const bool plain = painter->deviceTransform().type() <= QTransform::TxTranslate;
  const QWidget* parent = widget ? widget->parentWidget() : nullptr;
  const bool plainEdit = widget &&
                         (widget->metaObject() == &QLineEdit::staticMetaObject ||
                          widget->metaObject() == &DisplayField::staticMetaObject) &&
                         !qobject_cast<const QComboBox*>(parent) &&
                         !qobject_cast<const QAbstractSpinBox*>(parent);
  if (element != PE_PanelLineEdit || !frame || !plain || !plainEdit || option->rect.isEmpty()) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1;
  const PanelLook look{frame->rect.width(),
                       frame->rect.height(),
                       frame->lineWidth,
                       frame->midLineWidth,
                       static_cast<uint>(frame->state),
                       static_cast<uint>(frame->features),
                       static_cast<int>(frame->direction),
                       frame->palette.cacheKey(),
                       ratio};
  QPixmap& panel = panels_[look];
  if (panel.isNull()) {
    if (panels_.size() > kMaxLooks) {
      panels_.clear();
      drawPrimitive(element, option, painter, widget);
      return;
    }
    panel = QPixmap(option->rect.size() * ratio);
    panel.setDevicePixelRatio(ratio);
    panel.fill(Qt::transparent);
    QStyleOptionFrame atOrigin(*frame);
    atOrigin.rect.moveTopLeft(QPoint(0, 0));
    QPainter p(&panel);
    p.setRenderHints(painter->renderHints());
    QProxyStyle::drawPrimitive(element, &atOrigin, &p, widget);
  }
  painter->drawPixmap(option->rect.topLeft(), panel);
}

size_t qHash(const PanelCacheStyle::PanelLook& look, size_t seed) {
  return qHashMulti(seed, look.width, look.height, look.lineWidth, look.midLineWidth, look.state,
                    look.features, look.direction, look.palette, look.ratio);
}

}  // namespace ravo
