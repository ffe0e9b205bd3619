/*
 * Shows the session's whatsNext form as radio buttons, check boxes and push buttons, and passes
 * what the user does back to the session. Control runs in a loop: a toggle, click, key or
 * double-click changes the session and then calls afterEvent(), while refresh() copies the model
 * onto the widgets. refreshing_ is set during that copy, so that the toggles it causes are not
 * taken for the user's.
 */
#include "ui/whats_next_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "console/whats_next.h"
#include "model/session.h"
#include "ui/option_group.h"
#include "ui/qt_text.h"
#include "ui/raise_window.h"
#include "ui/show.h"

namespace ravo {

WhatsNextWindow::WhatsNextWindow(Session& s, QWidget* parent) : FormWindow(parent), s_(s) {
  setObjectName(QStringLiteral("frmWhatsNext"));

  group_ = new QButtonGroup(this);
  auto* choices = new QVBoxLayout;
  for (size_t k = 0; k < s_.whatsNext.option1.size(); ++k) {
    auto* option = new QRadioButton;
    option->setObjectName("Option1(" + QString::number(k) + ")");
    // The button's id is its index in the model's option1; select() and WhatsNextDoubleClick() are
    // given this id, so the two orders must agree.
    group_->addButton(option, static_cast<int>(k));
    option->installEventFilter(this);  // for the double-click
    choices->addWidget(option);
    option1_.push_back(option);
  }
  // Moving the choice from option 0 to option 2 toggles both buttons. The one going off is dropped
  // here, so select() runs once, with 2.
  connect(group_, &QButtonGroup::idToggled, this, [this](int k, bool on) {
    if (refreshing_ || !on) return;
    s_.whatsNext.select(k);
    afterEvent();
  });

  auto* checks = new QHBoxLayout;
  for (size_t i = 0; i < check2_.size(); ++i) {
    check2_[i] = new QCheckBox;
    check2_[i]->setObjectName("Check2(" + QString::number(i) + ")");
    checks->addWidget(check2_[i]);
    connect(check2_[i], &QCheckBox::toggled, this, [this, i](bool on) {
      if (refreshing_) return;
      s_.whatsNext.check2[i].checked = on;
      afterEvent();
    });
  }
  checks->addStretch(1);

  label1_ = new QLabel;
  label1_->setObjectName(QStringLiteral("Label1"));  // one line: the reminder is read at a glance

  nextButton_ = new QPushButton;
  nextButton_->setObjectName(QStringLiteral("NextButton"));
  nextButton_->setDefault(true);
  stopButton_ = new QPushButton;
  stopButton_->setObjectName(QStringLiteral("StopButton"));
  printerSelect_ = new QPushButton;
  printerSelect_->setObjectName(QStringLiteral("PrinterSelect"));
  // Wraps a session handler as a slot that runs it and then afterEvent(). The inner lambda holds
  // its own copies of this and handler, so it outlives the call that made it.
  auto handle = [this](void (*handler)(Session&)) {
    return [this, handler] {
      handler(s_);
      afterEvent();
    };
  };
  connect(nextButton_, &QPushButton::clicked, this, handle(WhatsNextOk));
  connect(stopButton_, &QPushButton::clicked, this, handle(WhatsNextCancel));
  connect(printerSelect_, &QPushButton::clicked, this, handle(WhatsNextPrinterSelect));

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(printerSelect_);
  buttons->addStretch(1);
  buttons->addWidget(nextButton_);
  buttons->addWidget(stopButton_);

  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(14, 12, 14, 12);
  top->addLayout(choices);
  top->addSpacing(6);
  top->addLayout(checks);
  top->addWidget(label1_);
  top->addSpacing(6);
  top->addLayout(buttons);
  // The widgets are created without captions and get them here, so this comes after the last of
  // them is made.
  refresh();
}

void WhatsNextWindow::refresh() {
  const WhatsNextForm& m = s_.whatsNext;
  // setChecked() emits toggled at once. Without the flag, the slots would write to the model and
  // call afterEvent() halfway through the copy.
  refreshing_ = true;
  ShowTitle(this, m.caption);
  DrawOptions(*group_, option1_, m.option1);
  for (size_t i = 0; i < check2_.size(); ++i) {
    Show(check2_[i], m.check2[i].caption);
    ShowToolTip(check2_[i], m.check2[i].tooltip);
    ShowChecked(check2_[i], m.check2[i].checked);
  }
  Show(nextButton_, m.nextButton);
  Show(stopButton_, m.stopButton);
  Show(printerSelect_, m.printerSelect);
  Show(label1_, m.label1);
  refreshing_ = false;
  RaiseWhenAsked(*this, s_.whatsNext.raiseRequested);
}

// F5 and F7 anywhere on the chooser replace the last recorded value on the acquisition form.
void WhatsNextWindow::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key != Qt::Key_F5 && key != Qt::Key_F7) return QWidget::keyPressEvent(event);
  WhatsNextKey(s_, key == Qt::Key_F5 ? Key::F5 : Key::F7);
  event->accept();
  afterEvent();
}

bool WhatsNextWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    // An object that is not a button, or not in the group, gives -1 and falls through to the
    // default handling.
    const int k = group_->id(qobject_cast<QAbstractButton*>(watched));
    if (k >= 0) {
      WhatsNextDoubleClick(s_, k);
      afterEvent();
      // The event stops here and does not reach the radio button.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// The window manager's close button is Cancel, with its question.
void WhatsNextWindow::closeEvent(QCloseEvent* event) {
  // The same handler as the Stop button's, so both ways out ask the same question.
  closeAs(event, s_.whatsNext.visible, [this] { WhatsNextCancel(s_); });
}

}  // namespace ravo
