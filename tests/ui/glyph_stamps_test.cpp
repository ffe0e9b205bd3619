// Glyphs copied from stamps give the pixels the painter gives drawing them: on the plain colour,
// where glyphs reach among each other's pixels, and off the plain colour.
#include "ui/glyph_stamps.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "ui/display_glyphs.h"
#include "ui_test_app.h"

namespace ravo {
namespace {

// Each font, text, image format and plain area is drawn twice on fresh images, once from stamps
// and once by QPainter, and the two must match exactly, with no tolerance.
TEST(GlyphStamps, DrawWhatThePainterDraws) {
  test::UiTestApp();
  QFont big;
  // A 9-point default becomes 24; for a font sized in pixels pointSize() is -1, which still gives
  // a valid 4.
  big.setPointSize(big.pointSize() * 2 + 6);
  big.setBold(true);
  const QColor plainColour(255, 255, 255), elsewhere(190, 200, 210), text(20, 20, 20);
  const QRect whole(0, 0, 260, 60);
  for (const QFont& font : {QFont(), big})
    for (const char* chars : {"-8.8888", "1.0049 (RAW)", "Wave AVAW To"})
      for (const QImage::Format format :
           {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied})
        // The plain colour under all of the text, and under its first part alone.
        for (const QRect plain : {whole, QRect(0, 0, 40, 60)}) {
          const std::string name = std::string(chars) + (font.bold() ? ", big" : "") + ", format " +
                                   std::to_string(format) + ", plain " +
                                   std::to_string(plain.width());
          const auto glyphs = DisplayGlyphs::of(font);
          DisplayGlyphs::Placed placed;
          ASSERT_TRUE(glyphs->place(QString::fromLatin1(chars), placed)) << name;
          const int height = QFontMetrics(font).height();
          const QPointF at(5, 7);
          // Both ways share the fill, pen and position, so a difference can come only from how the
          // glyphs are drawn.
          const auto drawn = [&](bool stamped) {
            QImage image(whole.size(), format);
            // With the 40-wide plain area, text starting at x = 5 runs on over this second colour.
            image.fill(elsewhere);
            QPainter p(&image);
            p.fillRect(plain, plainColour);
            p.setPen(text);
            if (stamped) {
              // The result is checked too: stamps must accept the text even where it leaves the
              // plain area.
              EXPECT_TRUE(glyphs->stamps().draw(p, at, placed, height, plain, plainColour))
                  << name;
            } else {
              p.drawGlyphRun(at, placed.run());
            }
            return image;
          };
          EXPECT_EQ(drawn(true), drawn(false)) << name;
        }
}

// Each refused call differs in one condition from the last one, which is accepted.
TEST(GlyphStamps, LeaveToThePainterWhatStampsCannotGive) {
  test::UiTestApp();
  const auto glyphs = DisplayGlyphs::of(QFont());
  DisplayGlyphs::Placed placed;
  ASSERT_TRUE(glyphs->place(QStringLiteral("1.2345"), placed));
  QImage image(100, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  GlyphStamps& stamps = glyphs->stamps();
  const int height = QFontMetrics(QFont()).height();
  // x = 2.5 falls between pixels.
  EXPECT_FALSE(stamps.draw(p, QPointF(2.5, 3), placed, height, image.rect(), Qt::white));
  // (2, 3) maps to (4, 6), still whole pixels, so the scale alone must cause the refusal.
  p.scale(2, 2);
  EXPECT_FALSE(stamps.draw(p, QPointF(2, 3), placed, height, image.rect(), Qt::white));
  // Without this reset the scale could hide a missing opacity check.
  p.resetTransform();
  p.setOpacity(0.5);
  EXPECT_FALSE(stamps.draw(p, QPointF(2, 3), placed, height, image.rect(), Qt::white));
  // Glyphs of another font.
  p.setOpacity(1);
  EXPECT_FALSE(DisplayGlyphs::of(QFont(QStringLiteral("Serif"), 30))
                   ->stamps()
                   .draw(p, QPointF(2, 3), placed, height, image.rect(), Qt::white));
  // With full opacity back, the same stamps draw, so the earlier refusals left them usable.
  EXPECT_TRUE(stamps.draw(p, QPointF(2, 3), placed, height, image.rect(), Qt::white));
}

}  // namespace
}  // namespace ravo
