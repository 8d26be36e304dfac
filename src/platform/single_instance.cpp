#include "platform/single_instance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

#include <cstdlib>
#include <memory>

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

}  // namespace platform
