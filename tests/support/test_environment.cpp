/*
 * Gives the test process a fresh home made with mkdtemp and points HOME, the XDG folders and the
 * program's special-folder variables into it. testHome reports that path afterwards and stays
 * empty until prepareTestEnvironment has run.
 */
#include "support/test_environment.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace testing_support {
namespace {
std::string& home() {
  static std::string h;
  return h;
}
}  // namespace

void prepareTestEnvironment() {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "veltrane-test-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in the buffer itself, so pattern holds the created folder's name
  // afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create the temporary test home");
  home() = pattern;
  const fs::path h(pattern);
  const auto set = [](const char* name, const fs::path& value) {
    fs::create_directories(value);
    setenv(name, value.c_str(), 1);
  };
  set("HOME", h);
  set("XDG_CONFIG_HOME", h / ".config");
  set("XDG_DATA_HOME", h / ".local/share");
  set("XDG_CACHE_HOME", h / ".cache");
  set("XDG_RUNTIME_DIR", h / "runtime");
  // XDG expects the runtime folder to be private to its owner (0700).
  fs::permissions(h / "runtime", fs::perms::owner_all, fs::perm_options::replace);
  set("VELTRANE_DOCUMENTS_DIR", h / "Documents");
  set("VELTRANE_PICTURES_DIR", h / "Pictures");
  set("VELTRANE_LOCAL_APPDATA_DIR", h / "AppData/Local");
  set("VELTRANE_COMMON_DOCUMENTS_DIR", h / "Public/Documents");
  set("VELTRANE_RUNTIME_DIR", h / "runtime");
  // A platform already chosen in the environment is kept; otherwise windows are drawn offscreen.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

const std::string& testHome() { return home(); }

std::string testOutputDir() {
  const char* dir = std::getenv("TEST_OUTPUT_DIR");
  std::filesystem::path path = dir && *dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path() / "veltrane-test-output";
  std::filesystem::create_directories(path);
  return path.string();
}

}  // namespace testing_support
