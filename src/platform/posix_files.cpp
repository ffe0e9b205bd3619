#include "platform/posix_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "platform/file_lines.h"
#include "platform/ravo_home.h"
#include "text/strings.h"

namespace ravo {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::vector<std::string> SplitComponents(const std::string& text) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : text) {
    if (IsSeparator(c)) {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  return parts;
}

std::string Join(const std::string& dir, const std::string& name) {
  return dir == "/" ? "/" + name : dir + "/" + name;
}

bool EntryPresent(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// Opening never waits: a named pipe without a writer, or a terminal without carrier, would
// otherwise hold the program at the open. Such paths are refused before the open anyway; this
// covers one put there in between.
constexpr int kOpenNoWait = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

// What stands at a path that is no regular file, for the analyst.
std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe (FIFO)";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "no regular file";
}

// Whether a path may be used as one of the program's files: a regular file stands there (a link
// to one included), or nothing does yet. Looked at before any open, so a named pipe or a device
// is never opened at all.
bool RegularOrAbsent(const std::string& native) {
  struct stat st;
  return ::stat(native.c_str(), &st) != 0 || S_ISREG(st.st_mode);
}

// The name of an entry of `dir` that equals `name` without regard to letter case: the exact
// spelling when it exists, else the first such entry in sorted order; nullopt when none does.
// Matched against the folder's kept listing; a folder that may be searched but not listed still
// finds the exact spelling.
std::optional<std::string> MatchEntry(FolderListings& listings, const std::string& dir,
                                      const std::string& name) {
  if (const auto* listing = listings.current(dir)) return listing->match(name);
  if (EntryPresent(Join(dir, name))) return name;
  return std::nullopt;
}

bool MakeDirs(const std::string& path) {
  if (path.empty() || path == "/") return true;
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  const auto slash = path.find_last_of('/');
  if (slash != std::string::npos && !MakeDirs(slash == 0 ? "/" : path.substr(0, slash)))
    return false;
  return ::mkdir(path.c_str(), 0777) == 0 || errno == EEXIST;
}

// The native folder of drive `letter`. Created on first use, as every drive of a desktop exists,
// unless it is a link: a link that leads nowhere is a network drive that is not there.
std::optional<std::string> DriveFolder(FolderListings& listings, char letter, bool create) {
  const std::string home = RavoHome();
  const std::string given(1, AsciiLower(letter));
  const auto name = MatchEntry(listings, home, given);
  const std::string folder = Join(home, name.value_or(given));
  struct stat st;
  if (::lstat(folder.c_str(), &st) == 0) {
    if (!S_ISLNK(st.st_mode)) return S_ISDIR(st.st_mode) ? std::optional(folder) : std::nullopt;
    if (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return folder;
    return create ? std::nullopt : std::optional(folder);
  }
  if (!create) return folder;
  if (!MakeDirs(home) || (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST))
    return std::nullopt;
  listings.changed(home, given);
  return folder;
}

// Maps a program path text to a native one, matching each component against what exists.
std::optional<std::string> Map(FolderListings& listings, const std::string& text, bool create) {
  // The system would end the name at a NUL: "0707SCBO\0VARKblk" is no name of a file here.
  if (text.find('\0') != std::string::npos) return std::nullopt;
  std::string base;
  std::string rest = text;
  if (!text.empty() && text[0] == '/') {
    base = "/";
  } else {
    // A text without a drive letter is taken on drive c, the drive the program runs from.
    char drive = 'c';
    if (text.size() >= 2 && IsAsciiLetter(text[0]) && text[1] == ':') {
      drive = text[0];
      rest = text.substr(2);
    }
    const auto folder = DriveFolder(listings, drive, create);
    if (!folder) return std::nullopt;
    base = *folder;
  }
  std::vector<std::string> resolved;
  bool missing = false;
  auto current = [&] {
    std::string path = base;
    for (const auto& part : resolved) path = Join(path, part);
    return path;
  };
  for (const auto& part : SplitComponents(rest)) {
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!resolved.empty()) resolved.pop_back();
      missing = false;
      continue;
    }
    if (!missing) {
      if (auto match = MatchEntry(listings, current(), part)) {
        resolved.push_back(*match);
        continue;
      }
      missing = true;
    }
    resolved.push_back(part);
  }
  return current();
}

