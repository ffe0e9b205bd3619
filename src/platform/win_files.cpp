/*
 * Carries out the program's file operations on Windows, with drive-letter, network or home paths
 * as input. An operation on files passes its text through Resolve, which turns down names Windows
 * cannot store and maps the others, below RAVO_HOME when that is set; the attributes then keep
 * folders and devices from being handled as files. A rewrite fills a temporary file beside the
 * target and moves it over, while a failed append is undone. The time at which the object was
 * built tells leftovers of earlier runs from temporary files that may still be in use.
 */
#include "platform/win_files.h"

#include <windows.h>
#include <restartmanager.h>

#include <algorithm>
#include <memory>

#include "platform/file_lines.h"
#include "platform/win_text.h"
#include "text/strings.h"

namespace ravo {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The added backslash closes the last part. A ".." with nothing before it is dropped, so the
// result cannot climb above its root: "\a\..\..\b" gives just "b".
std::vector<std::string> Components(const std::string& text) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : text + "\\") {
    if (!IsSeparator(c)) {
      part += c;
      continue;
    }
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    part.clear();
  }
  return parts;
}

bool HasDrive(const std::string& text) {
  return text.size() >= 2 && IsAsciiLetter(text[0]) && text[1] == ':';
}

// "\\server\share\...": a network path, which no drive letter names.
bool IsNetworkPath(const std::string& text) {
  return text.size() >= 2 && IsSeparator(text[0]) && IsSeparator(text[1]);
}

std::string WithBackslashes(std::string text) {
  std::replace(text.begin(), text.end(), '/', '\\');
  return text;
}

// Whether `path` is `folder` or lies below it, letter case aside.
bool Within(const std::string& path, const std::string& folder) {
  // Trailing separators go first, so that the character after the prefix decides: for the folder
  // "d:\home\", "D:/home/x" lies within and "d:\home2" does not.
  std::string f = WithBackslashes(folder);
  while (EndsWith(f, "\\")) f.pop_back();
  const std::string p = WithBackslashes(path);
  return p.size() >= f.size() && EqualsIgnoringCase(p.substr(0, f.size()), f) &&
         (p.size() == f.size() || p[f.size()] == '\\');
}

// The native path of a program path text: a root ("c:", "\\server\share" or the home's drive
// folder) and the components below it, "." and ".." resolved.
std::string Map(const std::string& text) {
  const std::string home = EnvironmentValue("RAVO_HOME");
  std::string root, rest = text;
  // A text that already lies in the home, such as an earlier result of this function, is not
  // mapped a second time. With the home "d:\h", "D:/h/c/x.txt" becomes "d:\h\c\x.txt". Swapping
  // slashes keeps the length, so h.size() also fits the original text.
  if (!home.empty() && Within(text, home)) {
    std::string h = WithBackslashes(home);
    while (EndsWith(h, "\\")) h.pop_back();
    root = h;
    rest = text.substr(h.size());
  } else if (IsNetworkPath(text)) {
    const auto parts = Components(text);  // \\server\share\...
    // Without a share name there is no root to build on, so the text goes back with only its
    // slashes changed.
    if (parts.size() < 2) return WithBackslashes(text);
    root = "\\\\" + parts[0] + "\\" + parts[1];
    rest.clear();
    for (size_t i = 2; i < parts.size(); ++i) rest += "\\" + parts[i];
  } else {
    // A text without a drive letter is taken on drive c, the drive the program runs from.
    char drive = 'c';
    if (HasDrive(text)) {
      drive = text[0];
      rest = text.substr(2);
    }
    // With the home "d:\h", "C:\data\x.txt" becomes "d:\h\c\data\x.txt"; without a home it keeps
    // its own drive. "a.txt" and "\a.txt" both land in the root of drive c, so the process's
    // working folder plays no part.
    root = home.empty() ? std::string(1, drive) + ":"
                        : WithBackslashes(home) + (EndsWith(home, "\\") ? "" : "\\") +
                              std::string(1, AsciiLower(drive));
  }
  std::string native = root;
  for (const std::string& part : Components(rest)) native += "\\" + part;
  // To Windows a bare "c:" means the current folder on that drive; the backslash makes it the
  // root.
  return native == root && root.size() == 2 ? root + "\\" : native;
}

