#pragma once
// A form's window: it draws its model in refresh() and, after forwarding an event to the core,
// asks the window host (through `changed`) to refresh every window, or refreshes itself when it
// stands alone.
#include <QCloseEvent>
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
  // The window manager's close button while the form is `shown` is the form's own way out
  // (`leave`: its Cancel or Quit); once the model has hidden the form, the window closes.
  void closeAs(QCloseEvent* event, bool shown, const std::function<void()>& leave) {
    if (!shown) return event->accept();
    event->ignore();
    leave();
    afterEvent();
  }
};

}  // namespace ravo
