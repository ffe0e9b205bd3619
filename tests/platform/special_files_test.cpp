// Only regular files are the program's files: a named pipe, a device, a socket or a folder at one
// of its paths (or a link to one) is refused at once, never opened and never replaced.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <thread>

#include "platform/posix_files.h"
#include "support/temp_home.h"

namespace ravo {
namespace {
namespace fs = std::filesystem;
using test::TempHome;
using Lines = std::vector<std::string>;

// A device to link to that no mistake can harm: a node of the null device made outside /dev
// where the system allows it, else /dev/null itself (which a user without privileges cannot
// replace).
std::string HarmlessDevice(const std::string& dir) {
  const std::string node = dir + "/null-device";
  if (::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) return node;
  return "/dev/null";
}

void MakeSocket(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  ASSERT_LT(path.size(), sizeof addr.sun_path);
  path.copy(addr.sun_path, path.size());
  ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0) << path;
  ::close(fd);
}

// What a path's entry is, in words: its kind (that of a link's target), the device it is, and
// where a link leads: "named pipe", "link to /x/null-device: character device 1:3".
std::string Look(const std::string& native) {
  std::string text;
  std::error_code ec;
  if (fs::is_symlink(native, ec)) text = "link to " + fs::read_symlink(native, ec).string() + ": ";
  struct stat st {};
  if (::stat(native.c_str(), &st) != 0) return text + "nothing";
  if (S_ISFIFO(st.st_mode)) return text + "named pipe";
  if (S_ISCHR(st.st_mode))
    return text + "character device " + std::to_string(major(st.st_rdev)) + ":" +
           std::to_string(minor(st.st_rdev));
  if (S_ISSOCK(st.st_mode)) return text + "socket";
  if (S_ISDIR(st.st_mode)) return text + "folder";
  return text + "regular file of " + std::to_string(st.st_size) + " bytes";
}

// Runs `op` and says whether it ended within five seconds. One that blocks in an open of a named
// pipe is set free by opening the pipe's other end, so the test can go on.
bool EndsAtOnce(const std::function<void()>& op, const std::string& fifo) {
  auto done = std::make_shared<std::promise<void>>();
  auto ended = done->get_future();
  std::thread([op, done] {
    op();
    done->set_value();
  }).detach();
  if (ended.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return true;
  const int release = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
  ended.wait();
  ::close(release);
  return false;
}

class SpecialFilesTest : public ::testing::Test {
 protected:
  TempHome home;
  PosixFiles files;
  std::string outside = home.root() + "/outside";
  std::string fifo = outside + "/pipe";
  std::string device;

  void SetUp() override {
    fs::create_directories(outside);
    fs::create_directories(home.native("c:\\ravo"));
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    device = HarmlessDevice(outside);
  }
};

TEST_F(SpecialFilesTest, APathThatIsNoRegularFileIsRefusedAtOnceAndLeftAsItIs) {
  struct Case {
    std::string what;
    std::function<void(const std::string& native)> make;
    std::string kind;
  };
  const std::vector<Case> cases = {
      {"a named pipe", [](const std::string& n) { ASSERT_EQ(::mkfifo(n.c_str(), 0666), 0); },
       "a named pipe (FIFO)"},
      {"a link to a named pipe", [&](const std::string& n) { fs::create_symlink(fifo, n); },
       "a named pipe (FIFO)"},
      {"a link to a device", [&](const std::string& n) { fs::create_symlink(device, n); },
       "a character device"},
      {"a socket", [](const std::string& n) { MakeSocket(n); }, "a socket"},
      {"a folder", [](const std::string& n) { fs::create_directory(n); }, "a folder"},
  };
  // The settings file, a history file and a reading log.
  const Lines paths = {"c:\\ravo\\ravo.cfg", "c:\\data\\0707SCBOVAblk", "c:\\data\\chl001.csv"};
  fs::create_directories(home.native("c:\\data"));
  for (const Case& c : cases) {
    for (const std::string& path : paths) {
      SCOPED_TRACE(c.what + " at " + path);
      const std::string native = home.native(path);
      c.make(native);
      const std::string before = Look(native);
      const std::string pipe = before == "named pipe" ? native : fifo;

      std::optional<Lines> read = Lines{"not called"};
      bool appended = true, written = true;
      EXPECT_TRUE(EndsAtOnce([&] { read = files.readLines(path); }, pipe));
      EXPECT_TRUE(EndsAtOnce([&] { appended = files.appendLines(path, {"0.0042"}, true); }, pipe));
      EXPECT_TRUE(EndsAtOnce([&] { written = files.writeLines(path, {"settings"}); }, pipe));
      EXPECT_EQ(read, std::nullopt);
      EXPECT_FALSE(appended);
      EXPECT_FALSE(written);
      EXPECT_FALSE(files.exists(path));

      EXPECT_EQ(Look(native), before);
      EXPECT_EQ(Look(fifo), "named pipe");
      EXPECT_EQ(Look(device), "character device 1:3");
      const std::string why = files.refusal(path);
      EXPECT_NE(why.find(native), std::string::npos) << why;
      EXPECT_NE(why.find(" is " + c.kind + ", not a regular file"), std::string::npos) << why;
      if (fs::is_symlink(native))
        EXPECT_NE(why.find(" links to " + fs::read_symlink(native).string() + ", which is "),
                  std::string::npos)
            << why;
      fs::remove(native);
    }
  }
  // Nothing was made on the way: no temporary file, no file where a link led.
  EXPECT_EQ(home.listFiles(), Lines{});
}

TEST_F(SpecialFilesTest, ALinkToARegularFileIsFollowedAndStaysALink) {
  const std::string target = outside + "/share-ravo.cfg";
  home.writeBytes("/" + target, "old\r\n");
  const std::string link = home.native("c:\\ravo\\ravo.cfg");
  fs::create_symlink(target, link);
  EXPECT_EQ(files.refusal("c:\\ravo\\ravo.cfg"), "");
  EXPECT_EQ(files.readLines("c:\\ravo\\ravo.cfg"), Lines{"old"});
  ASSERT_TRUE(files.appendLines("c:\\ravo\\ravo.cfg", {"more"}, true));
  ASSERT_TRUE(files.writeLines("c:\\ravo\\ravo.cfg", {"new"}));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(home.bytes("/" + target), "new\r\n");
  // Nothing stands there yet: no refusal, and the file is made.
  EXPECT_EQ(files.refusal("c:\\ravo\\other.txt"), "");
}

// A rewrite's temporary file of another program, held (locked) by it from a process of its own.
class HeldTemporary {
 public:
  explicit HeldTemporary(const std::string& path) {
    int ready[2];
    EXPECT_EQ(::pipe(ready), 0);
    EXPECT_EQ(::pipe(release_), 0);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(release_[1]);
      const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0644);
      ::flock(fd, LOCK_EX);
      char c = 'r';
      (void)!::write(ready[1], &c, 1);
      (void)!::read(release_[0], &c, 1);  // until the test lets go
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release_[0]);
    char c;
    EXPECT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
  }
  ~HeldTemporary() {
    ::close(release_[1]);
    ::waitpid(pid_, nullptr, 0);
  }

