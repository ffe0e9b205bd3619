#pragma once
// The glyphs of a display's texts, each laid out once per font: a text of printable ASCII (a
// number, the line's raw output) is drawn from its characters' glyphs placed side by side, without
// laying out the new text (the shaping and line layout of a QStaticText cost more than drawing it,
// with every reading shown). Only where that gives what a layout of the whole text gives: every
// character is found in the font itself, inside the font's ascent and descent, and no two
// neighbours join or change (each pair is laid out once and compared; a pair's kerning is kept and
// applied). Any other text is laid out.
#include <QFont>
#include <QRawFont>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "ui/glyph_stamps.h"

namespace ravo {

class DisplayGlyphs {
 public:
  // The glyphs of `font`, shared by every display in that font.
  static std::shared_ptr<DisplayGlyphs> of(const QFont& font);

  // A text drawn from its glyphs: them with their places (the text's top left at 0, 0), its
  // width, and the columns its ink lies in (from the text's left edge; a glyph may reach beyond
  // its advance).
  struct Placed : GlyphRow {
    qreal width = 0;
    qreal inkLeft = 0, inkRight = 0;
  };
  // `text` placed from its glyphs; false when it must be laid out (`placed` is then left half
  // made).
  bool place(const QString& text, Placed& placed);
  // The font's glyphs as stamps, for texts placed so.
  GlyphStamps& stamps() { return stamps_; }

 private:
  explicit DisplayGlyphs(const QFont& font);

  struct Glyph {
    quint32 index = 0;
    qreal advance = 0;
    qreal inkLeft = 0, inkRight = 0;  // from its origin
    bool alone = false;  // drawn alone, it is what a layout of it draws
    bool known = false;  // laid out already
  };
  const Glyph& glyph(char16_t c);
  // How far a layout moves `b` from where `a`'s advance puts it (a kerning), or nothing where the
  // two join or change.
  std::optional<qreal> besideEachOther(char16_t a, char16_t b);
  void learnNumberPairs();

  // A pair of characters as a layout of them gives it. Kernings are whole 64ths of a pixel, which
  // a float holds exactly.
  struct Pair {
    enum : quint8 { kUnknown, kJoins, kKerns } known = kUnknown;
    float kern = 0;
  };
  // Printable ASCII, which every text drawn from glyphs is made of, is found by its code.
  static constexpr char16_t kFirst = 0x20, kCount = 0x7f - 0x20;
  static bool printable(char16_t c) { return c >= kFirst && c < kFirst + kCount; }
  Pair& pair(char16_t a, char16_t b) { return pairs_[(a - kFirst) * kCount + (b - kFirst)]; }

  QFont font_;
  QRawFont raw_;
  qreal baseline_ = 0;
  std::array<Glyph, kCount> glyphs_;
  std::vector<Pair> pairs_;
  GlyphStamps stamps_;
};

}  // namespace ravo
