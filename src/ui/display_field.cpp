#include "ui/display_field.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QtMath>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

#include "ui/panel_cache_style.h"

namespace ravo {
namespace {

// A line edit's text sits this far inside its contents.
constexpr int kHorizontalMargin = 2, kVerticalMargin = 1;

class DisplayFieldAccessible : public QAccessibleWidget {
 public:
  explicit DisplayFieldAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::EditableText) {}
  QString text(QAccessible::Text t) const override {
    const QString shown = static_cast<const DisplayField*>(widget())->text();
    if (t == QAccessible::Value) return shown;
    const QString named = QAccessibleWidget::text(t);
    return t == QAccessible::Name && named.isEmpty() ? shown : named;
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    return s;
  }
};

QAccessibleInterface* AccessibleFor(const QString& className, QObject* object) {
  if (className == QLatin1String("ravo::DisplayField") && object && object->isWidgetType())
    return new DisplayFieldAccessible(static_cast<QWidget*>(object));
  return nullptr;
}

// What a line edit shows of a text: a line end or other control character (a tab aside) shows as
// a space, so the line's raw output, which ends in one, stands on one line.
QString Displayed(const QString& text) {
  const auto hidden = [](QChar c) {
    return (c.unicode() < 0x20 && c != u'\t') || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator || c == QChar::ObjectReplacementCharacter;
  };
  if (std::none_of(text.cbegin(), text.cend(), hidden)) return text;  // shared, not copied
  QString shown = text;
  for (QChar& c : shown)
    if (hidden(c)) c = u' ';
  return shown;
}

QStyleOptionFrame PanelOption(const QWidget* w) {
  QStyleOptionFrame o;
  o.initFrom(w);
  o.rect = w->contentsRect();
  o.lineWidth = w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, w);
  o.midLineWidth = 0;
  o.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
  o.features = QStyleOptionFrame::None;
  return o;
}

}  // namespace

DisplayField::DisplayField(QWidget* parent) : QWidget(parent) {
  static const bool installed = [] {
    QAccessible::installFactory(AccessibleFor);
    return true;
  }();
  (void)installed;
  setFocusPolicy(Qt::StrongFocus);
  setBackgroundRole(QPalette::Base);
  setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
  staticText_.setTextFormat(Qt::PlainText);
  staticText_.setPerformanceHint(QStaticText::AggressiveCaching);
}

void DisplayField::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  shown_ = Displayed(text);
  laidOut_ = false;
  // The text is drawn inside the panel's contents only: the frame around them stays as it is.
  // Where they are comes from the last paint (a change of size, style or font repaints all).
  // Texts drawn from glyphs, the old and the new, lie in the band of the font's height: only the
  // columns the old one's ink took and the new one's takes are drawn again.
  QRect dirty = contents_.isNull() ? rect() : contents_;
  if (glyphs_ && !glyphBand_.isNull()) {
    fromGlyphs_ = glyphs_->place(shown_, placed_);
    laidOut_ = fromGlyphs_;
    if (fromGlyphs_)
      dirty = inked_ | inkIn(glyphBand_, textAt(contents_, placed_.width, fontHeight_));
  }
  update(dirty);
  emit textChanged(text_);
  if (QAccessible::isActive()) {
    QAccessibleValueChangeEvent changed(this, text_);
    QAccessible::updateAccessibility(&changed);
  }
}

void DisplayField::setAlignment(Qt::Alignment alignment) {
  alignment_ = alignment;
  update();
}

QSize DisplayField::fromContents(int width, int height) const {
  const QStyleOptionFrame o = PanelOption(this);
  return style()->sizeFromContents(QStyle::CT_LineEdit, &o, QSize(width, height), this);
}

// As QLineEdit measures itself, so a display takes the room a line edit took.
QSize DisplayField::sizeHint() const {
  ensurePolished();
  const QFontMetrics fm(font());
  const int icon = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
  return fromContents(fm.horizontalAdvance(u'x') * 17 + 2 * kHorizontalMargin,
                      qMax(fm.height(), qMax(14, icon - 2)) + 2 * kVerticalMargin);
}