std::string ParentOf(const std::string& native) {
  const auto slash = native.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : native.substr(0, slash);
}

bool WriteAll(int fd, const std::string& data) {
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// A rename or a new name in a folder lasts only once the folder itself is on disk.
void SyncDir(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Renames without replacing: the kernel's no-replace rename, else a hard link and an unlink
// (the link fails when the name is taken), else a check and a rename for file systems that
// offer neither.
bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
    return true;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
  struct stat st;
  if (::lstat(from.c_str(), &st) != 0) return false;
  if (!S_ISDIR(st.st_mode)) {
    if (::link(from.c_str(), to.c_str()) == 0) {
      ::unlink(from.c_str());
      return true;
    }
    if (errno == EEXIST) return false;
  }
  if (EntryPresent(to)) return false;
  return ::rename(from.c_str(), to.c_str()) == 0;
}

// Whether a writer holds the file's lock: a rewrite holds its temporary file's until the rename.
bool HeldByWriter(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | kOpenNoWait);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

bool ModifiedBefore(const struct stat& st, const timespec& moment) {
  return st.st_mtim.tv_sec < moment.tv_sec ||
         (st.st_mtim.tv_sec == moment.tv_sec && st.st_mtim.tv_nsec < moment.tv_nsec);
}

// Removes the temporaries in `dir` whose names start with `prefix` (letter case folded), that
// `left` accepts and no writer holds; returns their native paths. The names come from the folder's
// kept listing, so a rewrite in a folder of thousands of files lists it no more.
template <class Accept>
std::vector<std::string> RemoveTemporaries(FolderListings& listings, const std::string& dir,
                                           const std::string& prefix, Accept left) {
  std::vector<std::string> removed;
  const auto* listing = listings.current(dir);
  if (!listing) return removed;
  std::vector<std::string> stale;
  for (const std::string& name : listing->startingWith(prefix)) {
    const auto target = RewriteTarget(name);
    struct stat st;
    const std::string path = Join(dir, name);
    if (target && ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && left(*target, st) &&
        !HeldByWriter(path))
      stale.push_back(name);
  }
  std::sort(stale.begin(), stale.end());
  for (const std::string& name : stale) {
    const std::string path = Join(dir, name);
    if (::unlink(path.c_str()) == 0) removed.push_back(path);
    listings.changed(dir, name);
  }
  return removed;
}

}  // namespace

std::vector<std::string> PosixFiles::removeLeftTemporaries(const std::string& dir,
                                                           int minAgeSeconds) {
  const auto native = resolve(dir);
  if (!native) return {};
  const time_t now = ::time(nullptr);
  return RemoveTemporaries(listings_, *native, ".",
                           [&](const std::string&, const struct stat& st) {
                             return now - st.st_mtime >= minAgeSeconds;
                           });
}

// Only a temporary file made before this program started can be one left by a rewrite cut short:
// a younger one may be another program's rewrite of the same file, still in flight.
void PosixFiles::removeRewriteTemporaries(const std::string& dir, const std::string& name) {
  RemoveTemporaries(listings_, dir, "." + name + ".",
                    [&](const std::string& target, const struct stat& st) {
                      return EqualsIgnoringCase(target, name) && ModifiedBefore(st, started_);
                    });
}


PosixFiles::PosixFiles() { ::clock_gettime(CLOCK_REALTIME, &started_); }

void PosixFiles::changed(const std::string& native) {
  listings_.changed(ParentOf(native), native.substr(native.find_last_of('/') + 1));
}

