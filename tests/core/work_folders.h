#pragma once
// A program folder and a work root in a temporary folder, set into the start-up globals for the
// lifetime of the object (previous values restored afterwards).
#include "core/app_globals.h"
#include "support/test_folders.h"

#include <filesystem>
#include <string>

namespace testing_support {

class WorkFolders {
 public:
  WorkFolders()
      : savedApp_(core::gAppPath),
        savedRoot_(core::gUserLocalPath),
        savedTemp_(core::gTempPath),
        savedDebug_(core::gDebugPath) {
    core::gAppPath = folder_.file("app");
    core::gUserLocalPath = folder_.file("Veltrane");
    core::gTempPath = core::gUserLocalPath + "/Temp";
    core::gDebugPath = core::gUserLocalPath + "/Debug";
    for (const std::string& path :
         {core::gAppPath, core::gTempPath, core::gDebugPath, core::gUserLocalPath + "/Resource"})
      std::filesystem::create_directories(path);
  }
  ~WorkFolders() {
    core::gAppPath = savedApp_;
    core::gUserLocalPath = savedRoot_;
    core::gTempPath = savedTemp_;
    core::gDebugPath = savedDebug_;
  }
  WorkFolders(const WorkFolders&) = delete;
  WorkFolders& operator=(const WorkFolders&) = delete;

  // A path inside the temporary folder (outside the program folder and the work root).
  std::string file(const std::string& name) const { return folder_.file(name); }
  std::string app(const std::string& name) const { return core::gAppPath + "/" + name; }
  std::string root(const std::string& name) const { return core::gUserLocalPath + "/" + name; }

 private:
  TempFolder folder_;
  std::string savedApp_, savedRoot_, savedTemp_, savedDebug_;
};

}  // namespace testing_support
