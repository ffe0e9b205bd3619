#pragma once
// The printer: lines of text in a fixed-pitch font, collected into one document that is sent when
// it is ended. Errors are returned, never thrown; callers ignore them where the save goes on.
#include <string>

namespace ravo {

class Printer {
 public:
  virtual ~Printer() = default;
  // Sets the font for the following lines (a document is begun when none is open).
  virtual bool setFont(const std::string& face, int points) = 0;
  virtual bool printLine(const std::string& line) = 0;
  // Ends the current document and sends it to the printer; nothing happens when none is open.
  virtual bool endDocument() = 0;
};

}  // namespace ravo
