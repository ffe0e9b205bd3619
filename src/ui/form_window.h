#pragma once
// A form's window: it draws its model in refresh() and, after forwarding an event to the core,
// asks the window host (through `changed`) to refresh every window, or refreshes itself when it
// stands alone.
#include <QWidget>
#include <functional>

namespace ravo {

class FormWindow : public QWidget {
 public:
  using QWidget::QWidget;

  virtual void refresh() = 0;
  std::function<void()> changed;  // set by the window host

 protected:
  void afterEvent() {
    if (changed) changed();
    else refresh();
  }
};

}  // namespace ravo
