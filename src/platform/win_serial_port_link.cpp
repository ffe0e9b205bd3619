// On Windows a port's device is a COM name. Port N is COMN unless the Ravo home's file comN names
// another ("COM7"): Windows has no links a user may make, so the file's one line stands for one.
#include "platform/serial_port_link.h"

#include "platform/ravo_home.h"
#include "platform/win_files.h"
#include "text/strings.h"

namespace ravo {

std::string StableDevicePath(const std::string& device, const std::string&) { return device; }

std::string PortLinkPath(int port) { return RavoHome() + "\\com" + std::to_string(port); }

std::string UnlinkedPortDevices(int port) { return "COM" + std::to_string(port); }

std::string PortLinkTarget(int port) {
  WinFiles files;
  const auto lines = files.readLines(PortLinkPath(port));
  return lines && !lines->empty() ? Trim((*lines)[0]) : std::string();
}

bool LinkPortToDevice(int port, const std::string& target, std::string& error) {
  WinFiles files;
  const std::string link = PortLinkPath(port);
  const std::string home = RavoHome();
  if (!files.dirExists(home) && !files.createDir(home)) {
    error = home + " cannot be made to hold the link of port " + std::to_string(port) + ".";
    return false;
  }
  if (files.dirExists(link)) {
    error = link + " is a folder; move it away to link port " + std::to_string(port) +
            " to a device.";
    return false;
  }
  // Rewritten whole, so the port always names one device.
  if (!files.writeLines(link, {target})) {
    error = link + " cannot be written to link port " + std::to_string(port) + " to " + target +
            ".";
    return false;
  }
  return true;
}

}  // namespace ravo
