#pragma once
// A pseudo-terminal standing in for a serial device: `name` is the device path (/dev/pts/N),
// open for as long as the object lives.
#include <pty.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace ravo::test {

struct PtyPair {
  int master = -1, slave = -1;
  std::string name;  // empty when no pseudo-terminal could be had
  PtyPair() {
    char buf[256];
    if (openpty(&master, &slave, buf, nullptr, nullptr) == 0) name = buf;
  }
  ~PtyPair() {
    if (slave >= 0) close(slave);
    if (master >= 0) close(master);
  }
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;
};

// A folder standing in for /dev/serial/by-id under `root`, holding one USB adapter's stable name
// for `device`; returns that name.
inline std::filesystem::path StableNameFor(const std::string& root, const std::string& device) {
  namespace fs = std::filesystem;
  const fs::path byId = fs::path(root) / "by-id";
  fs::create_directories(byId);
  const fs::path stable = byId / "usb-FTDI_FT232R_USB_UART_A10KQ7Z3-if00-port0";
  fs::create_symlink(device, stable);
  return stable;
}

}  // namespace ravo::test
