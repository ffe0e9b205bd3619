/*
 * Keeps the widgets and the last focus request, while the field contents belong to the session,
 * which must outlive the window.
 */
#pragma once
// The base-file creation form frmCreateBase, drawn from Session::createBase.
#include "ui/form_window.h"
#include <array>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ravo {

struct Session;

class CreateBaseWindow : public FormWindow {
  Q_OBJECT
 public:
  explicit CreateBaseWindow(Session& s, QWidget* parent = nullptr);

  void refresh() override;

  QLineEdit* text1(int i) const { return text1_.at(static_cast<size_t>(i)); }
  QPushButton* createFile() const { return createFile_; }
  QPushButton* quit() const { return quit_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  Session& s_;
  // Label i and field i form a pair, and refresh() fills both from index i of the form.
  std::array<QLabel*, 7> label1_{};
  std::array<QLineEdit*, 7> text1_{};
  QPushButton* createFile_;
  QPushButton* quit_;
  // The field name last acted on; clearing it makes the same request count again.
  std::string appliedFocus_;
};

}  // namespace ravo
