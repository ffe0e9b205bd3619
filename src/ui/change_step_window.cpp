/*
 * Keeps a set of radio buttons and a text field in step with Session::changeStep. Toggles and
 * typing are written straight into the form, the two buttons are wired to ResetToSelection and
 * CancelChangeStep, and refresh() copies the form back into the widgets.
 */
#include "ui/change_step_window.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "console/dialog_handlers.h"
#include "model/session.h"
#include "ui/option_group.h"
#include "ui/qt_text.h"
#include "ui/show.h"

namespace ravo {

ChangeStepWindow::ChangeStepWindow(Session& s, QWidget* parent) : FormWindow(parent), s_(s) {
  setObjectName(QStringLiteral("frmChangeStep"));

  group_ = new QButtonGroup(this);
  auto* options = new QVBoxLayout;
  // Each button's group id is its index in option1, which the toggle handler uses to find the
  // entry. The buttons are made once, so the number of options has to stay the same while the
  // window exists.
  for (size_t k = 0; k < s_.changeStep.option1.size(); ++k) {
    auto* option = new QRadioButton;
    option->setObjectName("Option1(" + QString::number(k) + ")");
    group_->addButton(option, static_cast<int>(k));
    options->addWidget(option);
    option1_.push_back(option);
  }
  // Moving from option 0 to option 2 arrives as two toggles, off for 0 and on for 2. Both are
  // stored, but only the one switched on calls afterEvent(), so one choice counts as one event.
  connect(group_, &QButtonGroup::idToggled, this, [this](int k, bool on) {
    if (refreshing_) return;
    s_.changeStep.option1[static_cast<size_t>(k)].selected = on;
    if (on) afterEvent();
  });

  label1_ = new QLabel;
  label1_->setObjectName(QStringLiteral("Label1"));
  text1_ = new QLineEdit;
  text1_->setObjectName(QStringLiteral("Text1"));
  text1_->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000000")));
  label1_->setBuddy(text1_);
  // textEdited follows typing only and not setText(), so text set by the program is not written
  // back to the form.
  connect(text1_, &QLineEdit::textEdited, this,
          [this](const QString& text) { s_.changeStep.text1 = FromQt(text); });
  auto* sample = new QHBoxLayout;
  sample->addWidget(label1_);
  sample->addWidget(text1_);
  sample->addStretch(1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  addCommandButtons<2>(buttons, command1_, s_, {ResetToSelection, CancelChangeStep});
  command1_[0]->setDefault(true);

  auto* top = new QVBoxLayout(this);
  top->addLayout(options);
  top->addSpacing(6);
  top->addLayout(sample);
  top->addSpacing(6);
  top->addLayout(buttons);
  refresh();
}

void ChangeStepWindow::refresh() {
  const ChangeStepForm& m = s_.changeStep;
  // Drawing the options can toggle buttons; without the flag those toggles would count as choices
  // by the user and call afterEvent().
  refreshing_ = true;
  ShowTitle(this, m.caption);
  DrawOptions(*group_, option1_, m.option1);
  Show(label1_, m.label1);
  Show(text1_, m.text1);
  for (size_t i = 0; i < command1_.size(); ++i) {
    Show(command1_[i], m.command1[i].caption);
    ShowToolTip(command1_[i], m.command1[i].tooltip);
  }
  refreshing_ = false;
}

// The window manager's close button is Cancel.
void ChangeStepWindow::closeEvent(QCloseEvent* event) {
  closeAs(event, s_.changeStep.visible, [this] { CancelChangeStep(s_); });
}

}  // namespace ravo
