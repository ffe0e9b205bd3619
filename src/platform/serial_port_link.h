#pragma once
// Serial port N of the program is the device that $RAVO_HOME/comN links to. These make and read
// that link; the device list itself comes from the window layer (QSerialPortInfo).
#include <string>

namespace ravo {

// A serial device as the device list shows it.
struct SerialDevice {
  std::string path;  // /dev/ttyUSB0
  std::string description, manufacturer, serialNumber;
};

constexpr const char* kSerialByIdDir = "/dev/serial/by-id";

// The stable name of a device: the link in byIdDir that resolves to it (a USB adapter keeps that
// name when it is replugged, where /dev/ttyUSB<n> may change); the device itself when there is
// none.
std::string StableDevicePath(const std::string& device, const std::string& byIdDir = kSerialByIdDir);

// $RAVO_HOME/comN.
std::string PortLinkPath(int port);
// What port N opens when no link names its device, for the analyst: "/dev/ttyS0, then
// /dev/ttyUSB0"; "COM1" on Windows.
std::string UnlinkedPortDevices(int port);
// What $RAVO_HOME/comN links to; empty when it is not a link.
std::string PortLinkTarget(int port);

// Points $RAVO_HOME/comN at target, replacing an earlier link in one step; a file or folder of
// that name is never replaced. False with a sentence for the analyst in `error`.
bool LinkPortToDevice(int port, const std::string& target, std::string& error);

}  // namespace ravo
