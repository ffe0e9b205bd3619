#include "ui/create_base_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "console/session.h"
#include "station/create_base.h"
#include "ui/field_grid.h"
#include "ui/qt_text.h"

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
  refresh();
}

void CreateBaseWindow::refresh() {
  const CreateBaseForm& m = s_.createBase;
  setWindowTitle(ToQt(m.caption));
  for (size_t i = 0; i < text1_.size(); ++i) {
    label1_[i]->setText(ToQt(m.label1[i]));
    label1_[i]->setToolTip(ToQt(m.tooltip[i]));
    text1_[i]->setToolTip(ToQt(m.tooltip[i]));
    if (text1_[i]->text() != ToQt(m.text1[i])) text1_[i]->setText(ToQt(m.text1[i]));
  }
  createFile_->setText(ToQt(m.createFile.caption));
  createFile_->setToolTip(ToQt(m.createFile.tooltip));
  quit_->setText(ToQt(m.quit.caption));
  quit_->setToolTip(ToQt(m.quit.tooltip));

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
  if (s_.programEnded || !s_.createBase.visible) return event->accept();
  event->ignore();
  QuitCreateBase(s_);
  afterEvent();
}

}  // namespace ravo
