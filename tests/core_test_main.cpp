// The core tests' main: the C library's locale taken from the environment first, as the program's
// QApplication takes it, so that a run under LC_ALL=de_DE.UTF-8 or tr_TR.UTF-8 tries the core as
// the analyst's program runs it.
#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
