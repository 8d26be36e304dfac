#pragma once
// Deleting, copying and renaming files and removing folders. Each routine either succeeds quietly
// or reports through one of the two conventions (logged warning or critical box); the ones that
// trap nothing raise core::RunTimeError to their caller.
#include <string>
#include <vector>

namespace core {

// Deletes the file when it exists. Errors: logged warning ("bas共通", "DeleteFile").
void DeleteFile(const std::string& path);
// Deletes the ordinary files of the folder matching the pattern ("*" and "?", letter case
// ignored; "*.*" matches every file). Subfolders are left alone; a missing folder does nothing.
// Errors: logged warning ("bas共通", "DeletePath"); files not yet deleted stay. A file named
// `keep` stays too.
void DeletePath(const std::string& folder, const std::string& pattern, const std::string& keep = std::string());
// Removes the folder with everything in it, read-only content included; true when removed, false
// (without a message) when it does not exist. Errors: critical box ending in "DeleteFolder".
bool DeleteFolder(const std::string& folder);
// Copies the source over the target when the source exists and the target is not blank; true when
// copied. The target is replaced through a temporary file in its folder, so a failed copy leaves an
// old target whole; a new target gets the permissions the umask leaves, a replaced one keeps its
// own. Errors: logged ("bas共通", "uFileCopy_A") and shown in a warning box that names the target
// that could not be written, or the source that could not be read, and the system's reason; false.
bool uFileCopy_A(const std::string& source, const std::string& target);
// Renames the file when it exists and the new name is not blank, replacing a file of the new name.
// Raises on failure.
void uFileRename(const std::string& oldPath, const std::string& newPath);

// Appends the full path of every folder below root/relativePath to `folders`: first the direct
// subfolders of one folder (in name order), then, for each of them in turn, its own subfolders.
// Symbolic links are not followed. Raises on failure.
void ListSubFolders(const std::string& root, const std::string& relativePath, std::vector<std::string>& folders);
// Deletes the files matching the pattern in every folder below the root, at any depth (not in the
// root itself). Raises when a folder cannot be listed.
void DeleteFolderFiles(const std::string& root, const std::string& pattern);

// True when the file name matches the wildcard pattern ("*", "?"; letter case ignored; "*.*"
// matches every name).
bool matchesWildcard(const std::string& name, const std::string& pattern);

}  // namespace core
