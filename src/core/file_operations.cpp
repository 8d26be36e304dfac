/*
 * File-system helpers that delete one file, the files of a folder matching a wildcard, or a whole
 * folder tree, and that copy, rename and list folders. raiseFileError, reached through check,
 * turns a failed std::filesystem call into a runtime error. DeleteFile and DeletePath only log
 * such errors, DeleteFolder shows an error box, uFileCopy_A warns the user, and uFileRename and
 * ListSubFolders pass them on. DeleteFolderFiles lists every folder below the root, but not the
 * root itself, and clears each one with DeletePath.
 */
#include "core/file_operations.h"

#include "core/file_paths.h"
#include "core/logs.h"
#include "core/run_time_error.h"
#include "core/text_routines.h"
#include "platform/message_box.h"
#include "platform/text_file.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace core {
namespace fs = std::filesystem;
namespace {

constexpr const char* kModuleLabel = "bas共通";

// The runtime error that stands for a failed file-system call.
[[noreturn]] void raiseFileError(const std::error_code& ec) {
  // ENOENT becomes FileNotFound and ENOTDIR becomes PathNotFound. The access, read-only and busy
  // codes become PermissionDenied, and any other code becomes PathFileAccessError.
  switch (ec.value()) {
    case ENOENT:
      raise(ErrorNumber::FileNotFound);
    case ENOTDIR:
      raise(ErrorNumber::PathNotFound);
    case EACCES:
    case EPERM:
    case EROFS:
    case EBUSY:
    case ETXTBSY:
      raise(ErrorNumber::PermissionDenied);
    default:
      raise(ErrorNumber::PathFileAccessError);
  }
}

void check(const std::error_code& ec) {
  if (ec) raiseFileError(ec);
}

// "?" matches any one element and "*" matches any run of elements, even an empty one. On a
// mismatch the last "*" takes one more element. Example: name a,b,.,c against pattern *,.,c. "*"
// is noted at n=0, "." fails on "a" and then on "b", so "*" grows to n=2, and "." and "c" then
// match.
bool wildcardMatch(const std::vector<std::string>& name, size_t n, const std::vector<std::string>& pattern, size_t p) {
  // Iterative matching with backtracking to the last "*".
  size_t starP = std::string::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == "?" || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == "*") {
      starP = p++;
      starN = n;
    } else if (starP != std::string::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == "*") ++p;
  // Once the name is used up, the pattern matches only if all that is left of it is "*", which the
  // loop above skips.
  return p == pattern.size();
}

// Gives the owner write permission on every folder of the tree, so that its content can be removed.
void makeTreeWritable(const fs::path& root) {
  std::error_code ec;
  // The root is made writable first, because a root that cannot be read cannot be listed.
  fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
  for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code statusError;
    // symlink_status is used so that a link to a folder is not followed and its target is not
    // changed.
    if (it->symlink_status(statusError).type() == fs::file_type::directory)
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, statusError);
  }
}

}  // namespace

bool matchesWildcard(const std::string& name, const std::string& pattern) {
  // These patterns match any name, including a name with no dot, which the per-character matcher
  // would refuse for "*.*".
  if (pattern == "*.*" || pattern == "*") return true;
  return wildcardMatch(splitCharacters(LCase(name)), 0, splitCharacters(LCase(pattern)), 0);
}

void DeleteFile(const std::string& path) {
  try {
    // A path that is not found is not an error, because there is nothing to delete.
    if (!flSearchPath(path)) return;
    std::error_code ec;
    // The search also finds folders; a folder is no file to delete (and must not be removed here).
    if (fs::is_directory(fs::symlink_status(nativePath(path), ec))) raise(ErrorNumber::FileNotFound);
    // remove returns false without an error code when the entry has already gone, and that case is
    // reported as file-not-found.
    if (!fs::remove(nativePath(path), ec)) check(ec ? ec : std::make_error_code(std::errc::no_such_file_or_directory));
  } catch (const std::exception&) {
    ErrLogWrite(kModuleLabel, "DeleteFile");
  }
}

