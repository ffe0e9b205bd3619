#pragma once
// The progress message frmProgress, shown while the chooser's OK saves. It has no buttons and
// cannot be closed while the save runs.
#include <QWidget>

class QCloseEvent;
class QLabel;

namespace ravo {

struct Session;

class ProgressWindow : public QWidget {
  Q_OBJECT
 public:
  explicit ProgressWindow(Session& s, QWidget* parent = nullptr);
  ~ProgressWindow() override;

  void refresh();
  QLabel* label1() const { return label1_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  Session& s_;
  QLabel* label1_;
};

}  // namespace ravo
