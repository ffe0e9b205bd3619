#include "platform/home_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/posix_files.h"
#include "platform/ravo_home.h"

namespace ravo {
namespace {

constexpr const char* kLockFolder = "c:\\ravo";
constexpr const char* kLockFile = "c:\\ravo\\ravo.lock";

// The holder's process id as its lock file gives it; the holder writes it just after it took
// the lock, so a start at the same moment waits for it a little.
std::string HolderId(int fd) {
  for (int attempt = 0; attempt < 50; ++attempt) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    std::string id;
    for (ssize_t i = 0; i < n && text[i] >= '0' && text[i] <= '9'; ++i) id += text[i];
    if (!id.empty() && n > static_cast<ssize_t>(id.size())) return id;  // the whole line is there
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return {};
}

}  // namespace

HomeLock::~HomeLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool HomeLock::take(std::string& why) {
  if (fd_ >= 0) return true;
  PosixFiles files;
  const std::string path = files.nativePath(kLockFile);
  auto fail = [&](const std::string& what) {
    why = "Ravo cannot lock its home " + RavoHome() + ": " + what + " " + path + ": " +
          std::strerror(errno) + ".";
    return false;
  };
  if (!files.dirExists(kLockFolder) && !files.createDir(kLockFolder))
    return fail("it cannot make the folder of");
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK |
                                          O_NOCTTY, 0644);
  if (fd < 0) return fail("it cannot open");
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return fail("no regular file stands at");
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK) {
      ::close(fd);
      return fail("the file system does not lock");
    }
    const std::string holder = HolderId(fd);
    ::close(fd);
    why = "Ravo is already running on this Ravo home" +
          (holder.empty() ? std::string() : " (process " + holder + ")") + ".\r\nThe home is " +
          RavoHome() + ": end that program first, or give this one another home (RAVO_HOME).";
    return false;
  }
  // Written over the last holder's id and cut to its length: a lock file that keeps its size
  // costs the file system no blocks freed and taken again at every start.
  const std::string id = std::to_string(::getpid()) + "\n";
  const auto length = static_cast<off_t>(id.size());
  if (::pwrite(fd, id.data(), id.size(), 0) != length ||
      (st.st_size > length && ::ftruncate(fd, length) != 0)) {
    ::close(fd);
    return fail("it cannot write");
  }
  fd_ = fd;
  return true;
}

}  // namespace ravo
