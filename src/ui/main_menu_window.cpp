/*
 * Builds the main menu and keeps it in step with the menu model in the Program. The constructor
 * makes the widgets and connects them, then refresh fills in the model's captions, field texts and
 * tooltips. The six numbered buttons pass their index to MainMenuClick and then call afterEvent,
 * whereas the review and help buttons only call the functions set from outside.
 */
#include "ui/main_menu_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/command_line.h"
#include "app/main_menu.h"
#include "app/program.h"
#include "ui/edit_cfg_window.h"
#include "ui/form_host.h"
#include "ui/login_window.h"
#include "ui/qt_text.h"
#include "ui/show.h"

namespace ravo {
MainMenuWindow::MainMenuWindow(Program& program, QWidget* parent)
    : FormWindow(parent), p_(program) {
  setObjectName("FrmMain");

  auto* fields = new QGridLayout;
  // The sixth label is the heading and has no field, so it is made outside the loop; it takes row
  // 0 and field i goes to row i + 1.
  label1_[5] = new QLabel;
  label1_[5]->setObjectName("Label1(5)");
  QFont heading = label1_[5]->font();
  heading.setBold(true);
  label1_[5]->setFont(heading);
  fields->addWidget(label1_[5], 0, 0, 1, 2);
  // Measured once: each measure shapes the text anew.
  const int fieldWidth = fontMetrics().horizontalAdvance(QString(22, QChar('0')));
  // The buttons have no captions until refresh runs, so their common width is measured from this
  // text, with 32 pixels to spare.
  const int buttonWidth = fontMetrics().horizontalAdvance("View/Edit Chlxxx File") + 32;
  for (int i = 0; i < 5; ++i) {
    label1_[i] = new QLabel;
    label1_[i]->setObjectName(QString("Label1(%1)").arg(i));
    text1_[i] = new QLineEdit;
    text1_[i]->setObjectName(QString("Text1(%1)").arg(i));
    text1_[i]->setReadOnly(true);
    text1_[i]->setMinimumWidth(fieldWidth);
    label1_[i]->setBuddy(text1_[i]);
    fields->addWidget(label1_[i], i + 1, 0);
    fields->addWidget(text1_[i], i + 1, 1);
  }
  // Rows 0 to 5 are in use; the empty row 6 takes up spare height and keeps the fields together at
  // the top.
  fields->setRowStretch(6, 1);

  auto* buttons = new QVBoxLayout;
  for (int k = 0; k < 6; ++k) {
    command1_[k] = new QPushButton;
    command1_[k]->setObjectName(QString("Command1(%1)").arg(k));
    // In a dialog an auto-default button takes over Enter when it has the focus; switched off,
    // Enter stays with the default button set below.
    command1_[k]->setAutoDefault(false);
    command1_[k]->setMinimumWidth(buttonWidth);
    buttons->addWidget(command1_[k]);
    // The index is captured by value, since the click comes long after the loop has ended.
    connect(command1_[k], &QPushButton::clicked, this, [this, k] {
      MainMenuClick(p_, k);
      afterEvent();
    });
  }
  review_ = new QPushButton(QStringLiteral("Cruise &Review"));
  review_->setObjectName("cmdCruiseReview");
  review_->setToolTip(QStringLiteral("Control chart of the standards, depth profiles, "
                                     "recalibration and exports of the cruise"));
  review_->setAutoDefault(false);
  buttons->addWidget(review_);
  connect(review_, &QPushButton::clicked, this, [this] {
    // Set after construction by the owner; until then a click does nothing.
    if (openReview) openReview();
  });
  help_ = new QPushButton(QStringLiteral("&Help"));
  help_->setObjectName("cmdHelp");
  help_->setToolTip(QStringLiteral("Open the analyst's guide (F1 on any window)"));
  help_->setAutoDefault(false);
  buttons->addWidget(help_);
  connect(help_, &QPushButton::clicked, this, [this] {
    if (openHelp) openHelp();
  });
  buttons->addStretch(1);
  // The version and the licence, as ravo --version gives them, in the window's font: a smaller
  // one is a font more to load at every start.
  const QString versionText = ToQt(VersionText()).trimmed();
  auto* version = new QLabel(versionText.section(QLatin1Char('\n'), 0, 0) +
                             QStringLiteral(", MIT licence"));
  version->setObjectName("lblVersion");
  version->setToolTip(versionText);
  buttons->addWidget(version);
  command1_[MainMenuForm::kRunSamples]->setDefault(true);

  auto* top = new QHBoxLayout(this);
  top->addLayout(fields, 1);
  top->addSpacing(16);
  top->addLayout(buttons);

  // Must follow the creation of the widgets, because refresh uses all the labels, fields and
  // numbered buttons.
  refresh();
  command1_[MainMenuForm::kRunSamples]->setFocus();
}

void MainMenuWindow::refresh() {
  const MainMenuForm& m = p_.menu;
  ShowTitle(this, m.caption);
  for (int i = 0; i < 6; ++i) Show(label1_[i], m.label1[i]);
  for (int i = 0; i < 5; ++i) {
    Show(text1_[i], m.text1[i]);
    ShowToolTip(text1_[i], m.text1Tooltip[i]);
    // The label carries its field's tooltip too, so that pointing at either one shows it.
    ShowToolTip(label1_[i], m.text1Tooltip[i]);
  }
  for (int k = 0; k < 6; ++k) {
    Show(command1_[k], m.command1[k]);
  }
}

// The window manager's close button asks as "Quit" does; only a Yes ends the program.
void MainMenuWindow::closeEvent(QCloseEvent* event) {
  closeAs(event, !p_.s.programEnded && p_.menu.visible, [this] { QuitFromMenu(p_); });
}


}  // namespace ravo
