#pragma once
// A row of panels that puts its last panel on a second row, under the others, when it is too
// narrow for all of them side by side (a laptop screen at twice the scale), so that a form
// scrolls down rather than sideways.
#include <QWidget>
#include <vector>

class QGridLayout;

namespace ravo {

class ReflowRow : public QWidget {
 public:
  explicit ReflowRow(QWidget* parent = nullptr);

  void addPanel(QWidget* panel, int stretch);
  QSize sizeHint() const override;         // side by side
  QSize minimumSizeHint() const override;  // the narrowest it can be: wrapped
  bool wrapped() const { return wrapped_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  int sideBySideWidth() const;
  void arrange(bool wrap);

  QGridLayout* grid_;
  std::vector<std::pair<QWidget*, int>> panels_;
  bool wrapped_ = false;
};

}  // namespace ravo
