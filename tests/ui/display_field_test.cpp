// A display field gives the pixels and the size a read-only QLineEdit gives for the same text.
#include "ui/display_field.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QPaintEvent>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QStyleFactory>
#include <memory>

#include "ui/display_glyphs.h"
#include "ui/panel_cache_style.h"
#include "ui_test_app.h"

namespace ravo {
namespace {

QImage Render(QWidget& w) {
  QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(200, 120, 40));
  QPainter p(&image);
  w.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

// A read-only line edit and a display field, dressed alike.
struct SideBySide {
  QLineEdit edit;
  DisplayField field;
  SideBySide(QStyle* style, QSize size, bool big = false) {
    edit.setReadOnly(true);
    for (QWidget* w : {static_cast<QWidget*>(&edit), static_cast<QWidget*>(&field)}) {
      w->setStyle(style);
      w->setAutoFillBackground(true);
      if (big) {
        QFont font = w->font();
        font.setPointSize(font.pointSize() * 2 + 6);
        font.setBold(true);
        w->setFont(font);
      }
      w->resize(size);
    }
  }
  void setText(const QString& text) {
    edit.setText(text);
    field.setText(text);
  }
};

TEST(DisplayField, LooksAndMeasuresAsAReadOnlyLineEdit) {
  test::UiTestApp();
  PanelCacheStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
  struct Case {
    const char* text;
    bool big;
    Qt::Alignment alignment;
    QSize size;
  } cases[] = {
      {"1.2345", true, Qt::AlignCenter, {180, 60}},
      {"0.0042", false, Qt::AlignLeft | Qt::AlignVCenter, {90, 24}},
      {"32767", false, Qt::AlignLeft | Qt::AlignVCenter, {90, 24}},
      {"F= 1.2345 (RAW)", false, Qt::AlignLeft | Qt::AlignVCenter, {160, 24}},
      {"", false, Qt::AlignLeft | Qt::AlignVCenter, {90, 24}},
      {"Std 3-1", false, Qt::AlignRight | Qt::AlignVCenter, {90, 24}},
      // Numbers are drawn from their characters' glyphs, laid out once: the same pixels.
      {"-0.0001", false, Qt::AlignLeft | Qt::AlignVCenter, {90, 24}},
      {"  17", false, Qt::AlignLeft | Qt::AlignVCenter, {90, 24}},
      {"1,234.5 / 6", false, Qt::AlignRight | Qt::AlignVCenter, {120, 24}},
      {"10-20 (3)", true, Qt::AlignCenter, {180, 60}},
      {"12 ", false, Qt::AlignHCenter | Qt::AlignVCenter, {90, 24}},
      // Letters too, kerned as a layout kerns them; pairs that join are laid out.
      {"Wave Toffee AVAW", false, Qt::AlignLeft | Qt::AlignVCenter, {160, 24}},
      {"F= 1.2345 (RAW)", true, Qt::AlignCenter, {400, 60}},
      // The line's raw output ends in its line end, which shows as spaces.
      {" 1.0049 (RAW)\r\n", false, Qt::AlignHCenter | Qt::AlignVCenter, {160, 24}},
  };
  for (const Case& c : cases) {
    SideBySide two(&style, c.size, c.big);
    QLineEdit& edit = two.edit;
    DisplayField& field = two.field;
    edit.setAlignment(c.alignment);
    field.setAlignment(c.alignment);
    two.setText(QString::fromLatin1(c.text));
    EXPECT_EQ(field.sizeHint(), edit.sizeHint()) << c.text;
    EXPECT_EQ(field.minimumSizeHint(), edit.minimumSizeHint()) << c.text;
    EXPECT_EQ(Render(field), Render(edit)) << c.text;
  }
}

TEST(DisplayField, PlainTextsAreDrawnFromGlyphsAndOtherTextsAreLaidOut) {
  test::UiTestApp();
  const auto glyphs = DisplayGlyphs::of(QFont());
  DisplayGlyphs::Placed placed;
  for (const char* text : {"-1.2345", "F= 1.2345 (RAW)", "AVAW To", "12  "}) {
    const QString q = QString::fromLatin1(text);
    EXPECT_TRUE(glyphs->place(q, placed)) << text;
    EXPECT_EQ(placed.glyphs.size(), q.size());
    EXPECT_EQ(placed.width, QFontMetricsF(QFont()).horizontalAdvance(q));
    // With the pixel a field repaints on either side, the ink covers a layout's bounds of the text.
    const QRectF ink = QFontMetricsF(QFont()).boundingRect(q);
    EXPECT_LE(placed.inkLeft - 1, ink.left()) << text;
    EXPECT_GE(placed.inkRight + 1, ink.right()) << text;
  }
  // What the font lacks is laid out.
  for (const char* text : {"", "1\u00b0"})
    EXPECT_FALSE(glyphs->place(QString::fromUtf8(text), placed)) << text;
}

// The pairs of number characters are learned from one layout of them all: each pair, drawn so,
// gives what a line edit draws.
TEST(DisplayField, EveryPairOfNumberCharactersLooksAsALineEditShowsIt) {
  test::UiTestApp();
  PanelCacheStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
  SideBySide two(&style, {60, 24});
  const QString chars = QStringLiteral("0123456789.-+ ");
  for (const QChar a : chars)
    for (const QChar b : chars) {
      const QString text = QString(a) + b + QLatin1Char('7');
      two.setText(text);
      EXPECT_EQ(Render(two.field), Render(two.edit)) << text.toStdString();
    }
}

// The region of the last paint a widget was sent.
class PaintedRegion : public QObject {
 public:
  QRegion last;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) last = static_cast<QPaintEvent*>(event)->region();
    return false;
  }
};

