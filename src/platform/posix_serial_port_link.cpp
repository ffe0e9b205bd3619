/*
 * Ties a serial port number to a device through a symbolic link in the Ravo home. A device is
 * first given a lasting name where one exists, and the link is then written under a temporary name
 * and renamed into place. The filesystem calls report through error codes, which become the
 * unchanged device, an empty text or a sentence in `error`.
 */
#include "platform/serial_port_link.h"

#include <filesystem>
#include <system_error>

#include "platform/posix_serial_line.h"
#include "platform/ravo_home.h"

namespace ravo {

namespace fs = std::filesystem;

std::string StableDevicePath(const std::string& device, const std::string& byIdDir) {
  std::error_code ec;
  const fs::path real = fs::canonical(device, ec);
  if (ec) return device;
  // Both sides are resolved before they are compared, so a device given as a link matches too; a
  // missing folder ends the loop at once.
  for (fs::directory_iterator it(byIdDir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e;
    if (it->is_symlink(e) && fs::canonical(it->path(), e) == real && !e) return it->path();
  }
  return device;
}

std::string PortLinkPath(int port) { return RavoHome() + "/com" + std::to_string(port); }

std::string UnlinkedPortDevices(int port) {
  const auto candidates = SerialDeviceCandidates(port);
  // The first candidate is the home's own link, which is left out here.
  return candidates[1] + ", then " + candidates[2];
}

std::string PortLinkTarget(int port) {
  std::error_code ec;
  const fs::path target = fs::read_symlink(PortLinkPath(port), ec);
  return ec ? std::string() : target.string();
}

bool LinkPortToDevice(int port, const std::string& target, std::string& error) {
  const fs::path link = PortLinkPath(port);
  std::error_code ec;
  const auto status = fs::symlink_status(link, ec);
  if (fs::exists(status) && !fs::is_symlink(status)) {
    error = link.string() + " exists and is not a link; move it away to link port " +
            std::to_string(port) + " to a device.";
    return false;
  }
  fs::create_directories(link.parent_path(), ec);
  // A new link beside the old one, renamed over it: the port never has no link in between.
  const fs::path fresh = link.string() + ".new";
  // A leftover ".new" link would make create_symlink fail.
  fs::remove(fresh, ec);
  fs::create_symlink(target, fresh, ec);
  if (!ec) fs::rename(fresh, link, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(fresh, ignored);
    error = link.string() + " cannot be linked to " + target + ": " + ec.message() + ".";
    return false;
  }
  return true;
}

}  // namespace ravo
