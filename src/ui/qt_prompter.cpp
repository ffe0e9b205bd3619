/*
 * Puts a question in a modal QMessageBox and returns the button clicked as an Answer; the call
 * blocks until the box closes. One button set supplies the buttons, the default and the Escape
 * answer, and the same set later settles what a closed box means.
 */
#include "ui/qt_prompter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "ui/qt_text.h"

namespace ravo {
namespace {

QMessageBox::Icon ToQtIcon(Icon icon) {
  switch (icon) {
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Information: return QMessageBox::Information;
    case Icon::None: break;
  }
  return QMessageBox::NoIcon;
}

struct ButtonSet {
  QMessageBox::StandardButtons all;
  QMessageBox::StandardButton first;   // the default, as on the desktop the program came from
  QMessageBox::StandardButton escape;  // what Escape or the close box answers
};

// Escape takes the button that declines: No for YesNo, Cancel where there is one. A box with Ok
// alone answers Ok either way.
ButtonSet ToQtButtons(Buttons buttons) {
  switch (buttons) {
    case Buttons::OkCancel:
      return {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, QMessageBox::Cancel};
    case Buttons::YesNo:
      return {QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::No};
    case Buttons::YesNoCancel:
      return {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes,
              QMessageBox::Cancel};
    case Buttons::Ok: break;
  }
  return {QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok};
}

// A result that is none of the four buttons counts as the set's escape button. The recursion ends
// after one step, since ToQtButtons() gives only Ok, Cancel or No as escape.
Answer ToAnswer(int clicked, const ButtonSet& set) {
  switch (clicked) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: break;
  }
  return ToAnswer(set.escape, set);
}

}  // namespace

Answer QtPrompter::ask(const std::string& prompt, const std::string& title, Buttons buttons,
                       Icon icon) {
  // Runs before the owner is looked up, so parent() sees the windows as this call left them.
  if (beforeShow) beforeShow();
  QWidget* owner = parent ? parent() : nullptr;
  if (!owner) owner = QApplication::activeWindow();

  const ButtonSet set = ToQtButtons(buttons);
  QMessageBox box(ToQtIcon(icon), ToQt(title), ToQtLines(prompt), set.all, owner);
  // Prompts hold "<Spacebar>" and "Ra > Rb": never read them as markup.
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(set.first);
  box.setEscapeButton(set.escape);
  box.setWindowModality(Qt::ApplicationModal);

  ModalScope scope(modal_);
  return ToAnswer(box.exec(), set);
}

}  // namespace ravo
