/*
 * Prepares the test environment, runs all tests, then removes the test home directory, ignoring
 * any removal error.
 */
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <filesystem>

int main(int argc, char** argv) {
  testing_support::prepareTestEnvironment();
  testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  std::error_code ec;
  std::filesystem::remove_all(testing_support::testHome(), ec);
  return result;
}
