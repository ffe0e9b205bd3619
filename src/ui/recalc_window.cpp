#include "ui/recalc_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "console/station_opening.h"
#include "model/session.h"
#include "ui/field_grid.h"
#include "ui/qt_text.h"
#include "ui/show.h"

namespace ravo {

RecalcWindow::RecalcWindow(Session& s, QWidget* parent) : FormWindow(parent), s_(s) {
  setObjectName(QStringLiteral("frmRecalc"));
  label2_ = new QLabel;
  label2_->setObjectName(QStringLiteral("Label2"));
  label2_->setWordWrap(true);

  // Enter moves on to the next field, as Tab does.
  QGridLayout* grid =
      FieldGrid(this, label1_, text1_, s_.recalc.text1, [this] { focusNextChild(); });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  addCommandButtons<3>(buttons, command1_, s_, {RecalculateData, ReloadBaseFile, CancelRecalc});

  auto* top = new QVBoxLayout(this);
  top->addWidget(label2_);
  top->addLayout(grid);
  top->addSpacing(8);
  top->addLayout(buttons);
  refresh();
}

namespace {
const std::string kNoTip;
}  // namespace

void RecalcWindow::refresh() {
  const RecalcForm& m = s_.recalc;
  ShowTitle(this, m.caption);
  Show(label2_, m.label2);
  for (size_t i = 0; i < text1_.size(); ++i) {
    Show(label1_[i], m.label1[i]);
    // The boxes of the blank and the volumes explain what an empty box means.
    const std::string& tip = i >= 1 ? m.labelTooltip : kNoTip;
    ShowToolTip(label1_[i], tip);
    ShowToolTip(text1_[i], tip);
    Show(text1_[i], m.text1[i]);
  }
  for (size_t i = 0; i < command1_.size(); ++i) {
    Show(command1_[i], m.command1[i].caption);
    ShowToolTip(command1_[i], m.command1[i].tooltip);
  }
}

// The window manager's close button is Cancel.
void RecalcWindow::closeEvent(QCloseEvent* event) {
  closeAs(event, s_.recalc.visible, [this] { CancelRecalc(s_); });
}

}  // namespace ravo
