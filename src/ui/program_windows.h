#pragma once
// Every window of the program, registered with the window host in the order they stack (the
// login last, on top of the acquisition form), and the host's answer to the models' requests to
// the program object: the login that a load of the acquisition form asks for (at "Run Samples"
// and after F10's reset). The program's main and the whole-program tests build the same set.
//
// A window is built when it is first shown (or first asked for here), so start-up builds only
// the main menu. To add a window: a Lazy member, its accessor, and one Host line in the
// constructor.
#include <functional>
#include <memory>

namespace ravo {

struct Program;
class FormHost;
class MainMenuWindow;
class LoginWindow;
class EditCfgWindow;
class WhatsNextWindow;
class ChangeStepWindow;
class RunRemarksWindow;
class ProgressWindow;
class CreateBaseWindow;
class RecalcWindow;
class ReviewWindow;

// A window built by `make` the first time it is needed.
template <class Window>
class Lazy {
 public:
  explicit Lazy(std::function<std::unique_ptr<Window>()> make) : make_(std::move(make)) {}
  Window& get() {
    if (!window_) window_ = make_();
    return *window_;
  }
  bool built() const { return window_ != nullptr; }

 private:
  std::function<std::unique_ptr<Window>()> make_;
  std::unique_ptr<Window> window_;
};

class ProgramWindows {
 public:
  // The host and the program must outlive the windows' last event.
  ProgramWindows(FormHost& host, Program& program);
  ProgramWindows(const ProgramWindows&) = delete;  // the host holds on to its members
  ProgramWindows& operator=(const ProgramWindows&) = delete;
  ~ProgramWindows();

  // Each window, built here when it has not been shown yet.
  MainMenuWindow& menu();
  EditCfgWindow& editor();
  CreateBaseWindow& createBase();
  RecalcWindow& recalc();
  WhatsNextWindow& whatsNext();
  ChangeStepWindow& changeStep();
  RunRemarksWindow& runRemarks();
  ProgressWindow& progress();
  LoginWindow& login();
  // The Cruise Review (the main menu's seventh button, F12 on the acquisition form): built when
  // first asked for, read again each time it is opened.
  void openReview();
  ReviewWindow* reviewIfBuilt();

 private:
  template <class Window>
  void Host(Lazy<Window>& window, const bool& visible);

  FormHost& host_;
  Lazy<MainMenuWindow> menu_;
  Lazy<EditCfgWindow> editor_;
  Lazy<CreateBaseWindow> createBase_;
  Lazy<RecalcWindow> recalc_;
  Lazy<WhatsNextWindow> whatsNext_;
  Lazy<ChangeStepWindow> changeStep_;
  Lazy<RunRemarksWindow> runRemarks_;
  Lazy<ProgressWindow> progress_;
  Lazy<LoginWindow> login_;
  Lazy<ReviewWindow> review_;
  bool reviewShown_ = false;
};

// The program's windows registered with `host` (returned in place: the host holds on to them).
inline ProgramWindows AddProgramWindows(FormHost& host, Program& program) {
  return ProgramWindows(host, program);
}

}  // namespace ravo
