/*
 * Lets the user pick a file or a printer in a dialog, with a ModalScope on the shared modal state
 * while it is open. File names are converted between the program's strings and Qt's on the way in
 * and out.
 */
#include "ui/qt_file_dialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QStringList>

#include "ui/qt_text.h"

namespace ravo {

QString QtFilterFromProgram(const std::string& filter) {
  const QStringList parts = ToQt(filter).split(QLatin1Char('|'));
  QStringList qtFilters;
  // Steps by pairs, and a last description may lack its patterns: "A|*.a;*.b|B" gives "A (*.a
  // *.b);;B".
  for (qsizetype i = 0; i < parts.size(); i += 2) {
    const QString description = parts[i].trimmed();
    QString patterns = i + 1 < parts.size() ? parts[i + 1].trimmed() : QString();
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    if (description.isEmpty() && patterns.isEmpty()) continue;
    // Qt takes the patterns from the parentheses of the description.
    if (description.contains(QLatin1Char('(')) || patterns.isEmpty())
      qtFilters << description;
    else
      qtFilters << QStringLiteral("%1 (%2)").arg(description, patterns);
  }
  return qtFilters.join(QLatin1String(";;"));
}

std::optional<std::string> QtFileDialogs::openFile(const std::string& filter,
                                                   const std::string& initialDir) {
  const QString dir =
      initialDir.empty() ? QString() : QFile::decodeName(files_.nativePath(initialDir).c_str());
  QString picked;
  {
    // The inner block ends the scope as soon as the dialog closes, before the result is looked at.
    ModalScope scope(modal_);
    picked = QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), dir,
                                          QtFilterFromProgram(filter));
  }
  // Qt returns an empty name when the dialog is cancelled.
  if (picked.isEmpty()) return std::nullopt;
  return QFile::encodeName(picked).toStdString();
}

void QtFileDialogs::selectPrinter() {
  // With no selector set, nothing happens and the modal state is not touched.
  if (!printerSelector) return;
  ModalScope scope(modal_);
  printerSelector();
}

}  // namespace ravo