QSize DisplayField::minimumSizeHint() const {
  ensurePolished();
  const QFontMetrics fm(font());
  return fromContents(fm.maxWidth() + 2 * kHorizontalMargin,
                      fm.height() + qMax(2 * kVerticalMargin, fm.leading()));
}

void DisplayField::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) {
    laidOut_ = false;  // laid out again in the new font
    glyphs_.reset();
    updateGeometry();
  }
  QWidget::changeEvent(event);
}

QPointF DisplayField::textAt(const QRect& r, qreal width, int height) const {
  const Qt::Alignment va = QStyle::visualAlignment(layoutDirection(), alignment_);
  int top = r.y() + (r.height() - height + 1) / 2;
  if (va & Qt::AlignTop) top = r.y() + kVerticalMargin;
  else if (va & Qt::AlignBottom) top = r.y() + r.height() - height - kVerticalMargin;
  const int lineWidth = r.width() - 2 * kHorizontalMargin;
  const int used = qRound(width) + 1;
  int scroll = 0;
  if (used <= lineWidth) {
    if (va & Qt::AlignRight) scroll = used - lineWidth + 1;
    else if (va & Qt::AlignHCenter) scroll = (used - lineWidth) / 2;
  }
  return QPointF(r.x() + kHorizontalMargin - scroll, top);
}

QRect DisplayField::inkIn(const QRect& band, const QPointF& at) const {
  // A pixel more on either side, for the edges of antialiased glyphs.
  const int left = qFloor(at.x() + placed_.inkLeft) - 1;
  const int right = qCeil(at.x() + placed_.inkRight) + 1;
  return QRect(left, band.y(), right - left + 1, band.height()) & band;
}

// Where a read-only QLineEdit puts its panel and text.
void DisplayField::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const QStyleOptionFrame panel = PanelOption(this);
  const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
  contents_ = r;
  // A new text repaints the contents alone, most of them one colour of the panel.
  const auto* cache = dynamic_cast<const PanelCacheStyle*>(style());
  if (!cache || !r.contains(event->rect()) || !cache->drawPanelPart(panel, event->rect(), p, this))
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
  QColor plainColour;
  const QRect plain = cache ? cache->plainPart(panel, p, this, plainColour) & r : QRect();
  p.setClipRect(r);
  if (!laidOut_) {
    if (!glyphs_) glyphs_ = DisplayGlyphs::of(font());
    fromGlyphs_ = glyphs_->place(shown_, placed_);
    if (!fromGlyphs_) {
      staticText_.setText(shown_);
      staticText_.prepare(QTransform(), font());
    }
    laidOut_ = true;
  }
  const QFontMetrics fm(font());
  fontHeight_ = fm.height();
  p.setPen(palette().color(QPalette::Text));
  // Glyphs placed so lie inside the font's height.
  const int height =
      fromGlyphs_ ? fontHeight_ : qMax(fm.boundingRect(shown_).height(), fontHeight_);
  const QPointF at = textAt(r, fromGlyphs_ ? placed_.width : staticText_.size().width(), height);
  if (fromGlyphs_) {
    // A pixel more above and below, for the edges of antialiased glyphs.
    glyphBand_ = QRect(r.x(), qRound(at.y()) - 1, r.width(), height + 2) & r;
    inked_ = inkIn(glyphBand_, at);
    if (!glyphs_->stamps().draw(p, at, placed_, height, plain, plainColour))
      p.drawGlyphRun(at, placed_.run());
    return;
  }
  glyphBand_ = inked_ = QRect();
  // A number's glyphs are stamped for this look before a number is drawn in it.
  glyphs_->stamps().prepare(p, fontHeight_, plainColour);
  p.setFont(font());
  p.drawStaticText(at, staticText_);
}

void DisplayField::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  QAction* copy = menu.addAction(tr("&Copy"));
  copy->setEnabled(!text_.isEmpty());
  if (menu.exec(event->globalPos()) == copy) QApplication::clipboard()->setText(text_);
}

}  // namespace ravo
