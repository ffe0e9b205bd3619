/*
 * Shows the session's progress message while a handler is still at work. The constructor sets the
 * progress model's drawNow callback, which takes over the caption and text, then shows and paints
 * the window or hides it, as the model's visible flag says.
 */
#include "ui/progress_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "model/session.h"
#include "ui/qt_text.h"
#include "ui/show.h"

namespace ravo {

ProgressWindow::ProgressWindow(Session& s, QWidget* parent) : QWidget(parent), s_(s) {
  setObjectName(QStringLiteral("frmProgress"));
  label1_ = new QLabel;
  label1_->setObjectName(QStringLiteral("Label1"));
  label1_->setWordWrap(true);
  label1_->setAlignment(Qt::AlignCenter);
  label1_->setMinimumWidth(fontMetrics().horizontalAdvance(QString(40, QChar('x'))));
  label1_->setAccessibleName(QStringLiteral("Progress message"));
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(24, 18, 24, 18);
  top->addWidget(label1_);
  refresh();
  // The save runs inside one handler: the form is shown and its message drawn as they change.
  s_.progress.drawNow = [this] {
    refresh();
    if (s_.progress.visible) {
      if (!isVisible()) show();
      raise();
      // Paints at once; update() would wait for the event loop, which gets no turn until the
      // handler returns.
      repaint();
    } else if (isVisible()) {
      hide();
    }
  };
}

// The callback holds `this`, so it must go with the window, and the session must outlive both.
ProgressWindow::~ProgressWindow() { s_.progress.drawNow = nullptr; }

void ProgressWindow::refresh() {
  ShowTitle(this, s_.progress.caption);
  Show(label1_, s_.progress.label1);
}

void ProgressWindow::closeEvent(QCloseEvent* event) {
  if (s_.progress.visible) event->ignore();
  else event->accept();
}

}  // namespace ravo
