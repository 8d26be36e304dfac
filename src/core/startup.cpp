#include "core/startup.h"

#include "core/app_globals.h"
#include "core/file_operations.h"
#include "core/file_paths.h"
#include "core/logs.h"
#include "core/project_archive.h"
#include "core/run_time_error.h"
#include "platform/message_box.h"
#include "platform/single_instance.h"
#include "platform/special_folders.h"

#include <filesystem>
#include <system_error>

namespace core {
namespace {

// Creates one folder level; the parent must exist.
void createFolder(const std::string& folder) {
  std::error_code ec;
  if (!std::filesystem::create_directory(std::filesystem::path(folder), ec) || ec)
    raise(ErrorNumber::PathFileAccessError);
}

// FolderCreateAndInitialize, keeping a file of that name.
void createOrEmpty(const std::string& folder, const std::string& keep) {
  try {
    if (DirCheck(folder))
      DeletePath(folder, "*.*", keep);
    else
      createFolder(folder);
  } catch (const std::exception& error) {
    ShowErrorBox("Main->FolderCreateAndInitialize", errorDescription(error));
  }
}

}  // namespace

void FolderCreateAndInitialize(const std::string& folder) { createOrEmpty(folder, std::string()); }

void InitCreateFolder() {
  try {
    const std::string root = flAddDirSep(gUserLocalPath);
    // The root's lock file stays: it keeps the work folder to this process on other machines sharing it
    // (platform::acquireWorkFolderLock).
    createOrEmpty(gUserLocalPath, platform::kWorkFolderLockName);
    DeleteFolder(root + "Project");
    DeleteFolder(root + "Temp");
    for (const char* folder : {"Project", "Project/Profile", "Project/Screening", "Temp", "Debug"})
      FolderCreateAndInitialize(root + folder);
    if (!DirCheck(root + "Resource")) createFolder(root + "Resource");
    RemoveSaveLeftovers();
  } catch (const std::exception& error) {
    ShowErrorBox("Main->InitCreateFolder", errorDescription(error));
  }
}

std::string GetSpecialFolder(int csidl) {
  const std::string path = platform::specialFolderPath(static_cast<platform::SpecialFolder>(csidl & 0xFF));
  return path.empty() ? gAppPath : path;
}

}  // namespace core
