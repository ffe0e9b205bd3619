#pragma once
// The printer on QPrinter: the lines of a document are painted in a fixed-pitch font, page after
// page, inside the printable area with margins of at least kMinMarginMm, and the document goes to
// the printer when it is ended. A failing printer is reported to the analyst once per document
// and never stops the caller. Printing to a file never replaces an earlier printout: the file
// chosen takes the next document, and each later one gets a file of its own beside it.
#include <QDateTime>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/printer.h"
#include "platform/prompter.h"

class QPainter;
class QPrinter;
class QWidget;

namespace ravo {

class QtPrinter : public Printer {
 public:
  static constexpr double kMinMarginMm = 15;
  // A line that does not fit the page's width steps the font down to this share of its size at
  // most; a line wider still is wrapped.
  static constexpr double kSmallestFontShare = 0.7;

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
  // The next document goes to this PDF file instead of a printer, the later ones to files of
  // their own in its folder.
  void printToPdf(const QString& fileName);
  // The name of the next document's file when it prints to a file of its own ("review").
  void nameDocument(const QString& name) { nextName_ = name; }
  // The name a document has when none was given (the station's); "printout" when unset.
  std::function<QString()> documentName;

  // The faces a printout falls back on, in order: Courier New and the faces drawn to its metrics,
  // then a common fixed-pitch face. scripts/install-deps.sh and the package bring Liberation Mono.
  static const QStringList& FixedFaces();
  // The font a face and size give: the face when it is installed and fixed-pitch, else the first
  // such face of FixedFaces(), else the system's fixed-pitch font; in that size.
  static QFont FixedFont(const QString& face, int points);
  // The file of a printout named `name`, printed at `at`, in `folder`: name-yyyyMMdd-HHmmss.pdf,
  // with -2, -3... when such a file is there already.
  static QString PrintoutFile(const QString& folder, const QString& name, const QDateTime& at);

 private:
  bool begin();
  // Paints the lines collected since the font was set, in that font stepped down as far as the
  // widest needs (kSmallestFontShare at most), wrapping what is wider still.
  bool paintPending();
  // Tells the analyst once per document; the document prints nothing more.
  bool fail(const QString& what);

  Prompter& prompter_;
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QPrinter> chosen_;  // selected while a document was open: for the next one
  std::unique_ptr<QPainter> painter_;
  std::optional<QFont> font_;  // the document's font, once a document has begun or set one
  std::vector<QString> pending_;
  QString nextName_;
  bool fileTaken_ = false;  // a document has gone to the printer's file: the next needs its own
  double y_ = 0;
  bool failed_ = false;
};

}  // namespace ravo
