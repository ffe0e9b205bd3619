#pragma once
// The parts of the program that need Qt modules the main menu does not: the Cruise Review (Qt
// Charts, Qt Svg), the serial device list (Qt SerialPort) and the printer (Qt PrintSupport). They
// are built into libravo-on-demand.so (src/ui/on_demand/), which the program loads the first time
// one of them is needed (ui/on_demand_library.h), so that a start binds none of those modules.
// This header is all the program knows of them; the tests and tools link them in instead.
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "platform/printer.h"

class QPainter;
class QWidget;

namespace ravo {

struct Session;
class Prompter;

// The Cruise Review window as the window host drives it.
class ReviewView {
 public:
  virtual ~ReviewView() = default;
  virtual QWidget& widget() = 0;
  // Reads the cruise again (the window is shown anew).
  virtual void reload() = 0;
  // After an event: redraws what the cruise's files or the open station changed.
  virtual void refreshLive() = 0;
};

// The printer on Qt's print support: lines, pages painted as pictures, the printer selection.
class PagePrinter : public Printer {
 public:
  // A page of its own in the current document, painted by `paint` into the page's rectangle
  // (a chart); the lines printed after it start on a new page.
  virtual bool printPage(const std::function<void(QPainter&, const QRectF&)>& paint) = 0;
  // The printer selection dialog; the printer chosen there prints the later documents.
  virtual void selectPrinter(QWidget* parent) = 0;
  // Later documents go to this PDF file instead of a printer.
  virtual void printToPdf(const QString& fileName) = 0;
};

class OnDemandParts {
 public:
  virtual ~OnDemandParts() = default;
  // `printer` prints the charts as pictures; without it only the text pages print, through the
  // session's printer.
  virtual std::unique_ptr<ReviewView> makeReview(Session& s, PagePrinter* printer) = 0;
  // Failures are told to the analyst through `prompter`, once per document.
  virtual std::unique_ptr<PagePrinter> makePrinter(Prompter& prompter) = 0;
  // "Serial device...": the dialog for the port a Comport text names, run to its end.
  virtual void chooseSerialDevice(QWidget* parent, const std::string& comportText) = 0;
};

// The parts as compiled into this binary (src/ui/on_demand/linked_parts.cpp).
OnDemandParts& LinkedOnDemandParts();

// The library's one exported function: its parts, when `stamp` is the stamp of the headers it was
// built from (the program and the library share every structure they hand each other); else null.
inline constexpr const char* kOnDemandEntry = "ravo_on_demand_parts";
using OnDemandEntry = OnDemandParts* (*)(const char* stamp);

// The title of the printer's messages, and the message a printout that cannot go on ends with.
inline constexpr const char* kPrinterTitle = "Printer";
inline QString PrintoutLeftUnfinished(const QString& what) {
  return what + QStringLiteral(
                    " The report is still written to its files; this printout is left "
                    "unfinished.");
}

}  // namespace ravo
