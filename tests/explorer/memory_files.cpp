/*
 * Keeps files in a map from normalised path to shared, read-only contents. Paths are turned into
 * keys before a lookup, so that two spellings of one path meet in the same entry. Writing lines
 * goes through writable(), which clones an entry that another copy of the object still shares, so
 * a change stays in the copy that made it.
 */
#include "explorer/memory_files.h"

#include <algorithm>
#include <cctype>

namespace ravo::explorer {

// toupper needs an unsigned value, since a negative char is undefined behaviour there. "q:/chl/"
// becomes "Q:\CHL".
std::string MemoryFiles::Key(const std::string& path) {
  std::string key;
  for (char c : path) key += c == '/' ? '\\' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  while (key.size() > 1 && key.back() == '\\') key.pop_back();
  return key;
}

std::string MemoryFiles::Parent(const std::string& key) {
  const size_t cut = key.rfind('\\');
  return cut == std::string::npos ? std::string() : key.substr(0, cut);
}

bool MemoryFiles::exists(const std::string& path) { return files_.count(Key(path)) > 0; }

bool MemoryFiles::dirExists(const std::string& path) {
  const std::string key = Key(path);
  if (dirs_.count(key)) return true;
  // Only files directly inside count: a file A\B\C makes A\B exist, but not A.
  return std::any_of(files_.begin(), files_.end(),
                     [&](const auto& f) { return Parent(f.first) == key; });
}

bool MemoryFiles::anyFileIn(const std::string& dir) { return !fileNames(dir).empty(); }

std::vector<std::string> MemoryFiles::fileNames(const std::string& dir) {
  const std::string key = Key(dir);
  std::vector<std::string> names;
  for (const auto& [path, file] : files_)
    if (Parent(path) == key) names.push_back(file->name);
  std::sort(names.begin(), names.end());
  return names;
}

bool MemoryFiles::createDir(const std::string& dir) {
  dirs_.insert(Key(dir));
  return true;
}

bool MemoryFiles::rename(const std::string& from, const std::string& to) {
  const auto it = files_.find(Key(from));
  if (it == files_.end() || files_.count(Key(to))) return false;
  // The entry may be shared with another copy, so the name is changed in a clone.
  auto moved = std::make_shared<File>(*it->second);
  const std::string key = Key(to);
  moved->name = key.substr(key.rfind('\\') + 1);
  files_.erase(it);
  files_[key] = std::move(moved);
  return true;
}

std::optional<std::vector<std::string>> MemoryFiles::readLines(const std::string& path) {
  const auto it = files_.find(Key(path));
  if (it == files_.end()) return std::nullopt;
  return it->second->lines;
}

MemoryFiles::File& MemoryFiles::writable(const std::string& key) {
  // operator[] leaves a null pointer for a new path; it becomes an empty file here, so appending
  // to a missing file creates it.
  std::shared_ptr<const File>& file = files_[key];
  if (!file) file = std::make_shared<File>(File{key.substr(key.rfind('\\') + 1), {}});
  else if (file.use_count() > 1) file = std::make_shared<File>(*file);
  return const_cast<File&>(*file);  // this copy holds the only reference
}

bool MemoryFiles::appendLines(const std::string& path, const std::vector<std::string>& lines,
                              bool) {
  File& file = writable(Key(path));
  file.lines.insert(file.lines.end(), lines.begin(), lines.end());
  return true;
}

bool MemoryFiles::writeLines(const std::string& path, const std::vector<std::string>& lines) {
  writable(Key(path)).lines = lines;
  return true;
}

std::vector<std::string> MemoryFiles::lines(const std::string& path) const {
  const auto it = files_.find(Key(path));
  return it == files_.end() ? std::vector<std::string>{} : it->second->lines;
}

}  // namespace ravo::explorer
