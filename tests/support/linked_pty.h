#pragma once
// A pseudo-terminal whose far end the test holds, its near end linked as $RAVO_HOME/com1 (the
// home given), so that serial port 1 opens it. The far end is non-blocking only when asked.
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace ravo::test {

struct LinkedPty {
  int master = -1;
  std::string device;  // the near end's path

  explicit LinkedPty(const std::string& home) {
    int slave = -1;
    char name[256] = {};
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0) return;
    ::close(slave);
    device = name;
    const std::filesystem::path link = std::filesystem::path(home) / "com1";
    std::filesystem::remove(link);
    std::filesystem::create_symlink(name, link);
  }
  ~LinkedPty() { closeFarEnd(); }
  LinkedPty(const LinkedPty&) = delete;
  LinkedPty& operator=(const LinkedPty&) = delete;

  void send(const std::string& text) const {
    ASSERT_EQ(::write(master, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  void nonBlocking() const { fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK); }
  // The instrument goes away: its end closes and the near end's device disappears.
  void closeFarEnd() {
    if (master >= 0) ::close(master);
    master = -1;
  }
};

}  // namespace ravo::test
