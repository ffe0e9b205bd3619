// The termios serial line against real pseudo-terminals.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/posix_serial_line.h"

namespace ravo {
namespace {

namespace fs = std::filesystem;

// A pseudo-terminal whose slave is linked as port 1 of a temporary Ravo home.
class PtyPort : public ::testing::Test {
 protected:
  // Process id and test name together keep homes apart when tests run side by side; a leftover
  // folder of the same name is cleared first.
  void SetUp() override {
    home_ = fs::temp_directory_path() /
            ("ravo-serial-" + std::to_string(getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(home_);
    fs::create_directories(home_);
    ASSERT_EQ(setenv("RAVO_HOME", home_.c_str(), 1), 0);
    NewPty();
  }
  // Runs after a failed assertion too, so it copes with a test that has already closed the master
  // and set it to -1.
  void TearDown() override {
    line_.close();
    if (master_ >= 0) ::close(master_);
    unsetenv("RAVO_HOME");
    fs::remove_all(home_);
  }
  // Gives port 1 a fresh device. The slave is needed just for its name and is closed at once, so
  // that the line under test is the one to open it. Closing the old master hangs up whatever still
  // has the old slave open.
  void NewPty() {
    if (master_ >= 0) ::close(master_);
    int slave = -1;
    char name[128];
    ASSERT_EQ(openpty(&master_, &slave, name, nullptr, nullptr), 0);
    ::close(slave);
    // Removing acts on the link itself, even a dangling one, and does nothing if com1 is absent;
    // create_symlink would throw on an existing entry.
    fs::remove(home_ / "com1");
    fs::create_symlink(name, home_ / "com1");
  }
  void Send(const std::string& text) {
    ASSERT_EQ(::write(master_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  // Everything that arrives within a short time, until `want` bytes are there.
  std::string Receive(size_t want) {
    std::string got;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // May return more than `want`, as a read asks for up to 4096 bytes, or less when two seconds
    // pass or the line closes. A missing byte thus fails the caller's comparison instead of
    // hanging the test.
    while (got.size() < want && std::chrono::steady_clock::now() < until && line_.isOpen()) {
      pollfd p{line_.descriptor(), POLLIN, 50};
      poll(&p, 1, 50);
      got += line_.read(4096);
    }
    return got;
  }

  fs::path home_;
  int master_ = -1;
  PosixSerialLine line_;
};

TEST_F(PtyPort, OpensThePortLinkedInTheHomeAndReadsBytesAsSent) {
  std::string error;
  ASSERT_TRUE(line_.open(1, "9600,n,8,1", error)) << error;
  EXPECT_TRUE(line_.isOpen());
  EXPECT_GE(line_.descriptor(), 0);
  EXPECT_EQ(line_.read(4096), "");  // nothing waits yet
  EXPECT_FALSE(line_.lost());

  // Raw mode: CR LF and bytes above 127 arrive unchanged.
  const std::string reading = "F= 0.8551 (RAW)\r\n\xB5";
  // The last byte follows the line end on purpose: a terminal in line mode would hold it back for
  // the next newline, and Receive would end with 17 of the 18 bytes.
  Send(reading);
  EXPECT_EQ(Receive(reading.size()), reading);
}

TEST_F(PtyPort, ALineSplitAcrossTwoWritesArrivesWhole) {
  std::string error;
  ASSERT_TRUE(line_.open(1, "9600,n,8,1", error)) << error;
  Send("F= 1.5");
  // Taking the first 6 bytes before the other 11 are sent forces two separate reads; in line mode
  // these 6 would not arrive yet.
  std::string got = Receive(6);
  Send("302 (RAW)\r\n");
  got += Receive(11);
  EXPECT_EQ(got, "F= 1.5302 (RAW)\r\n");
}

TEST_F(PtyPort, AReadTakesAtMostItsBoundAndLeavesTheRestWaiting) {
  std::string error;
  ASSERT_TRUE(line_.open(1, "9600,n,8,1", error)) << error;
  const std::string text(3000, 'x');
  Send(text);
  pollfd p{line_.descriptor(), POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, 2000), 1);
  usleep(50000);  // the kernel moves the bytes over in pieces
  EXPECT_EQ(line_.read(1000).size(), 1000u);
  EXPECT_TRUE(line_.isOpen());
  // 1000 + 10 + 1990 makes the 3000 sent. As all bytes are alike, this shows that none is lost or
  // doubled, not their order.
  EXPECT_EQ(line_.read(10) + Receive(1990), text.substr(1000));
}

TEST_F(PtyPort, ClosingTheFarEndIsDetectedOnceAndThePortReopens) {
  std::string error;
  ASSERT_TRUE(line_.open(1, "9600,n,8,1", error)) << error;
  Send("F= 2.0000 (RAW)\r\n");
  EXPECT_EQ(Receive(17), "F= 2.0000 (RAW)\r\n");
  ::close(master_);
  // Keeps NewPty and TearDown from closing this number again, when it might belong to another
  // file.
  master_ = -1;

  // This read meets the hang-up; what it returns does not matter, the state it leaves does.
  line_.read(4096);
  EXPECT_TRUE(line_.lost());
  EXPECT_FALSE(line_.isOpen());
  EXPECT_EQ(line_.descriptor(), -1);  // nothing left for a notifier to fire on
  EXPECT_EQ(line_.read(4096), "");     // later reads are cheap and change nothing
  EXPECT_TRUE(line_.lost());

  NewPty();
  ASSERT_TRUE(line_.open(1, "9600,n,8,1", error)) << error;
  // A successful open of the same object clears the earlier loss.
  EXPECT_FALSE(line_.lost());
  Send("F= 3.0000 (RAW)\r\n");
  EXPECT_EQ(Receive(17), "F= 3.0000 (RAW)\r\n");
}

// Another program (a process of its own) holds the line: a second opener changes nothing on it and
// names the holder; once the holder has ended, the line opens.
TEST_F(PtyPort, ALineAnotherProgramHoldsIsLeftToItAndTheHolderIsNamed) {
  // `ready` brings back whether the child's open worked; `release` keeps the child alive, since
  // its read blocks until the parent closes the write end. The child leaves by _exit, so it never
  // runs the fixture's TearDown on the shared folder.
  int ready[2], release[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(release), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    ::close(ready[0]);
    ::close(release[1]);
    PosixSerialLine line;
    std::string error;
    char c = line.open(1, "9600,n,8,1", error) ? 'y' : 'n';
    (void)!::write(ready[1], &c, 1);
    (void)!::read(release[0], &c, 1);  // until the test lets go
    ::_exit(0);
  }
  ::close(ready[1]);
  ::close(release[0]);
  char opened = 0;
  // Waits until the child has tried its open. If the child dies early, the pipe ends and this
  // returns 0 rather than blocking, because the parent has closed its own write end.
  ASSERT_EQ(::read(ready[0], &opened, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(opened, 'y');
  termios before {};
  // On Linux the master reports the slave's settings, so they can be compared without opening the
  // line.
  ASSERT_EQ(tcgetattr(master_, &before), 0);

  std::string error;
  // Each setting differs from the holder's 9600,n,8,1, so one applied before the refusal would
  // show in the speed or in c_cflag.
  EXPECT_FALSE(line_.open(1, "4800,e,7,2", error));
  EXPECT_FALSE(line_.isOpen());
  EXPECT_NE(error.find(" is in use by another program: "), std::string::npos) << error;
  EXPECT_NE(error.find("(process " + std::to_string(holder) + ")"), std::string::npos) << error;
  termios after {};
  ASSERT_EQ(tcgetattr(master_, &after), 0);
  EXPECT_EQ(cfgetospeed(&after), cfgetospeed(&before));
  EXPECT_EQ(after.c_cflag, before.c_cflag);

  ::close(release[1]);
  ::waitpid(holder, nullptr, 0);
  // waitpid has returned by now, so the kernel has closed the holder's descriptors.
  EXPECT_TRUE(line_.open(1, "9600,n,8,1", error)) << error;
}

TEST_F(PtyPort, OpenFailuresSayWhy) {
  std::string error;
  ::close(master_);
  master_ = -1;
  fs::remove(home_ / "com1");
  fs::create_symlink(home_ / "gone", home_ / "com1");  // dangling: the device is gone
  EXPECT_FALSE(line_.open(1, "9600,n,8,1", error));
  EXPECT_NE(error.find("com1 links to " + (home_ / "gone").string() + ", which is gone"),
            std::string::npos)
      << error;
  EXPECT_FALSE(line_.isOpen());

  EXPECT_FALSE(line_.open(0, "9600,n,8,1", error));

  // Without this, fopen would follow the dangling link and create `gone`, leaving com1 a link.
  fs::remove(home_ / "com1");
  { std::FILE* f = std::fopen((home_ / "com1").c_str(), "w"); std::fclose(f); }
  EXPECT_FALSE(line_.open(1, "9600,n,8,1", error));
  EXPECT_NE(error.find("not a serial device"), std::string::npos) << error;

  // A working device again, so that the bad parity letter is what makes the open fail.
  NewPty();
  EXPECT_FALSE(line_.open(1, "9600,x,8,1", error));
  EXPECT_NE(error.find("parity"), std::string::npos) << error;
}

TEST(LineSettingsText, ParsesWhatAPortTakesAndRejectsTheRest) {
  struct Case {
    const char* text;
    std::optional<LineSettings> want;
  };
  // Blanks around fields and capital letters are accepted, the parity coming back in lower case;
  // nullopt marks text to be rejected.
  const Case cases[] = {
      {"9600,n,8,1", LineSettings{9600, 'n', 8, StopBits::One}},
      {"19200,E,7,2", LineSettings{19200, 'e', 7, StopBits::Two}},
      {" 1200 , o , 5 , 1.5 ", LineSettings{1200, 'o', 5, StopBits::OneAndHalf}},
      {"115200,m,8,1", LineSettings{115200, 'm', 8, StopBits::One}},
      {"300,s,6,1", LineSettings{300, 's', 6, StopBits::One}},
      {"", std::nullopt},
      {"9600", std::nullopt},
      {"9600,n,8", std::nullopt},
      {"9600,n,8,1,x", std::nullopt},
      {"96OO,n,8,1", std::nullopt},
      {"14400,n,8,1", std::nullopt},  // a Windows rate that termios cannot set
      {"-9600,n,8,1", std::nullopt},
      {"9600,x,8,1", std::nullopt},
      {"9600,no,8,1", std::nullopt},
      {"9600,n,9,1", std::nullopt},
      {"9600,n,4,1", std::nullopt},
      {"9600,n,8,3", std::nullopt},
      {"9600,n,8,", std::nullopt},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so a reason left by an earlier one cannot pass for this one's.
    std::string why;
    const auto got = ParseLineSettings(c.text, &why);
    EXPECT_EQ(got, c.want) << '"' << c.text << '"';
    if (!c.want) {
      EXPECT_FALSE(why.empty()) << '"' << c.text << '"';
    }
  }
}

TEST(SerialDevices, PortNamesTheHomeLinkThenTheBuiltInPorts) {
  ASSERT_EQ(setenv("RAVO_HOME", "/tmp/rh", 1), 0);
  // Built-in names count from 0: port 2 is ttyS1 and ttyUSB1. The order matters, the home's link
  // coming first, and none of these paths needs to exist.
  EXPECT_EQ(SerialDeviceCandidates(2),
            (std::vector<std::string>{"/tmp/rh/com2", "/dev/ttyS1", "/dev/ttyUSB1"}));
  unsetenv("RAVO_HOME");
}

}  // namespace
}  // namespace ravo