// A new text repaints no more than the field asks for: the columns of the band of the font's
// height where the old and the new text drawn from glyphs lie, else the panel's contents, filled
// with the panel's colour where it has one. Over what the old text left, that gives what a whole
// repaint gives, in both states, at every scale and alignment.
TEST(DisplayField, ANewTextRepaintsWhatItAsksForAsAWholeRepaintWould) {
  test::UiTestApp();
  PanelCacheStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
  const auto render = [](DisplayField& field, QImage& image, const QRegion& region) {
    field.render(&image, region.isEmpty() ? QPoint() : region.boundingRect().topLeft(), region,
                 QWidget::DrawChildren);
  };
  struct Change {
    const char *from, *to;
    bool band;  // repainted in the band of the font's height alone
  } changes[] = {{"-8.8888", "1.2", true},
                 {"1.2", "-8.8888", true},
                 {"-8.8888", "1\u00b0", false},
                 {"1\u00b0", "-8.8", false}};
  const Qt::Alignment alignments[] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignCenter,
                                      Qt::AlignRight | Qt::AlignVCenter};
  for (const Change& c : changes)
    for (const Qt::Alignment alignment : alignments)
      for (const bool enabled : {true, false})
        for (const qreal scale : {1.0, 1.5, 2.0}) {
          const std::string name = std::string(c.from) + " to " + c.to + ", alignment " +
                                   std::to_string(alignment) + (enabled ? "" : ", disabled") +
                                   ", scale " + std::to_string(scale);
          DisplayField field;
          field.setStyle(&style);
          field.setAutoFillBackground(true);
          field.setAttribute(Qt::WA_OpaquePaintEvent);
          field.setAlignment(alignment);
          field.setEnabled(enabled);
          field.resize(90, 24);
          field.setText(QString::fromUtf8(c.from));
          field.show();
          QApplication::processEvents();
          QImage shown(field.size() * scale, QImage::Format_ARGB32_Premultiplied);
          shown.setDevicePixelRatio(scale);
          shown.fill(QColor(200, 120, 40));
          render(field, shown, {});
          PaintedRegion painted;
          field.installEventFilter(&painted);
          field.setText(QString::fromUtf8(c.to));
          QApplication::processEvents();
          field.removeEventFilter(&painted);
          ASSERT_FALSE(painted.last.isEmpty()) << name;
          EXPECT_EQ(painted.last.boundingRect().height() < 20, c.band) << name;
          // Two short numbers leave most of the band as it is.
          if (c.band) {
            EXPECT_LT(painted.last.boundingRect().width(), 70) << name;
          }
          render(field, shown, painted.last);
          QImage whole(shown.size(), QImage::Format_ARGB32_Premultiplied);
          whole.setDevicePixelRatio(scale);
          whole.fill(QColor(200, 120, 40));
          render(field, whole, {});
          EXPECT_EQ(shown, whole) << name;
        }
}

TEST(DisplayField, ScreenReadersReadItsText) {
  test::UiTestApp();
  DisplayField field;
  field.setAccessibleName(QStringLiteral("Average reading"));
  field.setText(QStringLiteral("1.2345"));
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&field);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Average reading"));
  EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("1.2345"));
  EXPECT_TRUE(accessible->state().readOnly);
}

}  // namespace
}  // namespace ravo
