// Ravo: the fluorometer logging program. Builds the real ports, the program object and every
// window, hands the windows to the window host and runs the event loop from the main menu.
#include <QApplication>

#include "app/program.h"
#include "platform/posix_files.h"
#include "platform/posix_serial_line.h"
#include "platform/system_clock.h"
#include "ui/change_step_window.h"
#include "ui/create_base_window.h"
#include "ui/edit_cfg_window.h"
#include "ui/form_host.h"
#include "ui/login_window.h"
#include "ui/main_menu_window.h"
#include "ui/modal_state.h"
#include "ui/progress_window.h"
#include "ui/qt_file_dialogs.h"
#include "ui/qt_launcher.h"
#include "ui/qt_printer.h"
#include "ui/qt_prompter.h"
#include "ui/recalc_window.h"
#include "ui/run_remarks_window.h"
#include "ui/whats_next_window.h"

namespace {

// Registers a window with the host: shown while `visible` holds, redrawn after every event.
template <class Window>
void Host(ravo::FormHost& host, Window& window, const bool& visible) {
  if constexpr (requires { window.changed; }) window.changed = [&host] { host.afterEvent(); };
  host.addView(&window, [&visible] { return visible; }, [&window] { window.refresh(); });
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The program ends when a handler says so, not when its last window is hidden.
  app.setQuitOnLastWindowClosed(false);

  ravo::ModalState modal;
  ravo::PosixFiles files;
  ravo::SystemClock clock;
  ravo::PosixSerialLine serial;
  ravo::QtPrompter prompter(modal);
  ravo::QtFileDialogs dialogs(files, modal);
  ravo::QtLauncher launcher;
  ravo::QtPrinter printer(prompter);
  dialogs.printerSelector = [&printer] { printer.selectPrinter(QApplication::activeWindow()); };

  ravo::Program p(ravo::Ports{files, clock, prompter, serial, dialogs, launcher, printer});
  ravo::Session& s = p.s;
  ravo::FormHost host(s, modal, [&serial] { return serial.descriptor(); });
  prompter.beforeShow = [&host] { host.refreshAll(); };
  // exit, not quit: quitting would first close every window, and a close is the form's Quit.
  QObject::connect(&host, &ravo::FormHost::programEnded, &app, [] { QCoreApplication::exit(0); });

  ravo::MainMenuWindow menu(p);
  ravo::LoginWindow login(p);
  ravo::EditCfgWindow editor(p);
  ravo::WhatsNextWindow whatsNext(s);
  ravo::ChangeStepWindow changeStep(s);
  ravo::RunRemarksWindow runRemarks(s);
  ravo::ProgressWindow progress(s);
  ravo::CreateBaseWindow createBase(s);
  ravo::RecalcWindow recalc(s);
  Host(host, menu, p.menu.visible);
  Host(host, editor, p.editor.visible);
  Host(host, createBase, s.createBase.visible);
  Host(host, recalc, s.recalc.visible);
  Host(host, whatsNext, s.whatsNext.visible);
  Host(host, changeStep, s.changeStep.visible);
  Host(host, runRemarks, s.runRemarks.visible);
  Host(host, progress, s.progress.visible);
  Host(host, login, p.login.visible);  // last: shown on top of the acquisition form

  ravo::StartProgram(p);
  host.afterEvent();
  if (s.programEnded) return 0;
  return app.exec();
}
