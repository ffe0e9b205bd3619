/*
 * Lays panels out in one grid row, or with the last one below the others when the width falls
 * short of the sum of their minimum widths. A resize makes the choice and arrange() rebuilds the
 * grid to match.
 */
#include "ui/reflow_row.h"

#include <QGridLayout>
#include <QResizeEvent>
#include <algorithm>

namespace ravo {

ReflowRow::ReflowRow(QWidget* parent) : QWidget(parent), grid_(new QGridLayout(this)) {
  grid_->setContentsMargins(0, 0, 0, 0);
  grid_->setSpacing(6);
  // The row's own minimumSizeHint says how narrow it may be; the grid would hold it side by side.
  grid_->setSizeConstraint(QLayout::SetNoConstraint);
}

void ReflowRow::addPanel(QWidget* panel, int stretch) {
  panels_.emplace_back(panel, stretch);
  arrange(false);
}

int ReflowRow::sideBySideWidth() const {
  int width = 0;
  for (const auto& [panel, stretch] : panels_) width += panel->minimumSizeHint().width();
  return width + grid_->horizontalSpacing() * std::max(0, static_cast<int>(panels_.size()) - 1);
}

QSize ReflowRow::sizeHint() const { return grid_->sizeHint(); }

// Panels of 200, 150 and 300 need 662 side by side with two gaps of 6; wrapped, the wider of 356
// and 300 is enough.
QSize ReflowRow::minimumSizeHint() const {
  if (panels_.size() < 2) return grid_->minimumSize();
  const int last = panels_.back().first->minimumSizeHint().width();
  const int others = sideBySideWidth() - last - grid_->horizontalSpacing();
  return {std::max(others, last), grid_->minimumSize().height()};
}

void ReflowRow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange(event->size().width() < sideBySideWidth());
}

void ReflowRow::arrange(bool wrap) {
  // The count check lets a newly added panel through although the wrapping is unchanged.
  if (wrap == wrapped_ && grid_->count() == static_cast<int>(panels_.size())) return;
  wrapped_ = wrap;
  for (const auto& [panel, stretch] : panels_) grid_->removeWidget(panel);
  const int columns = static_cast<int>(panels_.size()) - (wrap ? 1 : 0);
  // A grid keeps emptied columns, and an old stretch there would still take up width.
  for (int c = 0; c < grid_->columnCount(); ++c) grid_->setColumnStretch(c, 0);
  for (int i = 0; i < columns; ++i) {
    grid_->addWidget(panels_[i].first, 0, i);
    grid_->setColumnStretch(i, panels_[i].second);
  }
  if (wrap) grid_->addWidget(panels_.back().first, 1, 0, 1, columns);
  setMinimumHeight(grid_->minimumSize().height());
  updateGeometry();
}

}  // namespace ravo
