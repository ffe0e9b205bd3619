#pragma once
// A form's window: it draws its model in refresh() and, after forwarding an event to the core,
// asks the window host (through `changed`) to refresh every window, or refreshes itself when it
// stands alone.
#include <QBoxLayout>
#include <QCloseEvent>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <functional>

namespace ravo {

struct Session;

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
  // The buttons Command1(0) to Command1(N-1) added to `row`, a click on each running its handler
  // on `s`, then afterEvent().
  template <size_t N>
  void addCommandButtons(QBoxLayout* row, std::array<QPushButton*, N>& buttons, Session& s,
                         const std::array<void (*)(Session&), N>& handlers) {
    for (size_t i = 0; i < N; ++i) {
      buttons[i] = new QPushButton;
      buttons[i]->setObjectName("Command1(" + QString::number(i) + ")");
      row->addWidget(buttons[i]);
      connect(buttons[i], &QPushButton::clicked, this, [this, &s, handler = handlers[i]] {
        handler(s);
        afterEvent();
      });
    }
  }
};

}  // namespace ravo
