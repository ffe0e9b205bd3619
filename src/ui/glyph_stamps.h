#pragma once
// A display's glyphs drawn from stamps: each glyph drawn once over the panel's plain colour, as
// the painter draws it there, and then copied. Blending a glyph's antialiased edges into the
// panel, pixel by pixel, was most of what painting a new number cost; a copy of what the blend
// gave is the same pixels wherever the glyph is the first drawn on that colour. A glyph that
// reaches among an earlier one's pixels (a kerned "AW") or off the plain colour is drawn over
// them as it is.
#include <QColor>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRawFont>
#include <optional>

class QPainter;

namespace ravo {

// Glyphs of one font on one line with their places, as a QGlyphRun holds them, in lists that a
// new text no longer than the last refills without allocating.
struct GlyphRow {
  QRawFont font;
  QList<quint32> glyphs;
  QList<QPointF> positions;
  QGlyphRun run() const;
};

class GlyphStamps {
 public:
  // The glyphs of `font` on `baseline` that every display in it draws (a number's characters):
  // their stamps are made together when a look is first painted, before any text needs them.
  void drawnFirst(const QRawFont& font, qreal baseline, QList<quint32> glyphs);
  // Makes the first glyphs' stamps for how `painter` would draw them, in a band `height` high
  // over `background`, unless they are made (draw makes them too).
  void prepare(QPainter& painter, int height, QColor background);

  // Draws `row`, of a text in the font whose top left is `at` and whose band (a pixel above it to
  // a pixel below its `height`) lies on `background` wherever it is inside `plain` (the
  // painter's coordinates); false, and nothing drawn, where stamps would not give what drawing
  // the glyphs gives: a painter other than a plain one on an image, or glyphs not placed as a
  // painter places them.
  bool draw(QPainter& painter, const QPointF& at, const GlyphRow& row, int height,
            const QRect& plain, QColor background);

  // What a stamp is drawn with besides its glyph.
  struct Look {
    QRgb text, background;
    int format, hints;
    int height;
    bool operator==(const Look&) const = default;
  };
  struct Key {
    quint32 glyph;
    int sixtyFourths;  // the glyph's place past a whole pixel
    Look look;
    bool operator==(const Key&) const = default;
  };

 private:
  struct Stamp {
    QImage pixels;  // those the glyph changes; null: none
    QPoint offset;  // of their top left from the glyph's whole pixel and the band's top
  };
  // How `painter` draws, where stamps give what it gives.
  std::optional<Look> lookOf(QPainter& painter, int height, QColor background) const;
  // The first glyphs' stamps in `look`, unless they are made.
  void makeFirst(const Look& look);
  // The glyph's stamps at `count` places past a pixel from `from` (in 64ths), drawn together.
  void make(quint32 glyph, const Look& look, int from, int count);

  // A few glyphs in a few looks; a palette change that brings more starts afresh.
  static constexpr qsizetype kMaxStamps = 64 * 256;
  QRawFont font_;
  qreal baseline_ = 0;
  QList<quint32> first_;
  QHash<Key, Stamp> stamps_;
  QList<Look> looks_;  // those prepared so far
};

size_t qHash(const GlyphStamps::Look& look, size_t seed = 0);
size_t qHash(const GlyphStamps::Key& key, size_t seed = 0);

}  // namespace ravo
