#pragma once
// The simulated fluorometer (ravo-fluorometer) as a child process of a test: started with an
// argument list (never a shell), linked as com1 of the given Ravo home, sending 20 readings a
// second. Its standard input is a pipe on which `step` tells it what the cuvette holds from now on,
// so a test changes the cuvette at the moment the analyst would. Stopped by its id.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

extern char** environ;

namespace ravo::test {

class SimulatedFluorometer {
 public:
  // `options` follow the home and port: e.g. {"--noise", "0.0003", "--seed", "11"}.
  SimulatedFluorometer(const std::string& home, std::vector<std::string> options) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    std::vector<std::string> args = {RAVO_BIN_DIR "/ravo-fluorometer", "--home", home, "--port",
                                     "1", "--rate", "20", "--quiet"};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[0]);
    steps_ = fds[1];
  }
  SimulatedFluorometer(const SimulatedFluorometer&) = delete;
  SimulatedFluorometer& operator=(const SimulatedFluorometer&) = delete;
  ~SimulatedFluorometer() { stop(); }

  bool running() const { return pid_ > 0 && steps_ >= 0; }

  // What the cuvette holds from now on ("low", "sample 1.2", "acid 2.15").
  void step(const std::string& what) {
    const std::string line = "0 " + what + "\n";
    ASSERT_EQ(write(steps_, line.data(), line.size()), static_cast<ssize_t>(line.size()));
  }

  // Ends it as a person would (Ctrl+C or a kill); returns its wait status.
  int stop() {
    if (steps_ >= 0) close(steps_), steps_ = -1;
    if (pid_ <= 0) return -1;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }

 private:
  pid_t pid_ = -1;
  int steps_ = -1;
};

}  // namespace ravo::test
