#include "core/project_records.h"

#include "core/erd_file.h"
#include "core/file_paths.h"
#include "core/unwritable_text.h"
#include "platform/message_box.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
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

std::uint64_t elevationHash(const typERDHeader& header) {
  const size_t n = std::min(static_cast<size_t>(std::max(header.NumSamples, 0)),
                            header.Elevations.empty() ? size_t{0} : header.Elevations.size() - 1);
  if (n == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(header.Elevations.data() + 1), n * sizeof(double));
  return std::hash<std::string_view>{}(bytes);
}

// True when an ERD file of the user's holds the profile as it is now: its measurement information
// is what registering the file gives, and the last export, or its source while that is still there
// outside the work root, holds its header lines and elevations.
bool heldByErdFile(const typProfile& profile, const std::string& workRoot) {
  const typProfileHeld& held = profile.Held;
  if (!hasRegisteredInfo(profile)) return false;
  const std::vector<std::string> lines = erdHeaderLines(profile.ERDHeader);
  std::optional<std::uint64_t> hash;  // taken once, and only when some file holds the lines
  const auto holds = [&](const typHeldContent& file) {
    if (file.HeaderLines != lines) return false;
    if (!hash) hash = elevationHash(profile.ERDHeader);
    return *hash == file.ElevationHash;
  };
  if (holds(held.Written)) return true;
  if (!holds(held.Source)) return false;
  const std::string source = nativePath(profile.FullPath);
  std::error_code ec;
  return !source.empty() && std::filesystem::is_regular_file(source, ec) && !isInside(source, nativePath(workRoot));
}

}  // namespace

std::vector<int> profilesLostAtRestart(const typProject& project, const std::string& workRoot,
                                       const typProject* savedFile) {
  std::vector<int> lost;
  for (int k = 1; k <= project.ProfileCount && k < static_cast<int>(project.Profiles.size()); ++k) {
    const typProfile& profile = project.Profiles[static_cast<size_t>(k)];
    if (savedFile && heldBy(*savedFile, profile)) continue;
    if (!heldByErdFile(profile, workRoot)) lost.push_back(k);
  }
  return lost;
}

bool hasRegisteredInfo(const typProfile& profile) {
  return profile.Info.RouteName == flGetFileNameNonExt(profile.FileName) && profile.Info.Comment.empty() &&
         profile.Info.MeasureDate == profile.Held.RegisteredDate;
}

typHeldContent heldContentOf(const typERDHeader& header) { return {erdHeaderLines(header), elevationHash(header)}; }

typHeldContent heldContentOfFile(const std::string& file) {
  typERDHeader header;
  try {
    // A refusal is no news to the user here: the file then holds nothing of the profile.
    std::vector<platform::MessageRequest> refusals;
    const platform::MessageHold hold(refusals);
    if (!ReadERD(file, header)) return {};
  } catch (const std::exception&) {
    return {};
  }
  standInUnwritable(header);
  return heldContentOf(header);
}

typProject gProjectData;
std::string gProjectFile;
bool gModified = false;
int gCurProfile = -1;

}  // namespace core
