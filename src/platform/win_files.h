#pragma once
// Files on Windows. A program path text is a native path: "c:\ravo\ravo.cfg" is that file, its
// letter case as the file system takes it; "\" and "/" both separate, and a text without a drive
// is on drive c. Only when RAVO_HOME is set (a test mode) are the drives folders of it, as on
// POSIX: "c:\ravo\ravo.cfg" is %RAVO_HOME%\c\ravo\ravo.cfg, and a path already under it is
// native. Paths are UTF-8 in the program and wide at the system's calls.
//
// A name Windows cannot give a file (a device name such as CON or COM1, or one of < > : " | ? *)
// is refused with a sentence for the analyst. A rewrite goes to a temporary file beside the
// file, flushed to disk and moved over it; a file another program holds open without letting it
// be replaced (a spreadsheet showing it) fails the save, and refusal() names that program.
#include <optional>
#include <string>

#include "platform/files.h"

namespace ravo {

class WinFiles : public Files {
 public:
  // The moment the program's files were first used (see PosixFiles).
  WinFiles();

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

 private:
  unsigned long long started_ = 0;  // FILETIME, 100 ns since 1601
};

// Why a name cannot be a Windows file's, for the analyst; empty when it can.
std::string ReservedNameText(const std::string& path);

}  // namespace ravo
