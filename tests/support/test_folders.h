#pragma once
// Temporary folders and fixture files for tests.
#include <string>

namespace testing_support {

// A fresh empty folder under the test home, removed when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }
  // path() + "/" + name
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// The full path of a fixture under tests/data; fails the test when it is missing.
std::string fixture(const std::string& relative);

// Writes bytes to a file (creating folders); returns the path.
std::string writeFile(const std::string& path, const std::string& bytes);
// The bytes of a file ("" when it cannot be read).
std::string readFile(const std::string& path);

}  // namespace testing_support
