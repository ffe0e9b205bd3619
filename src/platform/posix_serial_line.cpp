#include "platform/posix_serial_line.h"

#include <fcntl.h>
#include <grp.h>
#include <limits.h>
#include <stdlib.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/ravo_home.h"
#include "text/strings.h"

namespace ravo {
namespace {

struct Rate {
  int baud;
  speed_t speed;
};

// The rates termios can set. Windows-only rates (14400, 28800, 56000, 128000, 256000) are absent.
constexpr Rate kRates[] = {
    {50, B50},         {75, B75},         {110, B110},       {134, B134},
    {150, B150},       {200, B200},       {300, B300},       {600, B600},
    {1200, B1200},     {1800, B1800},     {2400, B2400},     {4800, B4800},
    {9600, B9600},     {19200, B19200},   {38400, B38400},   {57600, B57600},
    {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600},
};

std::optional<speed_t> SpeedOf(int baud) {
  for (const Rate& r : kRates)
    if (r.baud == baud) return r.speed;
  return std::nullopt;
}

std::string ErrnoText(int err) { return std::strerror(err); }

// The device a path names, when it is a link: "com1 (/dev/ttyUSB0)".
std::string DeviceName(const std::string& device) {
  char resolved[PATH_MAX];
  if (realpath(device.c_str(), resolved) && device != resolved)
    return device + " (" + resolved + ")";
  return device;
}

// "ravo (process 1234)": a process by the name the system gives it.
std::string ProcessName(const std::string& pid) {
  std::ifstream in("/proc/" + pid + "/comm");
  std::string name;
  std::getline(in, name);
  return (name.empty() ? "a program" : name) + " (process " + pid + ")";
}

// The processes that hold a lock (flock) on the device node, from the kernel's list of locks:
// "1: FLOCK  ADVISORY  WRITE 1234 00:1a:5 0 EOF", the node as major:minor (hex):inode.
std::vector<std::string> LockHolders(const struct stat& node) {
  std::vector<std::string> pids;
  std::ifstream locks("/proc/locks");
  for (std::string line; std::getline(locks, line);) {
    std::istringstream fields(line);
    std::string number, kind, mode, access, pid, where;
    if (!(fields >> number >> kind)) continue;
    if (kind == "->") fields >> kind;  // a waiter
    if (kind != "FLOCK" || !(fields >> mode >> access >> pid >> where)) continue;
    unsigned major = 0, minor = 0;
    unsigned long long inode = 0;
    if (std::sscanf(where.c_str(), "%x:%x:%llu", &major, &minor, &inode) != 3) continue;
    if (inode == node.st_ino && major == ::major(node.st_dev) && minor == ::minor(node.st_dev))
      pids.push_back(pid);
  }
  return pids;
}

// The other processes that have the device open (those of this user, whose descriptors can be
// seen).
std::vector<std::string> OpenedBy(const struct stat& node) {
  std::vector<std::string> pids;
  const std::string self = std::to_string(getpid());
  std::error_code ec;
  for (const auto& proc : std::filesystem::directory_iterator("/proc", ec)) {
    const std::string pid = proc.path().filename().string();
    if (pid.empty() || !std::all_of(pid.begin(), pid.end(), IsAsciiDigit) || pid == self) continue;
    std::error_code fdError;
    for (const auto& fd : std::filesystem::directory_iterator(proc.path() / "fd", fdError)) {
      struct stat st {};
      if (::stat(fd.path().c_str(), &st) == 0 && S_ISCHR(st.st_mode) &&
          st.st_rdev == node.st_rdev) {
        pids.push_back(pid);
        break;
      }
    }
  }
  return pids;
}

// Unix98 pseudo-terminal slaves have the character device majors 136 to 143.
bool IsPseudoTerminal(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISCHR(st.st_mode) && ::major(st.st_rdev) >= 136 &&
         ::major(st.st_rdev) <= 143;
}

// The device is held by another program: who holds it, as far as this system shows it.
std::string InUseText(const std::string& device) {
  std::string text = DeviceName(device) + " is in use by another program";
  struct stat node {};
  if (::stat(device.c_str(), &node) == 0) {
    std::vector<std::string> pids = LockHolders(node);
    if (pids.empty()) pids = OpenedBy(node);
    for (size_t i = 0; i < pids.size(); ++i)
      text += (i ? ", " : ": ") + ProcessName(pids[i]);
  }
  return text + ".  End it, or link the port to another device.";
}

}  // namespace

std::string OpenFailureText(const std::string& device, int err) {
  // A terminal another program opened for itself alone (TIOCEXCL).
  if (err == EBUSY) return InUseText(device);
  std::string text = DeviceName(device) + " cannot be opened: " + ErrnoText(err) + ".";
  if (err != EACCES && err != EPERM) return text;
  std::string groupName = "dialout";
  struct stat st {};
  if (stat(device.c_str(), &st) == 0)
    if (const struct group* g = getgrgid(st.st_gid); g && g->gr_gid != 0) groupName = g->gr_name;
  return text + "\r\nYour user may not use this device. Add it to the group \"" + groupName +
         "\" (sudo adduser $USER " + groupName + "), then log out and log in again.";
}

bool BaudSettable(int baud) { return SpeedOf(baud).has_value(); }

std::vector<std::string> SerialDeviceCandidates(int port) {
  const std::string n = std::to_string(port);
  const std::string below = std::to_string(port - 1);
  return {RavoHome() + "/com" + n, "/dev/ttyS" + below, "/dev/ttyUSB" + below};
}

PosixSerialLine::~PosixSerialLine() { close(); }

std::string LinkedDeviceGoneText(const std::string& link, const std::string& device) {
  return link + " links to " + device +
         ", which is gone: the adapter is unplugged or the instrument's program is not running. "
         "Plug it in again, or link " + link + " to the fluorometer's device.";
}

bool PosixSerialLine::open(int port, const std::string& settings, std::string& error) {
  close();
  lost_ = false;
  if (port < 1) {
    error = "Port " + std::to_string(port) + " is not a serial port number (1 or more).";
    return false;
  }
  const auto candidates = SerialDeviceCandidates(port);
  // A link in the Ravo home names the port's device; when it is there but dangling, the device it
  // names is gone (a USB adapter pulled, the simulator not running) and nothing else is tried.
  const std::string& link = candidates[0];
  struct stat st {};
  if (lstat(link.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode) && ::stat(link.c_str(), &st) != 0 && errno == ENOENT) {
      std::error_code ec;
      const std::string target = std::filesystem::read_symlink(link, ec).string();
      error = LinkedDeviceGoneText(link, ec ? "a device" : target);
      return false;
    }
    return openDevice(link, settings, error);
  }
  std::string firstError;
  for (size_t i = 1; i < candidates.size(); ++i) {
    if (openDevice(candidates[i], settings, error)) return true;
    if (firstError.empty()) firstError = error;
  }
  error = "No device for port " + std::to_string(port) + ": " + link +
          " does not exist and " + firstError;
  return false;
}

