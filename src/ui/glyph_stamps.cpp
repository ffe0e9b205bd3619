#include "ui/glyph_stamps.h"

#include <QPaintEngine>
#include <QPainter>
#include <QVarLengthArray>
#include <QtMath>
#include <algorithm>
#include <climits>
#include <cmath>

namespace ravo {
namespace {

// Room around a glyph's outline for its antialiased edges.
constexpr int kMargin = 2;

// A place in 64ths of a pixel, as the painter keeps a glyph's place; false where it is not one.
bool SixtyFourths(qreal v, qint64& out) {
  const qreal scaled = v * 64;
  if (scaled != std::floor(scaled) || std::abs(scaled) > qreal(INT_MAX)) return false;
  out = static_cast<qint64>(scaled);
  return true;
}

bool Whole(qreal v) { return v == std::floor(v); }

// The smallest rectangle of `area` holding every pixel of `image` that is not `background`.
QRect Changed(const QImage& image, const QRect& area, QRgb background) {
  int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = area.left(); x <= area.right(); ++x)
      if (line[x] != background) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = y;
      }
  }
  return right == INT_MIN ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

QGlyphRun GlyphRow::run() const {
  QGlyphRun run;
  run.setRawFont(font);
  run.setGlyphIndexes(glyphs);
  run.setPositions(positions);
  return run;
}

void GlyphStamps::drawnFirst(const QRawFont& font, qreal baseline, QList<quint32> glyphs) {
  font_ = font;
  baseline_ = baseline;
  first_ = std::move(glyphs);
}

std::optional<GlyphStamps::Look> GlyphStamps::lookOf(QPainter& painter, int height,
                                                     QColor background) const {
  // Only where the painter draws a glyph as it draws it on a stamp: on a 32-bit image, a pixel to
  // a pixel, moved by whole pixels, in its pen's colour over what is there.
  QPaintEngine* engine = painter.paintEngine();
  QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
  if (!font_.isValid() || !device || device->devType() != QInternal::Image ||
      !background.isValid())
    return std::nullopt;
  const auto* target = static_cast<const QImage*>(device);
  const QImage::Format format = target->format();
  const QTransform& moved = painter.deviceTransform();
  if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) ||
      target->devicePixelRatio() != 1 || painter.opacity() != 1 ||
      painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
      painter.pen().style() != Qt::SolidLine ||
      painter.pen().brush().style() != Qt::SolidPattern ||
      painter.transform().type() > QTransform::TxTranslate ||
      moved.type() > QTransform::TxTranslate || !Whole(moved.dx()) || !Whole(moved.dy()))
    return std::nullopt;
  return Look{painter.pen().color().rgba(), background.rgba(), static_cast<int>(format),
              static_cast<int>(painter.renderHints()), height};
}

void GlyphStamps::prepare(QPainter& painter, int height, QColor background) {
  if (const std::optional<Look> look = lookOf(painter, height, background)) makeFirst(*look);
}

void GlyphStamps::makeFirst(const Look& look) {
  if (looks_.contains(look)) return;
  looks_.append(look);
  for (const quint32 glyph : first_) make(glyph, look, 0, 64);
}

void GlyphStamps::make(quint32 glyph, const Look& look, int from, int count) {
  if (stamps_.size() + count > kMaxStamps) {
    stamps_.clear();
    looks_.clear();
  }
  // The places side by side on one image, each in a cell of its own.
  const QRectF outline = font_.boundingRect(glyph);
  const int left = kMargin + qCeil(std::max<qreal>(0, -outline.left()));
  const int cell = left + qCeil(std::max<qreal>(0, outline.right())) + kMargin + 1;
  const int rows = look.height + 2 * kMargin;
  QImage drawn(cell * count, rows, static_cast<QImage::Format>(look.format));
  drawn.fill(QColor::fromRgba(look.background));
  const QRgb background = drawn.pixel(0, 0);  // as the target holds the colour
  {
    QList<QPointF> places;
    for (int c = 0; c < count; ++c)
      places.append(QPointF(c * cell + left + (from + c) / 64.0, kMargin + baseline_));
    QPainter p(&drawn);
    p.setRenderHints(QPainter::RenderHints(look.hints));
    p.setPen(QColor::fromRgba(look.text));
    p.drawGlyphRun(QPointF(), GlyphRow{font_, QList<quint32>(count, glyph), places}.run());
  }
  Stamp before;
  for (int c = 0; c < count; ++c) {
    const QPoint origin(c * cell + left, kMargin);
    Stamp made;
    if (const QRect changed = Changed(drawn, QRect(c * cell, 0, cell, rows), background);
        !changed.isNull()) {
      made.pixels = drawn.copy(changed);
      made.offset = changed.topLeft() - origin;
      // Places the painter draws alike share their pixels.
      if (made.offset == before.offset && made.pixels == before.pixels) made.pixels = before.pixels;
    }
    stamps_.insert(Key{glyph, from + c, look}, made);
    before = made;
  }
}

bool GlyphStamps::draw(QPainter& painter, const QPointF& at, const GlyphRow& row, int height,
                       const QRect& plain, QColor background) {
  const std::optional<Look> look = lookOf(painter, height, background);
  if (!look || plain.isEmpty() || !Whole(at.x()) || !Whole(at.y()) || row.font != font_)
    return false;
  makeFirst(*look);
  const QList<quint32>& glyphs = row.glyphs;
  const QList<QPointF>& places = row.positions;
  const int top = static_cast<int>(at.y());
  // In the glyphs' order: a stamp's pixels and where they go, or a glyph to draw over what is
  // there (null pixels).
  struct Step {
    QImage pixels;  // shared with the stamp, which a later glyph's new stamps may move
    QPoint to;
    qsizetype glyph;
  };
  QVarLengthArray<Step, 32> steps;
  int right = INT_MIN;  // of the pixels the glyphs so far change
  for (qsizetype i = 0; i < glyphs.size(); ++i) {
    qint64 x = 0;
    if (!SixtyFourths(at.x() + places[i].x(), x) || places[i].y() != baseline_) return false;
    const Key key{glyphs[i], static_cast<int>(x & 63), *look};
    auto found = stamps_.constFind(key);
    if (found == stamps_.cend()) {
      make(glyphs[i], *look, key.sixtyFourths, 1);
      found = stamps_.constFind(key);
    }
    const Stamp s = *found;
    if (s.pixels.isNull()) continue;  // a space
    const QPoint to(static_cast<int>(x >> 6) + s.offset.x(), top + s.offset.y());
    const QRect covers(to, s.pixels.size());
    // Copied only where the glyph is the first drawn on the plain colour.
    const bool first = covers.left() > right && plain.contains(covers);
    steps.append({first ? s.pixels : QImage(), to, i});
    right = std::max(right, covers.right());
  }
  for (const Step& step : steps) {
    if (!step.pixels.isNull()) {
      painter.drawImage(step.to, step.pixels);
      continue;
    }
    painter.drawGlyphRun(at, GlyphRow{font_, {glyphs[step.glyph]}, {places[step.glyph]}}.run());
  }
  return true;
}

size_t qHash(const GlyphStamps::Look& look, size_t seed) {
  return qHashMulti(seed, look.text, look.background, look.format, look.hints, look.height);
}

size_t qHash(const GlyphStamps::Key& key, size_t seed) {
  return qHashMulti(seed, key.glyph, key.sixtyFourths, key.look);
}

}  // namespace ravo
