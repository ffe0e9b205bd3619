#include "ui/qt_printer.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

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

constexpr const char* kNoPrinter =
    "No printer is set up: choose one or Print to File (PDF) in Printer Select.";

// The page's margins are at least kMinMarginMm (wider where the printer cannot print closer to
// the edge); what is painted stays inside them.
void KeepMargins(QPrinter& printer) {
  printer.setFullPage(false);
  const QMarginsF m = printer.pageLayout().margins(QPageLayout::Millimeter);
  const auto atLeast = [](double v) { return std::max(v, QtPrinter::kMinMarginMm); };
  printer.setPageMargins(
      QMarginsF(atLeast(m.left()), atLeast(m.top()), atLeast(m.right()), atLeast(m.bottom())),
      QPageLayout::Millimeter);
}

// The pieces of a line of at most `columns` characters, broken after a blank where one is in
// the piece's second half.
QStringList Wrapped(const QString& line, int columns) {
  QStringList pieces;
  QString rest = line;
  while (rest.size() > columns) {
    int cut = static_cast<int>(rest.lastIndexOf(QLatin1Char(' '), columns - 1)) + 1;
    if (cut <= columns / 2) cut = columns;
    pieces << rest.left(cut);
    rest = rest.mid(cut);
  }
  pieces << rest;
  return pieces;
}

}  // namespace

QString QtPrinter::PrintoutFile(const QString& folder, const QString& name, const QDateTime& at) {
  QString base = name.isEmpty() ? QStringLiteral("printout") : name;
  static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]+"));
  base.replace(unsafe, QStringLiteral("_"));
  base += QLatin1Char('-') + at.toString(QStringLiteral("yyyyMMdd-HHmmss"));
  const QDir dir(folder);
  QString file = dir.filePath(base + QStringLiteral(".pdf"));
  for (int n = 2; QFileInfo::exists(file); ++n)
    file = dir.filePath(base + QLatin1Char('-') + QString::number(n) + QStringLiteral(".pdf"));
  return file;
}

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
  if (chosen_) {
    printer_ = std::move(chosen_);
    fileTaken_ = false;
  }
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QString name = nextName_.isEmpty() && documentName ? documentName() : nextName_;
  nextName_.clear();
  // Without a printer Qt's default is a PDF printer with no file, which cannot start.
  const bool toFile = !printer_->outputFileName().isEmpty();
  if (!toFile && printer_->printerName().isEmpty()) return fail(QString::fromLatin1(kNoPrinter));
  if (toFile && fileTaken_) {
    const QString folder = QFileInfo(printer_->outputFileName()).absolutePath();
    printer_->setOutputFileName(PrintoutFile(folder, name, QDateTime::currentDateTime()));
  }
  KeepMargins(*printer_);
  if (!font_) font_ = FixedFont(QStringLiteral("COURIER NEW"), 12);
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(printer_.get())) {
    painter_.reset();
    const QString target = toFile ? printer_->outputFileName() : printer_->printerName();
    return fail(QStringLiteral("The printer \"%1\" could not be started.").arg(target));
  }
  fileTaken_ = toFile;
  painter_->setFont(*font_);
  y_ = 0;
  return true;
}

bool QtPrinter::setFont(const std::string& face, int points) {
  if (painter_ && !paintPending()) return false;
  font_ = FixedFont(ToQt(face), points);
  if (!begin()) return false;
  painter_->setFont(*font_);
  return true;
}

bool QtPrinter::printLine(const std::string& line) {
  if (!begin()) return false;
  pending_.push_back(ToQt(line));
  return true;
}

bool QtPrinter::paintPending() {
  std::vector<QString> lines;
  lines.swap(pending_);
  if (lines.empty() || !painter_) return true;
  const double width = painter_->viewport().width();
  QFont font = *font_;
  const auto widthOf = [this, &font](const QString& line) {
    return QFontMetricsF(font, printer_.get()).horizontalAdvance(line);
  };
  const QString widest = *std::max_element(
      lines.begin(), lines.end(), [](const QString& a, const QString& b) { return a.size() < b.size(); });
  const double asked = font.pointSizeF();
  for (double size = asked; widthOf(widest) > width && size > asked * kSmallestFontShare;) {
    size = std::max(asked * kSmallestFontShare, size - 0.25);
    font.setPointSizeF(size);
  }
  painter_->setFont(font);
  const QFontMetricsF metrics(font, printer_.get());
  const int columns = std::max(1, static_cast<int>(width / metrics.horizontalAdvance(QLatin1Char('M'))));
  const double pageHeight = painter_->viewport().height();
  for (const QString& line : lines)
    for (const QString& piece : Wrapped(line, columns)) {
      if (y_ > 0 && y_ + metrics.height() > pageHeight) {
        if (!printer_->newPage()) return fail(QStringLiteral("The printer could not start a new page."));
        y_ = 0;
      }
      painter_->drawText(QPointF(0, y_ + metrics.ascent()), piece);
      y_ += metrics.lineSpacing();
    }
  return true;
}

bool QtPrinter::printPage(const std::function<void(QPainter&, const QRectF&)>& paint) {
  if (!begin() || !paintPending()) return false;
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
  if (painter_ && !failed_) paintPending();
  const bool hadFailed = failed_;
  failed_ = false;  // the next document may print again
  pending_.clear();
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
  if (painter_) {
    chosen_ = std::move(candidate);
  } else {
    printer_ = std::move(candidate);
    fileTaken_ = false;
  }
}

void QtPrinter::printToPdf(const QString& fileName) {
  auto pdf = std::make_unique<QPrinter>(QPrinter::HighResolution);
  pdf->setOutputFormat(QPrinter::PdfFormat);
  pdf->setOutputFileName(fileName);
  if (painter_) {
    chosen_ = std::move(pdf);
  } else {
    printer_ = std::move(pdf);
    fileTaken_ = false;
  }
}

}  // namespace ravo
