/*
 * Declares the login window, which keeps no login data of its own but works on the Program's
 * model.
 */
#pragma once
// The operator login frmLogin.
#include "ui/form_window.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace ravo {

struct Program;

class LoginWindow : public FormWindow {
  Q_OBJECT
 public:
  explicit LoginWindow(Program& program, QWidget* parent = nullptr);

  void refresh() override;

  QComboBox* combo1() const { return combo1_; }
  QPushButton* cmdOK() const { return cmdOK_; }
  QPushButton* cmdCancel() const { return cmdCancel_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Held by reference, so the program must outlive the window.
  Program& p_;
  QLabel* lblLabels_;
  QComboBox* combo1_;
  QPushButton* cmdOK_;
  QPushButton* cmdCancel_;
};

}  // namespace ravo
