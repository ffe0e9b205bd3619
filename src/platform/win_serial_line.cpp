#include "platform/win_serial_line.h"

#include <windows.h>

#include <algorithm>
#include <chrono>

#include "platform/serial_port_link.h"
#include "platform/win_text.h"

namespace ravo {
namespace {

// The rates Windows names (CBR_*), its own 14400, 28800, 56000, 128000 and 256000 among them;
// a driver may take others, which the settings file does not offer.
constexpr int kRates[] = {110,   300,   600,   1200,  2400,  4800,   9600,   14400,
                          19200, 28800, 38400, 56000, 57600, 115200, 128000, 256000};

int64_t SteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

bool BaudSettable(int baud) {
  return std::find(std::begin(kRates), std::end(kRates), baud) != std::end(kRates);
}

std::string PortDevice(int port) {
  const std::string named = PortLinkTarget(port);
  return named.empty() ? "COM" + std::to_string(port) : named;
}

std::string ComOpenFailureText(const std::string& device, unsigned long code) {
  switch (code) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
      return device + " is in use by another program. End it, or choose another port.";
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return "There is no such port as " + device +
             " on this computer: the adapter is unplugged, or the port has another number "
             "(the Device Manager lists the COM ports).";
    default:
      return device + " cannot be opened: " + SystemErrorText(code) + ".";
  }
}

WinSerialLine::~WinSerialLine() { close(); }

bool WinSerialLine::open(int port, const std::string& settings, std::string& error) {
  close();
  lost_ = false;
  if (port < 1) {
    error = "Port " + std::to_string(port) + " is not a serial port number (1 or more).";
    return false;
  }
  return openDevice(PortDevice(port), settings, error);
}

bool WinSerialLine::openDevice(const std::string& device, const std::string& settings,
                               std::string& error) {
  close();
  lost_ = false;
  std::string why;
  const auto ls = ParseLineSettings(settings, &why);
  if (!ls) {
    error = "The line settings \"" + settings + "\" cannot be used: " + why + ".";
    return false;
  }
  // No sharing: a port is one program's at a time, and Windows tells the next one so.
  HANDLE h = ::CreateFileW(Wide("\\\\.\\" + device).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                           nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    error = ComOpenFailureText(device, ::GetLastError());
    return false;
  }
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  if (!::GetCommState(h, &dcb)) {
    error = device + " is not a serial port: " + SystemErrorText(::GetLastError()) + ".";
    ::CloseHandle(h);
    return false;
  }
  // Raw bytes, as the instrument sends them: no flow control, no replaced characters.
  dcb.BaudRate = static_cast<DWORD>(ls->baud);
  dcb.ByteSize = static_cast<BYTE>(ls->dataBits);
  dcb.fBinary = TRUE;
  dcb.fParity = ls->parity != 'n';
  dcb.Parity = ls->parity == 'e'   ? EVENPARITY
               : ls->parity == 'o' ? ODDPARITY
               : ls->parity == 'm' ? MARKPARITY
               : ls->parity == 's' ? SPACEPARITY
                                   : NOPARITY;
  dcb.StopBits = ls->stopBits == StopBits::One          ? ONESTOPBIT
                 : ls->stopBits == StopBits::OneAndHalf ? ONE5STOPBITS
                                                        : TWOSTOPBITS;
  dcb.fOutxCtsFlow = dcb.fOutxDsrFlow = dcb.fDsrSensitivity = FALSE;
  dcb.fOutX = dcb.fInX = dcb.fErrorChar = dcb.fNull = dcb.fAbortOnError = FALSE;
  dcb.fDtrControl = DTR_CONTROL_ENABLE;
  dcb.fRtsControl = RTS_CONTROL_ENABLE;
  // A read returns at once with what waits, nothing when nothing does.
  COMMTIMEOUTS timeouts{MAXDWORD, 0, 0, 0, 0};
  if (!::SetCommState(h, &dcb) || !::SetCommTimeouts(h, &timeouts)) {
    error = device + " does not take the line settings \"" + settings + "\": " +
            SystemErrorText(::GetLastError()) + ".";
    ::CloseHandle(h);
    return false;
  }
  // Modem-control lines up; a port without them (a pseudo-terminal under Wine) ignores it.
  ::EscapeCommFunction(h, SETDTR);
  ::EscapeCommFunction(h, SETRTS);
  // Start with an empty input buffer, as a freshly opened port does: old text is no reading.
  ::PurgeComm(h, PURGE_RXCLEAR | PURGE_RXABORT);
  handle_ = h;
  device_ = device;
  silence_.opened();
  return true;
}

void WinSerialLine::close() {
  if (handle_) ::CloseHandle(static_cast<HANDLE>(handle_));
  handle_ = nullptr;
}

void WinSerialLine::hangUp() {
  close();
  lost_ = true;
}

std::string WinSerialLine::read(size_t maxBytes) {
  std::string out;
  if (!handle_) return out;
  const HANDLE h = static_cast<HANDLE>(handle_);
  char buf[4096];
  while (out.size() < maxBytes) {
    DWORD n = 0;
    if (!::ReadFile(h, buf, static_cast<DWORD>(std::min(sizeof buf, maxBytes - out.size())), &n,
                    nullptr)) {
      hangUp();  // the device is gone (a pulled adapter fails every call)
      return out;
    }
    if (n == 0) break;
    out.append(buf, n);
  }
  const int64_t now = SteadyMs();
  if (!out.empty()) silence_.arrived(now);
  if (out.size() >= maxBytes) return out;  // more may wait: the next read takes it
  // Nothing more waits; a port whose driver has gone fails its status call, or only falls silent.
  DWORD errors = 0;
  COMSTAT status{};
  if (!::ClearCommError(h, &errors, &status) || (out.empty() && silence_.silent(now))) hangUp();
  return out;
}

bool WinSerialLine::hasNews() {
  if (!handle_) return false;
  DWORD errors = 0;
  COMSTAT status{};
  if (!::ClearCommError(static_cast<HANDLE>(handle_), &errors, &status)) return true;
  return status.cbInQue > 0 || silence_.silent(SteadyMs());
}

}  // namespace ravo
