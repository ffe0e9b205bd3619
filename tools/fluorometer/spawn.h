#pragma once
// Starts ravo-fluorometer as a child (an argument list, never a shell), linked as com1 of the
// given Ravo home, with its standard input on a pipe: a line "0 WHAT" written there tells it what
// the cuvette holds from now on. For the tests and tools that drive a run on the simulator.
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace ravo {

struct SpawnedFluorometer {
  pid_t pid = -1;  // -1: it could not be started
  int steps = -1;  // the write end of its standard input
};

// `options` follow the home, the port and --quiet: e.g. {"--rate", "20", "--seed", "7"}.
inline SpawnedFluorometer SpawnFluorometer(const std::string& home,
                                           const std::vector<std::string>& options) {
  SpawnedFluorometer child;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return child;
  std::vector<std::string> args = {RAVO_BIN_DIR "/ravo-fluorometer", "--home", home, "--port",
                                   "1", "--quiet"};
  args.insert(args.end(), options.begin(), options.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
  if (posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
    child.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  close(fds[0]);
  child.steps = fds[1];
  return child;
}

}  // namespace ravo
