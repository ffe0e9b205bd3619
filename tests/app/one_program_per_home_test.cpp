// Two programs started on one Ravo home, as real processes: the second is told who runs there
// and writes nothing; once the first has ended, however it ended, the home is free again.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/test_rig.h"

extern char** environ;

namespace ravo {
namespace {
namespace fs = std::filesystem;

// `ravo` with these arguments, on the test's Ravo home and the offscreen platform; its standard
// output and error on one pipe.
class Ravo {
 public:
  explicit Ravo(std::vector<std::string> args) {
    args.insert(args.begin(), RAVO_BIN_DIR "/ravo");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    EXPECT_EQ(::pipe2(out, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    EXPECT_EQ(::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    out_ = out[0];
  }
  ~Ravo() {
    if (pid_ > 0) ::kill(pid_, SIGKILL), wait();
    ::close(out_);
  }
  pid_t pid() const { return pid_; }

  // What it printed until `text` appeared (all of it for an empty text), or until it ended or
  // ten seconds passed.
  std::string readUntil(const std::string& text) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((text.empty() || said_.find(text) == std::string::npos) &&
           std::chrono::steady_clock::now() < end) {
      pollfd p{out_, POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0) continue;
      char buf[4096];
      const ssize_t n = ::read(out_, buf, sizeof buf);
      if (n <= 0) break;
      said_.append(buf, static_cast<size_t>(n));
    }
    return said_;
  }
  // Its exit status; -1 when it did not end by itself within ten seconds.
  int exitStatus() {
    for (int i = 0; i < 1000; ++i) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
  }
  void wait() {
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string said_;
};

// Every entry below the home with its kind, size, time of change and content.
std::string Snapshot(const std::string& root) {
  std::ostringstream out;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    const auto status = e.symlink_status();
    out << e.path().string() << " " << static_cast<int>(status.type());
    if (fs::is_regular_file(status)) {
      std::ifstream in(e.path(), std::ios::binary);
      out << " " << fs::file_size(e.path()) << " "
          << fs::last_write_time(e.path()).time_since_epoch().count() << " " << in.rdbuf();
    }
    out << "\n";
  }
  return out.str();
}

bool LockFileNames(const test::TempHome& home, pid_t pid) {
  for (int i = 0; i < 1000; ++i) {
    std::ifstream in(home.native("c:\\ravo\\ravo.lock"));
    std::string text((std::istreambuf_iterator<char>(in)), {});
    if (text == std::to_string(pid) + "\n") return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST(OneProgramPerHome, ASecondProgramIsToldWhoRunsThereAndWritesNothing) {
  test::TestRig rig;  // a Ravo home with its settings file and its data folder
  fs::create_directories(rig.home.native(rig.s.settings.value(SettingLine::kDataPath)));
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // A longer id left by an earlier holder is written over and cut to the new one.
  std::ofstream(rig.home.native("c:\\ravo\\ravo.lock")) << "12345678901234567890\n";
  Ravo first({});
  ASSERT_TRUE(LockFileNames(rig.home, first.pid()));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // its start-up writes are done
  const std::string before = Snapshot(rig.home.root());
  const std::string told = "Ravo is already running on this Ravo home (process " +
                           std::to_string(first.pid()) + ").";

  // A mode that writes into the home ends at once, on standard error.
  Ravo recalibration({"--recalibrate", "0.0098", "2.05"});
  EXPECT_EQ(recalibration.exitStatus(), 1);
  EXPECT_NE(recalibration.readUntil(told).find("ravo: " + told), std::string::npos);
  // The window program says it in a message box (and on standard error) and goes no further.
  Ravo window({});
  EXPECT_NE(window.readUntil(told).find(told), std::string::npos);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(Snapshot(rig.home.root()), before);
  // A CSV export only reads: it runs beside the program.
  Ravo csv({"--export-csv", rig.home.root() + "/../ravo-export-" + std::to_string(::getpid())});
  EXPECT_EQ(csv.readUntil(told).find(told), std::string::npos);
  csv.wait();
  fs::remove(rig.home.root() + "/../ravo-export-" + std::to_string(::getpid()));

  // A program killed outright leaves the home free: the kernel let go of its lock.
  ::kill(first.pid(), SIGKILL);
  first.wait();
  Ravo after({"--recalibrate", "0.0098", "2.05"});
  EXPECT_EQ(after.exitStatus(), 0) << after.readUntil("");
  EXPECT_EQ(after.readUntil("").find("already running"), std::string::npos);
}

}  // namespace
}  // namespace ravo
