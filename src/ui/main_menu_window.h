#pragma once
// The main menu FrmMain: draws its model and forwards the buttons to the program's handlers.
#include "ui/form_window.h"
#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ravo {

struct Program;

class MainMenuWindow : public FormWindow {
  Q_OBJECT
 public:
  explicit MainMenuWindow(Program& program, QWidget* parent = nullptr);

  void refresh() override;
  // Set by the window host: refreshes every window after an event.

  QLineEdit* field(int i) const { return text1_[static_cast<size_t>(i)]; }
  QPushButton* button(int i) const { return command1_[static_cast<size_t>(i)]; }
  // The seventh button, under the six: opens the Cruise Review through `openReview`.
  QPushButton* reviewButton() const { return review_; }
  std::function<void()> openReview;
  // Help, under the Cruise Review: opens the analyst's guide through `openHelp`.
  QPushButton* helpButton() const { return help_; }
  std::function<void()> openHelp;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  Program& p_;
  std::array<QLabel*, 6> label1_{};
  std::array<QLineEdit*, 5> text1_{};
  std::array<QPushButton*, 6> command1_{};
  QPushButton* review_ = nullptr;
  QPushButton* help_ = nullptr;
};


}  // namespace ravo
