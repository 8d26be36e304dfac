#include "platform/single_instance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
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
  if (!candidate->tryLock(0)) return false;
  lock = std::move(candidate);
  return true;
}

bool acquireWorkFolderLock(const std::string& folder) {
  static std::mutex mutex;
  static std::string heldFolder;
  static int heldFd = -1;
  const std::lock_guard<std::mutex> guard(mutex);
  if (heldFd >= 0 && heldFolder == folder) return true;
  ::mkdir(folder.c_str(), 0777);
  const std::string path = (std::filesystem::path(folder) / kWorkFolderLockName).string();
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return true;
  // flock is released with the last descriptor, so a killed instance leaves no stale lock; on NFS the
  // kernel carries it to the server as a lock of the whole file.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool heldElsewhere = errno == EWOULDBLOCK;
    ::close(fd);
    return !heldElsewhere;
  }
  if (heldFd >= 0) ::close(heldFd);
  heldFd = fd;
  heldFolder = folder;
  return true;
}

}  // namespace platform
