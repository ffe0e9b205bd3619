/*
 * Connects the program's windows, their models and the window host. The constructor stores a build
 * function for each window and registers callbacks with the host that give the widget, tell
 * whether it should show and redraw it. In the other direction, a window's `changed` callback runs
 * host.afterEvent(). Visibility comes from a flag in the models, except for the review, whose flag
 * is kept here and set by openReview().
 */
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
#include "ui/qt_printer.h"
#include "ui/recalc_window.h"
#include "ui/review_window.h"
#include "ui/run_remarks_window.h"
#include "ui/whats_next_window.h"

namespace ravo {
namespace {

// A window of a form model the window takes by reference (the program or its session).
template <class Window, class Model>
Lazy<Window> Make(FormHost& host, Model& model) {
  // Both captures refer to the caller's objects, not to this function's parameters, so they stay
  // good after Make() returns.
  return Lazy<Window>([&host, &model] {
    auto window = std::make_unique<Window>(model);
    // Decided at compile time: a window type without a `changed` member is accepted and simply not
    // connected.
    if constexpr (requires { window->changed; }) window->changed = [&host] { host.afterEvent(); };
    return window;
  });
}

}  // namespace

// Registers a window with the host: built when first shown, shown while `visible` holds, redrawn
// after every event while it is shown.
template <class Window>
void ProgramWindows::Host(Lazy<Window>& window, const bool& visible) {
  // The flag is captured by reference and read afresh at each call, so it must be the model's own
  // and not a copy. Asking for it does not build the window; asking for the widget or a redraw
  // does.
  host_.addView([&window] { return static_cast<QWidget*>(&window.get()); },
                [&visible] { return visible; }, [&window] { window.get().refresh(); });
}

ProgramWindows::ProgramWindows(FormHost& host, Program& p)
    : host_(host),
      menu_([this, &host, &p] {
        auto window = std::make_unique<MainMenuWindow>(p);
        window->changed = [&host] { host.afterEvent(); };
        window->openReview = [this] { openReview(); };
        // The raw pointer is taken because `window` is moved out on return. It stays valid as the
        // callback is stored in the window it points to. A missing openHelp and one that answers
        // false both lead to the message.
        window->openHelp = [&host, &p, menu = window.get()] {
          if (!host.openHelp || !host.openHelp(menu))
            p.s.ports.prompter.tell(
                "The analyst's guide is not installed here: it comes with the Ravo package "
                "(/usr/share/doc/ravo/guide) and is rendered into guide/ by a build.",
                "Help", Icon::Information);
        };
        return window;
      }),
      editor_(Make<EditCfgWindow>(host, p)),
      createBase_(Make<CreateBaseWindow>(host, p.s)),
      recalc_(Make<RecalcWindow>(host, p.s)),
      whatsNext_(Make<WhatsNextWindow>(host, p.s)),
      changeStep_(Make<ChangeStepWindow>(host, p.s)),
      runRemarks_(Make<RunRemarksWindow>(host, p.s)),
      progress_(Make<ProgressWindow>(host, p.s)),
      login_(Make<LoginWindow>(host, p)),
      review_([&p] {
        // The program's printer prints the charts as pictures when it is the Qt one.
        return std::make_unique<ReviewWindow>(p.s, dynamic_cast<QtPrinter*>(&p.s.ports.printer));
      }) {
  Host(menu_, p.menu.visible);
  Host(editor_, p.editor.visible);
  Host(createBase_, p.s.createBase.visible);
  Host(recalc_, p.s.recalc.visible);
  Host(whatsNext_, p.s.whatsNext.visible);
  Host(changeStep_, p.s.changeStep.visible);
  Host(runRemarks_, p.s.runRemarks.visible);
  Host(progress_, p.s.progress.visible);
  Host(login_, p.login.visible);  // last: shown on top of the acquisition form
  // Not done through Host(), since the redraw is refreshLive() and a fourth callback lets the host
  // clear the flag kept in this class.
  host_.addView([this] { return static_cast<QWidget*>(&review_.get()); },
                [this] { return reviewShown_; }, [this] { review_.get().refreshLive(); },
                [this] { reviewShown_ = false; });
  host.answerRequests = [&p] { AnswerLoginRequest(p); };
  host.openReview = [this] { openReview(); };
}

void ProgramWindows::openReview() {
  // A review already on screen is not reloaded, only raised; one not built yet has nothing to
  // reload.
  if (review_.built() && !reviewShown_) review_.get().reload();
  // Set before refreshAll(), so that the host finds the review wanted when it asks; raising and
  // activating follow once it has had the chance to show it.
  reviewShown_ = true;
  host_.refreshAll();
  review_.get().raise();
  review_.get().activateWindow();
}

// Tests built() first because get() would build the window just to answer the question.
ReviewWindow* ProgramWindows::reviewIfBuilt() { return review_.built() ? &review_.get() : nullptr; }

// Defined here because the header only declares the window types, and deleting them through
// unique_ptr needs the full types.
ProgramWindows::~ProgramWindows() = default;

MainMenuWindow& ProgramWindows::menu() { return menu_.get(); }
EditCfgWindow& ProgramWindows::editor() { return editor_.get(); }
CreateBaseWindow& ProgramWindows::createBase() { return createBase_.get(); }
RecalcWindow& ProgramWindows::recalc() { return recalc_.get(); }
WhatsNextWindow& ProgramWindows::whatsNext() { return whatsNext_.get(); }
ChangeStepWindow& ProgramWindows::changeStep() { return changeStep_.get(); }
RunRemarksWindow& ProgramWindows::runRemarks() { return runRemarks_.get(); }
ProgressWindow& ProgramWindows::progress() { return progress_.get(); }
LoginWindow& ProgramWindows::login() { return login_.get(); }

}  // namespace ravo
