#pragma once
// Project archives ("*.prj"): a ZIP archive of the work root's "Project" folder, every entry named
// relative to the work root ("Project/User.dat", "Project/Profile/x.ERD", ...).
#include <string>

namespace core {

// Results of uUnZip and uZip: 0 is success, any other value a failure.
enum ArchiveResult : int {
  kArchiveOk = 0,
  kArchiveFormatError = 2,     // not a ZIP archive, or a damaged one
  kArchiveUnsafeEntry = 3,     // an entry outside "Project/", or a symbolic link: nothing unpacked
  kArchiveNotFound = 9,        // the archive or the folder to pack does not exist
  kArchiveNothingToPack = 12,  // the folder to pack holds nothing
  kArchiveWriteError = 50,     // a file could not be written
  kArchiveUnsupported = 81,    // compression or encryption this build cannot read
  kArchiveBadPassword = 82,
  kArchiveUnexpectedError = 99,  // an error trapped inside the call
};

// Unpacks the archive into the destination folder (created when missing), overwriting files of the
// same name. Every entry is checked before anything is written: an entry whose normalised path
// ("\" and "/" both separate) is not below "Project/" (a "..", an absolute path or a drive letter)
// or that is a symbolic link makes the whole archive refused with a warning box. Entry names are
// read as UTF-8 when the archive marks them so, otherwise as CP932. Returns 0 on success.
int uUnZip(const std::string& archive, const std::string& password, const std::string& destination);

// Packs the folder (relative to the working folder) with everything below it into a new archive,
// entries named relative to the working folder. The archive is built in a temporary file beside the
// target and replaces it only when complete, so a failure leaves an existing archive whole.
// Returns 0 on success; a failure raises a core::RunTimeError whose description says what failed.
int uZip(const std::string& workingFolder, const std::string& folder, const std::string& password,
         const std::string& archive);

}  // namespace core
