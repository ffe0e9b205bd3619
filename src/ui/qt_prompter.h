#pragma once
// Modal questions as QMessageBox: the exact prompt, title, buttons and icon.
#include <functional>

#include "platform/prompter.h"
#include "ui/modal_state.h"

class QWidget;

namespace ravo {

class QtPrompter : public Prompter {
 public:
  explicit QtPrompter(ModalState& modal) : modal_(modal) {}

  Answer ask(const std::string& prompt, const std::string& title, Buttons buttons,
             Icon icon) override;

  // Called just before a box opens, so the windows show the state the question is about.
  std::function<void()> beforeShow;
  // The window the box belongs to; the active window when unset or it returns null.
  std::function<QWidget*()> parent;

 private:
  ModalState& modal_;
};

}  // namespace ravo
