/*
 * Puts a decision in front of the real file operations: each override here first asks fails(),
 * which logs and counts the call and looks for a matching fault. A hit returns the operation's
 * failure value without reaching the real files, so a failed write or rename leaves the disk
 * untouched.
 */
#include "faulty_files.h"

#include "text/strings.h"

namespace ravo::test {
namespace {

bool HasPart(const std::string& path, const std::string& part) {
  return part.empty() || Contains(Upper(path), Upper(part));
}

}  // namespace

// Faults add up and are tried in the order given: with times 1 and then 2 for the same operation
// and path, three calls fail and the fourth goes through.
void FaultyFiles::failOn(FileOp op, std::string pathPart, int times) {
  faults_.push_back({op, std::move(pathPart), times});
}

int FaultyFiles::calls(FileOp op) const {
  const auto it = calls_.find(op);
  return it == calls_.end() ? 0 : it->second;
}

int FaultyFiles::failures(FileOp op) const {
  const auto it = failures_.find(op);
  return it == failures_.end() ? 0 : it->second;
}

int FaultyFiles::callsOn(FileOp op, const std::string& pathPart) const {
  int n = 0;
  // A rename is one log entry holding both paths, so it counts once even when both contain the
  // text.
  for (const auto& [o, path] : log_) n += o == op && HasPart(path, pathPart);
  return n;
}

bool FaultyFiles::fails(FileOp op, const std::string& path, const std::string& other) {
  // Counted and logged before the decision, so calls() includes the calls that were made to fail.
  ++calls_[op];
  log_.emplace_back(op, other.empty() ? path : path + "|" + other);
  for (auto& f : faults_) {
    // A used-up fault stays in the list but is passed over, which lets a later one match.
    if (f.op != op || f.left == 0) continue;
    if (!HasPart(path, f.part) && !(other.size() && HasPart(other, f.part))) continue;
    // A negative count is never lowered, so it never runs out.
    if (f.left > 0) --f.left;
    ++failures_[op];
    return true;
  }
  return false;
}

bool FaultyFiles::exists(const std::string& path) {
  return !fails(FileOp::Exists, path) && real_.exists(path);
}
bool FaultyFiles::dirExists(const std::string& path) {
  return !fails(FileOp::DirExists, path) && real_.dirExists(path);
}
bool FaultyFiles::anyFileIn(const std::string& dir) {
  return !fails(FileOp::AnyFileIn, dir) && real_.anyFileIn(dir);
}
std::vector<std::string> FaultyFiles::fileNames(const std::string& dir) {
  // The caller sees an empty list, the same as for a folder without files.
  if (fails(FileOp::FileNames, dir)) return {};
  return real_.fileNames(dir);
}
std::vector<std::string> FaultyFiles::folderNames(const std::string& dir) {
  // Shares its operation with fileNames(), so one fault hits both listings and their counts are
  // combined.
  if (fails(FileOp::FileNames, dir)) return {};
  return real_.folderNames(dir);
}
bool FaultyFiles::createDir(const std::string& dir) {
  return !fails(FileOp::CreateDir, dir) && real_.createDir(dir);
}
bool FaultyFiles::rename(const std::string& from, const std::string& to) {
  return !fails(FileOp::Rename, from, to) && real_.rename(from, to);
}
std::optional<std::vector<std::string>> FaultyFiles::readLines(const std::string& path) {
  // No value means the read failed, which differs from a file read as zero lines.
  if (fails(FileOp::ReadLines, path)) return std::nullopt;
  return real_.readLines(path);
}
bool FaultyFiles::appendLines(const std::string& path, const std::vector<std::string>& lines,
                              bool sync) {
  return !fails(FileOp::AppendLines, path) && real_.appendLines(path, lines, sync);
}
bool FaultyFiles::writeLines(const std::string& path, const std::vector<std::string>& lines) {
  return !fails(FileOp::WriteLines, path) && real_.writeLines(path, lines);
}

}  // namespace ravo::test
