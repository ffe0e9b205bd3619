#pragma once
// What every fuzz target shares: files held in memory (so a fuzzed path can never reach the real
// disk), a prompter that answers every question the way that ends it, and a Session on them.
//
//   FuzzRig rig;                           // default settings, nothing on "disk"
//   rig.files.put("c:\\ravo\\ravo.cfg", bytes);
//   LoadSettings(rig.s.settings, rig.files, rig.prompter, rig.dialogs);
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "model/session.h"
#include "platform/posix_files.h"
#include "settings/settings_file.h"
#include "support/fake_dialogs.h"
#include "support/fed_serial_line.h"
#include "support/fixed_clock.h"

namespace ravo::fuzz {

// A fault the fuzzer should keep: prints why and aborts, so libFuzzer saves the input.
[[noreturn]] inline void Fail(const std::string& why) {
  std::fprintf(stderr, "FUZZ ASSERTION: %s\n", why.c_str());
  std::abort();
}

// Files keyed by their program path, letter case and "/" against "\" ignored like the real ones.
class MemoryFiles : public Files {
 public:
  static std::string Key(std::string path) {
    for (char& c : path) {
      if (c == '/') c = '\\';
      else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    while (path.size() > 1 && path.back() == '\\') path.pop_back();
    return path;
  }
  void put(const std::string& path, std::string bytes) { files_[Key(path)] = std::move(bytes); }
  const std::string* get(const std::string& path) const {
    const auto it = files_.find(Key(path));
    return it == files_.end() ? nullptr : &it->second;
  }
  const std::map<std::string, std::string>& all() const { return files_; }

  bool exists(const std::string& path) override { return files_.count(Key(path)) > 0; }
  bool dirExists(const std::string&) override { return true; }
  bool anyFileIn(const std::string& dir) override {
    const std::string prefix = Key(dir) + "\\";
    const auto it = files_.lower_bound(prefix);
    return it != files_.end() && it->first.compare(0, prefix.size(), prefix) == 0;
  }
  std::vector<std::string> fileNames(const std::string& dir) override {
    const std::string prefix = Key(dir) + "\\";
    std::vector<std::string> names;
    for (auto it = files_.lower_bound(prefix);
         it != files_.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
      if (it->first.find('\\', prefix.size()) == std::string::npos)
        names.push_back(it->first.substr(prefix.size()));
    return names;
  }
  bool createDir(const std::string&) override { return true; }
  bool rename(const std::string& from, const std::string& to) override {
    const auto it = files_.find(Key(from));
    if (it == files_.end() || exists(to)) return false;
    files_[Key(to)] = std::move(it->second);
    files_.erase(Key(from));
    return true;
  }
  std::optional<std::vector<std::string>> readLines(const std::string& path) override {
    const std::string* bytes = get(path);
    if (!bytes) return std::nullopt;
    return SplitFileLines(*bytes);
  }
  bool appendLines(const std::string& path, const std::vector<std::string>& lines,
                   bool) override {
    std::string& bytes = files_[Key(path)];
    for (const std::string& line : lines) bytes += line + "\r\n";
    return true;
  }
  bool writeLines(const std::string& path, const std::vector<std::string>& lines) override {
    files_[Key(path)].clear();
    return appendLines(path, lines, true);
  }
  std::string nativePath(const std::string& path) override { return path; }

 private:
  std::map<std::string, std::string> files_;
};

// Answers OK, Cancel or No (Yes to "create the station file", which ends the not-found loop).
// A program that keeps asking without end has trapped the analyst: that is a fault.
class AnsweringPrompter : public Prompter {
 public:
  int asked = 0;
  Answer ask(const std::string& prompt, const std::string&, Buttons buttons, Icon) override {
    if (++asked > 500) Fail("more than 500 questions in a row; the last: " + prompt);
    switch (buttons) {
      case Buttons::Ok: return Answer::Ok;
      case Buttons::OkCancel: return Answer::Cancel;
      case Buttons::YesNo: return Answer::No;
      case Buttons::YesNoCancel: return Answer::Yes;
    }
    return Answer::Ok;
  }
};

struct FuzzPorts {
  MemoryFiles files;
  test::FixedClock clock;
  AnsweringPrompter prompter;
  test::FedSerialLine serial;
  test::FakeDialogs dialogs;
  test::FakeLauncher launcher;
  test::FakePrinter printer;
  Ports ports() { return Ports{files, clock, prompter, serial, dialogs, launcher, printer}; }
};

struct FuzzRig : FuzzPorts {
  Session s{ports()};
  FuzzRig() { MakeDefaultSettings(s.settings); }
};

// The fuzzer's bytes as text.
inline std::string Text(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// Splits the input at a separator byte sequence into at most `parts` pieces (missing ones empty).
inline std::vector<std::string> Parts(std::string_view input, std::string_view separator,
                                      size_t parts) {
  std::vector<std::string> out;
  while (out.size() + 1 < parts) {
    const size_t at = input.find(separator);
    if (at == std::string_view::npos) break;
    out.emplace_back(input.substr(0, at));
    input.remove_prefix(at + separator.size());
  }
  out.emplace_back(input);
  out.resize(parts);
  return out;
}

}  // namespace ravo::fuzz
