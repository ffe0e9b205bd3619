#pragma once
// The one QApplication of the ui test program, made on first use (offscreen under ctest).
#include <QApplication>

namespace ravo::test {

inline QApplication& UiTestApp() {
  static int argc = 1;
  static char name[] = "ravo_ui_tests";
  static char* argv[] = {name, nullptr};
  if (auto* running = qobject_cast<QApplication*>(QCoreApplication::instance())) return *running;
  static QApplication app(argc, argv);
  return app;
}

}  // namespace ravo::test
