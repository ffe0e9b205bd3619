#pragma once
// A TestRig's session under the real window host with the acquisition form's dialogs (the What's
// Next chooser, the change-step and run remarks dialogs), registered as the program registers
// them: each shown while its model says so, each event followed by the host's pass. The members
// are destroyed in the reverse order: the windows first, the session last.
#include <functional>
#include <memory>

#include "support/test_rig.h"
#include "ui/change_step_window.h"
#include "ui/form_host.h"
#include "ui/modal_state.h"
#include "ui/run_remarks_window.h"
#include "ui/whats_next_window.h"

namespace ravo::test {

struct AcquireDialogs {
  TestRig rig;
  ModalState modal;
  std::unique_ptr<FormHost> host;
  std::unique_ptr<WhatsNextWindow> whatsNext;
  std::unique_ptr<ChangeStepWindow> changeStep;
  std::unique_ptr<RunRemarksWindow> remarks;

  // The host on rig.s and the three dialogs; the acquisition window is built when first shown.
  void openDialogs() {
    Session& s = rig.s;
    host = std::make_unique<FormHost>(s, modal);
    add(whatsNext, [&s] { return s.whatsNext.visible; });
    add(changeStep, [&s] { return s.changeStep.visible; });
    add(remarks, [&s] { return s.runRemarks.visible; });
  }

 private:
  template <class W>
  void add(std::unique_ptr<W>& window, std::function<bool()> visible) {
    window = std::make_unique<W>(rig.s);
    window->changed = [this] { host->afterEvent(); };
    host->addView(window.get(), std::move(visible), [w = window.get()] { w->refresh(); });
  }
};

}  // namespace ravo::test