// A name Windows reserves for a device, whatever follows a dot ("con.txt" is the console too).
bool IsDeviceName(const std::string& component) {
  // Cut at the first dot and stripped of trailing spaces, "nul .txt" is tested as "nul".
  // "com1.log" counts as a device, while "com10" is too long and "com0" is outside the digits 1 to
  // 9.
  std::string base = component.substr(0, component.find('.'));
  while (!base.empty() && (base.back() == ' ')) base.pop_back();
  for (const char* device : {"CON", "PRN", "AUX", "NUL"})
    if (EqualsIgnoringCase(base, device)) return true;
  return base.size() == 4 && (EqualsIgnoringCase(base.substr(0, 3), "COM") ||
                              EqualsIgnoringCase(base.substr(0, 3), "LPT")) &&
         base[3] >= '1' && base[3] <= '9';
}

bool HasForbiddenCharacter(const std::string& component) {
  // Without the cast, UTF-8 bytes above 127 could be negative where char is signed and would pass
  // for control characters.
  return std::any_of(component.begin(), component.end(), [](char c) {
    return static_cast<unsigned char>(c) < 32 || std::string_view("<>:\"|?*").find(c) !=
                                                      std::string_view::npos;
  });
}

// The native path, or nullopt when a component is no name Windows can give a file. In the test
// mode a drive's folder is made on first use, as every drive of a desktop exists.
std::optional<std::string> Resolve(const std::string& text) {
  // Windows ends a path at the first NUL, so such a text would reach a different file from the one
  // it names.
  if (text.find('\0') != std::string::npos || !ReservedNameText(text).empty())
    return std::nullopt;
  const std::string home = EnvironmentValue("RAVO_HOME");
  // CreateDirectoryW makes one level at a time, so the home comes before the drive's folder. Its
  // results are ignored: a folder that exists already is the usual case, and a real failure shows
  // when the path is used.
  if (!home.empty() && !Within(text, home) && !IsNetworkPath(text)) {
    ::CreateDirectoryW(Wide(home).c_str(), nullptr);
    ::CreateDirectoryW(Wide(Map(HasDrive(text) ? text.substr(0, 2) : "c:")).c_str(), nullptr);
  }
  return Map(text);
}

std::string ParentOf(const std::string& native) {
  const auto slash = native.find_last_of('\\');
  if (slash == std::string::npos) return ".";
  // "c:\a.txt" gives "c:\" with its backslash, since "c:" alone is not the root; "c:\d\a.txt"
  // gives "c:\d".
  return slash == 2 && native[1] == ':' ? native.substr(0, 3) : native.substr(0, slash);
}

std::string NameOf(const std::string& native) {
  // Without a backslash npos + 1 wraps to 0, and the whole text is the name.
  return native.substr(native.find_last_of('\\') + 1);
}

DWORD Attributes(const std::string& native) {
  return ::GetFileAttributesW(Wide(native).c_str());
}

bool IsRegular(DWORD a) {
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY) &&
         !(a & FILE_ATTRIBUTE_DEVICE);
}
// INVALID_FILE_ATTRIBUTES has all bits set, so without the first test a missing path would pass
// for a folder.
bool IsFolder(DWORD a) { return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY); }

