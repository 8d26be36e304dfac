#include "platform/text_file.h"

#include "platform/cp932.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <set>
#include <string_view>
#include <utility>

namespace platform {

bool readWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  // Only ordinary files: a folder opens on Linux but has no bytes to read.
  FilePieces in(path);
  if (in.error() != 0) return false;
  // One buffer of the file's size, filled in place: no second copy of a long file.
  bytes.resize(static_cast<size_t>(in.size()));
  size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t n = ::read(in.descriptor(), bytes.data() + filled, bytes.size() - filled);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    filled += static_cast<size_t>(n);
  }
  bytes.resize(filled);
  // A file that grew since it was measured: the rest, piece by piece.
  char more[4096];
  for (;;) {
    const ssize_t n = ::read(in.descriptor(), more, sizeof more);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    bytes.append(more, static_cast<size_t>(n));
  }
  return true;
}

std::string notOrdinaryFile(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode)) return {};
  const char* kind = S_ISDIR(status.st_mode)                              ? "フォルダー"
                     : S_ISFIFO(status.st_mode)                           ? "名前付きパイプ"
                     : S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode) ? "デバイス"
                     : S_ISSOCK(status.st_mode)                           ? "ソケット"
                                                                          : "特殊なファイル";
  return std::string("通常のファイルではありません（") + kind + "）。";
}

namespace {

FileVersion versionOf(const struct stat& status) {
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
          static_cast<std::uint64_t>(status.st_size), static_cast<std::int64_t>(status.st_mtim.tv_sec),
          static_cast<std::int64_t>(status.st_mtim.tv_nsec)};
}

}  // namespace

bool fileVersion(int descriptor, FileVersion& version) {
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) return false;
  version = versionOf(status);
  return true;
}

bool fileVersion(const std::string& path, FileVersion& version) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return false;
  version = versionOf(status);
  return true;
}

namespace {

int notOrdinaryError(mode_t mode) { return S_ISDIR(mode) ? EISDIR : EINVAL; }

// Writes every byte: 0, or the system's error number of the write that failed (ENOSPC for one that
// took nothing, as a full disk does).
int writeAll(int fd, std::string_view bytes) {
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : ENOSPC;
    written += static_cast<size_t>(n);
  }
  return 0;
}

}  // namespace

FilePieces::FilePieces(const std::string& path, size_t pieceBytes) : piece_(std::max<size_t>(pieceBytes, 1)) {
  // Anything but an ordinary file is refused before it is opened: opening a named pipe waits for
  // a writer, and opening a device may do more than read. The open itself does not wait either,
  // should the path be replaced meanwhile.
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    error_ = notOrdinaryError(status.st_mode);
    return;
  }
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd_ < 0) {
    error_ = errno;
    return;
  }
  if (::fstat(fd_, &status) != 0) {
    error_ = errno;
  } else if (!S_ISREG(status.st_mode)) {
    error_ = notOrdinaryError(status.st_mode);
  } else {
    size_ = static_cast<std::uint64_t>(status.st_size);
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    return;
  }
  ::close(fd_);
  fd_ = -1;
}

FilePieces::~FilePieces() {
  if (fd_ >= 0) ::close(fd_);
}

std::string_view FilePieces::more() {
  if (fd_ < 0 || error_ != 0) return {};
  // What is left moves to the front; a buffer that the part not taken fills grows.
  if (begin_ > 0) {
    std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(begin_), buffer_.begin() + static_cast<std::ptrdiff_t>(end_),
              buffer_.begin());
    end_ -= begin_;
    begin_ = 0;
  }
  if (!atEnd_) {
    // A buffer more than half filled by bytes not taken grows, so that a long line fits.
    if (end_ * 2 > buffer_.size() || buffer_.size() < piece_) buffer_.resize(std::max(piece_, buffer_.size() * 2));
    for (;;) {
      const ssize_t n = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        error_ = errno;
        atEnd_ = true;
        return {};
      }
      if (n == 0) atEnd_ = true;
      end_ += static_cast<size_t>(n);
      break;
    }
  }
  return pending();
}

std::string_view FilePieces::pending() const {
  return std::string_view(buffer_.data() + begin_, end_ - begin_);
}

void FilePieces::take(size_t bytes) {
  bytes = std::min(bytes, end_ - begin_);
  begin_ += bytes;
  position_ += bytes;
}

bool FilePieces::seek(std::uint64_t offset) {
  if (fd_ < 0 || error_ != 0) return false;
  if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) {
    error_ = errno;
    return false;
  }
  begin_ = end_ = 0;
  atEnd_ = false;
  position_ = offset;
  return true;
}

