#include "ui/qt_printer.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "ui/qt_text.h"

namespace ravo {
namespace {

// The title of the printer's messages, and the message a printout that cannot go on ends with.
constexpr const char* kPrinterTitle = "Printer";
QString PrintoutLeftUnfinished(const QString& what) {
  return what + QStringLiteral(
                    " The report is still written to its files; this printout is left "
                    "unfinished.");
}

}  // namespace

// The printer and its font are made when the first document begins: a QPrinter and the font list
// take time that a run without printing never needs.
QtPrinter::QtPrinter(Prompter& prompter) : prompter_(prompter) {}

QtPrinter::~QtPrinter() {
  if (painter_) painter_->end();
}

const QStringList& QtPrinter::FixedFaces() {
  static const QStringList faces = {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                                    QStringLiteral("Nimbus Mono PS"),
                                    QStringLiteral("DejaVu Sans Mono")};
  return faces;
}

// The system's fixed-pitch font is the last resort only: on some desktops it is a face Qt does
// not report as fixed pitch, and the report's columns would not line up.
QFont QtPrinter::FixedFont(const QString& face, int points) {
  for (const QString& candidate : QStringList{face} + FixedFaces()) {
    if (!QFontDatabase::hasFamily(candidate)) continue;
    QFont font(candidate, points);
    font.setStyleHint(QFont::TypeWriter);
    if (QFontInfo(font).fixedPitch()) return font;
  }
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSize(points);
  font.setStyleHint(QFont::TypeWriter);
  return font;
}

bool QtPrinter::fail(const QString& what) {
  if (!failed_) {
    failed_ = true;
    prompter_.tell(FromQt(PrintoutLeftUnfinished(what)), kPrinterTitle, Icon::Exclamation);
  }
  return false;
}

bool QtPrinter::begin() {
  if (failed_) return false;
  if (painter_) return true;
  if (chosen_) printer_ = std::move(chosen_);
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (!font_) font_ = FixedFont(QStringLiteral("COURIER NEW"), 12);
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(printer_.get())) {
    painter_.reset();
    const QString name = printer_->outputFileName().isEmpty() ? printer_->printerName()
                                                              : printer_->outputFileName();
    return fail(QStringLiteral("The printer \"%1\" could not be started.").arg(name));
  }
  painter_->setFont(*font_);
  y_ = 0;
  return true;
}

bool QtPrinter::setFont(const std::string& face, int points) {
  font_ = FixedFont(ToQt(face), points);
  if (!begin()) return false;
  painter_->setFont(*font_);
  return true;
}

bool QtPrinter::printLine(const std::string& line) {
  if (!begin()) return false;
  const QFontMetricsF metrics(painter_->font(), printer_.get());
  const double pageHeight = painter_->viewport().height();
  if (y_ > 0 && y_ + metrics.height() > pageHeight) {
    if (!printer_->newPage()) return fail(QStringLiteral("The printer could not start a new page."));
    y_ = 0;
  }
  painter_->drawText(QPointF(0, y_ + metrics.ascent()), ToQt(line));
  y_ += metrics.lineSpacing();
  return true;
}

bool QtPrinter::printPage(const std::function<void(QPainter&, const QRectF&)>& paint) {
  if (!begin()) return false;
  if (y_ > 0 && !printer_->newPage())
    return fail(QStringLiteral("The printer could not start a new page."));
  const QRectF page = painter_->viewport();
  painter_->save();
  paint(*painter_, QRectF(0, 0, page.width(), page.height()));
  painter_->restore();
  y_ = page.height() + 1;  // full: the next line starts a page
  return true;
}

bool QtPrinter::endDocument() {
  const bool hadFailed = failed_;
  failed_ = false;  // the next document may print again
  if (!painter_) return !hadFailed;
  const bool sent = painter_->end();
  painter_.reset();
  if (!sent && !hadFailed) {
    prompter_.tell("The printout could not be sent to the printer.", kPrinterTitle,
                   Icon::Exclamation);
  }
  return sent && !hadFailed;
}

void QtPrinter::selectPrinter(QWidget* parent) {
  auto candidate = std::make_unique<QPrinter>(QPrinter::HighResolution);
  // A new QPrinter is the system's default printer; the one chosen before is offered again.
  if (printer_) candidate->setPrinterName(printer_->printerName());
  QPrintDialog dialog(candidate.get(), parent);
  if (dialog.exec() != QDialog::Accepted) return;
  if (painter_) chosen_ = std::move(candidate);
  else printer_ = std::move(candidate);
}

void QtPrinter::printToPdf(const QString& fileName) {
  auto pdf = std::make_unique<QPrinter>(QPrinter::HighResolution);
  pdf->setOutputFormat(QPrinter::PdfFormat);
  pdf->setOutputFileName(fileName);
  if (painter_) chosen_ = std::move(pdf);
  else printer_ = std::move(pdf);
}

}  // namespace ravo
