#include "platform/text_file.h"

#include "platform/cp932.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string_view>

namespace platform {

bool readWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  // Only ordinary files: a folder opens on Linux but has no bytes to read.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  // One read of the size the file has now (no copies of a growing buffer), then whatever follows:
  // a file that grew meanwhile, or one that reports no size.
  const std::streamoff size = std::max<std::streamoff>(in.tellg(), 0);
  in.seekg(0);
  bytes.resize(static_cast<std::size_t>(size));
  in.read(bytes.data(), size);
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  char chunk[1 << 16];
  while (in && (in.read(chunk, sizeof chunk), in.gcount() > 0))
    bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
  return !in.bad();
}

std::filesystem::path temporarySibling(const std::filesystem::path& target) {
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  static thread_local std::mt19937_64 random{std::random_device{}()};
  return folder / (".~" + target.filename().string() + "." + std::to_string(random() % 1000000000) + ".tmp");
}

bool isSaveLeftover(const std::string& fileName, const std::string& target) {
  std::string_view name(fileName);
  if (!name.starts_with(".~")) return false;
  // The ZIP library's own temporary file: the name it was asked to write and six characters.
  if (name.size() > 7 && name[name.size() - 7] == '.' && !name.ends_with(".tmp")) {
    const std::string_view suffix = name.substr(name.size() - 6);
    if (!std::all_of(suffix.begin(), suffix.end(), [](unsigned char c) { return std::isalnum(c); })) return false;
    name.remove_suffix(7);
  }
  if (!name.ends_with(".tmp")) return false;
  name.remove_suffix(4);
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot < 3 || dot + 1 == name.size()) return false;
  const std::string_view digits = name.substr(dot + 1);
  if (!std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return c >= '0' && c <= '9'; })) return false;
  return target.empty() || name.substr(2, dot - 2) == target;
}

int removeSaveLeftovers(const std::filesystem::path& folder, bool recursive, const std::string& target) {
  namespace fs = std::filesystem;
  int removed = 0;
  std::error_code ec;
  std::vector<fs::path> below;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code statusError;
    const fs::file_type type = it->symlink_status(statusError).type();
    if (isSaveLeftover(it->path().filename().string(), target)) {
      std::error_code removeError;
      if (fs::remove_all(it->path(), removeError) > 0 && !removeError) ++removed;
    } else if (recursive && type == fs::file_type::directory) {
      below.push_back(it->path());
    }
  }
  for (const fs::path& sub : below) removed += removeSaveLeftovers(sub, true, target);
  return removed;
}

bool syncFile(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  return ::close(fd) == 0 && ok;
}

bool syncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  return ::close(fd) == 0 && ok;
}

bool writeWholeFileAtomic(const std::string& path, const std::string& bytes) {
  AtomicFileWriter file(path);
  return file.write(bytes) && file.commit();
}

AtomicFileWriter::AtomicFileWriter(const std::string& path) : target_(path), temp_(temporarySibling(target_)) {
  fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  failed_ = fd_ < 0;
}

AtomicFileWriter::~AtomicFileWriter() { discard(); }

void AtomicFileWriter::discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    ::unlink(temp_.c_str());
    fd_ = -1;
  }
  failed_ = true;
}

bool AtomicFileWriter::write(std::string_view bytes) {
  if (failed_) return false;
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + written, bytes.size() - written);
    if (n <= 0) {
      discard();
      return false;
    }
    written += static_cast<size_t>(n);
  }
  // Long files are handed to the disk as they grow, so that the flush in commit() has little left.
  size_ += bytes.size();
  if (size_ - started_ >= kWriteBehind) {
    ::sync_file_range(fd_, static_cast<off_t>(started_), static_cast<off_t>(size_ - started_), SYNC_FILE_RANGE_WRITE);
    started_ = size_;
  }
  return true;
}

bool AtomicFileWriter::commit() {
  if (failed_) return false;
  // The bytes reach the disk before the rename makes them the file; the folder after it.
  const int fd = fd_;
  fd_ = -1;
  failed_ = true;  // whatever follows, the writer is done
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    ::unlink(temp_.c_str());
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp_, target_, ec);
  if (ec) {
    ::unlink(temp_.c_str());
    return false;
  }
  syncFolder(temp_.parent_path());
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

namespace {

// Appends the UTF-8 text in CP932; a character without a CP932 form is written lossy and clears ok.
void appendCp932(std::string& bytes, std::string_view utf8, bool& ok) {
  // ASCII is the same in CP932: long numeric tables skip the converter and its copy.
  if (isAscii(utf8)) {
    bytes += utf8;
  } else if (const auto raw = tryToCp932(utf8)) {
    bytes += *raw;
  } else {
    ok = false;
    bytes += toCp932Lossy(utf8);
  }
}

}  // namespace

std::string joinCp932Lines(const std::vector<std::string>& lines, bool& ok) {
  ok = true;
  std::string bytes;
  size_t size = 0;
  for (const std::string& line : lines) size += line.size() + 2;
  bytes.reserve(size);
  for (const std::string& line : lines) {
    appendCp932(bytes, line, ok);
    bytes += "\r\n";
  }
  return bytes;
}

Cp932Text toCp932Text(std::string_view text, bool& ok) {
  ok = true;
  // The ASCII tail is found in blocks from the end; it starts after the last line break before
  // the last non-ASCII byte.
  size_t tail = text.size();
  constexpr size_t kBlock = 4096;
  while (tail > 0) {
    const size_t from = tail > kBlock ? tail - kBlock : 0;
    if (!isAscii(text.substr(from, tail - from))) {
      while (static_cast<unsigned char>(text[tail - 1]) < 0x80) --tail;
      break;
    }
    tail = from;
  }
  if (tail == 0) return {std::string(), text};
  const size_t lineEnd = text.find('\n', tail);
  const size_t split = lineEnd == std::string_view::npos ? text.size() : lineEnd + 1;
  Cp932Text out;
  appendCp932(out.converted, text.substr(0, split), ok);
  out.rest = text.substr(split);
  return out;
}

}  // namespace platform
