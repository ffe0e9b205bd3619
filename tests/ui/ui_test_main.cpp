// The ui test program's main: one QApplication for the whole run, the program's own (its numbers
// in the C locale whatever the environment's), made before the first test and destroyed after
// the last, so that no widget outlives it. Offscreen unless a platform is set.
#include <gtest/gtest.h>

#include "ui/application.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ravo::Application app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
