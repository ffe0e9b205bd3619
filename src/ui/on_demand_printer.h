#pragma once
// The program's printer: the Qt printer of the on-demand library (ui/on_demand_library.h), made
// the first time something prints or the printer selection opens. When the library cannot be
// loaded a document fails as a printer that cannot start does: the analyst is told once, with the
// reason, and the caller goes on (a station's files are written before its report prints).
#include <QString>
#include <memory>

#include "platform/prompter.h"
#include "ui/on_demand_parts.h"

namespace ravo {

class OnDemandPrinter : public PagePrinter {
 public:
  explicit OnDemandPrinter(Prompter& prompter);
  ~OnDemandPrinter() override;

  bool setFont(const std::string& face, int points) override;
  bool printLine(const std::string& line) override;
  bool endDocument() override;
  bool printPage(const std::function<void(QPainter&, const QRectF&)>& paint) override;
  void selectPrinter(QWidget* parent) override;
  void printToPdf(const QString& fileName) override;

 private:
  // The printer, made now if it was not; null once the analyst was told it cannot be (for the
  // rest of the document).
  PagePrinter* printer();
  // The printer, made now if it was not and the library can be had; else null and `why` says why.
  PagePrinter* make(QString& why);

  Prompter& prompter_;
  std::unique_ptr<PagePrinter> printer_;
  bool failed_ = false;
};

}  // namespace ravo
