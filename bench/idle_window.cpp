// The acquisition window with a reading running, for bench/idle_cpu.sh: the real ports and
// window host, default settings written into $RAVO_HOME when it has none, then one Start from
// "&Start" (opening serial port 1) and the event loop, until killed.
#include <QApplication>
#include <QTimer>

#include "console/acquire_setup.h"
#include "console/session.h"
#include "platform/posix_files.h"
#include "platform/posix_serial_line.h"
#include "platform/system_clock.h"
#include "settings/settings_file.h"
#include "ui/acquire_window.h"
#include "ui/form_host.h"
#include "ui/null_printer.h"
#include "ui/qt_file_dialogs.h"
#include "ui/qt_launcher.h"
#include "ui/qt_prompter.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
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
  QObject::connect(&host, &ravo::FormHost::programEnded, &app, [] { QCoreApplication::exit(1); });

  if (!files.exists(ravo::kSettingsPath)) {
    ravo::MakeDefaultSettings(s.settings);
    ravo::WriteSettings(s.settings, files, prompter);
  }
  ravo::LoadSettings(s.settings, files, prompter, dialogs);
  ravo::LoadAcquireForm(s);
  // The reading logs the log tick writes (a station opened through the login would name them).
  s.id.readingLogPath = "c:\\ravo\\idle.log";
  s.id.tmpFilePath = "c:\\ravo\\idle.tmp";
  s.acq.visible = true;
  host.afterEvent();
  QTimer::singleShot(0, [&host] {
    if (QWidget* start = host.acquireWindow().control("Command1"))
      QMetaObject::invokeMethod(start, "click");
  });
  return app.exec();
}
