#pragma once
// One running instance per user: a lock file in the user's runtime folder
// (VELTRANE_RUNTIME_DIR overrides the folder).
namespace platform {

// True when this process now holds the lock; false when another live instance holds it.
// The lock is released when the process ends.
bool acquireSingleInstanceLock();

}  // namespace platform
