#pragma once
// Small control makers the review window, its calibration tab and the final data set dialog
// share: a label that names its field for the keyboard and for a screen reader, and a push button
// that Enter in a field does not press.
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>

namespace ravo {

// A label whose & key moves to `buddy`; the buddy is named by the label's words.
inline QLabel* BuddyLabel(const QString& text, QWidget* buddy) {
  auto* label = new QLabel(text);
  label->setBuddy(buddy);
  buddy->setAccessibleName(QString(text).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
  return label;
}

inline QPushButton* PushButton(const QString& text, const QString& tip) {
  auto* b = new QPushButton(text);
  b->setToolTip(tip);
  b->setAutoDefault(false);
  return b;
}

}  // namespace ravo