// Names are matched without regard to case. An entry named exactly `keep` is left alone, and
// folders are skipped.
void DeletePath(const std::string& folder, const std::string& pattern, const std::string& keep) {
  try {
    if (!DirCheck(folder)) return;
    std::error_code ec;
    std::vector<fs::path> matching;
    for (fs::directory_iterator it(nativePath(folder), ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code statusError;
      const fs::file_type type = it->symlink_status(statusError).type();
      if (type == fs::file_type::directory) continue;
      const std::string name = it->path().filename().string();
      if (name != keep && matchesWildcard(name, pattern)) matching.push_back(it->path());
    }
    // A failure while listing raises before any file is removed.
    check(ec);
    // The files are removed only after the listing ends, so removing them does not disturb the
    // iteration.
    for (const fs::path& file : matching) {
      fs::remove(file, ec);
      check(ec);
    }
  } catch (const std::exception&) {
    ErrLogWrite(kModuleLabel, "DeletePath");
  }
}

bool DeleteFolder(const std::string& folder) {
  try {
    if (!DirCheck(folder)) return false;
    const fs::path path = nativePath(folder);
    std::error_code ec;
    fs::remove_all(path, ec);
    if (ec) {
      // Read-only folders inside: make them writable and try once more.
      makeTreeWritable(path);
      ec.clear();
      fs::remove_all(path, ec);
    }
    check(ec);
    return true;
  } catch (const std::exception&) {
    ShowErrorBox("DeleteFolder");
    return false;
  }
}

bool uFileCopy_A(const std::string& source, const std::string& target) {
  // A source that cannot be read is named with the system's reason, as a target that cannot be written.
  const auto raiseReadError = [&source](int error) {
    raise(ErrorNumber::PathFileAccessError,
          "ファイルを読み込めませんでした。（" + std::generic_category().message(error) + "）\nファイル名：" + source);
  };
  try {
    // A source that is not found or a blank target gives false without any message.
    if (!flSearchPath(source) || Trim(target).empty()) return false;
    platform::FilePieces in(nativePath(source));
    if (in.error() != 0) raiseReadError(in.error());
    platform::AtomicFileWriter out(nativePath(target));
    // Each piece is written before it is taken. The loop ends on an empty piece, and a read
    // failure is then checked on the line after it.
    for (std::string_view bytes = in.more(); !bytes.empty(); bytes = in.more()) {
      if (!out.write(bytes)) raiseWriteError(target, out.error());
      in.take(bytes.size());
    }
    if (in.error() != 0) raiseReadError(in.error());
    if (!out.commit()) raiseWriteError(target, out.error());
    return true;
  } catch (const std::exception& error) {
    // The log keeps the routine; the user is told which file and why.
    const std::string description = errorDescription(error);
    ErrLogWrite(kModuleLabel, "uFileCopy_A", description, false);
    platform::msgBox(description, platform::Buttons::OK, platform::Icon::Exclamation, "警告");
    return false;
  }
}

void uFileRename(const std::string& oldPath, const std::string& newPath) {
  if (!flSearchPath(oldPath) || Trim(newPath).empty()) return;
  std::error_code ec;
  // rename replaces an existing file of the new name in one step.
  fs::rename(nativePath(oldPath), nativePath(newPath), ec);
  check(ec);
}

void ListSubFolders(const std::string& root, const std::string& relativePath, std::vector<std::string>& folders) {
  // An empty relativePath means the root itself is scanned.
  const std::string scanned = relativePath.empty() ? root : flAddDirSep(root) + relativePath;
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(nativePath(scanned), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code statusError;
    if (it->symlink_status(statusError).type() == fs::file_type::directory)
      names.push_back(it->path().filename().string());
  }
  // A folder that cannot be listed raises, which stops the whole listing.
  check(ec);
  // Name order, as the Windows file system lists a folder.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    // Names are compared without case, and ties are broken by byte order so that names differing
    // only in case still get a fixed order.
    const std::string la = LCase(a), lb = LCase(b);
    return la != lb ? la < lb : a < b;
  });
  // Each level is appended before any recursion into it, so a root with A/x and B lists A, B, A/x.
  for (const std::string& name : names) folders.push_back(flAddDirSep(scanned) + name);
  for (const std::string& name : names)
    ListSubFolders(root, relativePath.empty() ? name : flAddDirSep(relativePath) + name, folders);
}

void DeleteFolderFiles(const std::string& root, const std::string& pattern) {
  std::vector<std::string> folders;
  ListSubFolders(root, std::string(), folders);
  // Only subfolders are cleared, because the list never includes the root itself.
  for (const std::string& folder : folders) DeletePath(folder, pattern);
}

}  // namespace core
