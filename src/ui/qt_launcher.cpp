#include "ui/qt_launcher.h"

#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace ravo {
namespace {

bool HasDisplay() {
  return !qEnvironmentVariableIsEmpty("DISPLAY") ||
         !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// A platform plugin that draws nowhere has no desktop to hand the file to.
bool HasDesktop() {
  const QString platform = QGuiApplication::platformName();
  return HasDisplay() && platform != QLatin1String("offscreen") &&
         platform != QLatin1String("minimal");
}

bool StartDetached(const QStringList& command) {
  if (command.isEmpty()) return false;
  const QString program = QStandardPaths::findExecutable(command.first());
  if (program.isEmpty()) return false;
  return QProcess::startDetached(program, command.mid(1));
}

// $VISUAL, else $EDITOR, split into a program and its arguments (no shell involved).
QStringList EditorCommand() {
  for (const char* name : {"VISUAL", "EDITOR"}) {
    const QStringList command = QProcess::splitCommand(qEnvironmentVariable(name));
    if (!command.isEmpty()) return command;
  }
  return {};
}

}  // namespace

bool QtLauncher::editFile(const std::string& nativePath) {
  const QString file = QFile::decodeName(nativePath.c_str());
  if (HasDesktop()) {
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(file))) return true;
    if (StartDetached({QStringLiteral("xdg-open"), file})) return true;
  }
  QStringList editor = EditorCommand();
  if (editor.isEmpty()) return false;
  editor << file;
  // A terminal editor needs a terminal; without a display the editor is started as it is.
  if (HasDisplay() && StartDetached(QStringList{QStringLiteral("x-terminal-emulator"),
                                                QStringLiteral("-e")} + editor))
    return true;
  return StartDetached(editor);
}

}  // namespace ravo
