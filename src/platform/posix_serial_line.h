#pragma once
// The fluorometer's serial line on a POSIX terminal device (termios), pseudo-terminals included.
//
// Port N is the device that $RAVO_HOME/comN links to (RAVO_HOME defaults to ~/.ravo); only when no
// such link exists is it /dev/ttyS<N-1>, then /dev/ttyUSB<N-1>. A link whose device is gone fails
// and says so. To use any other device (a pseudo-terminal, a /dev/serial/by-id name), link it by
// hand: ln -s /dev/pts/3 ~/.ravo/com1.
//
// A line is one program's at a time: the device is locked (flock, as serial tools lock it)
// before any of its settings is changed, and a serial device is set exclusive (TIOCEXCL). A line
// another program holds is left as it is, and the failure names the holder.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/line_settings.h"
#include "platform/serial_line.h"

namespace ravo {

// Why a device could not be opened, for the analyst: the device (and what a link names), the
// system's reason and, when permission is lacking, the group to join and that logging in again
// makes it count.
std::string OpenFailureText(const std::string& device, int err);

// The devices tried for port N, in order.
std::vector<std::string> SerialDeviceCandidates(int port);

// The Ravo home's link for a port is there but the device it names is gone, for the analyst.
std::string LinkedDeviceGoneText(const std::string& link, const std::string& device);

class PosixSerialLine : public SerialLine {
 public:
  PosixSerialLine() = default;
  ~PosixSerialLine() override;
  PosixSerialLine(const PosixSerialLine&) = delete;
  PosixSerialLine& operator=(const PosixSerialLine&) = delete;

  bool open(int port, const std::string& settings, std::string& error) override;
  // Opens a device by its path (the port number only names it in messages).
  bool openDevice(const std::string& device, const std::string& settings, std::string& error);
  void close() override;
  bool isOpen() const override { return fd_ >= 0; }
  // Reads what waits, at most `maxBytes`, without blocking; the rest stays in the kernel. A
  // hang-up (end of file, EIO, POLLHUP) closes the descriptor and sets lost() until the next
  // open; the bytes read before it are returned.
  std::string read(size_t maxBytes) override;
  bool lost() const override { return lost_; }

  // The open descriptor (-1 when closed), for a socket notifier in the window layer. It changes on
  // every open and becomes -1 when the line is lost: watch it again after each pass.
  int descriptor() const { return fd_; }
  // The device path last opened.
  const std::string& device() const { return device_; }

 private:
  void hangUp();

  int fd_ = -1;
  bool lost_ = false;
  std::string device_;
};

}  // namespace ravo
