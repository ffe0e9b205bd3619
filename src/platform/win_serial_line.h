#pragma once
// The fluorometer's serial line on Windows: port N is \\.\COMN, or the COM name the Ravo home's
// file comN holds (serial_port_link.h). The port is opened for this program alone, set from the
// line settings text (Windows' own rates), and read without waiting (COMMTIMEOUTS that return
// what is there). A failed read or status call (a USB adapter pulled) closes the line and
// lost() tells it until the next open; so does silence far beyond the instrument's rhythm, for a
// driver that fails nothing when its adapter is gone (line_silence.h).
#include <string>

#include "platform/line_settings.h"
#include "platform/line_silence.h"
#include "platform/serial_line.h"

namespace ravo {

// The device a port opens: the home's COM name for it, else COMN.
std::string PortDevice(int port);

// Why a COM port could not be opened, for the analyst, from the system's error code.
std::string ComOpenFailureText(const std::string& device, unsigned long code);

class WinSerialLine : public SerialLine {
 public:
  WinSerialLine() = default;
  ~WinSerialLine() override;
  WinSerialLine(const WinSerialLine&) = delete;
  WinSerialLine& operator=(const WinSerialLine&) = delete;

  bool open(int port, const std::string& settings, std::string& error) override;
  // Opens a device by its COM name ("COM3"; the port number only names it in messages).
  bool openDevice(const std::string& device, const std::string& settings, std::string& error);
  void close() override;
  bool isOpen() const override { return handle_ != nullptr; }
  std::string read(size_t maxBytes) override;
  bool lost() const override { return lost_; }

  // Whether a read would tell something: bytes wait, the port fails its status call, or the line
  // has been silent too long. The window layer asks on a short timer, a COM port having no
  // descriptor to watch.
  bool hasNews();

  // The open port's handle (null when closed).
  void* handle() const { return handle_; }
  const std::string& device() const { return device_; }

 private:
  void hangUp();

  void* handle_ = nullptr;
  LineSilence silence_;
  bool lost_ = false;
  std::string device_;
};

}  // namespace ravo
