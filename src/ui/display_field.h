#pragma once
// A read-only display field that looks as a read-only QLineEdit does (the same panel, margins,
// font, alignment and size hints) but draws its own text: a number is drawn from its characters'
// glyphs, laid out once per font (DisplayGlyphs), any other text is kept as a QStaticText, laid
// out once when it is first painted; neither has the line edit's layout on every setText, its
// cursor, undo history and change signals. The acquisition form's displays change with every
// reading shown. Screen readers read its text; its context menu copies it.
#include <QStaticText>
#include <QWidget>
#include <memory>

#include "ui/display_glyphs.h"

namespace ravo {

class DisplayField : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

 public:
  explicit DisplayField(QWidget* parent = nullptr);

  QString text() const { return text_; }
  void setText(const QString& text);
  Qt::Alignment alignment() const { return alignment_; }
  void setAlignment(Qt::Alignment alignment);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void textChanged(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  QSize fromContents(int width, int height) const;
  // Where a text `width` wide and `height` high is drawn in the contents `r` (its top left), as
  // a line edit puts it.
  QPointF textAt(const QRect& r, qreal width, int height) const;
  // The columns of the band the placed text's ink may touch, drawn at `at`.
  QRect inkIn(const QRect& band, const QPointF& at) const;

  QString text_;
  QString shown_;  // the text as it is drawn
  QStaticText staticText_;
  std::shared_ptr<DisplayGlyphs> glyphs_;  // of the font; null until first painted
  DisplayGlyphs::Placed placed_;           // the text's glyphs, when it is drawn from them
  bool fromGlyphs_ = false;
  bool laidOut_ = false;  // placed_ or staticText_ is made for the text and font
  QRect contents_;        // where the text was drawn at the last paint
  QRect glyphBand_;       // the rows a text drawn from glyphs took then (none: it was laid out)
  int fontHeight_ = 0;    // of the font then
  QRect inked_;           // the part of the band its ink took
  Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
};

}  // namespace ravo