bool PosixSerialLine::openDevice(const std::string& device, const std::string& settings,
                                 std::string& error) {
  close();
  lost_ = false;
  std::string why;
  const auto ls = ParseLineSettings(settings, &why);
  if (!ls) {
    error = "The line settings \"" + settings + "\" cannot be used: " + why + ".";
    return false;
  }
  const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = OpenFailureText(device, errno);
    return false;
  }
  termios tio {};
  if (tcgetattr(fd, &tio) != 0) {
    error = device + " is not a serial device: " + ErrnoText(errno) + ".";
    ::close(fd);
    return false;
  }
  // One program per line, as serial tools keep it: a lock on the device, looked at before any
  // setting is changed, so a line in another program's use is left exactly as it is.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    error = InUseText(device);
    ::close(fd);
    return false;
  }
  // Raw first, so CR LF and every other byte arrive as the instrument sent them.
  cfmakeraw(&tio);
  const speed_t speed = *SpeedOf(ls->baud);
  cfsetispeed(&tio, speed);
  cfsetospeed(&tio, speed);
  tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
#ifdef CMSPAR
  tio.c_cflag &= ~static_cast<tcflag_t>(CMSPAR);
#endif
  tio.c_cflag |= CLOCAL | CREAD;
  switch (ls->dataBits) {
    case 5: tio.c_cflag |= CS5; break;
    case 6: tio.c_cflag |= CS6; break;
    case 7: tio.c_cflag |= CS7; break;
    default: tio.c_cflag |= CS8; break;
  }
  switch (ls->parity) {
    case 'e': tio.c_cflag |= PARENB; break;
    case 'o': tio.c_cflag |= PARENB | PARODD; break;
#ifdef CMSPAR
    case 'm': tio.c_cflag |= PARENB | PARODD | CMSPAR; break;
    case 's': tio.c_cflag |= PARENB | CMSPAR; break;
#endif
    default: break;
  }
  // A UART sends 1.5 stop bits for 5 data bits when asked for two.
  if (ls->stopBits != StopBits::One) tio.c_cflag |= CSTOPB;
  // With VMIN 0 a terminal read returns 0 when nothing waits, which looks like a hang-up; with
  // VMIN 1 and O_NONBLOCK it fails with EAGAIN instead and 0 means the far end has gone.
  tio.c_cc[VMIN] = 1;
  tio.c_cc[VTIME] = 0;
  if (tcsetattr(fd, TCSANOW, &tio) != 0) {
    error = device + " does not take the line settings \"" + settings + "\": " +
            ErrnoText(errno) + ".";
    ::close(fd);
    return false;
  }
  // Modem-control lines: a pseudo-terminal has none, so the errors are of no interest.
  int lines = TIOCM_DTR | TIOCM_RTS;
  (void)ioctl(fd, TIOCMBIS, &lines);
  // Start with an empty input buffer, as a freshly opened port does: old text is no reading.
  tcflush(fd, TCIFLUSH);
  // The terminal's exclusive mode: a later open by any other program (root aside) fails. Not on
  // a pseudo-terminal, whose far end keeps the mode alive past the last close here: a program
  // killed while it held the line would keep the simulator's line closed to every later start.
  // The lock keeps Ravo programs apart there.
  if (!IsPseudoTerminal(fd)) (void)ioctl(fd, TIOCEXCL);
  fd_ = fd;
  device_ = device;
  return true;
}

