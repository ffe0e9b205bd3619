#pragma once
// The ports of a test on the real POSIX files and serial line in a temporary Ravo home, with the
// clock and the prompter the test chooses and fakes for the file dialogs, launcher and printer:
//
//   class MyTest : public ::testing::Test, protected test::RealLinePorts<SystemClock> {
//     Session s{ports()};
//   };
//
// Header-only, so a test program links only the libraries its own tests use.
#include "fake_dialogs.h"
#include "fixed_clock.h"
#include "platform/ports.h"
#include "platform/posix_files.h"
#include "platform/posix_serial_line.h"
#include "scripted_prompter.h"
#include "temp_home.h"

namespace ravo::test {

template <class TestClock = FixedClock, class TestPrompter = ScriptedPrompter>
struct RealLinePorts {
  TempHome home;  // first: RAVO_HOME points into it before anything opens a file
  PosixFiles files;
  TestClock clock;
  TestPrompter prompter;
  PosixSerialLine serial;
  FakeDialogs dialogs;
  FakeLauncher launcher;
  FakePrinter printer;

  Ports ports() { return Ports{files, clock, prompter, serial, dialogs, launcher, printer}; }
};

}  // namespace ravo::test
