#pragma once
// The analyst's guide as HTML pages: found where the package installs it
// (/usr/share/doc/ravo/guide) or where the build renders it (guide/ of the build tree, beside
// bin/), and opened in the desktop's browser at the page for the window in use. F1 opens it on
// every window; the acquisition form asks for it through its own keys (openHelp), where the
// form's F1 message is the fallback when no guide is found.
#include <QEvent>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace ravo {

class GuideHelp : public QObject {
 public:
  explicit GuideHelp(QString folder = FindGuide());

  // The folder holding index.html: the installed guide beside the program's prefix, else the
  // build's; empty when there is none.
  static QString FindGuide();
  // The page and anchor for a window, by its object name ("frmAcquire"); the first page for
  // windows it has none for.
  static QString PageFor(const QString& windowName);

  const QString& folder() const { return folder_; }
  // The guide's URL at the page for `window` (null: the first page); empty when no guide.
  QUrl pageUrl(const QWidget* window) const;
  // Opens the guide at the page for `window`; false when there is no guide or it did not open.
  bool open(const QWidget* window);
  // How a page is opened: the desktop's browser (replaced in tests).
  std::function<bool(const QUrl&)> openUrl;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString folder_;
};

}  // namespace ravo
