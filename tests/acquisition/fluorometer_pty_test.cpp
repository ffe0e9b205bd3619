// The reading loop on a real pseudo-terminal, fed by the simulated fluorometer.
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "acquisition/reading_loop.h"
#include "model/session.h"
#include "platform/posix_serial_line.h"
#include "support/simulated_fluorometer.h"
#include "support/test_rig.h"
#include "support/step_captioned.h"

namespace ravo {
namespace {

namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;


bool WaitFor(const std::function<bool()>& done, int ms) {
  const auto until = Steady::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (Steady::now() > until) return false;
    usleep(10000);
  }
  return true;
}

TEST(FluorometerOnAPty, ReadingsArriveThroughTheLoopAndTheEndOfTheInstrumentIsTold) {
  test::TestRig rig;
  PosixSerialLine line;
  Session s{Ports{rig.files, rig.clock, rig.prompter, line, rig.dialogs, rig.launcher,
                  rig.printer}};
  MakeDefaultSettings(s.settings);

  const std::string script = rig.home.root() + "/steps.txt";
  std::ofstream(script) << "# a copro, then a sample\n0 low\n1.2 sample 2.5\n";
  test::SimulatedFluorometer sim(rig.home.root(), {"--noise", "0", "--script", script});
  ASSERT_TRUE(sim.running());
  const fs::path link = fs::path(rig.home.root()) / "com1";
  ASSERT_TRUE(WaitFor([&] { return fs::is_symlink(link); }, 5000)) << "no com1 link";

  ASSERT_TRUE(OpenSerialLine(LineOpeningOf(s)));
  SetStepCaptioned(s, "Read Blank");
  StartReadingLoop(s.run, s.stats, s.settings);
  // What the window layer does: a pass whenever the descriptor has data, else on its timer.
  auto passUntil = [&](const std::function<bool()>& done, int ms) {
    const auto until = Steady::now() + std::chrono::milliseconds(ms);
    while (!done() && Steady::now() < until) {
      pollfd p{line.descriptor(), POLLIN, 0};
      poll(&p, line.isOpen() ? 1 : 0, 30);
      ReadingPass(s);
    }
    return done();
  };

  ASSERT_TRUE(passUntil([&] { return s.stats.readCount >= 10; }, 5000));
  EXPECT_EQ(s.acq.txtStats[1], "1.530");
  EXPECT_EQ(s.acq.txtReading, "1.5300");
  EXPECT_LT(Val(s.acq.txtStats[2]), 0.001);
  EXPECT_EQ(s.acq.text1, " 1.5300 (RAW)\r\n");

  ASSERT_TRUE(passUntil([&] { return s.acq.txtStats[1] == "2.500"; }, 5000));
  ASSERT_TRUE(passUntil([&] { return s.acq.txtReading == "2.5000"; }, 5000));

  // The instrument goes away: told once, the readings stay, the link is gone.
  rig.prompter.expect(
      "The fluorometer's serial line was lost (CommPort1): no readings arrive.\r\nThe readings "
      "taken so far are kept. Reconnect the fluorometer; the next Start opens the line again.",
      "Serial line lost", Buttons::Ok, Icon::Exclamation, Answer::Ok);
  const int status = sim.stop();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
  ASSERT_TRUE(passUntil([&] { return line.lost(); }, 2000));
  for (int i = 0; i < 10; ++i) ReadingPass(s);
  rig.prompter.verify();
  EXPECT_EQ(rig.prompter.asked().size(), 1u);
  EXPECT_EQ(s.acq.txtReading, "2.5000");
  EXPECT_FALSE(line.isOpen());
}

TEST(FluorometerOnAPty, RefusesABadScriptWithItsLine) {
  test::TestRig rig;
  const std::string script = rig.home.root() + "/bad.txt";
  std::ofstream(script) << "0 blank\nsoon sample\n";
  test::SimulatedFluorometer sim(rig.home.root(), {"--noise", "0", "--script", script});
  ASSERT_TRUE(sim.running());
  // It ends by itself with the usage status; stop() only collects it.
  usleep(200000);
  const int status = sim.stop();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
  EXPECT_FALSE(fs::exists(fs::symlink_status(fs::path(rig.home.root()) / "com1")));
}

// --device: the simulator writes to a given serial device (here a pseudo-terminal's slave, as a
// USB adapter looped to a second one would be) and links nothing in the Ravo home.
TEST(FluorometerOnAPty, WritesReadingsToAGivenDevice) {
  test::TestRig rig;
  int master = -1, slave = -1;
  char name[256];
  ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
  test::SimulatedFluorometer sim(rig.home.root(), {"--device", name});
  ASSERT_TRUE(sim.running());
  std::string got;
  ASSERT_TRUE(WaitFor(
      [&] {
        pollfd p{master, POLLIN, 0};
        char buf[256];
        if (poll(&p, 1, 0) > 0) {
          const ssize_t n = read(master, buf, sizeof buf);
          if (n > 0) got.append(buf, static_cast<size_t>(n));
        }
        return got.find("RAW)") != std::string::npos;
      },
      5000))
      << "nothing arrived on " << name << ": " << got;
  EXPECT_FALSE(fs::exists(fs::symlink_status(fs::path(rig.home.root()) / "com1")));
  close(slave);
  close(master);
}

}  // namespace
}  // namespace ravo
