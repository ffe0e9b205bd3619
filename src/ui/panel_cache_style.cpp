#include "ui/panel_cache_style.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QStyleOption>

namespace ravo {
namespace {

QStyle* CurrentStyleCopy() { return QStyleFactory::create(QApplication::style()->name()); }

// Everything a line edit's panel is drawn from.
QString PanelKey(const QStyleOptionFrame& frame, qreal ratio) {
  return QStringLiteral("ravo-panel-%1x%2-%3-%4-%5-%6-%7-%8-%9")
      .arg(frame.rect.width())
      .arg(frame.rect.height())
      .arg(static_cast<uint>(frame.state))
      .arg(frame.palette.cacheKey())
      .arg(frame.lineWidth)
      .arg(frame.midLineWidth)
      .arg(static_cast<uint>(frame.features))
      .arg(static_cast<int>(frame.direction))
      .arg(ratio);
}

}  // namespace

PanelCacheStyle::PanelCacheStyle(QStyle* base) : QProxyStyle(base ? base : CurrentStyleCopy()) {}

void PanelCacheStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const {
  const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
  // Copied pixels are right only where the painter maps them one to one.
  const bool plain = painter->deviceTransform().type() <= QTransform::TxTranslate;
  if (element != PE_PanelLineEdit || !frame || !plain || option->rect.isEmpty()) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1;
  const QString key = PanelKey(*frame, ratio);
  QPixmap panel;
  if (!QPixmapCache::find(key, &panel)) {
    panel = QPixmap(option->rect.size() * ratio);
    panel.setDevicePixelRatio(ratio);
    panel.fill(Qt::transparent);
    QStyleOptionFrame atOrigin(*frame);
    atOrigin.rect.moveTopLeft(QPoint(0, 0));
    QPainter p(&panel);
    p.setRenderHints(painter->renderHints());
    QProxyStyle::drawPrimitive(element, &atOrigin, &p, widget);
    p.end();
    QPixmapCache::insert(key, panel);
  }
  painter->drawPixmap(option->rect.topLeft(), panel);
}

}  // namespace ravo