std::optional<std::string> PosixFiles::resolve(const std::string& path) {
  // A path resolved before holds while its folder's listing is the one it was resolved against:
  // a log tick costs one look at its folder, not one per component.
  // Keyed by the home too: a program path text names another file under another home.
  const std::string key = RavoHome() + '\n' + path;
  if (const auto kept = resolved_.find(key); kept != resolved_.end()) {
    const auto* listing = listings_.current(kept->second.folder);
    if (listing && listing->generation == kept->second.generation) return kept->second.native;
    resolved_.erase(kept);
  }
  auto native = Map(listings_, path, true);
  if (!native) return native;
  const std::string folder = ParentOf(*native);
  if (const auto* listing = listings_.current(folder)) {
    if (resolved_.size() >= kMostResolved) resolved_.clear();
    resolved_[key] = {*native, folder, listing->generation};
  }
  return native;
}

std::string PosixFiles::refusal(const std::string& path) {
  if (path.empty()) return {};
  const auto native = Map(listings_, path, false);
  struct stat st;
  if (!native || ::stat(native->c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
  std::string where = *native;
  struct stat link;
  if (::lstat(native->c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    char real[PATH_MAX];
    where += " links to " + std::string(::realpath(native->c_str(), real) ? real : "elsewhere") +
             ", which";
  }
  return where + " is " + KindOf(st.st_mode) +
         ", not a regular file: Ravo neither reads it nor writes over it.";
}

bool PosixFiles::removeFile(const std::string& path) {
  const auto native = resolve(path);
  struct stat st;
  if (!native || ::lstat(native->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const bool removed = ::unlink(native->c_str()) == 0;
  changed(*native);
  if (!removed) return false;
  SyncDir(ParentOf(*native));
  return true;
}

std::string PosixFiles::nativePath(const std::string& path) {
  if (auto native = Map(listings_, path, false)) return *native;
  return path;
}

bool PosixFiles::exists(const std::string& path) {
  const auto native = resolve(path);
  struct stat st;
  return native && ::stat(native->c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool PosixFiles::dirExists(const std::string& path) {
  const auto native = resolve(path);
  struct stat st;
  return native && ::stat(native->c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {

// Whether a folder's entry is a regular file (a link to one included): the entry's own type
// where the file system gives it, a stat only for links and entries of no known type.
bool IsRegularEntry(const std::string& dir, const dirent& e) {
  if (e.d_type == DT_REG) return true;
  if (e.d_type != DT_LNK && e.d_type != DT_UNKNOWN) return false;
  struct stat st;
  return ::stat(Join(dir, e.d_name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The regular files of a native folder, sorted; at most `most` of them.
std::vector<std::string> RegularFiles(const std::string& dir, size_t most) {
  std::vector<std::string> names;
  std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(dir.c_str()), ::closedir);
  if (!d) return names;
  while (names.size() < most)
    if (const dirent* e = ::readdir(d.get()); !e) break;
    else if (IsRegularEntry(dir, *e)) names.emplace_back(e->d_name);
  std::sort(names.begin(), names.end());
  return names;
}

// The folders of a native folder, sorted, without "." and "..".
std::vector<std::string> Folders(const std::string& dir) {
  std::vector<std::string> names;
  std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(dir.c_str()), ::closedir);
  if (!d) return names;
  while (const dirent* e = ::readdir(d.get())) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat st;
    if (e->d_type == DT_DIR ||
        ((e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) &&
         ::stat(Join(dir, name).c_str(), &st) == 0 && S_ISDIR(st.st_mode)))
      names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::vector<std::string> PosixFiles::folderNames(const std::string& dir) {
  const auto native = resolve(dir);
  return native ? Folders(*native) : std::vector<std::string>{};
}

bool PosixFiles::anyFileIn(const std::string& dir) {
  const auto native = resolve(dir);
  return native && !RegularFiles(*native, 1).empty();
}

std::vector<std::string> PosixFiles::fileNames(const std::string& dir) {
  const auto native = resolve(dir);
  return native ? RegularFiles(*native, SIZE_MAX) : std::vector<std::string>{};
}

bool PosixFiles::createDir(const std::string& dir) {
  const auto native = resolve(dir);
  if (!native) return false;
  if (::mkdir(native->c_str(), 0777) == 0) {
    changed(*native);
    listings_.made(*native);
    SyncDir(ParentOf(*native));
  } else if (errno != EEXIST) {
    return false;
  }
  struct stat st;
  return ::stat(native->c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool PosixFiles::rename(const std::string& from, const std::string& to) {
  const auto source = resolve(from);
  auto target = resolve(to);
  if (!source || !target || !EntryPresent(*source)) return false;
  if (*source == *target) {
    // The same file named with other letter cases: the new spelling is taken, as a file system
    // that ignores case would do.
    const auto parts = SplitComponents(to);
    const std::string spelled = Join(ParentOf(*target), parts.back());
    if (parts.back().empty() || spelled == *source) return !parts.back().empty();
    const bool renamed = ::rename(source->c_str(), spelled.c_str()) == 0;
    changed(*source);
    changed(spelled);
    if (!renamed) return false;
    SyncDir(ParentOf(spelled));
    return true;
  }
  const bool renamed = RenameNoReplace(*source, *target);
  changed(*source);
  changed(*target);
  if (!renamed) return false;
  SyncDir(ParentOf(*target));
  if (ParentOf(*source) != ParentOf(*target)) SyncDir(ParentOf(*source));
  return true;
}

std::optional<std::vector<std::string>> PosixFiles::readLines(const std::string& path) {
  const auto native = resolve(path);
  if (!native || !RegularOrAbsent(*native)) return std::nullopt;
  const int fd = ::open(native->c_str(), O_RDONLY | kOpenNoWait);
  if (fd < 0) return std::nullopt;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string content;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    content.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return SplitFileLines(content);
}

bool PosixFiles::appendLines(const std::string& path, const std::vector<std::string>& lines,
                             bool sync) {
  const auto native = resolve(path);
  if (!native) return false;
  // One look before the open: a regular file (or a link to one) is there, or nothing is (then
  // whether a dangling link stands there).
  struct stat st;
  bool existed = true;
  if (::stat(native->c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return false;
  } else {
    existed = EntryPresent(*native);
  }
  const int fd = ::open(native->c_str(), O_WRONLY | O_APPEND | O_CREAT | kOpenNoWait, 0666);
  if (fd < 0) return false;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  const off_t before = st.st_size;
  bool ok = WriteAll(fd, FileContent(lines));
  if (ok && sync) ok = ::fsync(fd) == 0;
  if (ok && !existed) SyncDir(ParentOf(*native));
  if (!ok) {
    // Whole lines or nothing: a part written before the disk filled would tear the line that
    // the retry appends after it.
    if (existed) {
      if (::ftruncate(fd, before) == 0 && sync) ::fsync(fd);
    } else {
      ::unlink(native->c_str());
    }
  }
  if (!existed) changed(*native);
  return ::close(fd) == 0 && ok;
}

bool PosixFiles::writeLines(const std::string& path, const std::vector<std::string>& lines) {
  auto native = resolve(path);
  if (!native) return false;
  // A target that is a link is rewritten where the link leads; the link stays.
  struct stat st;
  if (::lstat(native->c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char real[PATH_MAX];
    if (!::realpath(native->c_str(), real)) return false;
    native = real;
  }
  if (!RegularOrAbsent(*native)) return false;
  const std::string dir = ParentOf(*native);
  const std::string name = native->substr(native->find_last_of('/') + 1);
  removeRewriteTemporaries(dir, name);
  std::string temp = Join(dir, "." + name + ".XXXXXX");
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  // Held until the rename, so another program's rewrite of the same file leaves it alone.
  ::flock(fd, LOCK_EX | LOCK_NB);
  const mode_t mode = ::stat(native->c_str(), &st) == 0 ? (st.st_mode & 07777) : NewFileMode();
  bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, FileContent(lines)) && ::fsync(fd) == 0;
  if (ok) ok = ::rename(temp.c_str(), native->c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  // The data is on disk (fsync) before the rename: closing can lose nothing more.
  ::close(fd);
  changed(*native);
  if (!ok) return false;
  SyncDir(dir);
  return true;
}

}  // namespace ravo
