#pragma once
// The simulated fluorometer (ravo-fluorometer) as a child process of a test: started with an
// argument list (never a shell), linked as com1 of the given Ravo home, sending 20 readings a
// second. Its standard input is a pipe on which `step` tells it what the cuvette holds from now on,
// so a test changes the cuvette at the moment the analyst would. Stopped by its id.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fluorometer/spawn.h"

namespace ravo::test {

class SimulatedFluorometer {
 public:
  // `options` follow the home and port: e.g. {"--noise", "0.0003", "--seed", "11"}.
  SimulatedFluorometer(const std::string& home, std::vector<std::string> options) {
    options.insert(options.begin(), {"--rate", "20"});
    const SpawnedFluorometer child = SpawnFluorometer(home, options);
    pid_ = child.pid;
    steps_ = child.steps;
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
