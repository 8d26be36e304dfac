#pragma once
// One running instance per user: a lock file in the user's runtime folder
// (VELTRANE_RUNTIME_DIR overrides the folder), and a lock on the work folder that start-up empties, so
// that a second start whose runtime folder differs (another login, another machine sharing the home)
// is refused all the same.
#include <string>

namespace platform {

// False when another live instance holds the lock, true otherwise. A lock file that names no process
// (one left empty by a start killed while making it) and that no process holds is stale and taken
// over. A lock file that cannot be written (a full disk, a file-size limit) leaves the work folder's
// lock to refuse a second start. The lock is released when the process ends.
bool acquireSingleInstanceLock();

// The lock file in the work folder; emptying the work folder keeps it.
inline constexpr const char* kWorkFolderLockName = ".veltrane.lock";

// What became of locking the work folder.
struct WorkFolderLock {
  enum class State {
    Held,           // this process now holds the folder
    HeldElsewhere,  // another process holds it
    Unavailable,    // no lock could be taken: the folder must not be emptied
    Unwritable,     // held, but no file can be made in it: the folder must not be emptied
  };
  State state = State::Held;
  int error = 0;  // the system's error number when Unavailable or Unwritable
};

// Locks the work folder (created when missing, one level): a lock on the folder itself, which no
// change to the files in it can take away, and one on the lock file in it, which also reaches other
// machines sharing the folder over a network file system. There the lock file is what keeps the
// folder from the other machines, so a lock file that cannot be locked leaves the folder Unavailable;
// on a local file system the folder's lock suffices. A held folder is then tried with a file made and
// removed in it. The locks go with the process, whatever ends it. One work folder is held at a time:
// holding another releases the first.
WorkFolderLock acquireWorkFolderLock(const std::string& folder);

// The type of the file system holding an open folder, as fstatfs gives it (the magic numbers of
// linux/magic.h); 0 when it cannot be told. Tests put another routine in place to see a work folder
// on a network file system; nullptr restores the system's own. Returns the routine replaced.
using FileSystemTypeQuery = long (*)(int folderDescriptor);
FileSystemTypeQuery setFileSystemTypeQuery(FileSystemTypeQuery query);

// How the lock file in the work folder is locked: flock (0, or -1 with errno set). Tests put another
// routine in place to see a lock the file system refuses (ENOLCK, as on an NFS mount without a lock
// manager); nullptr restores flock. A call a signal interrupts (EINTR) is made again. Returns the
// routine replaced.
using LockFileCall = int (*)(int fileDescriptor, int operation);
LockFileCall setLockFileCall(LockFileCall call);

}  // namespace platform
