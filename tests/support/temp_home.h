#pragma once
// A fresh Ravo home for one test: a temporary directory that RAVO_HOME points to while the object
// lives (the earlier value is restored), removed afterwards. Paths are the program's own texts.
#include <string>
#include <vector>

namespace ravo::test {

class TempHome {
 public:
  TempHome();
  ~TempHome();
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  const std::string& root() const { return root_; }
  // The native path of a program path text (resolved like the program resolves it).
  std::string native(const std::string& programPath) const;
  // Writes the lines, each ended by CR LF, creating the folders on the way.
  void write(const std::string& programPath, const std::vector<std::string>& lines) const;
  // Writes exact bytes, creating the folders on the way.
  void writeBytes(const std::string& programPath, const std::string& bytes) const;
  // The file's lines (CR LF, LF or CR ends); empty when it is missing.
  std::vector<std::string> read(const std::string& programPath) const;
  // The file's exact content; empty when it is missing.
  std::string bytes(const std::string& programPath) const;
  bool exists(const std::string& programPath) const;
  // Every regular file below the home, as native paths relative to it, sorted.
  std::vector<std::string> listFiles() const;

 private:
  std::string root_;
  std::string savedHome_;
  bool hadHome_ = false;
};

}  // namespace ravo::test
