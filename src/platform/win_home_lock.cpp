// One program per Ravo home on Windows: c:\ravo\ravo.lock held open for writing without sharing
// writes. Windows closes it when the program ends, however it ends.
#include "platform/home_lock.h"

#include <windows.h>
#include <io.h>

#include <chrono>
#include <thread>

#include "platform/ravo_home.h"
#include "platform/win_files.h"
#include "platform/win_text.h"

namespace ravo {
namespace {

constexpr const char* kLockFolder = "c:\\ravo";
constexpr const char* kLockFile = "c:\\ravo\\ravo.lock";

// The holder's process id as its lock file gives it (written just after it took the lock).
std::string HolderId(const std::string& path) {
  for (int attempt = 0; attempt < 50; ++attempt) {
    HANDLE h = ::CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    char text[32] = {};
    DWORD n = 0;
    if (h != INVALID_HANDLE_VALUE) {
      ::ReadFile(h, text, sizeof text - 1, &n, nullptr);
      ::CloseHandle(h);
    }
    std::string id;
    for (DWORD i = 0; i < n && text[i] >= '0' && text[i] <= '9'; ++i) id += text[i];
    if (!id.empty() && n > id.size()) return id;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return {};
}

}  // namespace

HomeLock::~HomeLock() {
  if (fd_ >= 0) ::_close(fd_);
}

bool HomeLock::take(std::string& why) {
  if (fd_ >= 0) return true;
  WinFiles files;
  const std::string path = files.nativePath(kLockFile);
  auto fail = [&](const std::string& what) {
    why = "Ravo cannot lock its home " + RavoHome() + ": " + what + " " + path + ": " +
          SystemErrorText(::GetLastError()) + ".";
    return false;
  };
  if (!files.dirExists(kLockFolder) && !files.createDir(kLockFolder))
    return fail("it cannot make the folder of");
  HANDLE h = ::CreateFileW(Wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                           nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    if (::GetLastError() != ERROR_SHARING_VIOLATION) return fail("it cannot open");
    const std::string holder = HolderId(path);
    why = "Ravo is already running on this Ravo home" +
          (holder.empty() ? std::string() : " (process " + holder + ")") + ".\r\nThe home is " +
          RavoHome() + ": end that program first, or give this one another home (RAVO_HOME).";
    return false;
  }
  const std::string id = std::to_string(::GetCurrentProcessId()) + "\n";
  DWORD written = 0;
  if (!::SetEndOfFile(h) || !::WriteFile(h, id.data(), static_cast<DWORD>(id.size()), &written,
                                         nullptr) || written != id.size()) {
    const DWORD err = ::GetLastError();
    ::CloseHandle(h);
    ::SetLastError(err);
    return fail("it cannot write");
  }
  // Kept as a C runtime descriptor, which the header holds; closing it closes the handle.
  fd_ = ::_open_osfhandle(reinterpret_cast<intptr_t>(h), 0);
  return fd_ >= 0;
}

}  // namespace ravo
