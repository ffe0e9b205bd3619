/*
 * Gives a test its own folder on disk and points RAVO_HOME at it until destruction. The
 * constructor makes the folder, keeps the variable's earlier value and then sets it; the
 * destructor puts the variable back and deletes the tree. File access turns a program path into a
 * native one through NativeFiles, and the line forms are built on the byte forms. The variable
 * belongs to the whole process, so homes that overlap must end in the reverse order of their
 * making.
 */
#include "temp_home.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "platform/file_lines.h"
#include "platform/native_ports.h"

namespace ravo::test {
namespace fs = std::filesystem;

namespace {

// A null pointer means the variable should not exist; on Windows an empty value is how _putenv_s
// removes it.
void SetHomeVariable(const std::string* value) {
#ifdef _WIN32
  ::_putenv_s("RAVO_HOME", value ? value->c_str() : "");
#else
  if (value) ::setenv("RAVO_HOME", value->c_str(), 1);
  else ::unsetenv("RAVO_HOME");
#endif
}

// A new folder of its own in the temporary folder, named by chance so parallel tests never meet.
std::string MakeUniqueFolder() {
  std::random_device chance;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path folder =
        fs::temp_directory_path() / ("ravo-home-" + std::to_string(chance() % 1000000000u));
    std::error_code ec;
    // An existing folder gives false without an error, so a name already taken leads to another
    // draw; a hundred failures in a row end in the exception.
    if (fs::create_directory(folder, ec)) return folder.string();
  }
  throw std::runtime_error("cannot make a temporary Ravo home");
}

}  // namespace

TempHome::TempHome() : root_(MakeUniqueFolder()) {
  if (const char* old = std::getenv("RAVO_HOME")) {
    hadHome_ = true;
    // Copied before the variable is set, because the text getenv points to may not survive that
    // change.
    savedHome_ = old;
  }
  SetHomeVariable(&root_);
}

TempHome::~TempHome() {
  SetHomeVariable(hadHome_ ? &savedHome_ : nullptr);
  std::error_code ec;
  // Tests may leave read-only folders behind; make them writable so they can be removed.
  for (auto it = fs::recursive_directory_iterator(root_, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    // The permissions come back before the increment opens the folder, so its contents can be
    // visited too. Symbolic links are skipped because permissions follows them and would change a
    // folder outside the home.
    if (it->is_directory(ec) && !it->is_symlink(ec))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  // With an error code a failed removal leaves the folder behind instead of throwing out of the
  // destructor.
  fs::remove_all(root_, ec);
}

std::string TempHome::native(const std::string& programPath) const {
  return NativeFiles().nativePath(programPath);
}

void TempHome::writeBytes(const std::string& programPath, const std::string& content) const {
  const fs::path path = native(programPath);
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  if (!out) ADD_FAILURE() << "TempHome could not write " << path;
}

void TempHome::write(const std::string& programPath, const std::vector<std::string>& lines) const {
  std::string content;
  for (const auto& line : lines) content += line + "\r\n";
  writeBytes(programPath, content);
}

std::string TempHome::bytes(const std::string& programPath) const {
  std::ifstream in(native(programPath), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> TempHome::read(const std::string& programPath) const {
  return SplitFileLines(bytes(programPath));
}

bool TempHome::exists(const std::string& programPath) const {
  std::error_code ec;
  return fs::is_regular_file(native(programPath), ec);
}

std::vector<std::string> TempHome::listFiles() const {
  std::vector<std::string> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root_, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), root_).generic_string());
  }
  // Directory iteration has no fixed order, so only a sorted list can be compared with an expected
  // one.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace ravo::test
