#pragma once
// The ui test program's QApplication, made by its main (ui_test_main.cpp) for the whole run.
#include <QApplication>

namespace ravo::test {

inline QApplication& UiTestApp() { return *qobject_cast<QApplication*>(QCoreApplication::instance()); }

}  // namespace ravo::test
