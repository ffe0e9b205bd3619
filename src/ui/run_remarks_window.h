#pragma once
// The run remarks dialog dlgRunRem, drawn from Session::runRemarks. Modeless; the window
// manager's close button is Cancel (hides it, its text and options kept).
#include "ui/form_window.h"
#include <vector>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ravo {

struct Session;

class RunRemarksWindow : public FormWindow {
  Q_OBJECT
 public:
  explicit RunRemarksWindow(Session& s, QWidget* parent = nullptr);

  void refresh() override;

  QLineEdit* text1() const { return text1_; }
  QRadioButton* option1(int k) const { return option1_.at(static_cast<size_t>(k)); }
  QPushButton* okButton() const { return okButton_; }
  QPushButton* cancelButton() const { return cancelButton_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  Session& s_;
  bool refreshing_ = false;
  QLabel* label1_;
  QLineEdit* text1_;
  QGroupBox* source_;
  QGroupBox* remarksFor_;
  QButtonGroup* sourceGroup_;
  QButtonGroup* forGroup_;
  std::vector<QRadioButton*> option1_;
  QPushButton* okButton_;
  QPushButton* cancelButton_;
};

}  // namespace ravo
