#pragma once
// Project archives ("*.prj"): a ZIP archive of the work root's "Project" folder, every entry named
// relative to the work root ("Project/User.dat", "Project/Profile/x.ERD", ...).
#include <cstdint>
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
  kArchiveTooLarge = 4,         // more entries or bytes than a project can hold: nothing unpacked
  kArchiveUnexpectedError = 99,  // an error trapped inside the call
};

// What one archive may unpack. A project holds profiles of at most a few hundred megabytes; the
// limits leave room for that many times over while keeping a crafted archive from filling the disk.
struct UnpackLimits {
  std::uint64_t totalBytes = 0;  // declared sizes and bytes actually written, each summed over all entries
  std::uint64_t entries = 0;
};
inline constexpr UnpackLimits kProjectUnpackLimits{std::uint64_t{2} << 30, 100000};

// Unpacks the archive into the destination folder (created when missing). Every entry is checked
// before anything is written: an entry whose normalised path ("\\" and "/" both separate) is not
// below "Project/" (a "..", an absolute path or a drive letter) or that is a symbolic link makes the
// whole archive refused with a warning box, and so do more entries or declared bytes than the
// limits allow. Entry names are read as UTF-8 when the archive marks them so, otherwise as CP932.
// The entries are unpacked into a staging folder inside the destination, each held to the size it
// declares; only when every entry succeeded does the staged "Project" replace the destination's
// "Project" folder, so a damaged or oversized archive leaves that folder as it was. Returns 0 on
// success.
int uUnZip(const std::string& archive, const std::string& password, const std::string& destination);
// The same with limits of the caller's choosing.
int uUnZip(const std::string& archive, const std::string& password, const std::string& destination,
           const UnpackLimits& limits);

// Packs the folder (relative to the working folder) with everything below it into a new archive,
// entries named relative to the working folder. The archive is built in a temporary file beside the
// target (named as platform::temporarySibling names it), flushed to the disk and renamed over the
// target only when complete, so a failure leaves an existing archive whole. The archive's path is
// kept in the last-used values, so that the start-up can remove what a killed save left beside it.
// Returns 0 on success; a failure raises a core::FileWriteError naming the archive and what failed.
int uZip(const std::string& workingFolder, const std::string& folder, const std::string& password,
         const std::string& archive);

// Where the last-used values keep the path of the archive packed last.
inline constexpr const char* kLastArchiveSection = "ProjectArchive";
inline constexpr const char* kLastArchiveKey = "LastArchive";

// Removes the temporary files and folders that killed saves and unpacks left: the files anywhere in
// the work root and beside the archive packed last (only that archive's own), as
// platform::removeSaveLeftovers does, and the unpack's staging folders directly in the work root,
// which the work-folder lock keeps to this process.
void RemoveSaveLeftovers();

}  // namespace core