WriteResult copyIntoNewFile(const std::string& source, const std::string& target) {
  FilePieces in(source);
  if (in.error() != 0) return WriteResult{in.error()};
  const int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (out < 0) return WriteResult{errno};
  int error = 0;
  // The kernel copies where it can; where it cannot (another file system, an old kernel), the
  // bytes go through a buffer, which also confirms the end the kernel's copy finds (some file
  // systems give no bytes to it). Either way a write's own error number is kept.
  bool kernelCopy = true;
  std::vector<char> buffer;
  for (;;) {
    if (kernelCopy) {
      const ssize_t n = ::copy_file_range(in.descriptor(), nullptr, out, nullptr, size_t{1} << 30, 0);
      if (n > 0) continue;
      if (n == 0) {
        kernelCopy = false;
        continue;
      }
      if (errno == EINTR) continue;
      if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP) {
        kernelCopy = false;
        continue;
      }
      error = errno;
      break;
    }
    if (buffer.empty()) buffer.resize(size_t{1} << 20);
    const ssize_t n = ::read(in.descriptor(), buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = errno;
      break;
    }
    if (n == 0) break;
    error = writeAll(out, std::string_view(buffer.data(), static_cast<size_t>(n)));
    if (error != 0) break;
  }
  if (::close(out) != 0 && error == 0) error = errno;
  if (error != 0) ::unlink(target.c_str());
  return WriteResult{error};
}

namespace {

// The temporaries of the saves under way in this process, which the cleaning of a folder spares.
std::mutex gTemporariesMutex;
std::set<std::string>& temporariesInUse() {
  static std::set<std::string> paths;
  return paths;
}

bool inUse(const std::filesystem::path& leftover) {
  const std::string path = leftover.string();
  const std::lock_guard<std::mutex> lock(gTemporariesMutex);
  const std::set<std::string>& paths = temporariesInUse();
  if (paths.count(path)) return true;
  // The ZIP library's temporary file beside one of ours: our name and seven characters.
  return path.size() > 7 && !path.ends_with(".tmp") && paths.count(path.substr(0, path.size() - 7));
}

}  // namespace

SaveTemporary::SaveTemporary(const std::filesystem::path& target) {
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  removeSaveLeftovers(folder, false);
  path_ = temporarySibling(target);
  const std::lock_guard<std::mutex> lock(gTemporariesMutex);
  temporariesInUse().insert(path_.string());
}

SaveTemporary::~SaveTemporary() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
  const std::lock_guard<std::mutex> lock(gTemporariesMutex);
  temporariesInUse().erase(path_.string());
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

namespace {

// Removes a leftover that is a plain file no one writes: not one another process holds locked, nor
// one changed lately. It is held locked itself while it goes, so no writer can take it meanwhile.
bool removeIdleLeftover(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  bool removed = false;
  struct stat status {};
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
      std::time(nullptr) - status.st_mtime >= kSaveLeftoverAgeSeconds) {
    // A file system without locks cannot say: the age alone decides there.
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    removed = !locked && ::unlink(file.c_str()) == 0;
  }
  ::close(fd);
  return removed;
}

}  // namespace

int removeSaveLeftovers(const std::filesystem::path& folder, bool recursive, const std::string& target) {
  namespace fs = std::filesystem;
  int removed = 0;
  std::error_code ec;
  std::vector<fs::path> below;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code statusError;
    const fs::file_type type = it->symlink_status(statusError).type();
    if (isSaveLeftover(it->path().filename().string(), target)) {
      if (type == fs::file_type::regular && !inUse(it->path()) && removeIdleLeftover(it->path())) ++removed;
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
  const int error = errno;
  if (::close(fd) != 0) return false;
  errno = error;
  return ok;
}

namespace {

bool flushFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // A file system that cannot flush a folder says EINVAL: it has nothing to flush.
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
  const int error = errno;
  if (::close(fd) != 0) return false;
  errno = error;
  return ok;
}

std::atomic<FolderSync> gFolderSync{flushFolder};

}  // namespace

bool syncFolder(const std::filesystem::path& folder) { return gFolderSync.load()(folder); }

FolderSync setFolderSync(FolderSync sync) { return gFolderSync.exchange(sync ? sync : flushFolder); }

std::filesystem::perms newFilePermissions() {
  // The kernel shows the umask (Linux 4.7 and later); reading it otherwise means setting it.
  unsigned mask = 0;
  bool found = false;
  if (std::ifstream status("/proc/self/status"); status) {
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("Umask:", 0) == 0) {
        mask = static_cast<unsigned>(std::stoul(line.substr(6), nullptr, 8));
        found = true;
        break;
      }
    }
  }
  if (!found) {
    mask = ::umask(022);
    ::umask(static_cast<mode_t>(mask));
  }
  return static_cast<std::filesystem::perms>(0666 & ~mask);
}

WriteResult writeWholeFileAtomic(const std::string& path, std::string_view bytes) {
  AtomicFileWriter file(path);
  if (file.write(bytes)) file.commit();
  return WriteResult{file.error()};
}

AtomicFileWriter::AtomicFileWriter(const std::string& path) : target_(path), temp_(target_) {
  // rw-rw-rw- less the umask, as any new file gets; a file replaced keeps its own permissions.
  fd_ = ::open(temp_.path().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd_ < 0) {
    error_ = errno;
    return;
  }
  // Held while the file is written, so that the cleaning of another process's save leaves it; a
  // file system without locks protects it by its age alone.
  ::flock(fd_, LOCK_EX | LOCK_NB);
  struct stat old {};
  if (::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd_, old.st_mode & 0777);
}

