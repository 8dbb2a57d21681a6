#include <gtest/gtest.h>

#include <clocale>

#include "testing/test_env.h"

int main(int argc, char** argv) {
  zoltest::TempHome();  // redirect HOME and XDG before any test runs
  // The program runs under the locale of its environment (the toolkit sets
  // it at start-up), so the tests do too: a run under a decimal-comma
  // locale shows every number conversion that depends on it.
  std::setlocale(LC_ALL, "");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
