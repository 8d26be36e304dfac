/*
 * Gives each fuzz target a scratch folder of its own, made once under the system's temporary
 * folder and removed at exit, and points the program's start-up path globals into it. The message
 * handler that makeScratch installs answers every box with its first button and counts it in
 * gMessages, which messagesShown reads and resets. The remaining helpers write, read, snapshot and
 * empty files under that folder, cut texts, and abort a run when a check fails.
 */
#include "fuzz_support.h"

#include "core/app_globals.h"
#include "platform/message_box.h"
#include "platform/text_file.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fuzzing {
namespace fs = std::filesystem;

namespace {

int gMessages = 0;

void removeScratch() {
  std::error_code ec;
  fs::remove_all(scratch(), ec);
}

std::string makeScratch() {
  // Memory-backed when the system has it: every save flushes to the disk, which would set the pace.
  const char* tmp = std::getenv("TMPDIR");
  std::error_code ec;
  // A set, non-empty TMPDIR wins; otherwise /dev/shm if it is a directory, else /tmp.
  const std::string folder = tmp && *tmp ? tmp : fs::is_directory("/dev/shm", ec) ? "/dev/shm" : "/tmp";
  std::string pattern = folder + "/veltrane-fuzz.XXXXXX";
  // mkdtemp fills in the XXXXXX of pattern in place, so pattern then names the new folder; no
  // target can run without it, hence the abort.
  if (!::mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    std::abort();
  }
  core::gAppPath = pattern + "/app";
  core::gUserLocalPath = pattern + "/Veltrane";
  core::gTempPath = core::gUserLocalPath + "/Temp";
  core::gDebugPath = core::gUserLocalPath + "/Debug";
  // Without an error_code these calls throw on failure; gUserLocalPath is made as the parent of
  // Temp and Debug.
  for (const std::string& folder : {core::gAppPath, core::gTempPath, core::gDebugPath})
    fs::create_directories(folder);
  platform::setMessageHandler([](const platform::MessageRequest& request) {
    ++gMessages;
    return platform::firstButton(request.buttons);
  });
  return pattern;
}

}  // namespace

const std::string& scratch() {
  // Never destroyed: the exit handler that removes the folder runs after static destructors.
  static const std::string* const path = [] {
    const auto* made = new std::string(makeScratch());
    std::atexit(removeScratch);
    return made;
  }();
  return *path;
}

std::string scratchFile(const std::string& name) { return scratch() + "/" + name; }

void writeBytes(const std::string& path, std::string_view bytes) {
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open or write leaves the stream false.
  expect(static_cast<bool>(out), "the scratch folder takes the input");
}

std::string readBytes(const std::string& path) {
  std::string bytes;
  platform::readWholeFile(path, bytes);
  return bytes;
}

std::map<std::string, std::string> tree(const std::string& root) {
  std::map<std::string, std::string> names;
  std::error_code ec;
  // A missing root gives an empty map.
  if (!fs::exists(fs::symlink_status(root, ec))) return names;
  // An error ends the walk instead of throwing, keeping the entries already gathered.
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().lexically_relative(root).generic_string();
    const fs::file_status status = it->symlink_status(ec);
    if (fs::is_symlink(status))
      names[name] = "->";
    else if (fs::is_directory(status))
      names[name] = "/";
    else
      names[name] = readBytes(it->path().string());
  }
  return names;
}

void emptyFolder(const std::string& path) {
  std::error_code ec;
  fs::remove_all(path, ec);
  fs::create_directories(path, ec);
}

std::vector<std::string> splitAt(const std::string& text, char separator) {
  // Starts with one empty piece, so n separators give n+1 pieces: "a,,b" gives "a", "", "b".
  std::vector<std::string> pieces(1);
  for (const char c : text) {
    if (c == separator)
      pieces.emplace_back();
    else
      pieces.back() += c;
  }
  return pieces;
}

void expect(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "\n*** invariant broken: %s\n", what);
  std::abort();
}

int messagesShown() {
  const int shown = gMessages;
  gMessages = 0;
  return shown;
}

}  // namespace fuzzing
