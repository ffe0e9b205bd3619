#pragma once
// The recalculate-or-reload dialog frmRecalc, drawn from Session::recalc. Modeless.
#include <QWidget>
#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ravo {

struct Session;

class RecalcWindow : public QWidget {
  Q_OBJECT
 public:
  explicit RecalcWindow(Session& s, QWidget* parent = nullptr);

  void refresh();
  std::function<void()> changed;  // set by the window host

  QLineEdit* text1(int i) const { return text1_.at(static_cast<size_t>(i)); }
  QPushButton* command1(int i) const { return command1_.at(static_cast<size_t>(i)); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void afterEvent();

  Session& s_;
  QLabel* label2_;
  std::array<QLabel*, 5> label1_{};
  std::array<QLineEdit*, 5> text1_{};
  std::array<QPushButton*, 3> command1_{};
};

}  // namespace ravo
