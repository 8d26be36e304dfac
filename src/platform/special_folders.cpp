/*
 * Finds the folders where user files are kept, and the program's own folder. Each special folder
 * is taken first from an environment variable, then from Qt's writable standard location. The
 * chosen folder is created if missing and returned without trailing separators, or empty when it
 * cannot be found or made.
 */
#include "platform/special_folders.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <cstdlib>
#include <filesystem>

namespace platform {
namespace {

std::string fromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable and an empty one both give an empty string, so the caller falls through to
  // the standard location.
  return (value && *value) ? std::string(value) : std::string();
}

std::string withoutTrailingSeparator(std::string path) {
  while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  return path;
}

std::string standardLocation(QStandardPaths::StandardLocation location) {
  const QString path = QStandardPaths::writableLocation(location);
  return path.toStdString();
}

}  // namespace

std::string specialFolderPath(SpecialFolder folder) {
  std::string path;
  switch (folder) {
    case SpecialFolder::Documents:
      path = fromEnvironment("VELTRANE_DOCUMENTS_DIR");
      if (path.empty()) path = standardLocation(QStandardPaths::DocumentsLocation);
      break;
    case SpecialFolder::Pictures:
      path = fromEnvironment("VELTRANE_PICTURES_DIR");
      if (path.empty()) path = standardLocation(QStandardPaths::PicturesLocation);
      break;
    case SpecialFolder::LocalAppData:
      path = fromEnvironment("VELTRANE_LOCAL_APPDATA_DIR");
      if (path.empty()) path = standardLocation(QStandardPaths::GenericDataLocation);
      break;
    case SpecialFolder::CommonDocuments:
      // Shared documents of every user: a folder of our own under the user's data folder, since a
      // Linux desktop has no writable folder common to all users.
      path = fromEnvironment("VELTRANE_COMMON_DOCUMENTS_DIR");
      if (path.empty()) {
        const std::string data = standardLocation(QStandardPaths::GenericDataLocation);
        if (!data.empty()) path = data + "/Public Documents";
      }
      break;
  }
  if (path.empty()) return {};
  std::error_code ec;
  // create_directories makes every missing level and leaves an existing folder as it is; any error
  // gives an empty result.
  std::filesystem::create_directories(path, ec);
  if (ec) return {};
  return withoutTrailingSeparator(path);
}

std::string programFolder() {
  std::error_code ec;
  // Uses the folder of the running executable, read from the /proc link, or the current working
  // folder when the link cannot be read.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return exe.parent_path().string();
  return std::filesystem::current_path().string();
}

}  // namespace platform