AtomicFileWriter::~AtomicFileWriter() {
  if (fd_ >= 0) ::close(fd_);  // the temporary file goes with temp_
}

void AtomicFileWriter::fail(int error) {
  if (error_ == 0) error_ = error != 0 ? error : EIO;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  std::error_code ignored;
  std::filesystem::remove(temp_.path(), ignored);
}

bool AtomicFileWriter::write(std::string_view bytes) {
  if (error_ != 0 || done_) return false;
  if (const int error = writeAll(fd_, bytes); error != 0) {
    fail(error);
    return false;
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
  if (error_ != 0 || done_) {
    done_ = true;
    return false;
  }
  done_ = true;  // whatever follows, the writer is done
  // The bytes reach the disk before the rename makes them the file, and the folder's new entry
  // after it, so that a crash leaves the old file or the new one whole.
  if (::fsync(fd_) != 0) {
    fail(errno);
    return false;
  }
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0) {
    fail(errno);
    return false;
  }
  if (::rename(temp_.path().c_str(), target_.c_str()) != 0) {
    fail(errno);
    return false;
  }
  if (!syncFolder(target_.parent_path())) {
    fail(errno);
    return false;
  }
  return true;
}

namespace {

bool isCp932Lead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool isCp932Trail(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

}  // namespace

void TextEncodingCheck::add(std::string_view bytes) {
  if (!valid_) return;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  while (p < end) {
    // Runs of ASCII, eight bytes at a time: most outside text is numbers.
    if (due_ == 0 && !cp932TrailDue_) {
      while (end - p >= 8) {
        std::uint64_t eight;
        std::memcpy(&eight, p, 8);
        if (eight & 0x8080808080808080ULL) break;
        p += 8;
      }
      while (p < end && *p < 0x80) ++p;
      if (p == end) break;
    }
    const unsigned char b = *p++;
    // The same bytes read as CP932, until they break it: single bytes, and lead bytes that take the
    // next byte as trail.
    if (beyondCp932_) {
      cp932TrailDue_ = false;
    } else if (cp932TrailDue_) {
      cp932TrailDue_ = false;
      beyondCp932_ = !isCp932Trail(b);
    } else if (isCp932Lead(b)) {
      cp932TrailDue_ = true;
    } else {
      beyondCp932_ = b == 0x80 || b == 0xA0 || b > 0xFC;
    }
    // Well-formed UTF-8 as RFC 3629 gives it: no overlong forms, surrogates or values beyond
    // U+10FFFF.
    if (due_ > 0) {
      if (b < low_ || b > high_) {
        valid_ = false;
        return;
      }
      --due_;
      low_ = 0x80;
      high_ = 0xBF;
    } else if (b < 0x80) {
      continue;
    } else if (b >= 0xC2 && b <= 0xDF) {
      due_ = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
      due_ = 2;
      beyondCp932_ = true;
      if (b == 0xE0) low_ = 0xA0;
      if (b == 0xED) high_ = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      due_ = 3;
      beyondCp932_ = true;
      if (b == 0xF0) low_ = 0x90;
      if (b == 0xF4) high_ = 0x8F;
    } else {
      valid_ = false;
      return;
    }
  }
}

TextEncoding TextEncodingCheck::encoding(bool whole) const {
  // A CP932 lead byte at the end of the whole text has no trail; at the end of a head it may.
  const bool beyondCp932 = beyondCp932_ || (whole && cp932TrailDue_);
  return valid_ && beyondCp932 && (!whole || due_ == 0) ? TextEncoding::Utf8 : TextEncoding::Cp932;
}

TextEncoding textEncoding(std::string_view bytes) {
  TextEncodingCheck check;
  check.add(bytes);
  return check.encoding();
}

size_t utf8MarkBytes(std::string_view head) { return head.starts_with("\xEF\xBB\xBF") ? 3 : 0; }

void appendTextAsUtf8(std::string_view bytes, TextEncoding encoding, std::string& text) {
  if (encoding == TextEncoding::Cp932) {
    text += fromCp932(bytes);
    return;
  }
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  auto continuation = [&](const unsigned char* at, unsigned char low = 0x80, unsigned char high = 0xBF) {
    return at < end && *at >= low && *at <= high;
  };
  while (p < end) {
    const unsigned char lead = *p;
    size_t length = 0;
    if (lead < 0x80) {
      length = 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = continuation(p + 1) ? 2 : 0;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
      length = continuation(p + 1, low, high) && continuation(p + 2) ? 3 : 0;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      const unsigned char low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
      length = continuation(p + 1, low, high) && continuation(p + 2) && continuation(p + 3) ? 4 : 0;
    }
    if (length == 0) {
      text += "\xEF\xBF\xBD";
      ++p;
    } else {
      text.append(reinterpret_cast<const char*>(p), length);
      p += length;
    }
  }
}

std::string textAsUtf8(std::string_view bytes, TextEncoding encoding) {
  std::string text;
  appendTextAsUtf8(bytes, encoding, text);
  return text;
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
