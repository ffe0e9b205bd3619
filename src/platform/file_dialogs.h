#pragma once
#include <optional>
#include <string>

namespace ravo {

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // A file-open dialog; `filter` is in the program's form "cfg Files (*.cfg)|*.cfg". Returns the
  // picked file's path (native or program text) or nullopt when the dialog ends without a file.
  virtual std::optional<std::string> openFile(const std::string& filter,
                                              const std::string& initialDir) = 0;
  // The printer selection dialog; the choice is the printer for later documents.
  virtual void selectPrinter() = 0;
};

}  // namespace ravo
