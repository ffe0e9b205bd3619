#pragma once
// What a window last put on its widgets, kept as the model's own values: a refresh compares the
// model with these and touches a widget only where they differ, reading nothing back from Qt
// (a widget's text() builds a QString, and ~70 of them after every pass cost more than the pass).
// Where the analyst changes a widget (typing, a click) the window forgets what it showed there,
// so the next refresh looks at the widget once and puts the model back if the handler kept its
// own value.
//
// A refresh asks about its widgets in the same order every time, so the entries are kept in that
// order and each is looked for first just after the one asked about before: a refresh walks its
// ~150 entries straight through memory, where a hash look-up for each missed the cache after every
// reading shown.
#include <QAbstractButton>
#include <QWidget>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/controls.h"
#include "ui/qt_text.h"

namespace ravo {

class ShownCache {
 public:
  // A text shown by a line edit, label, button or group box (`Set` takes a QString).
  template <class W, class Get, class Set>
  void text(W* widget, const std::string& value, Get get, Set set, int aspect = kText) {
    Entry& shown = entry({widget, aspect});
    if (shown.known && shown.text == value) return;
    // A widget whose text is known shows what was put on it: only one the analyst changed is
    // read back, so that what already stands there is not put again (it would move the cursor).
    const QString q = ToQt(value);
    if (shown.known || (widget->*get)() != q) (widget->*set)(q);
    shown = {value, true};
  }
  template <class W>
  void text(W* widget, const std::string& value) {
    text(widget, value, &W::text, &W::setText);
  }
  void toolTip(QWidget* widget, const std::string& value) {
    text(widget, value, &QWidget::toolTip, &QWidget::setToolTip, kToolTip);
  }
  void title(QWidget* window, const std::string& value) {
    text(window, value, &QWidget::windowTitle, &QWidget::setWindowTitle, kTitle);
  }
  // Whether a flag (checked, enabled, visible) differs from what was shown; notes it as shown.
  bool flagDiffers(const QWidget* widget, int aspect, bool value) {
    Entry& shown = entry({widget, aspect});
    const std::string v(1, value ? '1' : '0');
    if (shown.known && shown.text == v) return false;
    shown = {v, true};
    return true;
  }
  void checked(QAbstractButton* button, bool value) {
    if (flagDiffers(button, kChecked, value) && button->isChecked() != value)
      button->setChecked(value);
  }
  // A button's caption and tooltip, and whether it is enabled and shown.
  void button(QAbstractButton* b, const Button& model) {
    text(b, model.caption);
    toolTip(b, model.tooltip);
    if (flagDiffers(b, kEnabled, model.enabled) && b->isEnabled() != model.enabled)
      b->setEnabled(model.enabled);
    if (flagDiffers(b, kVisible, model.visible) &&
        b->isVisibleTo(b->parentWidget()) != model.visible)
      b->setVisible(model.visible);
  }

  // The analyst changed this widget: what it shows is no longer known.
  void forget(const QWidget* widget) {
    for (int aspect = 0; aspect < kAspects; ++aspect)
      if (const auto at = where_.find({widget, aspect}); at != where_.end())
        entries_[at->second].second.known = false;
  }

  enum Aspect { kText, kToolTip, kTitle, kChecked, kEnabled, kVisible, kAspects };

 private:
  struct Key {
    const QWidget* widget;
    int aspect;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return std::hash<const void*>()(k.widget) * kAspects + static_cast<size_t>(k.aspect);
    }
  };
  struct Entry {
    std::string text;
    bool known = false;
  };
  Entry& entry(const Key& key) {
    if (next_ < entries_.size() && entries_[next_].first == key) return entries_[next_++].second;
    auto at = where_.find(key);
    if (at == where_.end()) {
      at = where_.emplace(key, entries_.size()).first;
      entries_.push_back({key, {}});
    }
    next_ = at->second + 1;
    return entries_[at->second].second;
  }

  std::vector<std::pair<Key, Entry>> entries_;  // in the order they were first asked about
  std::unordered_map<Key, size_t, KeyHash> where_;
  size_t next_ = 0;  // where the next entry asked about is looked for first
};

}  // namespace ravo
