#pragma once
// File dialogs, launcher and printer that record what the core asked of them.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_dialogs.h"
#include "platform/launcher.h"
#include "platform/printer.h"

namespace ravo::test {

class FakeDialogs : public FileDialogs {
 public:
  struct OpenCall {
    std::string filter, initialDir;
  };
  // Answers of openFile in order; nullopt (or an empty queue) is a cancelled dialog.
  std::deque<std::optional<std::string>> answers;
  std::vector<OpenCall> opens;
  int printerSelections = 0;

  void answer(std::optional<std::string> file) { answers.push_back(std::move(file)); }

  std::optional<std::string> openFile(const std::string& filter,
                                      const std::string& initialDir) override {
    opens.push_back({filter, initialDir});
    if (answers.empty()) return std::nullopt;
    auto next = answers.front();
    answers.pop_front();
    return next;
  }
  void selectPrinter() override { ++printerSelections; }
};

class FakeLauncher : public Launcher {
 public:
  std::vector<std::string> edited;
  bool fail = false;

  bool editFile(const std::string& nativePath) override {
    edited.push_back(nativePath);
    return !fail;
  }
};

class FakePrinter : public Printer {
 public:
  // Every call in order: "font Courier New 10", "line <text>", "end".
  std::vector<std::string> calls;
  // Finished documents, each its printed lines.
  std::vector<std::vector<std::string>> documents;
  bool fail = false;

  bool setFont(const std::string& face, int points) override {
    calls.push_back("font " + face + " " + std::to_string(points));
    open_ = true;
    return !fail;
  }
  bool printLine(const std::string& line) override {
    calls.push_back("line " + line);
    open_ = true;
    current_.push_back(line);
    return !fail;
  }
  bool endDocument() override {
    calls.push_back("end");
    if (open_) documents.push_back(current_);
    current_.clear();
    open_ = false;
    return !fail;
  }
  // Lines printed since the last endDocument.
  const std::vector<std::string>& pending() const { return current_; }

 private:
  std::vector<std::string> current_;
  bool open_ = false;
};

}  // namespace ravo::test
