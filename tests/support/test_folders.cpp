/*
 * Temporary folders, fixture paths and whole-file reads and writes for tests.
 */
#include "support/test_folders.h"

#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testing_support {

TempFolder::TempFolder() {
  static std::atomic<int> counter{0};
  const std::string base = testHome().empty() ? std::filesystem::temp_directory_path().string() : testHome();
  // The counter only keeps names apart within one process; remove_all clears anything an earlier
  // process left under the same name, as can happen in the shared system temp folder.
  path_ = base + "/tmp-" + std::to_string(++counter);
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  // With an error code, the removal cannot throw from the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string fixture(const std::string& relative) {
  const std::string path = std::string(TEST_DATA_DIR) + "/" + relative;
  // The path is returned even when it is missing, after the failure is recorded.
  if (!std::filesystem::exists(path)) ADD_FAILURE() << "missing fixture: " << path;
  return path;
}

std::string writeFile(const std::string& path, const std::string& bytes) {
  const std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return path;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace testing_support
