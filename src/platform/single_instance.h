#pragma once
// One running instance per user: a lock file in the user's runtime folder
// (VELTRANE_RUNTIME_DIR overrides the folder), and one in the work folder that start-up empties, so
// that a second start whose runtime folder differs (another login, another machine sharing the home)
// is refused all the same.
#include <string>

namespace platform {

// True when this process now holds the lock; false when another live instance holds it.
// The lock is released when the process ends.
bool acquireSingleInstanceLock();

// The lock file in the work folder; emptying the work folder keeps it.
inline constexpr const char* kWorkFolderLockName = ".veltrane.lock";

// Locks the work folder (created when missing, one level) through a lock file in it: true when this
// process now holds it, false when another process does. The lock goes with the process, whatever
// ends it, and holds on a network file system shared by several machines. One work folder is held
// at a time: holding another releases the first. A folder where no lock file can be made is not
// refused here; the start-up reports what it cannot do there.
bool acquireWorkFolderLock(const std::string& folder);

}  // namespace platform
