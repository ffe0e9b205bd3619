#pragma once
// A ready Session on a fresh Ravo home, for tests of any subsystem:
//
//   ravo::test::TestRig rig;                 // RAVO_HOME -> a temp dir; default ravo.cfg on disk
//   rig.prompter.expect("...", "Ravo", Buttons::YesNo, Icon::Critical, Answer::Yes);
//   rig.files.failOn(FileOp::WriteLines, "chl001", 1);   // the next write of chl001 fails
//   SomeProcedure(rig.s);
//   EXPECT_EQ(rig.home.read("q:\\zirka\\...\\chl001"), ...);
//
// The Session's Files is `files` (a FaultyFiles over the real POSIX files, faults off until a
// test sets one); the clock stands at 12/17/2026 1:23:45 PM; the prompter fails the test on any
// question it was not told to expect (rig.prompter.allowAny() for tests that do not care).
// s.settings holds the default settings, which are also written to c:\ravo\ravo.cfg.
// Header-only, so a test program links only the libraries its own tests use.
#include "fake_dialogs.h"
#include "faulty_files.h"
#include "fed_serial_line.h"
#include "fixed_clock.h"
#include "model/session.h"
#include "platform/native_ports.h"
#include "scripted_prompter.h"
#include "settings/settings_file.h"
#include "temp_home.h"

namespace ravo::test {

struct TestRig {
  TempHome home;
  NativeFiles realFiles;
  FaultyFiles files{realFiles};
  FixedClock clock;
  ScriptedPrompter prompter;
  FedSerialLine serial;
  FakeDialogs dialogs;
  FakeLauncher launcher;
  FakePrinter printer;
  Session s{Ports{files, clock, prompter, serial, dialogs, launcher, printer}};

  TestRig() {
    MakeDefaultSettings(s.settings);
    home.write(kSettingsPath, {s.settings.lines.begin(), s.settings.lines.end()});
  }
};

}  // namespace ravo::test
