#pragma once
// The operator login frmLogin.
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

namespace ravo {

struct Program;

class LoginWindow : public QWidget {
  Q_OBJECT
 public:
  explicit LoginWindow(Program& program, QWidget* parent = nullptr);

  void refresh();
  std::function<void()> changed;  // set by the window host

  QComboBox* combo1() const { return combo1_; }
  QPushButton* cmdOK() const { return cmdOK_; }
  QPushButton* cmdCancel() const { return cmdCancel_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void afterEvent();

  Program& p_;
  QLabel* lblLabels_;
  QComboBox* combo1_;
  QPushButton* cmdOK_;
  QPushButton* cmdCancel_;
};

}  // namespace ravo