struct HandleCloser {
  void operator()(HANDLE h) const { ::CloseHandle(h); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

Handle Open(const std::string& native, DWORD access, DWORD share, DWORD disposition,
            DWORD flags = FILE_ATTRIBUTE_NORMAL) {
  // CreateFileW reports failure as INVALID_HANDLE_VALUE, which becomes null so that Handle tests
  // false and does not close it. Callers read GetLastError right after this function, so no other
  // Windows call may follow the open here.
  HANDLE h = ::CreateFileW(Wide(native).c_str(), access, share, nullptr, disposition, flags,
                           nullptr);
  return Handle(h == INVALID_HANDLE_VALUE ? nullptr : h);
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Only a file on a disk is one of the program's: a console, a pipe or a printer port is not.
bool OnDisk(HANDLE h) { return ::GetFileType(h) == FILE_TYPE_DISK; }

bool WriteAll(HANDLE h, const std::string& data) {
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    // WriteFile takes a 32-bit count, so large data goes out in pieces of at most 1 GiB.
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(left, 1u << 30));
    DWORD written = 0;
    // A write that succeeds with no bytes counts as a failure, or the loop would not end.
    if (!::WriteFile(h, p, chunk, &written, nullptr) || written == 0) return false;
    p += written;
    left -= written;
  }
  return true;
}

unsigned long long Ticks(const FILETIME& t) {
  return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

unsigned long long Now() {
  FILETIME t;
  ::GetSystemTimeAsFileTime(&t);
  return Ticks(t);
}

// A FILETIME counts steps of 100 nanoseconds.
constexpr unsigned long long kTicksPerSecond = 10'000'000;

// A writer holds its file open without sharing: the rewrite's temporary file until its move.
bool HeldByWriter(const std::string& native) {
  // Share mode 0 asks for the file alone, so a reader's open handle makes the probe fail as well.
  // Other errors, such as a missing file, count as not held.
  if (Open(native, GENERIC_READ, 0, OPEN_EXISTING)) return false;
  return ::GetLastError() == ERROR_SHARING_VIOLATION;
}

// Each entry of a folder that is a folder (`folders`) or a regular file: its name and its last
// write ("." and ".." left out).
template <class Visit>
void ForEachEntry(const std::string& dir, bool folders, Visit visit) {
  WIN32_FIND_DATAW found;
  // A search handle is closed with FindClose, not CloseHandle, so Handle must not own it.
  HANDLE h = ::FindFirstFileW(Wide(dir + "\\*").c_str(), &found);
  // A folder that cannot be listed looks like an empty one to the callers.
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = Utf8(found.cFileName);
    if (((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) == folders && name != "." &&
        name != "..")
      visit(name, Ticks(found.ftLastWriteTime));
  } while (::FindNextFileW(h, &found));
  ::FindClose(h);
}

template <class Visit>
void ForEachFile(const std::string& dir, Visit visit) {
  ForEachEntry(dir, false, visit);
}

// The sorted names of a program folder's files or folders.
std::vector<std::string> EntryNames(const std::optional<std::string>& native, bool folders) {
  std::vector<std::string> names;
  if (!native) return names;
  // ForEachEntry adds its own backslash, so a drive root such as "c:\" gives its one up here.
  const std::string folder = EndsWith(*native, "\\") ? native->substr(0, native->size() - 1)
                                                     : *native;
  ForEachEntry(folder, folders, [&](const std::string& name, unsigned long long) {
    names.push_back(name);
  });
  // The order in which Windows lists entries depends on the file system, so it is fixed here by
  // byte value: "B" comes before "a".
  std::sort(names.begin(), names.end());
  return names;
}

template <class Accept>
std::vector<std::string> RemoveTemporaries(const std::string& dir, Accept left) {
  // Paths are collected first and deleted afterwards, so the folder does not change while it is
  // walked. A file qualifies when its name yields a rewrite target, `left` accepts it and no one
  // holds it open; the result lists just those that were really deleted.
  std::vector<std::string> stale;
  ForEachFile(dir, [&](const std::string& name, unsigned long long written) {
    const auto target = RewriteTarget(name);
    const std::string path = dir + "\\" + name;
    if (target && left(*target, written) && !HeldByWriter(path)) stale.push_back(path);
  });
  std::sort(stale.begin(), stale.end());
  std::vector<std::string> removed;
  for (const std::string& path : stale)
    if (::DeleteFileW(Wide(path).c_str())) removed.push_back(path);
  return removed;
}

// The programs that hold a file open, by the names Windows gives them ("EXCEL.EXE").
std::vector<std::string> Holders(const std::string& native) {
  std::vector<std::string> names;
  DWORD session = 0;
  WCHAR key[CCH_RM_SESSION_KEY + 1] = {};
  if (::RmStartSession(&session, 0, key) != ERROR_SUCCESS) return names;
  std::wstring wide = Wide(native);
  LPCWSTR files[] = {wide.c_str()};
  UINT needed = 0, count = 0;
  DWORD reasons = 0;
  std::vector<RM_PROCESS_INFO> info;
  // The first call offers no room and learns the number of entries from ERROR_MORE_DATA; the
  // second fills them in. If no process holds the file the first call succeeds, and if more join
  // in between the second fails: either way the list stays empty.
  if (::RmRegisterResources(session, 1, files, 0, nullptr, 0, nullptr) == ERROR_SUCCESS &&
      ::RmGetList(session, &needed, &count, nullptr, &reasons) == ERROR_MORE_DATA) {
    info.resize(needed);
    count = needed;
    if (::RmGetList(session, &needed, &count, info.data(), &reasons) == ERROR_SUCCESS)
      for (UINT i = 0; i < count; ++i) names.push_back(Utf8(info[i].strAppName));
  }
  ::RmEndSession(session);
  return names;
}

}  // namespace

std::string ReservedNameText(const std::string& path) {
  std::string rest = path;
  // The drive's colon is taken off first, as a colon further on is a forbidden character.
  if (HasDrive(rest)) rest = rest.substr(2);
  for (const std::string& part : Components(rest)) {
    if (IsDeviceName(part))
      return path + " names the device " + part.substr(0, part.find('.')) +
             ", which Windows keeps for itself: it cannot be a file's name.";
    if (HasForbiddenCharacter(part))
      return path + " holds a character Windows allows in no file name (< > : \" | ? * or a "
                    "control character).";
  }
  return {};
}

// writeLines compares the last write of temporary files with this moment.
WinFiles::WinFiles() : started_(Now()) {}

// Unlike Resolve, this neither turns down reserved names nor makes a drive's folder; a text with a
// NUL comes back unmapped.
std::string WinFiles::nativePath(const std::string& path) {
  return path.find('\0') == std::string::npos ? Map(path) : path;
}

// An empty result means no objection. A file that does not exist yet raises none, and neither does
// a failed open for a reason other than sharing, such as missing rights.
std::string WinFiles::refusal(const std::string& path) {
  if (path.empty()) return {};
  if (std::string why = ReservedNameText(path); !why.empty()) return why;
  const auto native = Resolve(path);
  if (!native) return {};
  const DWORD a = Attributes(*native);
  if (a == INVALID_FILE_ATTRIBUTES) return {};
  if (!IsRegular(a))
    return *native + " is " + (IsFolder(a) ? "a folder" : "a device") +
           ", not a regular file: Ravo neither reads it nor writes over it.";
  // A program that has the file open without letting it be replaced keeps every rewrite out.
  if (!Open(*native, DELETE, kShareAll, OPEN_EXISTING) &&
      ::GetLastError() == ERROR_SHARING_VIOLATION) {
    const auto holders = Holders(*native);
    // Holders may come back empty, so the sentence needs a general name to fall back on.
    std::string who = "another program";
    if (!holders.empty()) {
      who = holders[0];
      for (size_t i = 1; i < holders.size(); ++i) who += ", " + holders[i];
    }
    return *native + " is open in " + who +
           ", which keeps Ravo from writing it: close it there, then save again.";
  }
  return {};
}

bool WinFiles::exists(const std::string& path) {
  const auto native = Resolve(path);
  return native && IsRegular(Attributes(*native));
}

bool WinFiles::dirExists(const std::string& path) {
  const auto native = Resolve(path);
  return native && IsFolder(Attributes(*native));
}

bool WinFiles::removeFile(const std::string& path) {
  const auto native = Resolve(path);
  return native && IsRegular(Attributes(*native)) && ::DeleteFileW(Wide(*native).c_str());
}

// Subfolders do not count, and a folder that cannot be read gives false.
bool WinFiles::anyFileIn(const std::string& dir) { return !fileNames(dir).empty(); }

std::vector<std::string> WinFiles::fileNames(const std::string& dir) {
  return EntryNames(Resolve(dir), false);
}

std::vector<std::string> WinFiles::folderNames(const std::string& dir) {
  return EntryNames(Resolve(dir), true);
}

bool WinFiles::createDir(const std::string& dir) {
  const auto native = Resolve(dir);
  if (!native) return false;
  ::CreateDirectoryW(Wide(*native).c_str(), nullptr);
  // Success is judged by what stands there afterwards: a folder that existed before counts, a file
  // of that name does not. Missing parents are not made.
  return IsFolder(Attributes(*native));
}

bool WinFiles::rename(const std::string& from, const std::string& to) {
  const auto source = Resolve(from);
  const auto target = Resolve(to);
  // Only existence is asked for, so a folder can be renamed as well as a file.
  if (!source || !target || Attributes(*source) == INVALID_FILE_ATTRIBUTES) return false;
  // Without MOVEFILE_REPLACE_EXISTING the move fails when the name is taken.
  if (!EqualsIgnoringCase(*source, *target))
    return ::MoveFileExW(Wide(*source).c_str(), Wide(*target).c_str(), MOVEFILE_WRITE_THROUGH);
  // The same file in other letters: renamed through a name of its own, as not every file system
  // takes a change of case alone for a rename.
  const std::string between = ParentOf(*target) + "\\." + NameOf(*target) + ".case";
  // To become "DATA.TXT", "data.txt" first turns into ".DATA.TXT.case". If that name is taken this
  // move fails and nothing has changed.
  if (!::MoveFileExW(Wide(*source).c_str(), Wide(between).c_str(), MOVEFILE_WRITE_THROUGH))
    return false;
  if (::MoveFileExW(Wide(between).c_str(), Wide(*target).c_str(), MOVEFILE_WRITE_THROUGH))
    return true;
  ::MoveFileExW(Wide(between).c_str(), Wide(*source).c_str(), MOVEFILE_WRITE_THROUGH);
  // The second move failed, so the line above tried to give the file its old name back.
  return false;
}

std::optional<std::vector<std::string>> WinFiles::readLines(const std::string& path) {
  const auto native = Resolve(path);
  if (!native || !IsRegular(Attributes(*native))) return std::nullopt;
  // Sharing everything lets other programs write, rename or delete the file while it is read.
  const Handle h = Open(*native, GENERIC_READ, kShareAll, OPEN_EXISTING);
  if (!h || !OnDisk(h.get())) return std::nullopt;
  std::string content;
  char buffer[65536];
  for (;;) {
    DWORD n = 0;
    // An error halfway drops what was read, so a caller does not take part of a file for the
    // whole; an empty file gives a result, not nullopt.
    if (!::ReadFile(h.get(), buffer, sizeof buffer, &n, nullptr)) return std::nullopt;
    if (n == 0) break;
    content.append(buffer, n);
  }
  return SplitFileLines(content);
}

bool WinFiles::appendLines(const std::string& path, const std::vector<std::string>& lines,
                           bool sync) {
  const auto native = Resolve(path);
  if (!native) return false;
  const DWORD a = Attributes(*native);
  if (a != INVALID_FILE_ATTRIBUTES && !IsRegular(a)) return false;
  // With append access alone, writes go to the end of the file wherever that is by then. Delete
  // sharing is withheld, so the file cannot be renamed or removed while it is open here.
  Handle h = Open(*native, FILE_APPEND_DATA | SYNCHRONIZE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  OPEN_ALWAYS);
  if (!h) return false;
  // OPEN_ALWAYS succeeds both ways and only the last error tells them apart, so it is read before
  // another Windows call can replace it.
  const bool existed = ::GetLastError() == ERROR_ALREADY_EXISTS;
  // The size to return to: if 300 new bytes reach a file of 500 before the disk fills, it is cut
  // back to 500.
  LARGE_INTEGER before{};
  if (!OnDisk(h.get()) || !::GetFileSizeEx(h.get(), &before)) return false;
  bool ok = WriteAll(h.get(), FileContent(lines));
  if (ok && sync) ok = ::FlushFileBuffers(h.get());
  if (ok) return true;
  // Whole lines or nothing: a part written before the disk filled would tear the line that the
  // retry appends after it. An append-only handle cannot cut the file, a second handle can.
  if (existed) {
    // The first handle is still open, which works because both share writing. The result stays
    // false even when the cut succeeds.
    if (const Handle cut = Open(*native, GENERIC_WRITE, kShareAll, OPEN_EXISTING)) {
      if (::SetFilePointerEx(cut.get(), before, nullptr, FILE_BEGIN) &&
          ::SetEndOfFile(cut.get()) && sync)
        ::FlushFileBuffers(cut.get());
    }
  } else {
    h.reset();  // an open file cannot be deleted
    ::DeleteFileW(Wide(*native).c_str());
  }
  return false;
}

bool WinFiles::writeLines(const std::string& path, const std::vector<std::string>& lines) {
  const auto native = Resolve(path);
  if (!native) return false;
  const DWORD a = Attributes(*native);
  if (a != INVALID_FILE_ATTRIBUTES && !IsRegular(a)) return false;
  const std::string dir = ParentOf(*native);
  const std::string name = NameOf(*native);
  // Temporary files of this target written since started_ are left alone, as another save may
  // still be using them.
  RemoveTemporaries(dir, [&](const std::string& target, unsigned long long written) {
    return EqualsIgnoringCase(target, name) && written < started_;
  });
  // A new temporary name, made exclusively (CREATE_NEW) and held unshared until it is moved.
  constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  // The process id is mixed in so that two programs saving in the same tick try different names.
  unsigned long long seed = Now() ^ (static_cast<unsigned long long>(::GetCurrentProcessId()) << 20);
  std::string temp;
  Handle h;
  for (int attempt = 0; attempt < 100 && !h; ++attempt) {
    std::string unique;
    for (int i = 0; i < 6; ++i) {
      // The product is meant to wrap at 64 bits. The letter comes from the higher bits, as the low
      // bits of such a generator repeat quickly; the divisor is 62, without the closing NUL.
      seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
      unique += kLetters[(seed >> 33) % (sizeof kLetters - 1)];
    }
    // For "log.txt" this gives a name like ".log.txt.aB3xYz". It lies in the target's folder
    // because the move below does not work across volumes.
    temp = dir + "\\." + name + "." + unique;
    h = Open(temp, GENERIC_WRITE, 0, CREATE_NEW);
    // Only a taken name is worth another try; a missing folder or missing rights would fail for
    // the next name too.
    if (!h && ::GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (!h) return false;
  // Flushed before the move, so that the target's name does not come to stand for data that has
  // not reached the disk.
  bool ok = WriteAll(h.get(), FileContent(lines)) && ::FlushFileBuffers(h.get());
  // The handle shares nothing, so the move would fail while it is open.
  h.reset();
  if (ok)
    ok = ::MoveFileExW(Wide(temp).c_str(), Wide(*native).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  // The target still has its old content here, so only the temporary file has to go.
  if (!ok) ::DeleteFileW(Wide(temp).c_str());
  return ok;
}

std::vector<std::string> WinFiles::removeLeftTemporaries(const std::string& dir,
                                                         int minAgeSeconds) {
  const auto native = Resolve(dir);
  if (!native) return {};
  const unsigned long long now = Now();
  const std::string folder = EndsWith(*native, "\\") ? native->substr(0, native->size() - 1)
                                                     : *native;
  return RemoveTemporaries(folder, [&](const std::string&, unsigned long long written) {
    // The first test keeps the unsigned difference from wrapping, so a file dated in the future
    // stays. Whole seconds count: with a minimum of 60, an age of 59.9 seconds divides to 59 and
    // the file is kept.
    return now >= written && (now - written) / kTicksPerSecond >=
                                 static_cast<unsigned long long>(minAgeSeconds);
  });
}

}  // namespace ravo
