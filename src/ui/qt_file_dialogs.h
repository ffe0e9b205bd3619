#pragma once
// The file-open dialog and the printer selection as Qt dialogs.
#include <QString>
#include <functional>

#include "platform/file_dialogs.h"
#include "platform/files.h"
#include "ui/modal_state.h"

namespace ravo {

// The program's filter form "cfg Files (*.cfg)|*.cfg" (description|pattern pairs, patterns
// separated by ";") in Qt's form "cfg Files (*.cfg)" (pairs separated by ";;").
QString QtFilterFromProgram(const std::string& filter);

class QtFileDialogs : public FileDialogs {
 public:
  QtFileDialogs(Files& files, ModalState& modal) : files_(files), modal_(modal) {}

  // Returns the native path of the picked file.
  std::optional<std::string> openFile(const std::string& filter,
                                      const std::string& initialDir) override;
  void selectPrinter() override;

  // Runs the printer selection; the printing side sets it.
  std::function<void()> printerSelector;

 private:
  Files& files_;
  ModalState& modal_;
};

}  // namespace ravo
