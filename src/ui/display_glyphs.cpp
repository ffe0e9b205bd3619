#include "ui/display_glyphs.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QtNumeric>
#include <algorithm>
#include <map>
#include <string_view>

namespace ravo {
namespace {

// The glyphs a layout of `text` draws, and the width it gives the text.
QList<QGlyphRun> LaidOut(const QString& text, const QFont& font, qreal* width = nullptr) {
  QTextLayout layout(text, font);
  layout.setCacheEnabled(true);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  if (width) *width = line.naturalTextWidth();
  return layout.glyphRuns();
}

// The characters of a number as the displays show one.
constexpr std::u16string_view kNumberChars = u"0123456789.-+ ";

}  // namespace

std::shared_ptr<DisplayGlyphs> DisplayGlyphs::of(const QFont& font) {
  // A handful of fonts in a program's life (the displays' two, a changed desktop font).
  static std::map<QString, std::weak_ptr<DisplayGlyphs>> kept;
  const QString key = font.key();
  if (auto shared = kept[key].lock()) return shared;
  std::shared_ptr<DisplayGlyphs> made(new DisplayGlyphs(font));
  // Learned when a display in the font is first painted, before any reading is shown in it.
  QList<quint32> numberGlyphs;
  for (const char16_t c : kNumberChars)
    if (const Glyph& g = made->glyph(c); g.alone) numberGlyphs.append(g.index);
  made->learnNumberPairs();
  made->stamps_.drawnFirst(made->raw_, made->baseline_, numberGlyphs);
  kept[key] = made;
  return made;
}

DisplayGlyphs::DisplayGlyphs(const QFont& font)
    : font_(font), pairs_(static_cast<size_t>(kCount) * kCount) {}

const DisplayGlyphs::Glyph& DisplayGlyphs::glyph(char16_t c) {
  static const Glyph kLaidOut;  // any other character
  if (!printable(c)) return kLaidOut;
  Glyph& g = glyphs_[c - kFirst];
  if (g.known) return g;
  g.known = true;
  qreal advance = 0;
  const QList<QGlyphRun> runs = LaidOut(QString(QChar(c)), font_, &advance);
  if (runs.size() == 1 && runs[0].glyphIndexes().size() == 1 && runs[0].positions()[0].x() == 0) {
    const QGlyphRun& run = runs[0];
    if (!raw_.isValid()) {
      raw_ = run.rawFont();
      baseline_ = run.positions()[0].y();
    }
    const QFontMetricsF fm(font_);
    const QRectF ink = fm.boundingRect(QString(QChar(c)));
    g.index = run.glyphIndexes()[0];
    g.advance = advance;
    g.inkLeft = ink.left();
    g.inkRight = ink.right();
    g.alone = run.rawFont() == raw_ && run.positions()[0].y() == baseline_ &&
              ink.top() >= -fm.ascent() && ink.bottom() <= fm.descent();
  }
  return g;
}

std::optional<qreal> DisplayGlyphs::besideEachOther(char16_t a, char16_t b) {
  Pair& known = pair(a, b);
  if (known.known == Pair::kUnknown) {
    const QList<QGlyphRun> runs = LaidOut(QString(QChar(a)) + QChar(b), font_);
    const Glyph &first = glyph(a), &second = glyph(b);
    known.known = Pair::kJoins;
    if (runs.size() == 1 && runs[0].glyphIndexes() == QList<quint32>{first.index, second.index}) {
      const QList<QPointF> at = runs[0].positions();
      if (at[0] == QPointF(0, baseline_) && at[1].y() == baseline_)
        known = {Pair::kKerns, static_cast<float>(at[1].x() - first.advance)};
    }
  }
  if (known.known == Pair::kJoins) return std::nullopt;
  return known.kern;
}

// The pairs of a number's characters, each found beside the other in one layout of them all (a
// layout per pair, found one by one as readings bring them, costs more than showing the readings
// for the first minutes). A pair is known only where every place it stands in moves its second
// glyph alike; a layout that does not give one glyph per character leaves them all to be looked
// at one by one. The characters' glyphs are known first (they give the font).
void DisplayGlyphs::learnNumberPairs() {
  QString all;
  for (const char16_t a : kNumberChars)
    for (const char16_t b : kNumberChars) all += QChar(a), all += QChar(b);
  const QList<QGlyphRun> runs = LaidOut(all, font_);
  if (runs.size() != 1 || runs[0].glyphIndexes().size() != all.size() ||
      runs[0].rawFont() != raw_)
    return;
  const QList<quint32> indexes = runs[0].glyphIndexes();
  const QList<QPointF> at = runs[0].positions();
  for (qsizetype i = 0; i + 1 < all.size(); ++i) {
    const char16_t a = all[i].unicode(), b = all[i + 1].unicode();
    const Glyph &first = glyph(a), &second = glyph(b);
    Pair seen{Pair::kJoins, 0};
    if (indexes[i] == first.index && indexes[i + 1] == second.index && at[i].y() == baseline_ &&
        at[i + 1].y() == baseline_)
      seen = {Pair::kKerns, static_cast<float>(at[i + 1].x() - at[i].x() - first.advance)};
    Pair& known = pair(a, b);
    // A place that moves it otherwise than an earlier one leaves the pair to a layout of its own.
    if (known.known == Pair::kUnknown) known = seen;
    else if (known.known != seen.known || known.kern != seen.kern) known = {Pair::kJoins, 0};
  }
}

bool DisplayGlyphs::place(const QString& text, Placed& placed) {
  if (text.isEmpty()) return false;
  QList<quint32>& indexes = placed.glyphs;
  QList<QPointF>& positions = placed.positions;
  indexes.clear();
  positions.clear();
  qreal x = 0, inkLeft = qInf(), inkRight = -qInf();
  char16_t before = 0;
  for (const QChar qc : text) {
    const char16_t c = qc.unicode();
    const Glyph& g = glyph(c);
    if (!g.alone) return false;
    if (before) {
      // A pair that kerns moves the second glyph as a layout does; one that joins is laid out.
      const std::optional<qreal> kern = besideEachOther(before, c);
      if (!kern) return false;
      x += *kern;
    }
    indexes.append(g.index);
    positions.append(QPointF(x, baseline_));
    inkLeft = std::min(inkLeft, x + g.inkLeft);
    inkRight = std::max(inkRight, x + g.inkRight);
    x += g.advance;
    before = c;
  }
  placed.font = raw_;
  placed.width = x;
  placed.inkLeft = inkLeft;
  placed.inkRight = inkRight;
  return true;
}

}  // namespace ravo
