#include "platform/special_folders.h"

#include "support/test_environment.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace platform;

namespace {

// Sets an environment variable for the lifetime of the object (unset when value is null).
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedVariable() {
    if (saved_.empty())
      unsetenv(name_);
    else
      setenv(name_, saved_.c_str(), 1);
  }

 private:
  const char* name_;
  std::string saved_;
};

}  // namespace

TEST(SpecialFolders, EnvironmentOverridesOrTheUsersDataFolder) {
  testing_support::TempFolder dir;
  const std::string data = dir.file("data");
  ScopedVariable xdgData("XDG_DATA_HOME", data.c_str());
  struct Row {
    SpecialFolder folder;
    const char* variable;
    std::string fallback;  // where the folder lies without the variable
  };
  const Row rows[] = {
      {SpecialFolder::LocalAppData, "VELTRANE_LOCAL_APPDATA_DIR", data},
      {SpecialFolder::CommonDocuments, "VELTRANE_COMMON_DOCUMENTS_DIR", data + "/Public Documents"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.variable);
    {
      const std::string chosen = dir.file(std::string(r.variable) + "/x");
      ScopedVariable override(r.variable, (chosen + "/").c_str());
      EXPECT_EQ(specialFolderPath(r.folder), chosen);  // without the trailing separator
      EXPECT_TRUE(std::filesystem::is_directory(chosen));
    }
    ScopedVariable none(r.variable, nullptr);
    EXPECT_EQ(specialFolderPath(r.folder), r.fallback);
  }
  // The documents and pictures folders of the test run lie under its temporary home.
  for (const SpecialFolder folder : {SpecialFolder::Documents, SpecialFolder::Pictures})
    EXPECT_EQ(specialFolderPath(folder).rfind(testing_support::testHome(), 0), 0u);
}
