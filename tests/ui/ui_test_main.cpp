// The ui test program's main: one QApplication for the whole run, made before the first test and
// destroyed after the last, so that no widget outlives it. Offscreen unless a platform is set.
// The on-demand parts are the ones linked in (a test of the loading says otherwise for a while).
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/on_demand_library.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const ravo::OnDemandSource linked(ravo::LinkedOnDemandParts());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
