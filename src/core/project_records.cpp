#include "core/project_records.h"

#include "core/erd_file.h"
#include "core/file_paths.h"

#include <algorithm>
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

// True when the project's file holds the profile as it is now: a profile of the same name whose ERD
// copy (header lines and elevations) and measurement information are the same.
bool heldBy(const typProject& savedFile, const typProfile& profile) {
  const typERDHeader& now = profile.ERDHeader;
  for (int k = 1; k <= savedFile.ProfileCount && k < static_cast<int>(savedFile.Profiles.size()); ++k) {
    const typProfile& saved = savedFile.Profiles[static_cast<size_t>(k)];
    if (saved.FileName != profile.FileName) continue;
    const typERDHeader& then = saved.ERDHeader;
    const size_t n = static_cast<size_t>(std::max(now.NumSamples, 0));
    if (then.NumSamples != now.NumSamples || then.Elevations.size() <= n || now.Elevations.size() <= n) return false;
    return erdHeaderLines(then) == erdHeaderLines(now) &&
           std::equal(then.Elevations.begin() + 1, then.Elevations.begin() + static_cast<std::ptrdiff_t>(n) + 1,
                      now.Elevations.begin() + 1) &&
           saved.Info.RouteName == profile.Info.RouteName && saved.Info.MeasureDate == profile.Info.MeasureDate &&
           saved.Info.Comment == profile.Info.Comment;
  }
  return false;
}

}  // namespace

std::vector<int> profilesLostAtRestart(const typProject& project, const std::string& workRoot,
                                       const typProject* savedFile) {
  std::vector<int> lost;
  for (int k = 1; k <= project.ProfileCount && k < static_cast<int>(project.Profiles.size()); ++k) {
    const typProfile& profile = project.Profiles[static_cast<size_t>(k)];
    if (profile.Written == ProfileWritten::WrittenOut) continue;
    if (savedFile && heldBy(*savedFile, profile)) continue;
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
