// The cached line-edit panels give the pixels the style itself draws.
#include "ui/panel_cache_style.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QStyleFactory>
#include <memory>

#include "ui_test_app.h"

namespace ravo {
namespace {

QImage Render(QLineEdit& edit, QStyle* style, const QTransform& transform = {}) {
  edit.setStyle(style);
  QImage image(edit.size() * 2, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(200, 120, 40));  // a parent's background, under the panel's rounded corners
  QPainter p(&image);
  p.setTransform(transform);
  edit.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

TEST(PanelCacheStyle, PanelsLookAsTheStyleDrawsThemInEveryState) {
  test::UiTestApp();
  std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
  PanelCacheStyle cached(QStyleFactory::create(QStringLiteral("Fusion")));
  struct Case {
    const char* name;
    bool enabled, readOnly, frame;
    QSize size;
  } cases[] = {{"enabled", true, false, true, {90, 24}},
               {"disabled", false, false, true, {90, 24}},
               {"read only", true, true, true, {60, 20}},
               {"no frame", true, false, false, {90, 24}}};
  for (const Case& c : cases) {
    QLineEdit edit(QStringLiteral("1.2345"));
    edit.resize(c.size);
    edit.setEnabled(c.enabled);
    edit.setReadOnly(c.readOnly);
    edit.setFrame(c.frame);
    const QImage expected = Render(edit, plain.get());
    EXPECT_EQ(Render(edit, &cached), expected) << c.name << ", drawn first";
    EXPECT_EQ(Render(edit, &cached), expected) << c.name << ", copied from the cache";
  }
  // A scaled painter is drawn by the style itself, not from pixels made at another scale.
  QLineEdit edit(QStringLiteral("7"));
  edit.resize(50, 22);
  const QTransform twice = QTransform::fromScale(2, 2);
  EXPECT_EQ(Render(edit, &cached, twice), Render(edit, plain.get(), twice));
}

}  // namespace
}  // namespace ravo
