/*
 * Path-name routines that split and test file paths, accepting "/" and "\" alike as separators.
 * Every routine except nativePath and DirCheck runs its body through trapped, so an exception is
 * logged under the "LibFile" label and turns into an empty text, false or 0 rather than reaching
 * the caller. The pieces build on each other: flGetFileNameNonExt works on flGetFileName's result,
 * and flInStrRev reverses both texts with flStrRev before searching. The existence tests go
 * through nativePath, so stored "\" paths reach the file system with "/".
 */
#include "core/file_paths.h"

#include "core/app_globals.h"
#include "core/logs.h"
#include "core/text_routines.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace core {
namespace {

constexpr const char* kModuleLabel = "LibFile";

// Runs the routine's body; an error is logged with the warning box and `fallback` returned.
template <class Result, class Body>
Result trapped(const char* routine, Result fallback, Body body) {
  // The lambda's return type must equal Result, or the template cannot be deduced; each caller
  // passes a fallback of the exact type it returns.
  try {
    return body();
  } catch (const std::exception&) {
    ErrLogWrite(kModuleLabel, routine);
    return fallback;
  }
}

// Both separators count, so "a\b/c" splits before "c".
size_t lastSeparator(const std::string& path) { return path.find_last_of("/\\"); }

bool pathExists(const std::filesystem::path& path) {
  std::error_code ec;
  // The error_code form turns an unreadable path into false instead of an exception.
  return std::filesystem::exists(path, ec);
}

}  // namespace

std::string nativePath(const std::string& path) {
  std::string native = path;
  std::replace(native.begin(), native.end(), '\\', '/');
  return native;
}

std::string flGetFileName(const std::string& path) {
  return trapped("flGetFileName", std::string(), [&] {
    const size_t at = lastSeparator(path);
    return at == std::string::npos ? path : path.substr(at + 1);
  });
}

std::string flGetPathName(const std::string& path) {
  return trapped("flGetPathName", std::string(), [&] {
    const size_t at = lastSeparator(path);
    return at == std::string::npos ? std::string() : path.substr(0, at);
  });
}

std::string flGetFileNameNonExt(const std::string& path) {
  return trapped("flGetFileNameNonExt", std::string(), [&] {
    const std::string name = flGetFileName(path);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
  });
}

std::string flGetExtension(const std::string& path) {
  return trapped("flGetExtension", std::string(), [&] {
    // Looking for separators together with "." stops a dot in a folder name from counting:
    // "dir.x/file" finds "/" first and gives "", while "a.tar.gz" gives "GZ".
    const size_t at = path.find_last_of("./\\");
    if (at == std::string::npos || path[at] != '.') return std::string();
    return UCase(path.substr(at + 1));
  });
}

std::string flAddDirSep(const std::string& path) {
  return trapped("flAddDirSep", std::string(), [&] {
    // Either separator already at the end is kept as it is, so "c:\work\" is not given a second
    // one.
    if (!path.empty() && (path.back() == '/' || path.back() == '\\')) return path;
    return path + "/";
  });
}

bool flSearchPath(const std::string& path) {
  return trapped("flSearchPath", false, [&] {
    if (path.empty()) return false;
    const std::string native = nativePath(path);
    // Any "/" after conversion means a path with a folder part, tested directly and never looked
    // up in PATH.
    if (native.find('/') != std::string::npos) return pathExists(native);
    // A bare name: the program folder, the current folder, then PATH.
    if (!gAppPath.empty() && pathExists(std::filesystem::path(gAppPath) / native)) return true;
    if (pathExists(native)) return true;
    const char* pathVariable = std::getenv("PATH");
    if (!pathVariable) return false;
    const std::string folders = pathVariable;
    size_t begin = 0;
    // Using <= lets a PATH ending in ":" reach one last, empty entry; empty entries are skipped,
    // since the current folder was tested above.
    while (begin <= folders.size()) {
      size_t end = folders.find(':', begin);
      if (end == std::string::npos) end = folders.size();
      const std::string folder = folders.substr(begin, end - begin);
      if (!folder.empty() && pathExists(std::filesystem::path(folder) / native)) return true;
      begin = end + 1;
    }
    return false;
  });
}

bool DirCheck(const std::string& path) {
  try {
    if (path.empty()) return false;
    std::error_code ec;
    const bool folder = std::filesystem::is_directory(nativePath(path), ec);
    // An error while testing counts as "not a folder" even when the flag was set.
    return folder && !ec;
  } catch (const std::exception&) {
    ShowErrorBox("DirCheck");
    return false;
  }
}

int flInStrRev(int start, const std::string& text, const std::string& sought, int comparison) {
  return trapped("flInStrRev", 0, [&] {
    const std::string reversedText = comparison == 0 ? flStrRev(text) : LCase(flStrRev(text));
    const std::string reversedSought = comparison == 0 ? flStrRev(sought) : LCase(flStrRev(sought));
    const std::vector<std::string> hay = splitCharacters(reversedText);
    const std::vector<std::string> needle = splitCharacters(reversedSought);
    if (start < 1) start = 1;
    // A start beyond the last element finds nothing, even for an empty sought text.
    if (start > static_cast<int>(hay.size())) return 0;
    if (needle.empty()) return start;
    const auto from = hay.begin() + (start - 1);
    const auto found = std::search(from, hay.end(), needle.begin(), needle.end());
    // The 1-based index in the reversed text: "abcab" searched for "b" reverses to "bacba",
    // matches at index 0 and gives 1, the last character. A sought text of several characters
    // gives the position of its last character, counted from the end.
    return found == hay.end() ? 0 : static_cast<int>(found - hay.begin()) + 1;
  });
}

std::string flStrRev(const std::string& text) {
  return trapped("flStrRev", std::string(), [&] {
    std::vector<std::string> chars = splitCharacters(text);
    std::reverse(chars.begin(), chars.end());
    std::string out;
    out.reserve(text.size());
    for (const std::string& c : chars) out += c;
    return out;
  });
}

}  // namespace core
