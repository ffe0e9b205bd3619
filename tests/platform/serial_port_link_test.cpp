// The link from a port of the program to a serial device, and what the analyst is told when a
// device cannot be opened. Pseudo-terminals stand in for devices.
#include "platform/serial_port_link.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/posix_serial_line.h"
#include "support/pty_pair.h"
#include "support/temp_home.h"

namespace ravo {
namespace {

namespace fs = std::filesystem;

using Pty = test::PtyPair;

TEST(SerialPortLink, AStableNameIsPreferredAndTheLinkIsReplacedButNeverAFile) {
  test::TempHome home;
  Pty adapter, builtIn;
  ASSERT_FALSE(adapter.name.empty());
  const fs::path stable = test::StableNameFor(home.root(), adapter.name);
  const fs::path byId = stable.parent_path();
  fs::create_symlink("/nonexistent/ttyUSB9", byId / "usb-gone-if00-port0");

  EXPECT_EQ(StableDevicePath(adapter.name, byId), stable.string());
  EXPECT_EQ(StableDevicePath(builtIn.name, byId), builtIn.name);
  EXPECT_EQ(StableDevicePath("/dev/no-such-tty", byId), "/dev/no-such-tty");
  EXPECT_EQ(StableDevicePath(adapter.name, "/no/by-id/here"), adapter.name);

  EXPECT_EQ(PortLinkPath(2), home.root() + "/com2");
  EXPECT_EQ(PortLinkTarget(2), "");
  std::string error;
  ASSERT_TRUE(LinkPortToDevice(2, stable.string(), error)) << error;
  EXPECT_EQ(PortLinkTarget(2), stable.string());
  EXPECT_EQ(fs::canonical(home.root() + "/com2"), fs::canonical(adapter.name));
  ASSERT_TRUE(LinkPortToDevice(2, builtIn.name, error)) << error;
  EXPECT_EQ(PortLinkTarget(2), builtIn.name);
  EXPECT_FALSE(fs::exists(home.root() + "/com2.new"));

  std::ofstream(home.root() + "/com3") << "notes";
  EXPECT_FALSE(LinkPortToDevice(3, builtIn.name, error));
  EXPECT_EQ(error, home.root() + "/com3 exists and is not a link; move it away to link port 3 "
                                 "to a device.");
  EXPECT_TRUE(fs::is_regular_file(home.root() + "/com3"));
}

// Opens the device as a user who may not, and returns what the analyst would be told. As root
// (tests run as root in CI) a child drops to the user nobody; otherwise the device's own mode
// shuts its owner out.
std::string OpenWithoutPermission(const std::string& device) {
  if (geteuid() != 0) {
    chmod(device.c_str(), 0);
    PosixSerialLine line;
    std::string error;
    line.openDevice(device, "9600,n,8,1", error);
    return error;
  }
  if (const group* dialout = getgrnam("dialout")) (void)!chown(device.c_str(), 0, dialout->gr_gid);
  chmod(device.c_str(), 0660);
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    std::string error = "could not drop privileges";
    if (setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0) {
      PosixSerialLine line;
      error.clear();
      line.openDevice(device, "9600,n,8,1", error);
    }
    (void)!write(fds[1], error.data(), error.size());
    _exit(0);
  }
  close(fds[1]);
  std::string out;
  char buf[512];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  waitpid(child, nullptr, 0);
  return out;
}

TEST(SerialPortLink, APermissionFailureNamesTheDeviceItsGroupAndLoggingInAgain) {
  test::TempHome home;
  Pty device;
  ASSERT_FALSE(device.name.empty());
  fs::create_symlink(device.name, home.root() + "/com1");
  chmod(home.root().c_str(), 0755);  // the other user may reach the link, not open the device
  struct stat st {};
  ASSERT_EQ(stat(device.name.c_str(), &st), 0);

  const std::string error = OpenWithoutPermission(home.root() + "/com1");
  ASSERT_EQ(stat(device.name.c_str(), &st), 0);
  const group* g = getgrgid(st.st_gid);
  const std::string groupName = g && g->gr_gid != 0 ? g->gr_name : "dialout";
  EXPECT_EQ(error, home.root() + "/com1 (" + device.name +
                       ") cannot be opened: " + std::strerror(EACCES) +
                       ".\r\nYour user may not use this device. Add it to the group \"" +
                       groupName + "\" (sudo adduser $USER " + groupName +
                       "), then log out and log in again.");
  if (geteuid() == 0 && getgrnam("dialout")) {
    EXPECT_EQ(groupName, "dialout");
  }
}

TEST(SerialPortLink, OtherFailuresNameTheDeviceAndTheReasonOnly) {
  EXPECT_EQ(OpenFailureText("/dev/ttyUSB7", ENOENT),
            std::string("/dev/ttyUSB7 cannot be opened: ") + std::strerror(ENOENT) + ".");
}

}  // namespace
}  // namespace ravo
