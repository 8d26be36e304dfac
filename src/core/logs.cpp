#include "core/logs.h"

#include "core/app_globals.h"
#include "core/date_time.h"
#include "core/file_paths.h"
#include "core/run_time_error.h"
#include "platform/cp932.h"
#include "platform/message_box.h"

#include <cstdio>
#include <filesystem>
#include <mutex>

namespace core {
namespace {

std::string timeStamp() { return formatDateTime(currentLocalDateTime(), "YYYY/MM/DD HH:NN:SS"); }

// Opens, writes and closes; false when the file cannot be opened or written.
bool writeBytes(const std::string& path, const std::string& bytes, const char* mode) {
  std::FILE* file = std::fopen(path.c_str(), mode);
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace

bool DebugLogStart() {
  if (gUserLocalPath.empty()) return false;
  const std::string path = flAddDirSep(gUserLocalPath) + "debug.log";
  return writeBytes(path, platform::toCp932Lossy(timeStamp() + " : [START]") + "\r\n", "wb");
}

std::string currentErrorDescription() {
  const std::exception_ptr current = std::current_exception();
  if (!current) return {};
  try {
    std::rethrow_exception(current);
  } catch (const std::exception& error) {
    return errorDescription(error);
  } catch (...) {
    return standardDescription(ErrorNumber::ApplicationDefined);
  }
}

void ErrLogWrite(const std::string& moduleLabel, const std::string& routineName) {
  ErrLogWrite(moduleLabel, routineName, currentErrorDescription());
}

void ErrLogWrite(const std::string& moduleLabel, const std::string& routineName, const std::string& description,
                 bool showBox) {
  try {
    const std::string line =
        timeStamp() + "  [ " + moduleLabel + " : " + routineName + " ]  " + "ERROR : " + description;
    const std::string bytes = platform::toCp932Lossy(line) + "\r\n";
    const std::string path = flAddDirSep(gTempPath) + "Drevo_Err.log";
    static std::mutex appending;  // routines running side by side log one whole line at a time
    const std::lock_guard<std::mutex> guard(appending);
    if (gTempPath.empty()) {
      // No work folders yet (before start-up has set them): nothing to append to.
    } else if (!writeBytes(path, bytes, "ab")) {
      // The Temp folder may have been removed meanwhile: recreate it once, else skip the line.
      std::error_code ec;
      std::filesystem::create_directories(gTempPath, ec);
      if (!ec) writeBytes(path, bytes, "ab");
    }
  } catch (...) {
    // The log is best effort; the box below still tells the user.
  }
  if (!showBox) return;
  try {
    platform::msgBox("ERROR : " + description, platform::Buttons::OK, platform::Icon::Exclamation,
                     "[ " + moduleLabel + " : " + routineName + " ]");
  } catch (...) {
  }
}

void ShowErrorBox(const std::string& routineName) { ShowErrorBox(routineName, currentErrorDescription()); }

void ShowErrorBox(const std::string& routineName, const std::string& description) {
  try {
    platform::msgBox(description + "\n" + routineName, platform::Buttons::OK, platform::Icon::Critical, kAppTitle);
  } catch (...) {
  }
}

}  // namespace core
