#pragma once
// Files held in memory, so that the run explorer copies a whole world (its files included) at
// every state it keeps. Paths are the program's own texts; letter case and "/" or "\" do not
// matter, as on the cruise's machines.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/files.h"

namespace ravo::explorer {

class MemoryFiles : public Files {
 public:
  bool exists(const std::string& path) override;
  bool dirExists(const std::string& path) override;
  bool anyFileIn(const std::string& dir) override;
  std::vector<std::string> fileNames(const std::string& dir) override;
  bool createDir(const std::string& dir) override;
  bool rename(const std::string& from, const std::string& to) override;
  std::optional<std::vector<std::string>> readLines(const std::string& path) override;
  bool appendLines(const std::string& path, const std::vector<std::string>& lines,
                   bool sync) override;
  bool writeLines(const std::string& path, const std::vector<std::string>& lines) override;
  std::string nativePath(const std::string& path) override { return Key(path); }

  // The lines of a file, empty when it is missing.
  std::vector<std::string> lines(const std::string& path) const;

 private:
  static std::string Key(const std::string& path);
  static std::string Parent(const std::string& key);

  struct File {
    std::string name;  // as first written, for listings
    std::vector<std::string> lines;
  };
  // Shared between copies until one of them writes it: a copy of the world copies no lines.
  std::map<std::string, std::shared_ptr<const File>> files_;
  File& writable(const std::string& key);
  std::set<std::string> dirs_;
};

}  // namespace ravo::explorer
