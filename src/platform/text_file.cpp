#include "platform/text_file.h"

#include "platform/cp932.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace platform {

bool readWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  // Only ordinary files: a folder opens on Linux but has no bytes to read.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) return false;
  bytes = std::move(content).str();
  return true;
}

bool writeWholeFileAtomic(const std::string& path, const std::string& bytes) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  static thread_local std::mt19937_64 random{std::random_device{}()};
  const fs::path temp =
      folder / (".~" + target.filename().string() + "." + std::to_string(random() % 1000000000) + ".tmp");
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd < 0) return false;
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n <= 0) {
      ::close(fd);
      ::unlink(temp.c_str());
      return false;
    }
    written += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  std::error_code ec;
  fs::rename(temp, target, ec);
  if (ec) {
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

std::vector<std::string> splitCp932Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find('\n', pos);
    const bool last = end == std::string::npos;
    if (last) end = bytes.size();
    size_t stop = end;
    if (stop > pos && bytes[stop - 1] == '\r') --stop;
    lines.push_back(fromCp932(std::string_view(bytes).substr(pos, stop - pos)));
    pos = end + 1;
  }
  return lines;
}

std::string joinCp932Lines(const std::vector<std::string>& lines, bool& ok) {
  ok = true;
  std::string bytes;
  for (const std::string& line : lines) {
    const auto raw = tryToCp932(line);
    if (!raw) {
      ok = false;
      bytes += toCp932Lossy(line);
    } else {
      bytes += *raw;
    }
    bytes += "\r\n";
  }
  return bytes;
}

}  // namespace platform
