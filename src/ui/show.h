#pragma once
// Drawing a model on a widget touches the widget only where the model differs from what it
// shows: an unchanged text, tooltip or state costs a comparison, never a relayout or a repaint.
#include <QAbstractButton>
#include <QWidget>
#include <string>

#include "model/controls.h"
#include "ui/qt_text.h"

namespace ravo {

// A text shown by a line edit, label or button.
template <class W>
void Show(W* widget, const QString& text) {
  if (widget->text() != text) widget->setText(text);
}
template <class W>
void Show(W* widget, const std::string& text) {
  Show(widget, ToQt(text));
}

inline void ShowToolTip(QWidget* widget, const std::string& tip) {
  const QString q = ToQt(tip);
  if (widget->toolTip() != q) widget->setToolTip(q);
}

inline void ShowTitle(QWidget* window, const std::string& title) {
  const QString q = ToQt(title);
  if (window->windowTitle() != q) window->setWindowTitle(q);
}

inline void ShowChecked(QAbstractButton* button, bool checked) {
  if (button->isChecked() != checked) button->setChecked(checked);
}

// A button's caption, tooltip and, with `state`, whether it is enabled and shown.
inline void Show(QAbstractButton* button, const Button& model, bool state = true) {
  Show(button, model.caption);
  ShowToolTip(button, model.tooltip);
  if (!state) return;
  if (button->isEnabled() != model.enabled) button->setEnabled(model.enabled);
  if (button->isVisibleTo(button->parentWidget()) != model.visible) button->setVisible(model.visible);
}

}  // namespace ravo
