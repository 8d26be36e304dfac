#pragma once
// The per-user work folders and the special folders of the start-up. The work root "Veltrane"
// (gUserLocalPath) is rebuilt at every start and whenever a project is started or opened; only its
// "Resource" folder (the last-used values) and subfolders of its own keep their contents.
#include <string>

namespace core {

// Empties and recreates the work folders: files directly in the root are deleted (all but the work
// folder's lock file, platform::kWorkFolderLockName); "Project" and
// "Temp" are deleted and created again; "Project/Profile", "Project/Screening" and "Debug" are
// created empty; "Resource" is created when missing; what killed saves left in the work root and
// beside the last packed archive is removed (RemoveSaveLeftovers). An error shows a critical box ending in
// "Main->InitCreateFolder".
void InitCreateFolder();

// Deletes every file directly in the folder when it exists, otherwise creates it (one level; the
// parent must exist). An error shows a critical box ending in "Main->FolderCreateAndInitialize"
// and skips only this folder.
void FolderCreateAndInitialize(const std::string& folder);

// The path of the special folder with the shell's CSIDL value (5 documents, 39 pictures, 28 local
// application data, 46 common documents; the create flag 0x8000 is accepted); gAppPath when the
// folder cannot be resolved.
std::string GetSpecialFolder(int csidl);

}  // namespace core
