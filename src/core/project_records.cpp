#include "core/project_records.h"

#include "core/file_paths.h"

#include <filesystem>
#include <system_error>

namespace core {

namespace {

// True when the path lies inside the folder (both made absolute, links and "." and ".." resolved).
bool isInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  std::error_code ec;
  const std::filesystem::path file = std::filesystem::weakly_canonical(path, ec);
  if (ec) return false;
  const std::filesystem::path root = std::filesystem::weakly_canonical(folder, ec);
  if (ec || root.empty()) return false;
  const std::filesystem::path relative = file.lexically_relative(root);
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

std::vector<int> profilesLostAtRestart(const typProject& project, const std::string& workRoot) {
  std::vector<int> lost;
  for (int k = 1; k <= project.ProfileCount && k < static_cast<int>(project.Profiles.size()); ++k) {
    const typProfile& profile = project.Profiles[static_cast<size_t>(k)];
    if (profile.Written == ProfileWritten::WrittenOut) continue;
    if (profile.Written == ProfileWritten::HeaderChanged) {
      lost.push_back(k);
      continue;
    }
    const std::string source = nativePath(profile.FullPath);
    std::error_code ec;
    if (source.empty() || !std::filesystem::is_regular_file(source, ec) || isInside(source, nativePath(workRoot)))
      lost.push_back(k);
  }
  return lost;
}

typProject gProjectData;
std::string gProjectFile;
bool gModified = false;
int gCurProfile = -1;

}  // namespace core