void PosixSerialLine::close() {
  if (fd_ >= 0) {
    // The exclusive mode outlives this descriptor while another holds the terminal open (the
    // simulator keeps its pseudo-terminal's end): cleared, so the line can be opened again.
    (void)ioctl(fd_, TIOCNXCL);
    ::close(fd_);
  }
  fd_ = -1;
}

void PosixSerialLine::hangUp() {
  close();
  lost_ = true;
}

std::string PosixSerialLine::read(size_t maxBytes) {
  std::string out;
  if (fd_ < 0) return out;
  char buf[4096];
  while (out.size() < maxBytes) {
    const size_t asked = std::min(sizeof buf, maxBytes - out.size());
    const ssize_t n = ::read(fd_, buf, asked);
    if (n > 0) {
      out.append(buf, static_cast<size_t>(n));
      // A terminal gives all it holds: a short read leaves nothing, and asking again would only
      // hear so (the next pass takes what arrives meanwhile).
      if (static_cast<size_t>(n) < asked) break;
      continue;
    }
    if (n == 0) {  // end of file: the far end has gone
      hangUp();
      return out;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) break;
    hangUp();  // EIO and the like: the device is gone
    return out;
  }
  // More may wait: the next read takes it. A read that brought bytes looks for no hang-up: one
  // keeps the line readable, so the next read, which brings none, finds it.
  if (out.size() >= maxBytes || !out.empty()) return out;
  // Nothing waits; a hang-up without data shows only in poll.
  pollfd p{fd_, POLLIN, 0};
  if (poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) &&
      !(p.revents & POLLIN))
    hangUp();
  return out;
}

}  // namespace ravo
