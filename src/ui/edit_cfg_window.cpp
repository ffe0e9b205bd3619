#include "ui/edit_cfg_window.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/edit_cfg.h"
#include "app/program.h"
#include "ui/qt_text.h"
#include "ui/screen_fit.h"
#include "ui/serial_device_dialog.h"
#include "ui/show.h"

namespace ravo {
namespace {

constexpr int kCruiseElement = EditCfgForm::kFirstElement;
constexpr int kComportSetting = 9;

// The Comport field with "Serial device..." beside it, which links the port to a device.
QHBoxLayout* WithSerialDeviceButton(QLineEdit* comport) {
  auto* line = new QHBoxLayout;
  line->addWidget(comport, 1);
  auto* choose = new QPushButton("Serial device...");
  choose->setObjectName("serialDevice");
  choose->setAutoDefault(false);
  choose->setToolTip("Link this port to one of the machine's serial devices");
  QObject::connect(choose, &QPushButton::clicked, comport, [comport] {
    ChooseSerialDevice(comport->window(), FromQt(comport->text()));
  });
  line->addWidget(choose);
  return line;
}

}  // namespace

EditCfgWindow::EditCfgWindow(Program& program, QWidget* parent) : FormWindow(parent), p_(program) {
  setObjectName("frmEditCFG");
  const int fieldWidth = fontMetrics().horizontalAdvance(QString(28, QChar('x')));

  // Two columns of two groups each: cruise and fluorometer on the left, sample and station on
  // the right, so that all 32 settings fit a laptop screen; the scroll area catches the rest.
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  grid->setColumnMinimumWidth(2, 24);
  for (size_t g = 0; g < EditCfgForm::kGroups.size(); ++g) {
    const auto& group = EditCfgForm::kGroups[g];
    const int column = g < 2 ? 0 : 3;
    int row = g == 0 || g == 2 ? 0 : EditCfgForm::kGroups[g - 1].last -
                                         EditCfgForm::kGroups[g - 1].first + 2;
    label2_[g] = new QLabel;
    label2_[g]->setObjectName(QString("Label2(%1)").arg(g));
    QFont bold = label2_[g]->font();
    bold.setBold(true);
    label2_[g]->setFont(bold);
    label2_[g]->setContentsMargins(0, row == 0 ? 0 : 10, 0, 2);
    grid->addWidget(label2_[g], row++, column, 1, 2);
    for (int nn = group.first; nn <= group.last; ++nn, ++row) {
      if (nn == EditCfgForm::kBlankChoice) {
        auto* choice = new QHBoxLayout;
        auto* exclusive = new QButtonGroup(this);
        for (int k = 0; k < 2; ++k) {
          option1_[k] = new QRadioButton;
          option1_[k]->setObjectName(QString("Option1(%1)").arg(k));
          exclusive->addButton(option1_[k], k);
          choice->addWidget(option1_[k]);
          connect(option1_[k], &QRadioButton::clicked, this, [this, k] {
            p_.editor.selectOption(k);
            afterEvent();
          });
        }
        choice->addStretch(1);
        grid->addLayout(choice, row, column + 1);
        continue;
      }
      label1_[nn] = new QLabel;
      label1_[nn]->setObjectName(QString("Label1(%1)").arg(200 + nn));
      text1_[nn] = new QLineEdit;
      text1_[nn]->setObjectName(QString("Text1(%1)").arg(200 + nn));
      text1_[nn]->setMinimumWidth(fieldWidth);
      label1_[nn]->setBuddy(text1_[nn]);
      grid->addWidget(label1_[nn], row, column);
      if (nn == kComportSetting)
        grid->addLayout(WithSerialDeviceButton(text1_[nn]), row, column + 1);
      else
        grid->addWidget(text1_[nn], row, column + 1);
      connect(text1_[nn], &QLineEdit::textEdited, this, [this, nn](const QString& text) {
        p_.editor.text1[nn] = FromQt(text);
      });
    }
  }
  grid->setRowStretch(grid->rowCount(), 1);
  text1_[0]->installEventFilter(this);

  auto* page = new QWidget;
  page->setObjectName("settingsPage");
  page->setLayout(grid);
  auto* scroll = new QScrollArea;
  scroll->setWidget(page);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (int k = 0; k < 3; ++k) {
    command1_[k] = new QPushButton;
    command1_[k]->setObjectName(QString("Command1(%1)").arg(k));
    command1_[k]->setAutoDefault(false);
    buttons->addWidget(command1_[k]);
  }
  connect(command1_[0], &QPushButton::clicked, this, [this] { EditorUpdate(p_), afterEvent(); });
  connect(command1_[1], &QPushButton::clicked, this, [this] { EditorCancel(p_), afterEvent(); });
  connect(command1_[2], &QPushButton::clicked, this, [this] { EditorQuit(p_), afterEvent(); });

  auto* top = new QVBoxLayout(this);
  top->addWidget(scroll, 1);
  top->addLayout(buttons);

  refresh();  // the texts first: the labels' widths count
  // Wide enough for every field without a sideways scroll bar; as tall as a laptop screen
  // allows, scrolling the rest.
  // A screen narrower than that (a laptop at twice the scale) scrolls sideways instead.
  const QSize content = page->sizeHint();
  const int wanted = content.width() + scroll->verticalScrollBar()->sizeHint().width();
  if (const QScreen* screen = WorkScreen()) {
    const QMargins frame = FrameMargins(*this);
    const int room = screen->availableGeometry().width() - frame.left() - frame.right() -
                     layout()->contentsMargins().left() - layout()->contentsMargins().right();
    scroll->setMinimumWidth(std::min(wanted, room));
  } else {
    scroll->setMinimumWidth(wanted);
  }
  resize(sizeHint().width(), std::min(content.height() + 80, 680));
}

void EditCfgWindow::refresh() {
  const EditCfgForm& m = p_.editor;
  ShowTitle(this, m.caption);
  for (size_t g = 0; g < label2_.size(); ++g) label2_[g]->setText(EditCfgForm::kGroups[g].heading);
  for (size_t nn = 0; nn < text1_.size(); ++nn) {
    if (!text1_[nn]) continue;
    Show(label1_[nn], m.label1[nn]);
    Show(text1_[nn], m.text1[nn]);
  }
  for (int k = 0; k < 2; ++k) {
    Show(option1_[k], m.option1[k].caption);
    ShowToolTip(option1_[k], m.option1[k].tooltip);
    ShowChecked(option1_[k], m.option1[k].selected);
  }
  for (int k = 0; k < 3; ++k) {
    QPushButton* b = command1_[k];
    const QString caption = ToQt(m.command1[k].caption);
    if (b->text() != caption) {  // measured only when the caption changes
      b->setText(caption);
      b->setMinimumWidth(b->fontMetrics().horizontalAdvance(caption) + 24);
    }
    ShowToolTip(b, m.command1[k].tooltip);
  }
}

// The Cruise field losing the focus to another control (not to another window) is the moment
// the cruise change is offered.
bool EditCfgWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == text1_[0] && event->type() == QEvent::FocusOut) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
        p_.editor.visible && !p_.s.programEnded) {
      EditorCruiseLostFocus(p_);
      afterEvent();
    }
  }
  return QWidget::eventFilter(watched, event);
}

// The window manager's close button leaves without writing, as "Cancel/Menu" does.
void EditCfgWindow::closeEvent(QCloseEvent* event) {
  closeAs(event, !p_.s.programEnded && p_.editor.visible, [this] { EditorCancel(p_); });
}

}  // namespace ravo
