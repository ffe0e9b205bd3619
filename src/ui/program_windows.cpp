#include "ui/program_windows.h"

#include "app/login.h"
#include "app/program.h"
#include "ui/change_step_window.h"
#include "ui/create_base_window.h"
#include "ui/edit_cfg_window.h"
#include "ui/form_host.h"
#include "ui/login_window.h"
#include "ui/main_menu_window.h"
#include "ui/progress_window.h"
#include "ui/recalc_window.h"
#include "ui/run_remarks_window.h"
#include "ui/whats_next_window.h"

namespace ravo {
namespace {

// Registers a window with the host: shown while `visible` holds, redrawn after every event.
template <class Window>
void Host(FormHost& host, Window& window, const bool& visible) {
  if constexpr (requires { window.changed; }) window.changed = [&host] { host.afterEvent(); };
  host.addView(&window, [&visible] { return visible; }, [&window] { window.refresh(); });
}

}  // namespace

ProgramWindows::ProgramWindows() = default;
ProgramWindows::ProgramWindows(ProgramWindows&&) noexcept = default;
ProgramWindows::~ProgramWindows() = default;

ProgramWindows AddProgramWindows(FormHost& host, Program& p) {
  Session& s = p.s;
  ProgramWindows w;
  w.menu = std::make_unique<MainMenuWindow>(p);
  w.editor = std::make_unique<EditCfgWindow>(p);
  w.createBase = std::make_unique<CreateBaseWindow>(s);
  w.recalc = std::make_unique<RecalcWindow>(s);
  w.whatsNext = std::make_unique<WhatsNextWindow>(s);
  w.changeStep = std::make_unique<ChangeStepWindow>(s);
  w.runRemarks = std::make_unique<RunRemarksWindow>(s);
  w.progress = std::make_unique<ProgressWindow>(s);
  w.login = std::make_unique<LoginWindow>(p);
  Host(host, *w.menu, p.menu.visible);
  Host(host, *w.editor, p.editor.visible);
  Host(host, *w.createBase, s.createBase.visible);
  Host(host, *w.recalc, s.recalc.visible);
  Host(host, *w.whatsNext, s.whatsNext.visible);
  Host(host, *w.changeStep, s.changeStep.visible);
  Host(host, *w.runRemarks, s.runRemarks.visible);
  Host(host, *w.progress, s.progress.visible);
  Host(host, *w.login, p.login.visible);  // last: shown on top of the acquisition form
  host.answerRequests = [&p] { AnswerLoginRequest(p); };
  return w;
}

}  // namespace ravo
