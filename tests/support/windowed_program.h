#pragma once
// The whole program under its windows, wired as main() wires it: the Program on the given ports,
// the real window host and every window registered with it. For the window tests that drive the
// program as the analyst does, from the main menu on:
//
//   test::TestRig rig;
//   test::WindowedProgram w{rig.s.ports};
//   w.start();                                      // the main menu loads and is shown
//   QTest::mouseClick(w.windows.menu().button(MainMenuForm::kRunSamples), Qt::LeftButton);
//
// A fixture on a TestRig's fakes derives from WindowedRig and names p, s, host and windows as
// its own; one on other ports holds them in a base before WindowedProgram, so they outlive it.
//
// Header-only: only the test programs that link the window layer include it.
#include <functional>
#include <utility>

#include "app/program.h"
#include "support/form_elements.h"
#include "support/test_rig.h"
#include "ui/form_host.h"
#include "ui/modal_state.h"
#include "ui/program_windows.h"

namespace ravo::test {

struct WindowedProgram {
  // `serialDescriptor` lets the host watch a real serial line (as main() does); none by default.
  explicit WindowedProgram(const Ports& ports, std::function<int()> serialDescriptor = {})
      : p(ports), host(p.s, modal, std::move(serialDescriptor)) {}

  // Start-up as main() runs it: the main menu loads, then the windows show what the models say.
  void start() {
    StartProgram(p);
    host.afterEvent();
  }

  Program p;
  Session& s = p.s;
  ModalState modal;
  FormHost host;
  ProgramWindows windows{host, p};
};

// The rig comes first among the bases: it outlives the program that uses its ports.
struct RigBase {
  TestRig rig;
};
// The whole program under its windows on a TestRig's fakes (a fresh Ravo home, the scripted
// prompter, the fed serial line).
struct WindowedRig : RigBase, WindowedProgram {
  WindowedRig() : WindowedProgram(rig.s.ports) {}
};

}  // namespace ravo::test
