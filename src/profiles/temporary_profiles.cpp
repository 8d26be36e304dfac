/*
 * Creates a uniquely named folder under the Temp path with mkdtemp, and removes it with everything
 * in it when the object is destroyed.
 */
#include "profiles/temporary_profiles.h"

#include "core/app_globals.h"
#include "core/file_paths.h"
#include "core/run_time_error.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace profiles {

TemporaryProfileFolder::TemporaryProfileFolder(const std::string& purpose) {
  const std::string temp = core::nativePath(core::gTempPath);
  std::error_code error;
  // A failure here is not reported on its own; mkdtemp then fails and raises.
  std::filesystem::create_directories(temp, error);
  std::string pattern = core::flAddDirSep(temp) + purpose + "-XXXXXX";
  // mkdtemp rewrites the X characters in place, so it needs a writable, null-terminated buffer.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!::mkdtemp(buffer.data())) core::raise(core::ErrorNumber::PathFileAccessError);
  folder_ = buffer.data();
}

TemporaryProfileFolder::~TemporaryProfileFolder() {
  std::error_code error;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(folder_, error);
}

std::string TemporaryProfileFolder::file(const std::string& name) const { return core::flAddDirSep(folder_) + name; }

}  // namespace profiles
