/*
 * Opens the HTML guide at the place that suits a window. An F1 press seen by the event filter, or
 * a direct call of open, goes through pageUrl, which looks up the window's object name with
 * PageFor and joins the page to the guide's folder. The folder is settled at construction, so a
 * guide installed later goes unnoticed by an existing object. Without a folder the URL is empty
 * and open returns false.
 */
#include "ui/guide_help.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QWidget>
#include <utility>

namespace ravo {

GuideHelp::GuideHelp(QString folder)
    : folder_(std::move(folder)), openUrl([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {}

QString GuideHelp::FindGuide() {
  const QDir bin(QCoreApplication::applicationDirPath());
  // The installed place is tried first and wins when both exist. For a program in /usr/bin it is
  // /usr/bin/../share/doc/ravo/guide, returned cleaned as /usr/share/doc/ravo/guide.
  for (const QString& candidate :
       {bin.filePath(QStringLiteral("../share/doc/ravo/guide")), bin.filePath(QStringLiteral("../guide"))})
    if (QFileInfo::exists(candidate + QStringLiteral("/index.html")))
      return QDir::cleanPath(candidate);
  return {};
}

QString GuideHelp::PageFor(const QString& windowName) {
  // The keys must match the windows' setObjectName texts exactly, case included; a renamed window
  // silently falls back to index.html.
  static const QHash<QString, QString> pages = {
      {QStringLiteral("FrmMain"), QStringLiteral("index.html#starting-the-main-menu-and-the-settings")},
      {QStringLiteral("frmEditCFG"), QStringLiteral("first-station.html#the-settings-a-lab-must-change")},
      {QStringLiteral("SerialDeviceDialog"), QStringLiteral("index.html#connecting-the-instrument")},
      {QStringLiteral("frmCreateBase"), QStringLiteral("first-station.html#the-create-chl-base-file-form")},
      {QStringLiteral("frmLogin"), QStringLiteral("index.html#a-station-step-by-step")},
      {QStringLiteral("frmAcquire"), QStringLiteral("index.html#a-station-step-by-step")},
      {QStringLiteral("frmRecalc"), QStringLiteral("index.html#a-station-found-already-read")},
      {QStringLiteral("frmWhatsNext"), QStringLiteral("index.html#a-station-step-by-step")},
      {QStringLiteral("frmChangeStep"), QStringLiteral("index.html#recovering-from-a-mistake")},
      {QStringLiteral("dlgRunRem"), QStringLiteral("index.html#recovering-from-a-mistake")},
      {QStringLiteral("frmCruiseReview"), QStringLiteral("cruise-review.html")},
  };
  return pages.value(windowName, QStringLiteral("index.html"));
}

QUrl GuideHelp::pageUrl(const QWidget* window) const {
  if (folder_.isEmpty()) return {};
  const QString page = PageFor(window ? window->objectName() : QString());
  const qsizetype hash = page.indexOf(QLatin1Char('#'));
  // The anchor is cut off first, because fromLocalFile would take a '#' as part of the file name.
  QUrl url = QUrl::fromLocalFile(QDir(folder_).filePath(hash < 0 ? page : page.left(hash)));
  if (hash >= 0) url.setFragment(page.mid(hash + 1));
  return url;
}

bool GuideHelp::open(const QWidget* window) {
  const QUrl url = pageUrl(window);
  return !url.isEmpty() && openUrl && openUrl(url);
}

bool GuideHelp::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1 ||
      !watched->isWidgetType())
    return false;
  // Only at the key's first receiver, not again as it bubbles up; the acquisition form's F1 is
  // its own key (it asks for the guide itself).
  auto* target = static_cast<QWidget*>(watched);
  QWidget* focus = QApplication::focusWidget();
  // With a focus widget only that widget passes; without one, only a top-level window does.
  if (target != focus && (focus || !target->isWindow())) return false;
  const QWidget* window = target->window();
  if (window->objectName() == QLatin1String("frmAcquire")) return false;
  // True consumes the key; when nothing opened, false lets it travel on.
  return open(window);
}

}  // namespace ravo
