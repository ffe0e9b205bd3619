// The on-demand parts as this binary holds them: the library's (entry.cpp hands them out) or,
// in the tests and tools that link them in, their own.
#include "ui/on_demand/qt_printer.h"
#include "ui/on_demand/review_window.h"
#include "ui/on_demand/serial_device_dialog.h"
#include "ui/on_demand_parts.h"

namespace ravo {
namespace {

class Parts : public OnDemandParts {
 public:
  std::unique_ptr<ReviewView> makeReview(Session& s, PagePrinter* printer) override {
    return std::make_unique<ReviewWindow>(s, printer);
  }
  std::unique_ptr<PagePrinter> makePrinter(Prompter& prompter) override {
    return std::make_unique<QtPrinter>(prompter);
  }
  void chooseSerialDevice(QWidget* parent, const std::string& comportText) override {
    ChooseSerialDevice(parent, comportText);
  }
};

}  // namespace

OnDemandParts& LinkedOnDemandParts() {
  static Parts parts;
  return parts;
}

}  // namespace ravo
