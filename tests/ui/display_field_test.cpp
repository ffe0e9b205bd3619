// A display field gives the pixels and the size a read-only QLineEdit gives for the same text.
#include "ui/display_field.h"

#include <gtest/gtest.h>

#include <QAccessible>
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
  };
  for (const Case& c : cases) {
    QLineEdit edit;
    edit.setReadOnly(true);
    DisplayField field;
    for (QWidget* w : {static_cast<QWidget*>(&edit), static_cast<QWidget*>(&field)}) {
      w->setStyle(&style);
      w->setAutoFillBackground(true);
      if (c.big) {
        QFont big = w->font();
        big.setPointSize(big.pointSize() * 2 + 6);
        big.setBold(true);
        w->setFont(big);
      }
      w->resize(c.size);
    }
    edit.setAlignment(c.alignment);
    field.setAlignment(c.alignment);
    edit.setText(QString::fromLatin1(c.text));
    field.setText(QString::fromLatin1(c.text));
    EXPECT_EQ(field.sizeHint(), edit.sizeHint()) << c.text;
    EXPECT_EQ(field.minimumSizeHint(), edit.minimumSizeHint()) << c.text;
    EXPECT_EQ(Render(field), Render(edit)) << c.text;
  }
}

TEST(DisplayField, NumbersAreDrawnFromGlyphsAndOtherTextsAreLaidOut) {
  test::UiTestApp();
  const auto glyphs = DisplayGlyphs::of(QFont());
  QGlyphRun run;
  qreal width = 0;
  EXPECT_TRUE(glyphs->place(QStringLiteral("-1.2345"), run, width));
  EXPECT_EQ(run.glyphIndexes().size(), 7);
  EXPECT_EQ(width, QFontMetricsF(QFont()).horizontalAdvance(QStringLiteral("-1.2345")));
  for (const char* text : {"F= 1.2345 (RAW)", "12 ", "", "1\u00b0"})
    EXPECT_FALSE(glyphs->place(QString::fromUtf8(text), run, width)) << text;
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
