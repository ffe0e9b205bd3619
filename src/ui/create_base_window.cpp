/*
 * Shows the seven fields of Session::createBase above a button that creates the base file and one
 * that quits. Each button runs its handler on the session and then afterEvent(), while refresh()
 * copies captions, tips and texts from the form to the widgets. The form can also name a field to
 * receive the focus, and appliedFocus_ keeps that request from being carried out again at each
 * refresh.
 */
#include "ui/create_base_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "console/create_base_handlers.h"
#include "model/session.h"
#include "ui/field_grid.h"
#include "ui/qt_text.h"
#include "ui/show.h"

namespace ravo {

CreateBaseWindow::CreateBaseWindow(Session& s, QWidget* parent) : FormWindow(parent), s_(s) {
  setObjectName(QStringLiteral("frmCreateBase"));
  // Enter moves on to the next field, as Tab does.
  QGridLayout* grid =
      FieldGrid(this, label1_, text1_, s_.createBase.text1, [this] { focusNextChild(); });
  createFile_ = new QPushButton;
  createFile_->setObjectName(QStringLiteral("cmdCreateBase(0)"));
  quit_ = new QPushButton;
  quit_->setObjectName(QStringLiteral("cmdCreateBase(2)"));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(createFile_);
  buttons->addWidget(quit_);
  auto* top = new QVBoxLayout(this);
  top->addLayout(grid);
  top->addSpacing(8);
  top->addLayout(buttons);

  connect(createFile_, &QPushButton::clicked, this, [this] {
    appliedFocus_.clear();  // a field the handler asks for gets the focus again
    CreateBaseFile(s_);
    afterEvent();
  });
  connect(quit_, &QPushButton::clicked, this, [this] {
    QuitCreateBase(s_);
    afterEvent();
  });
  // Comes last because it fills the widgets made above. appliedFocus_ is still empty here, so a
  // field already named by the form gets the focus at once.
  refresh();
}

void CreateBaseWindow::refresh() {
  const CreateBaseForm& m = s_.createBase;
  ShowTitle(this, m.caption);
  for (size_t i = 0; i < text1_.size(); ++i) {
    Show(label1_[i], m.label1[i]);
    ShowToolTip(label1_[i], m.tooltip[i]);
    ShowToolTip(text1_[i], m.tooltip[i]);
    Show(text1_[i], m.text1[i]);
  }
  Show(createFile_, m.createFile.caption);
  ShowToolTip(createFile_, m.createFile.tooltip);
  Show(quit_, m.quit.caption);
  ShowToolTip(quit_, m.quit.tooltip);

  // A request is carried out once, so later refreshes leave the cursor where the user has put it.
  // A name that matches no line edit moves nothing but still counts as applied. Selecting the text
  // lets typing replace the old entry.
  if (m.focus != appliedFocus_) {
    appliedFocus_ = m.focus;
    if (auto* field = findChild<QLineEdit*>(ToQt(m.focus))) {
      field->setFocus(Qt::OtherFocusReason);
      field->selectAll();
    }
  }
}

// The window manager's close button ends the program, as "Quit" does.
void CreateBaseWindow::closeEvent(QCloseEvent* event) {
  closeAs(event, !s_.programEnded && s_.createBase.visible, [this] { QuitCreateBase(s_); });
}

}  // namespace ravo
