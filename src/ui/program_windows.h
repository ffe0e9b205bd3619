#pragma once
// Every window of the program, registered with the window host in the order they stack (the
// login last, on top of the acquisition form), and the host's answer to the models' requests to
// the program object: the login that a load of the acquisition form asks for (at "Run Samples"
// and after F10's reset). The program's main and the whole-program tests build the same set.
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

struct ProgramWindows {
  std::unique_ptr<MainMenuWindow> menu;
  std::unique_ptr<EditCfgWindow> editor;
  std::unique_ptr<CreateBaseWindow> createBase;
  std::unique_ptr<RecalcWindow> recalc;
  std::unique_ptr<WhatsNextWindow> whatsNext;
  std::unique_ptr<ChangeStepWindow> changeStep;
  std::unique_ptr<RunRemarksWindow> runRemarks;
  std::unique_ptr<ProgressWindow> progress;
  std::unique_ptr<LoginWindow> login;
  ProgramWindows();
  ProgramWindows(ProgramWindows&&) noexcept;
  ~ProgramWindows();
};

// The host and the program must outlive the windows' last event.
ProgramWindows AddProgramWindows(FormHost& host, Program& program);

}  // namespace ravo
