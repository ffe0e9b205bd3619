#pragma once
// A column of option buttons drawn from a control array of option models: exclusive among
// themselves, and able to show "none selected" as a fresh form does.
#include <QButtonGroup>
#include <QRadioButton>
#include <vector>

#include "model/controls.h"
#include "ui/qt_text.h"

namespace ravo {

template <typename Options>
void DrawOptions(QButtonGroup& group, const std::vector<QRadioButton*>& buttons,
                 const Options& models) {
  const bool stale = group.checkedButton() && !models[static_cast<size_t>(
                                                         group.id(group.checkedButton()))]
                                                          .selected;
  if (stale) {
    // An exclusive group refuses to clear its last checked button.
    group.setExclusive(false);
    group.checkedButton()->setChecked(false);
    group.setExclusive(true);
  }
  for (size_t i = 0; i < buttons.size(); ++i) {
    const Option& m = models[i];
    buttons[i]->setText(ToQt(m.caption));
    buttons[i]->setToolTip(ToQt(m.tooltip));
    if (buttons[i]->isChecked() != m.selected) buttons[i]->setChecked(m.selected);
  }
}

}  // namespace ravo
