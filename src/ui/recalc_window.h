/*
 * Shows the session's recalculation form in widgets that refresh() fills from the session, and
 * treats closing the window as Cancel.
 */
#pragma once
// The recalculate-or-reload dialog frmRecalc, drawn from Session::recalc. Modeless.
#include "ui/form_window.h"
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ravo {

struct Session;

class RecalcWindow : public FormWindow {
  Q_OBJECT
 public:
  explicit RecalcWindow(Session& s, QWidget* parent = nullptr);

  void refresh() override;

  // at() throws for an index outside 0 to 4; a negative one becomes huge in the cast.
  QLineEdit* text1(int i) const { return text1_.at(static_cast<size_t>(i)); }
  QPushButton* command1(int i) const { return command1_.at(static_cast<size_t>(i)); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  Session& s_;
  QLabel* label2_;
  std::array<QLabel*, 5> label1_{};
  std::array<QLineEdit*, 5> text1_{};
  std::array<QPushButton*, 3> command1_{};
};

}  // namespace ravo
