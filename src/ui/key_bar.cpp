/*
 * Lays out equally wide panels in a grid whose column count follows the bar's width. A resize
 * works out how many panels fit to a row and hands the column count to arrange, which refills the
 * grid and fixes the bar's height for the resulting rows. That height feeds back into
 * minimumSizeHint.
 */
#include "ui/key_bar.h"

#include <QGridLayout>
#include <QLabel>
#include <QResizeEvent>
#include <algorithm>

namespace ravo {

KeyBar::KeyBar(QWidget* parent) : QWidget(parent), grid_(new QGridLayout(this)) {
  grid_->setContentsMargins(2, 2, 2, 2);
  grid_->setSpacing(2);
  // The bar sizes itself (minimumSizeHint): its rows follow its width, not the other way round.
  grid_->setSizeConstraint(QLayout::SetNoConstraint);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QLabel* KeyBar::addPanel(const QString& text, const QString& tip) {
  auto* panel = new QLabel(text);
  panel->setToolTip(tip);
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Sunken);
  panel->setAlignment(Qt::AlignCenter);
  panels_.push_back(panel);
  // A resize of the still empty bar leaves columns_ at 1, and arrange(1) for the first panel would
  // then return without placing it.
  columns_ = 0;
  arrange(static_cast<int>(panels_.size()));
  return panel;
}

int KeyBar::panelWidth() const {
  int widest = 0;
  for (const QLabel* panel : panels_) widest = std::max(widest, panel->sizeHint().width());
  return widest;
}

int KeyBar::rowsHeight(int rows) const {
  const int row = panels_.empty() ? 0 : panels_.front()->sizeHint().height();
  const QMargins m = grid_->contentsMargins();
  return rows * row + std::max(0, rows - 1) * grid_->verticalSpacing() + m.top() + m.bottom();
}

QSize KeyBar::sizeHint() const {
  const int n = static_cast<int>(panels_.size());
  const QMargins m = grid_->contentsMargins();
  return {n * panelWidth() + std::max(0, n - 1) * grid_->horizontalSpacing() + m.left() + m.right(),
          rowsHeight(1)};
}

QSize KeyBar::minimumSizeHint() const {
  const QMargins m = grid_->contentsMargins();
  return {panelWidth() + m.left() + m.right(), minimumHeight()};
}

void KeyBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const QMargins m = grid_->contentsMargins();
  // One spacing is added because n panels have only n - 1 gaps. At width 300 with margins and
  // spacing of 2, room is 298; panels 58 wide give 298 / 60 = 4.
  const int room = event->size().width() - m.left() - m.right() + grid_->horizontalSpacing();
  const int n = std::max(1, static_cast<int>(panels_.size()));
  const int fit = std::clamp(room / std::max(1, panelWidth() + grid_->horizontalSpacing()), 1, n);
  // As many to a row as fit, the rows filled evenly (nine keys: one row, else 5 and 4, or 3 x 3).
  const int rows = (n + fit - 1) / fit;
  arrange((n + rows - 1) / rows);
}

void KeyBar::arrange(int columns) {
  if (columns == columns_ || columns < 1) return;
  columns_ = columns;
  for (QLabel* panel : panels_) grid_->removeWidget(panel);
  // The grid keeps its old columns, and their stretch would go on taking width after a change from
  // 9 columns to 5.
  for (int c = 0; c < grid_->columnCount(); ++c) grid_->setColumnStretch(c, 0);
  for (size_t i = 0; i < panels_.size(); ++i)
    grid_->addWidget(panels_[i], static_cast<int>(i) / columns, static_cast<int>(i) % columns);
  for (int c = 0; c < columns; ++c) grid_->setColumnStretch(c, 1);
  const int rows = (static_cast<int>(panels_.size()) + columns - 1) / columns;
  // The resize this causes has the same width, so it arrives at the same column count and arrange
  // returns at once.
  setFixedHeight(rowsHeight(rows));
  updateGeometry();
}

}  // namespace ravo
