#pragma once
// Puts the process's working directory back however a command ends: the commands that open file
// dialogs or pack archives remember it on entry.
#include <filesystem>
#include <system_error>

namespace platform {

class WorkingDirectoryGuard {
 public:
  WorkingDirectoryGuard() { saved_ = std::filesystem::current_path(error_); }
  ~WorkingDirectoryGuard() {
    if (!error_) std::filesystem::current_path(saved_, error_);
  }
  WorkingDirectoryGuard(const WorkingDirectoryGuard&) = delete;
  WorkingDirectoryGuard& operator=(const WorkingDirectoryGuard&) = delete;

 private:
  std::filesystem::path saved_;
  std::error_code error_;
};

}  // namespace platform
