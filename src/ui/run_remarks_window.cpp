/*
 * Shows the run remarks form held in the session and writes the analyst's input back to it. The
 * constructor builds the widgets without captions and connects them. Typing and option changes go
 * straight into the session's form, while OK, Return and Cancel call the console's handlers and
 * then afterEvent. In the other direction, refresh copies captions, text and selections from the
 * form to the widgets, with refreshing_ set so that the option buttons do not write back.
 */
#include "ui/run_remarks_window.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "console/dialog_handlers.h"
#include "model/session.h"
#include "ui/qt_text.h"
#include "ui/raise_window.h"
#include "ui/show.h"

namespace ravo {

RunRemarksWindow::RunRemarksWindow(Session& s, QWidget* parent) : FormWindow(parent), s_(s) {
  setObjectName(QStringLiteral("dlgRunRem"));

  label1_ = new QLabel;
  label1_->setObjectName(QStringLiteral("Label1"));
  text1_ = new QLineEdit;
  text1_->setObjectName(QStringLiteral("Text1"));
  text1_->setMinimumWidth(fontMetrics().horizontalAdvance(QString(36, QChar('x'))));
  label1_->setBuddy(text1_);
  // textEdited fires for the user's typing but not for setText, so this connection needs no
  // refreshing_ check.
  connect(text1_, &QLineEdit::textEdited, this,
          [this](const QString& text) { s_.runRemarks.text1 = FromQt(text); });
  connect(text1_, &QLineEdit::returnPressed, this, [this] {
    RunRemarksOk(s_);
    afterEvent();
  });

  // Two frames, each its own exclusive pair: who makes the remark, and which sample it is for.
  source_ = new QGroupBox;
  source_->setObjectName(QStringLiteral("FrameSource"));
  remarksFor_ = new QGroupBox;
  remarksFor_->setObjectName(QStringLiteral("FrameRemarksFor"));
  sourceGroup_ = new QButtonGroup(this);
  forGroup_ = new QButtonGroup(this);
  auto* sourceLayout = new QVBoxLayout(source_);
  auto* forLayout = new QVBoxLayout(remarksFor_);
  // k is both the button's id in its group and its index in the form's option1: 0 and 1 go to the
  // source frame, 2 and 3 to the other.
  for (int k = 0; k < 4; ++k) {
    auto* option = new QRadioButton;
    option->setObjectName("Option1(" + QString::number(k) + ")");
    (k < 2 ? sourceGroup_ : forGroup_)->addButton(option, k);
    (k < 2 ? sourceLayout : forLayout)->addWidget(option);
    option1_.push_back(option);
    connect(option, &QRadioButton::toggled, this, [this, k](bool on) {
      // toggled also fires when code changes a button, so without this return refresh would write
      // into the form it is reading and call afterEvent.
      if (refreshing_) return;
      s_.runRemarks.option1[static_cast<size_t>(k)].selected = on;
      // Going from option 0 to 1 toggles both buttons; each stores its own flag, but only the one
      // switched on calls afterEvent.
      if (on) afterEvent();
    });
  }
  auto* frames = new QHBoxLayout;
  frames->addWidget(source_);
  frames->addWidget(remarksFor_);

  okButton_ = new QPushButton;
  okButton_->setObjectName(QStringLiteral("OKButton"));
  cancelButton_ = new QPushButton;
  cancelButton_->setObjectName(QStringLiteral("CancelButton"));
  connect(okButton_, &QPushButton::clicked, this, [this] {
    RunRemarksOk(s_);
    afterEvent();
  });
  connect(cancelButton_, &QPushButton::clicked, this, [this] {
    RunRemarksCancel(s_);
    afterEvent();
  });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(okButton_);
  buttons->addWidget(cancelButton_);

  auto* top = new QVBoxLayout(this);
  top->addWidget(label1_);
  top->addWidget(text1_);
  top->addLayout(frames);
  top->addSpacing(6);
  top->addLayout(buttons);
  // Must come last, since refresh uses every widget built above.
  refresh();
}

void RunRemarksWindow::refresh() {
  const RunRemarksForm& m = s_.runRemarks;
  refreshing_ = true;
  ShowTitle(this, m.caption);
  Show(label1_, m.label1);
  Show(text1_, m.text1);
  source_->setTitle(ToQt(m.frameSource));
  remarksFor_->setTitle(ToQt(m.frameRemarksFor));
  for (QButtonGroup* g : {sourceGroup_, forGroup_}) {
    QAbstractButton* checked = g->checkedButton();
    // Handles a pair with neither option selected in the form, which the loop below could not
    // clear.
    if (checked && !m.option1[static_cast<size_t>(g->id(checked))].selected) {
      g->setExclusive(false);  // an exclusive group refuses to clear its last checked button
      ShowChecked(checked, false);
      g->setExclusive(true);
    }
  }
  for (size_t k = 0; k < option1_.size(); ++k) {
    Show(option1_[k], m.option1[k].caption);
    ShowChecked(option1_[k], m.option1[k].selected);
  }
  Show(okButton_, m.okButton.caption);
  Show(cancelButton_, m.cancelButton.caption);
  refreshing_ = false;
  RaiseWhenAsked(*this, s_.runRemarks.raiseRequested);
}

void RunRemarksWindow::closeEvent(QCloseEvent* event) {
  closeAs(event, s_.runRemarks.visible, [this] { RunRemarksCancel(s_); });
}

}  // namespace ravo
