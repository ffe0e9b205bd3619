/*
 * Shows the login model kept in the Program and feeds the operator's input back to it. Edits go
 * straight into the model's text, while the buttons run LoginOk or LoginQuit and then afterEvent.
 * In the other direction refresh copies captions, initials and text from the model, touching the
 * box only where it differs.
 */
#include "ui/login_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/login.h"
#include "app/program.h"
#include "ui/qt_text.h"
#include "ui/show.h"

namespace ravo {
LoginWindow::LoginWindow(Program& program, QWidget* parent) : FormWindow(parent), p_(program) {
  setObjectName("frmLogin");
  lblLabels_ = new QLabel;
  lblLabels_->setObjectName("lblLabels");
  combo1_ = new QComboBox;
  combo1_->setObjectName("Combo1");
  combo1_->setEditable(true);
  // Otherwise Enter would add the typed text to the list, which would then no longer match the
  // model's.
  combo1_->setInsertPolicy(QComboBox::NoInsert);
  // The listed initials are offered in a popup; the typed text stays as typed.
  combo1_->completer()->setCompletionMode(QCompleter::PopupCompletion);
  // Initials that differ only in case stay distinct: typing "ab" does not offer "AB".
  combo1_->completer()->setCaseSensitivity(Qt::CaseSensitive);
  combo1_->setMinimumWidth(fontMetrics().horizontalAdvance(QString(16, QChar('M'))));
  lblLabels_->setBuddy(combo1_);
  cmdOK_ = new QPushButton;
  cmdOK_->setObjectName("cmdOK");
  cmdOK_->setDefault(true);
  cmdCancel_ = new QPushButton;
  cmdCancel_->setObjectName("cmdCancel");

  auto* row = new QHBoxLayout;
  row->addWidget(lblLabels_);
  row->addWidget(combo1_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdOK_);
  buttons->addWidget(cmdCancel_);
  auto* top = new QVBoxLayout(this);
  top->addLayout(row);
  top->addSpacing(8);
  top->addLayout(buttons);

  // The box's text is the model's at every moment, typed or picked from the list.
  connect(combo1_, &QComboBox::editTextChanged, this,
          [this](const QString& text) { p_.login.combo1 = FromQt(text); });
  // Enter in the box confirms, as the OK button does.
  connect(combo1_->lineEdit(), &QLineEdit::returnPressed, cmdOK_, &QPushButton::click);
  connect(cmdOK_, &QPushButton::clicked, this, [this] {
    LoginOk(p_);
    afterEvent();
  });
  connect(cmdCancel_, &QPushButton::clicked, this, [this] {
    LoginQuit(p_);
    afterEvent();
  });
  refresh();
}

void LoginWindow::refresh() {
  const LoginForm& m = p_.login;
  ShowTitle(this, m.caption);
  Show(lblLabels_, m.lblLabels);
  Show(cmdOK_, m.cmdOK.caption);
  Show(cmdCancel_, m.cmdCancel.caption);

  QStringList items;
  for (const std::string& initials : m.combo1List) items << ToQt(initials);
  QStringList shown;
  for (int i = 0; i < combo1_->count(); ++i) shown << combo1_->itemText(i);
  if (shown != items) {
    // Clearing and refilling the box changes its text, and the editTextChanged handler would write
    // that into the model, losing the text restored below.
    const QSignalBlocker quiet(combo1_);
    combo1_->clear();
    combo1_->addItems(items);
    combo1_->setEditText(ToQt(m.combo1));
  }
  // Setting the text moves the cursor to the end, so an equal text is left alone.
  if (combo1_->currentText() != ToQt(m.combo1)) combo1_->setEditText(ToQt(m.combo1));

  // A request for one time only: cleared here, so that later refreshes do not take the focus or
  // select the text again.
  if (p_.login.selectOperatorText) {
    p_.login.selectOperatorText = false;
    combo1_->setFocus(Qt::OtherFocusReason);
    combo1_->lineEdit()->selectAll();
  }
}

// The window manager's close button quits at once, as "Quit" does.
void LoginWindow::closeEvent(QCloseEvent* event) {
  closeAs(event, !p_.s.programEnded && p_.login.visible, [this] { LoginQuit(p_); });
}

}  // namespace ravo
