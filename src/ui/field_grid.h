#pragma once
// A column of labelled text fields, Label1(i) / Text1(i), as the small forms lay them out: each
// label is its field's buddy (so the field's accessible name is the label's text), an edit goes
// straight into the form model's text, and Enter calls `moveOn` (the form moves on to the next
// field, as Tab does).
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <array>
#include <string>

#include "ui/qt_text.h"

namespace ravo {

template <size_t N, class MoveOn>
QGridLayout* FieldGrid(QWidget* form, std::array<QLabel*, N>& labels,
                       std::array<QLineEdit*, N>& fields, std::array<std::string, N>& texts,
                       MoveOn moveOn) {
  auto* grid = new QGridLayout;
  for (size_t i = 0; i < N; ++i) {
    const QString element = QString::number(i);
    labels[i] = new QLabel;
    labels[i]->setObjectName("Label1(" + element + ")");
    fields[i] = new QLineEdit;
    fields[i]->setObjectName("Text1(" + element + ")");
    labels[i]->setBuddy(fields[i]);
    grid->addWidget(labels[i], static_cast<int>(i), 0);
    grid->addWidget(fields[i], static_cast<int>(i), 1);
    QObject::connect(fields[i], &QLineEdit::textEdited, form,
                     [&texts, i](const QString& text) { texts[i] = FromQt(text); });
    QObject::connect(fields[i], &QLineEdit::returnPressed, form, moveOn);
  }
  return grid;
}

}  // namespace ravo
