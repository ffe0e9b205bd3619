#pragma once
// The function-key bar: a panel per key, in one row where the window is wide enough and in as
// few rows as fit where it is not, so that every key stays readable on a narrow screen.
#include <QString>
#include <QWidget>
#include <vector>

class QGridLayout;
class QLabel;

namespace ravo {

class KeyBar : public QWidget {
 public:
  explicit KeyBar(QWidget* parent = nullptr);

  QLabel* addPanel(const QString& text, const QString& tip);
  QSize sizeHint() const override;         // every panel in one row
  QSize minimumSizeHint() const override;  // the widest panel, in the rows it takes now

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  int panelWidth() const;
  int rowsHeight(int rows) const;
  void arrange(int columns);

  QGridLayout* grid_;
  std::vector<QLabel*> panels_;
  int columns_ = 0;
};

}  // namespace ravo
