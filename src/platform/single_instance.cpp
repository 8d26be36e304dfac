#include "platform/single_instance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace platform {

bool acquireSingleInstanceLock() {
  static std::unique_ptr<QLockFile> lock;
  if (lock) return true;
  QString folder = qEnvironmentVariable("VELTRANE_RUNTIME_DIR");
  if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  QDir().mkpath(folder);
  auto candidate = std::make_unique<QLockFile>(folder + "/veltrane.lock");
  candidate->setStaleLockTime(0);  // a lock left by a crashed instance is detected by its dead process id
  if (!candidate->tryLock(0)) {
    if (candidate->error() != QLockFile::LockFailedError) return true;
    // A lock file that names no process (empty: a start killed between making and writing it, or a
    // crash before its bytes reached the disk) is stale; it is removed unless a process holds it.
    qint64 pid = 0;
    QString host, application;
    if (candidate->getLockInfo(&pid, &host, &application) || !candidate->removeStaleLockFile()) return false;
    if (!candidate->tryLock(0)) return candidate->error() != QLockFile::LockFailedError;
  }
  lock = std::move(candidate);
  return true;
}

namespace {

bool sameFile(int first, int second) {
  struct stat a {};
  struct stat b {};
  return ::fstat(first, &a) == 0 && ::fstat(second, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

long systemFileSystemType(int folderDescriptor) {
  struct statfs status {};
  return ::fstatfs(folderDescriptor, &status) == 0 ? static_cast<long>(status.f_type) : 0;
}

std::atomic<FileSystemTypeQuery> gFileSystemType{systemFileSystemType};
std::atomic<LockFileCall> gLockFile{::flock};

// NFS and SMB/CIFS: file systems that other machines share, where only a regular file's lock reaches
// the server. The magic numbers are 32-bit; some systems give them sign-extended.
bool onNetworkFileSystem(int folderDescriptor) {
  switch (static_cast<std::uint32_t>(gFileSystemType.load()(folderDescriptor))) {
    case NFS_SUPER_MAGIC:
    case SMB_SUPER_MAGIC:
    case CIFS_SUPER_MAGIC:
    case SMB2_SUPER_MAGIC:
      return true;
    default:
      return false;
  }
}

// The system's error number when no file can be made and removed in the folder (a read-only mount,
// a folder without write permission); 0 when one can.
int writeError(int folderDescriptor) {
  constexpr const char* kProbe = ".veltrane.write-check";
  ::unlinkat(folderDescriptor, kProbe, 0);  // one left by a start that was killed here
  const int probe = ::openat(folderDescriptor, kProbe, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (probe < 0) return errno;
  ::close(probe);
  return ::unlinkat(folderDescriptor, kProbe, 0) == 0 ? 0 : errno;
}

// Locks the file exclusively without waiting; a call a signal interrupts (as a network file system's
// lock call can be) is made again.
int lockExclusive(LockFileCall call, int fileDescriptor) {
  int result = 0;
  do result = call(fileDescriptor, LOCK_EX | LOCK_NB);
  while (result != 0 && errno == EINTR);
  return result;
}

int gHeldFolder = -1;
int gHeldFile = -1;

WorkFolderLock lockWorkFolder(const std::string& folder) {
  using State = WorkFolderLock::State;
  ::mkdir(folder.c_str(), 0777);
  // The lock is on the folder itself: deleting, replacing or changing the mode of a file in it cannot
  // take it away. flock goes with the last descriptor, so a killed instance leaves no stale lock.
  const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) return {State::Unavailable, errno};
  if (gHeldFolder >= 0 && sameFile(folderFd, gHeldFolder)) {
    ::close(folderFd);
    return {State::Held, 0};
  }
  if (lockExclusive(::flock, folderFd) != 0) {
    const int error = errno;
    ::close(folderFd);
    if (error == EWOULDBLOCK) return {State::HeldElsewhere, 0};
    return {State::Unavailable, error};
  }
  // On a network file system the lock of a folder stays on this machine, while the kernel carries a
  // regular file's lock to the server: the lock file refuses a copy on another machine sharing the
  // home, and without it the folder is not this copy's to empty. On a local file system a lock file
  // that cannot be opened (removed or replaced meanwhile) leaves the folder's lock, which refuses
  // every copy on this machine.
  int fileFd = ::openat(folderFd, kWorkFolderLockName, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  int fileError = fileFd < 0 ? errno : 0;
  if (fileFd >= 0 && lockExclusive(gLockFile.load(), fileFd) != 0) {
    fileError = errno;
    ::close(fileFd);
    fileFd = -1;
    if (fileError == EWOULDBLOCK) {
      ::close(folderFd);
      return {State::HeldElsewhere, 0};
    }
  }
  if (fileFd < 0 && onNetworkFileSystem(folderFd)) {
    ::close(folderFd);
    return {State::Unavailable, fileError};
  }
  if (gHeldFolder >= 0) ::close(gHeldFolder);
  if (gHeldFile >= 0) ::close(gHeldFile);
  gHeldFolder = folderFd;
  gHeldFile = fileFd;
  return {State::Held, 0};
}

}  // namespace

WorkFolderLock acquireWorkFolderLock(const std::string& folder) {
  static std::mutex mutex;
  const std::lock_guard<std::mutex> guard(mutex);
  WorkFolderLock lock = lockWorkFolder(folder);
  // Emptying a folder that cannot be written would fail file by file and leave it half emptied.
  if (lock.state == WorkFolderLock::State::Held)
    if (const int error = writeError(gHeldFolder); error != 0) return {WorkFolderLock::State::Unwritable, error};
  return lock;
}

FileSystemTypeQuery setFileSystemTypeQuery(FileSystemTypeQuery query) {
  return gFileSystemType.exchange(query ? query : systemFileSystemType);
}

LockFileCall setLockFileCall(LockFileCall call) { return gLockFile.exchange(call ? call : ::flock); }

}  // namespace platform
