/*
 * Checks that a program a test needs can be started, by its path or by a PATH search, and names
 * the package to install when it cannot.
 */
#include "support/external_programs.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include <unistd.h>

namespace testing_support {
namespace {

bool runnable(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::is_regular_file(file, error) && access(file.c_str(), X_OK) == 0;
}

bool onPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');)
    if (runnable(std::filesystem::path(folder.empty() ? "." : folder) / name)) return true;
  return false;
}

}  // namespace

::testing::AssertionResult programInstalled(const std::string& program, const std::string& package) {
  const bool found = program.find('/') != std::string::npos ? runnable(program) : onPath(program);
  if (found) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << program << " is missing: install the Debian package " << package;
}

}  // namespace testing_support