 private:
  pid_t pid_ = -1;
  int release_[2] = {-1, -1};
};

TEST_F(SpecialFilesTest, ATemporaryFileAnotherProgramMayStillBeWritingIsKept) {
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  home.write("c:\\ravo\\ravo.cfg", {"old"});
  // Made since this program started: another program's rewrite in flight.
  home.write("c:\\ravo\\.ravo.cfg.Young1", {"in flight"});
  // Older than the start, but its writer still holds it.
  const std::string held = home.native("c:\\ravo\\.ravo.cfg.Held22");
  const HeldTemporary writer(held);
  fs::last_write_time(held, old);
  // Older than the start and held by no one: left by a rewrite cut short.
  home.write("c:\\ravo\\.ravo.cfg.Left33", {"unfinished"});
  fs::last_write_time(home.native("c:\\ravo\\.ravo.cfg.Left33"), old);

  ASSERT_TRUE(files.writeLines("c:\\ravo\\ravo.cfg", {"new"}));
  EXPECT_EQ(home.listFiles(),
            (Lines{"c/ravo/.ravo.cfg.Held22", "c/ravo/.ravo.cfg.Young1", "c/ravo/ravo.cfg"}));
  EXPECT_EQ(home.read("c:\\ravo\\.ravo.cfg.Young1"), Lines{"in flight"});
  // Nor does the clearing at start take a held one, however old.
  EXPECT_EQ(files.removeLeftTemporaries("c:\\ravo", 60), Lines{});
  EXPECT_TRUE(fs::exists(held));
}

}  // namespace
}  // namespace ravo
