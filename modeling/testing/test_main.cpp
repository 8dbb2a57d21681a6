#include <gtest/gtest.h>

#include "testing/test_env.h"

int main(int argc, char** argv) {
  zoltest::TempHome();  // redirect HOME and XDG before any test runs
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
