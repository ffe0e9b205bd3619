// The program's QApplication, made by the test main as the program's main makes it. Run under
// LC_ALL=de_DE.UTF-8 (as CI runs the suite) it shows the numeric locale put back to "C".
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#include "ui_test_app.h"

namespace ravo {
namespace {

TEST(Application, KeepsNumbersInTheCLocaleAndTheRestInTheEnvironments) {
  test::UiTestApp();
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  EXPECT_STREQ(std::localeconv()->decimal_point, ".");
  const char* all = std::getenv("LC_ALL");
  if (all && *all) EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), all);
}

}  // namespace
}  // namespace ravo
