#include "ui/svg_icon.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <memory>

namespace ravo {
namespace {

// Every mode and state look alike: the icon stands for the program's windows, not a control.
class SvgIconEngine final : public QIconEngine {
 public:
  explicit SvgIconEngine(QString path) : path_(std::move(path)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
    if (!renderer_) renderer_ = std::make_unique<QSvgRenderer>(path_);
    renderer_->render(painter, rect);
  }
  // Qt's own pixmap() paints on a pixmap it does not clear: its corners would be left as found.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(&painter, image.rect(), mode, state);
    painter.end();
    return QPixmap::fromImage(std::move(image));
  }
  QIconEngine* clone() const override { return new SvgIconEngine(path_); }
  QString key() const override { return QStringLiteral("ravo-svg"); }

 private:
  QString path_;
  std::unique_ptr<QSvgRenderer> renderer_;
};

}  // namespace

QIcon SvgIcon(const QString& path) { return QIcon(new SvgIconEngine(path)); }

}  // namespace ravo
