#pragma once
// The What's Next chooser frmWhatsNext, drawn from Session::whatsNext. Modeless; the window
// manager's close button asks Cancel's question, and the chooser is hidden, never destroyed.
#include "ui/form_window.h"
#include <array>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace ravo {

struct Session;

class WhatsNextWindow : public FormWindow {
  Q_OBJECT
 public:
  explicit WhatsNextWindow(Session& s, QWidget* parent = nullptr);

  void refresh() override;

  QRadioButton* option1(int k) const { return option1_.at(static_cast<size_t>(k)); }
  QCheckBox* check2(int i) const { return check2_.at(static_cast<size_t>(i)); }
  QPushButton* nextButton() const { return nextButton_; }
  QPushButton* stopButton() const { return stopButton_; }
  QPushButton* printerSelect() const { return printerSelect_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Session& s_;
  bool refreshing_ = false;
  QButtonGroup* group_;
  std::vector<QRadioButton*> option1_;
  std::array<QCheckBox*, 2> check2_{};
  QPushButton* nextButton_;
  QPushButton* stopButton_;
  QPushButton* printerSelect_;
  QLabel* label1_;
};

}  // namespace ravo
