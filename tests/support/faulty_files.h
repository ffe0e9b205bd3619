#pragma once
// A Files decorator that makes chosen operations fail: failOn(op, pathPart, times) fails the next
// `times` calls of `op` whose path (either path, for rename) contains `pathPart` (any case;
// an empty part matches every path); times < 0 fails always. Every call is counted per operation.
// Everything else goes to the real Files underneath.
#include <map>
#include <string>
#include <vector>

#include "platform/files.h"

namespace ravo::test {

enum class FileOp { Exists, DirExists, AnyFileIn, FileNames, CreateDir, Rename, ReadLines, AppendLines,
                    WriteLines };

class FaultyFiles : public Files {
 public:
  explicit FaultyFiles(Files& real) : real_(real) {}

  static constexpr int kAlways = -1;
  void failOn(FileOp op, std::string pathPart, int times = kAlways);
  void clearFaults() { faults_.clear(); }
  // Calls of an operation so far, and how many of them were made to fail.
  int calls(FileOp op) const;
  int failures(FileOp op) const;
  // Calls of an operation on paths containing the text (any case).
  int callsOn(FileOp op, const std::string& pathPart) const;

  bool exists(const std::string& path) override;
  bool dirExists(const std::string& path) override;
  bool anyFileIn(const std::string& dir) override;
  std::vector<std::string> fileNames(const std::string& dir) override;
  std::vector<std::string> folderNames(const std::string& dir) override;
  bool createDir(const std::string& dir) override;
  bool rename(const std::string& from, const std::string& to) override;
  std::optional<std::vector<std::string>> readLines(const std::string& path) override;
  bool appendLines(const std::string& path, const std::vector<std::string>& lines,
                   bool sync = false) override;
  bool writeLines(const std::string& path, const std::vector<std::string>& lines) override;
  std::string nativePath(const std::string& path) override { return real_.nativePath(path); }
  std::string refusal(const std::string& path) override { return real_.refusal(path); }
  bool removeFile(const std::string& path) override { return real_.removeFile(path); }
  std::vector<std::string> removeLeftTemporaries(const std::string& dir,
                                                 int minAgeSeconds) override {
    return real_.removeLeftTemporaries(dir, minAgeSeconds);
  }

 private:
  struct Fault {
    FileOp op;
    std::string part;
    int left;
  };
  // Counts the call and tells whether it is to fail.
  bool fails(FileOp op, const std::string& path, const std::string& other = {});

  Files& real_;
  std::vector<Fault> faults_;
  std::map<FileOp, int> calls_, failures_;
  std::vector<std::pair<FileOp, std::string>> log_;
};

}  // namespace ravo::test
