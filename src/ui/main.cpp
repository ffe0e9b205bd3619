// Ravo: the fluorometer logging program.
#include <QApplication>

#include "console/acquire_setup.h"
#include "console/session.h"
#include "platform/posix_files.h"
#include "platform/posix_serial_line.h"
#include "platform/system_clock.h"
#include "settings/settings_file.h"
#include "ui/form_host.h"
#include "ui/modal_state.h"
#include "ui/null_printer.h"
#include "ui/qt_file_dialogs.h"
#include "ui/qt_launcher.h"
#include "ui/qt_prompter.h"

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
  ravo::NullPrinter printer;
  ravo::Session s(ravo::Ports{files, clock, prompter, serial, dialogs, launcher, printer});

  ravo::FormHost host(s, modal, [&serial] { return serial.descriptor(); });
  prompter.beforeShow = [&host] { host.refreshAll(); };
  // exit, not quit: quitting would first close every window, and a close is the form's Quit.
  QObject::connect(&host, &ravo::FormHost::programEnded, &app, [] { QCoreApplication::exit(0); });

  ravo::LoadSettings(s.settings, files, prompter, dialogs);
  if (s.programEnded) return 0;
  ravo::LoadAcquireForm(s);
  s.acq.visible = true;
  host.afterEvent();
  if (s.programEnded) return 0;
  return app.exec();
}
