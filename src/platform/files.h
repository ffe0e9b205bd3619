#pragma once
// The file system as the core sees it. Paths are the program's own texts ("c:\ravo\ravo.cfg",
// DataPath & "chl" & ProcNum); only an implementation of Files turns them into native paths.
// Files are 8-bit text with CR LF line ends; every operation opens, works and closes.
#include <optional>
#include <string>
#include <vector>

namespace ravo {

class Files {
 public:
  virtual ~Files() = default;

  // Whether a regular file exists at the path (directly or through a link).
  virtual bool exists(const std::string& path) = 0;
  // Only regular files are the program's files: a path at which something else stands (a named
  // pipe, a device, a socket, a folder, or a link to one) is neither read, appended to nor
  // replaced. This is the sentence for the analyst that names what stands there; empty when the
  // path holds a regular file or nothing.
  virtual std::string refusal(const std::string& path) {
    (void)path;
    return {};
  }
  virtual bool dirExists(const std::string& path) = 0;
  // Whether a directory listing of `dir` yields any file.
  virtual bool anyFileIn(const std::string& dir) = 0;
  // The names of the regular files in `dir` (not their paths), sorted; empty when it cannot be
  // listed.
  virtual std::vector<std::string> fileNames(const std::string& dir) = 0;
  // The names of the folders in `dir`, sorted; empty when it cannot be listed (and from a Files
  // that keeps no folders).
  virtual std::vector<std::string> folderNames(const std::string&) { return {}; }
  // Creates one directory level (its parent must exist). True when it exists afterwards.
  virtual bool createDir(const std::string& dir) = 0;
  // Renames a file or a folder. Never replaces an existing one: fails when `to` is taken.
  virtual bool rename(const std::string& from, const std::string& to) = 0;
  // Removes a regular file. False when it could not be removed or is no regular file.
  virtual bool removeFile(const std::string& path) {
    (void)path;
    return false;
  }

  // Every line of the file, line ends (CR LF, LF or CR) and the UTF-8 byte-order mark before its
  // first text (blank lines before it or not) removed. nullopt when it cannot be read.
  virtual std::optional<std::vector<std::string>> readLines(const std::string& path) = 0;
  // Appends lines, each followed by CR LF, creating the file when missing. `sync` flushes the
  // data to disk before returning (lines that hold accepted readings).
  virtual bool appendLines(const std::string& path, const std::vector<std::string>& lines,
                           bool sync = false) = 0;
  bool appendLine(const std::string& path, const std::string& line, bool sync = false) {
    return appendLines(path, {line}, sync);
  }
  // Replaces the whole file with these lines: written to a temporary file beside it, flushed to
  // disk and renamed into place, so a crash never leaves it half written. Temporary files of the
  // same file left by an earlier rewrite cut short are removed first; one that another program
  // may still be writing (made since this program started, or held by its writer) is kept.
  virtual bool writeLines(const std::string& path, const std::vector<std::string>& lines) = 0;

  // Removes the temporary files that rewrites cut short (a crash, a power cut) left in `dir`:
  // "." & a file's name & "." & six letters or digits, at least `minAgeSeconds` old and held by no
  // writer. Returns the native paths removed. Files that make no such temporaries remove nothing.
  virtual std::vector<std::string> removeLeftTemporaries(const std::string& dir,
                                                         int minAgeSeconds) {
    (void)dir, (void)minAgeSeconds;
    return {};
  }

  // The native path a program path text names (for dialogs, the editor and messages).
  virtual std::string nativePath(const std::string& path) = 0;
};

}  // namespace ravo
