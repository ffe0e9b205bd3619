#pragma once
// A printer that prints nothing, for a program run without the printing side.
#include "platform/printer.h"

namespace ravo {

class NullPrinter : public Printer {
 public:
  bool setFont(const std::string&, int) override { return true; }
  bool printLine(const std::string&) override { return true; }
  bool endDocument() override { return true; }
};

}  // namespace ravo
