// The window icon is drawn from its SVG at whatever size the platform asks for.
#include "ui/svg_icon.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include "ui_test_app.h"

namespace ravo {
namespace {

TEST(SvgIcon, DrawsTheFileAtEverySizeAsked) {
  test::UiTestApp();
  const QIcon icon = SvgIcon(QStringLiteral(RAVO_SOURCE_DIR "/packaging/ravo.svg"));
  ASSERT_FALSE(icon.isNull());
  for (const int side : {16, 64, 256}) {
    const QImage image = icon.pixmap(side, side).toImage();
    ASSERT_EQ(image.size(), QSize(side, side));
    // The cuvette fills the middle; the corners stay clear.
    EXPECT_EQ(qAlpha(image.pixel(side / 2, side / 2)), 255) << side;
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << side;
  }
  // A copy (as a window keeps it) draws too.
  const QIcon copy = icon;
  EXPECT_FALSE(copy.pixmap(32, 32).toImage().isNull());
}

}  // namespace
}  // namespace ravo
