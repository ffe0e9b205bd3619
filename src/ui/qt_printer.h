#pragma once
// The printer on QPrinter: the lines of a document are painted in a fixed-pitch font, page after
// page, and the document goes to the printer when it is ended. A failing printer is reported to
// the analyst once per document and never stops the caller.
#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "platform/printer.h"
#include "platform/prompter.h"

class QPainter;
class QPrinter;
class QWidget;

namespace ravo {

class QtPrinter : public Printer {
 public:
  explicit QtPrinter(Prompter& prompter);
  ~QtPrinter() override;

  bool setFont(const std::string& face, int points) override;
  bool printLine(const std::string& line) override;
  bool endDocument() override;
  // A page of its own in the current document, painted by `paint` into the page's rectangle
  // (a chart); the lines printed after it start on a new page.
  bool printPage(const std::function<void(QPainter&, const QRectF&)>& paint);
  // The printer selection dialog; the printer chosen there prints the later documents.
  void selectPrinter(QWidget* parent);
  // Later documents go to this PDF file instead of a printer.
  void printToPdf(const QString& fileName);

  // The faces a printout falls back on, in order: Courier New and the faces drawn to its metrics,
  // then a common fixed-pitch face. scripts/install-deps.sh and the package bring Liberation Mono.
  static const QStringList& FixedFaces();
  // The font a face and size give: the face when it is installed and fixed-pitch, else the first
  // such face of FixedFaces(), else the system's fixed-pitch font; in that size.
  static QFont FixedFont(const QString& face, int points);

 private:
  bool begin();
  // Tells the analyst once per document; the document prints nothing more.
  bool fail(const QString& what);

  Prompter& prompter_;
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QPrinter> chosen_;  // selected while a document was open: for the next one
  std::unique_ptr<QPainter> painter_;
  std::optional<QFont> font_;  // the document's font, once a document has begun or set one
  double y_ = 0;
  bool failed_ = false;
};

}  // namespace ravo
