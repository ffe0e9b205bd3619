#pragma once
// Ports a benchmark has no use for: no file dialog, no text editor.
#include <optional>
#include <string>

#include "platform/file_dialogs.h"
#include "platform/launcher.h"

namespace ravo::bench {

class NoDialogs : public FileDialogs {
 public:
  std::optional<std::string> openFile(const std::string&, const std::string&) override {
    return {};
  }
  void selectPrinter() override {}
};

class NoLauncher : public Launcher {
 public:
  bool editFile(const std::string&) override { return false; }
};

}  // namespace ravo::bench
