#pragma once
// The settings editor frmEditCFG: its fields in a scrollable grid under the four headings.
#include "ui/form_window.h"
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ravo {

struct Program;

class EditCfgWindow : public FormWindow {
  Q_OBJECT
 public:
  explicit EditCfgWindow(Program& program, QWidget* parent = nullptr);

  void refresh() override;

  // Text1 by element number (200 + NN); element 217 has no box.
  QLineEdit* field(int element) const { return text1_[static_cast<size_t>(element - 200)]; }
  QRadioButton* option(int k) const { return option1_[static_cast<size_t>(k)]; }
  QPushButton* button(int k) const { return command1_[static_cast<size_t>(k)]; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Program& p_;
  std::array<QLabel*, 33> label1_{};
  std::array<QLineEdit*, 33> text1_{};
  std::array<QLabel*, 4> label2_{};
  std::array<QRadioButton*, 2> option1_{};
  std::array<QPushButton*, 3> command1_{};
};

}  // namespace ravo
