/*
 * Forwards print calls to a printer that is made at first need and then kept. Fonts, lines, pages
 * and PDF files go through printer(), which tells of a failed load once and then answers null
 * until endDocument() clears the flag. The printer selection calls make() itself, so it tries the
 * load again and reports its own failure.
 */
#include "ui/on_demand_printer.h"

#include "ui/on_demand_library.h"
#include "ui/qt_text.h"

namespace ravo {

OnDemandPrinter::OnDemandPrinter(Prompter& prompter) : prompter_(prompter) {}

OnDemandPrinter::~OnDemandPrinter() = default;

PagePrinter* OnDemandPrinter::make(QString& why) {
  if (!printer_)
    if (OnDemandParts* parts = LoadOnDemandParts(why)) printer_ = parts->makePrinter(prompter_);
  return printer_.get();
}

PagePrinter* OnDemandPrinter::printer() {
  // Tested before failed_: a selection that succeeds after a failure leaves failed_ set, and the
  // printer it made must still be used.
  if (printer_) return printer_.get();
  if (failed_) return nullptr;
  QString why;
  if (PagePrinter* p = make(why)) return p;
  failed_ = true;
  prompter_.tell(FromQt(PrintoutLeftUnfinished(QStringLiteral("The printer could not be started: ") +
                                               why)),
                 kPrinterTitle, Icon::Exclamation);
  return nullptr;
}

bool OnDemandPrinter::setFont(const std::string& face, int points) {
  PagePrinter* p = printer();
  return p && p->setFont(face, points);
}

bool OnDemandPrinter::printLine(const std::string& line) {
  PagePrinter* p = printer();
  return p && p->printLine(line);
}

bool OnDemandPrinter::printPage(const std::function<void(QPainter&, const QRectF&)>& paint) {
  PagePrinter* p = printer();
  return p && p->printPage(paint);
}

bool OnDemandPrinter::endDocument() {
  if (printer_) return printer_->endDocument();
  // Nothing printed, or the document failed: the next one tries to load the library again.
  const bool hadFailed = failed_;
  failed_ = false;
  // With no printer the answer is true when nothing was printed, false when a print call could not
  // get one.
  return !hadFailed;
}

void OnDemandPrinter::selectPrinter(QWidget* parent) {
  QString why;
  if (PagePrinter* p = make(why)) {
    p->selectPrinter(parent);
    return;
  }
  prompter_.tell(FromQt(QStringLiteral("The printer selection could not be opened: ") + why),
                 kPrinterTitle, Icon::Exclamation);
}

void OnDemandPrinter::printToPdf(const QString& fileName) {
  if (PagePrinter* p = printer()) p->printToPdf(fileName);
}

}  // namespace ravo
