#pragma once
// Files on a POSIX system. A program path text becomes a native path under the Ravo home:
// "c:\ravo\ravo.cfg" is $RAVO_HOME/c/ravo/ravo.cfg; "\" and "/" both separate; a text that
// starts with "/" is native already. Each component is matched without regard to letter case
// against what exists, because the program was written for a file system that ignores case.
// Only regular files are read, appended to or replaced; a path where a named pipe, a device, a
// socket or a folder stands is refused without being opened (a link to a regular file is
// followed). Every rename and every file made is followed by a sync of its folder.
// Folders are listed once and kept (FolderListings), and paths once resolved are kept while their
// folder's listing stays the same, so a lookup costs the same in a folder of thousands of files.
#include <time.h>

#include <optional>
#include <string>
#include <unordered_map>

#include "platform/file_lines.h"
#include "platform/files.h"
#include "platform/posix_folder_listings.h"

namespace ravo {

class PosixFiles : public Files {
 public:
  // The moment the program's files were first used: a rewrite's temporary file made after it
  // may be another program's write in flight.
  PosixFiles();

  bool exists(const std::string& path) override;
  std::string refusal(const std::string& path) override;
  bool removeFile(const std::string& path) override;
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
  std::string nativePath(const std::string& path) override;
  std::vector<std::string> removeLeftTemporaries(const std::string& dir,
                                                 int minAgeSeconds) override;

  // The native path, resolved against what exists; nullopt when the path's drive cannot be
  // reached (a drive folder that is a dangling link, or one that could not be created).
  std::optional<std::string> resolve(const std::string& path);

  // How many times a folder was listed, for the benchmarks and the tests of growth.
  uint64_t folderReads() const { return listings_.reads(); }

 private:
  struct Resolved {
    std::string native, folder;
    uint64_t generation = 0;  // of the folder's listing it was resolved against
  };
  static constexpr size_t kMostResolved = 256;

  void changed(const std::string& native);
  void removeRewriteTemporaries(const std::string& dir, const std::string& name);

  timespec started_{};
  FolderListings listings_;
  std::unordered_map<std::string, Resolved> resolved_;
};

}  // namespace ravo
