// Ravo: the fluorometer logging program. Builds the real ports, the program object and every
// window, hands the windows to the window host and runs the event loop from the main menu.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <QFileInfo>
#include <QIcon>

#include "app/command_line.h"
#include "app/calibrate_command.h"
#include "app/review_command.h"

#include "app/program.h"
#include "platform/home_lock.h"
#include "platform/native_ports.h"
#include "platform/system_clock.h"
#include "ui/application.h"
#include "ui/form_host.h"
#include "ui/guide_help.h"
#include "ui/modal_state.h"
#include "ui/panel_cache_style.h"
#include "ui/program_windows.h"
#include "ui/qt_file_dialogs.h"
#include "ui/qt_launcher.h"
#include "ui/qt_printer.h"
#include "ui/qt_prompter.h"
#include "ui/svg_icon.h"

int main(int argc, char** argv) {
  // --help, --version and a command line it cannot use are answered before any window opens.
  const ravo::CommandLine command(ravo::ParseCommandLine({argv, argv + argc}));
  if (command.exit) {
    std::fputs(command.out.c_str(), stdout);
    std::fputs(command.err.c_str(), stderr);
    return command.exitStatus;
  }
  // The calibration's and the review's modes run without a window.
  if (ravo::IsCalibrateCommand(command)) return ravo::RunCalibrateCommandInMain(command);
  if (ravo::IsReviewCommand(command)) return ravo::RunReviewCommandInMain(command);
  // One program per Ravo home, taken before anything is written there and held to the end.
  ravo::HomeLock homeLock;
  std::string locked;
  std::vector<std::string> toolkitArgs = command.toolkitArgs;
  std::vector<char*> qtArgv;
  for (std::string& a : toolkitArgs) qtArgv.push_back(a.data());
  int qtArgc = static_cast<int>(qtArgv.size());
  qtArgv.push_back(nullptr);
  ravo::Application app(qtArgc, qtArgv.data());
  // The program ends when a handler says so, not when its last window is hidden.
  app.setQuitOnLastWindowClosed(false);
  // The desktop matches the windows to ravo.desktop (its icon under Wayland); the icon is the
  // installed theme's, else the one built in.
  QGuiApplication::setDesktopFileName(QStringLiteral("ravo"));
  QApplication::setWindowIcon(
      QIcon::fromTheme(QStringLiteral("ravo"), ravo::SvgIcon(QStringLiteral(":/ravo.svg"))));
  // The style the toolkit chose (or -style named), with its line-edit panels drawn once per look.
  QApplication::setStyle(new ravo::PanelCacheStyle);

  ravo::ModalState modal;
  if (!homeLock.take(locked)) {
    std::fprintf(stderr, "ravo: %s\n", locked.c_str());
    ravo::QtPrompter(modal).tell(locked, ravo::kProgramTitle, ravo::Icon::Critical);
    return 1;
  }
  ravo::NativeFiles files;
  ravo::SystemClock clock;
  ravo::NativeSerialLine serial;
  ravo::QtPrompter prompter(modal);
  ravo::QtFileDialogs dialogs(files, modal);
  ravo::QtLauncher launcher;
  // The Qt printer makes its QPrinter and font when something first prints.
  ravo::QtPrinter printer(prompter);
  dialogs.printerSelector = [&printer] { printer.selectPrinter(QApplication::activeWindow()); };

  ravo::Program p(ravo::Ports{files, clock, prompter, serial, dialogs, launcher, printer});
  // A station's printout printed to a file of its own is named as its report file (chl012).
  printer.documentName = [&p] {
    const QString path = QString::fromStdString(p.s.id.prnFilePath).replace(u'\\', u'/');
    return QFileInfo(path).completeBaseName();
  };
#ifdef Q_OS_WIN
  // A COM port has no descriptor to watch: the driver asks the line on a short timer.
  ravo::FormHost host(p.s, modal);
  host.driver().pollLine([&serial] { return serial.hasNews(); });
#else
  ravo::FormHost host(p.s, modal, [&serial] { return serial.descriptor(); });
#endif
  // The analyst's window sizes, in ~/.config/ravo/windows.ini.
  host.rememberSizesIn(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                   QStringLiteral("ravo"), QStringLiteral("windows")));
  prompter.beforeShow = [&host] { host.refreshAll(); };
  // exit, not quit: quitting would first close every window, and a close is the form's Quit.
  QObject::connect(&host, &ravo::FormHost::programEnded, &app, [] { QCoreApplication::exit(0); });

  // F1 opens the analyst's guide on every window; the main menu's Help button too.
  ravo::GuideHelp help;
  app.filterKeyPresses(&help);
  host.openHelp = [&help](const QWidget* window) { return help.open(window); };

  const ravo::ProgramWindows windows = ravo::AddProgramWindows(host, p);

  ravo::StartProgram(p);
  host.afterEvent();
  if (p.s.programEnded) return 0;
  return app.exec();
}
