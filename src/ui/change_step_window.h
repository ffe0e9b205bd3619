/*
 * Holds only the widgets and a reference to the session that owns their contents, so the Session
 * must outlive the window.
 */
#pragma once
// The change-step dialog frmChangeStep, drawn from Session::changeStep. Modeless; the window
// manager's close button is Cancel.
#include "ui/form_window.h"
#include <array>
#include <vector>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ravo {

struct Session;

class ChangeStepWindow : public FormWindow {
  Q_OBJECT
 public:
  explicit ChangeStepWindow(Session& s, QWidget* parent = nullptr);

  void refresh() override;

  // at() throws std::out_of_range for a missing option; a negative k becomes a huge size_t and is
  // caught the same way.
  QRadioButton* option1(int k) const { return option1_.at(static_cast<size_t>(k)); }
  QPushButton* command1(int i) const { return command1_.at(static_cast<size_t>(i)); }
  QLineEdit* text1() const { return text1_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  Session& s_;
  // True only while refresh() is drawing.
  bool refreshing_ = false;
  QButtonGroup* group_;
  std::vector<QRadioButton*> option1_;
  std::array<QPushButton*, 2> command1_{};
  QLabel* label1_;
  QLineEdit* text1_;
};

}  // namespace ravo
