#include "core/project_archive.h"

#include "core/app_globals.h"
#include "core/file_paths.h"
#include "core/run_time_error.h"
#include "core/settings.h"
#include "platform/cp932.h"
#include "platform/message_box.h"
#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace core {

namespace fs = std::filesystem;

namespace {

// The only top folder a project archive may unpack into.
constexpr const char* kProjectFolder = "Project";

struct ZipCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

struct ZipFileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using ZipFileHandle = std::unique_ptr<zip_file_t, ZipFileCloser>;

bool isBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c == ' ' || c == '\t'; });
}

bool isValidUtf8(const std::string& text) {
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    int follow = 0;
    if (c < 0x80)
      follow = 0;
    else if (c >= 0xC2 && c <= 0xDF)
      follow = 1;
    else if (c >= 0xE0 && c <= 0xEF)
      follow = 2;
    else if (c >= 0xF0 && c <= 0xF4)
      follow = 3;
    else
      return false;
    if (i + follow >= text.size() && follow > 0) return false;
    for (int k = 1; k <= follow; ++k) {
      const unsigned char d = static_cast<unsigned char>(text[i + k]);
      if ((d & 0xC0) != 0x80) return false;
    }
    i += follow + 1;
  }
  return true;
}

// The entry's name as UTF-8. A name the archive marks as UTF-8 (or plain ASCII) is taken as it is;
// an unmarked name was written in the Windows code page of the machine that packed it: CP932.
std::optional<std::string> entryName(zip_t* archive, zip_uint64_t index) {
  const char* raw = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
  if (!raw) return std::nullopt;
  const std::string rawName(raw);
  const char* strict = zip_get_name(archive, index, ZIP_FL_ENC_STRICT);
  if (!strict) return std::nullopt;
  if (rawName == strict) return rawName;
  std::string decoded = platform::fromCp932(rawName);
  if (decoded.find("\xEF\xBF\xBD") != std::string::npos && isValidUtf8(rawName)) return rawName;
  return decoded;
}

// The path components of an entry that may be unpacked: below "Project/", with no "..", not
// absolute and without a drive letter; "\" separates like "/". Nullopt for any other entry.
std::optional<std::vector<std::string>> safeComponents(std::string name, bool& directory) {
  std::replace(name.begin(), name.end(), '\\', '/');
  if (name.empty() || name.front() == '/') return std::nullopt;
  if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) return std::nullopt;
  directory = name.back() == '/';
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    const std::string part = name.substr(start, end - start);
    if (part == "..") return std::nullopt;
    if (!part.empty() && part != ".") parts.push_back(part);
    start = end + 1;
  }
  if (parts.empty() || parts.front() != kProjectFolder) return std::nullopt;
  if (!directory && parts.size() < 2) return std::nullopt;  // a file named like the folder itself
  return parts;
}

bool isSymbolicLinkEntry(zip_t* archive, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
  return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

struct PlannedEntry {
  zip_uint64_t index = 0;
  std::vector<std::string> parts;
  bool directory = false;
  std::uint64_t size = 0;  // the size the archive declares
};

int refuseEntry(const std::string& name) {
  platform::msgBox("プロジェクトファイルに展開できないファイルが含まれています。\n\nファイル名：" + name +
                       "\n\nこのプロジェクトファイルは読み込めません。",
                   platform::Buttons::OK, platform::Icon::Exclamation, kAppTitle);
  return kArchiveUnsafeEntry;
}

// Creates the folders destination/parts[0..count-1] as needed; false when one exists as something
// other than a real folder (a symbolic link is never followed).
bool ensureFolders(const fs::path& destination, const std::vector<std::string>& parts, size_t count) {
  fs::path current = destination;
  for (size_t i = 0; i < count; ++i) {
    current /= parts[i];
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(current, ec);
    if (status.type() == fs::file_type::not_found) {
      if (!fs::create_directory(current, ec) && ec) return false;
    } else if (status.type() != fs::file_type::directory) {
      return false;
    }
  }
  return true;
}

int refuseSize(const std::string& archivePath) {
  platform::msgBox("プロジェクトファイルの展開後の大きさが上限を超えています。\n\nファイル名：" + archivePath +
                       "\n\nこのプロジェクトファイルは読み込めません。",
                   platform::Buttons::OK, platform::Icon::Exclamation, kAppTitle);
  return kArchiveTooLarge;
}

// Bytes written so far against the limit on the whole archive.
struct WriteBudget {
  std::uint64_t left = 0;
  bool exceeded = false;
};

// Writes one entry, holding it to its declared size: more bytes than declared, or fewer, mean a
// damaged archive, and bytes beyond the budget stop the unpack.
int writeEntry(zip_t* archive, zip_uint64_t index, std::uint64_t declared, const fs::path& target,
               WriteBudget& budget) {
  ZipFileHandle in(zip_fopen_index(archive, index, 0));
  if (!in) {
    const int code = zip_error_code_zip(zip_get_error(archive));
    if (code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD) return kArchiveBadPassword;
    return kArchiveFormatError;
  }
  const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return kArchiveWriteError;
  std::vector<char> buffer(1 << 16);
  std::uint64_t total = 0;
  int result = kArchiveOk;
  for (;;) {
    const zip_int64_t n = zip_fread(in.get(), buffer.data(), buffer.size());
    if (n < 0) {
      const int code = zip_error_code_zip(zip_file_get_error(in.get()));
      result = code == ZIP_ER_WRONGPASSWD ? kArchiveBadPassword : kArchiveFormatError;
      break;
    }
    if (n == 0) break;
    const auto size = static_cast<std::uint64_t>(n);
    if (size > declared - total) {
      result = kArchiveFormatError;
      break;
    }
    if (size > budget.left) {
      budget.exceeded = true;
      result = kArchiveTooLarge;
      break;
    }
    total += size;
    budget.left -= size;
    size_t written = 0;
    while (written < size) {
      const ssize_t w = ::write(fd, buffer.data() + written, size - written);
      if (w <= 0) {
        result = kArchiveWriteError;
        break;
      }
      written += static_cast<size_t>(w);
    }
    if (result != kArchiveOk) break;
  }
  if (result == kArchiveOk && total != declared) result = kArchiveFormatError;
  if (::close(fd) != 0 && result == kArchiveOk) result = kArchiveWriteError;
  return result;
}

// Moves the staged "Project" folder into the destination in place of the one there; the old one is
// moved aside first and put back when the move fails.
int replaceProjectFolder(const fs::path& staged, const fs::path& destination) {
  const fs::path target = destination / kProjectFolder;
  std::error_code ec;
  const platform::SaveTemporary aside(target);  // removed with whatever it holds at the end
  const bool hadOne = fs::symlink_status(target, ec).type() != fs::file_type::not_found;
  if (hadOne) {
    fs::rename(target, aside.path(), ec);
    if (ec) return kArchiveWriteError;
  }
  fs::rename(staged, target, ec);
  if (ec) {
    std::error_code ignored;
    if (hadOne) fs::rename(aside.path(), target, ignored);
    return kArchiveWriteError;
  }
  return kArchiveOk;
}

int unpack(const std::string& archivePath, const std::string& password, const std::string& destination,
           const UnpackLimits& limits) {
  int error = 0;
  ZipHandle archive(zip_open(archivePath.c_str(), ZIP_RDONLY, &error));
  if (!archive) return error == ZIP_ER_NOENT ? kArchiveNotFound : kArchiveFormatError;
  if (!isBlank(password)) zip_set_default_password(archive.get(), password.c_str());

  // Check every entry before anything is written.
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  if (count < 0) return kArchiveFormatError;
  if (static_cast<std::uint64_t>(count) > limits.entries) return refuseSize(archivePath);
  std::vector<PlannedEntry> plan;
  plan.reserve(static_cast<size_t>(count));
  std::uint64_t declaredTotal = 0;
  bool tooLarge = false;
  for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
    const std::optional<std::string> name = entryName(archive.get(), i);
    if (!name) return kArchiveFormatError;
    PlannedEntry entry;
    entry.index = i;
    std::optional<std::vector<std::string>> parts = safeComponents(*name, entry.directory);
    if (!parts || isSymbolicLinkEntry(archive.get(), i)) return refuseEntry(*name);
    entry.parts = std::move(*parts);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive.get(), i, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) return kArchiveFormatError;
    entry.size = stat.size;
    if (stat.size > limits.totalBytes - declaredTotal)
      tooLarge = true;
    else
      declaredTotal += stat.size;
    if (!entry.directory) {
      if ((stat.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(stat.comp_method, 0))
        return kArchiveUnsupported;
      if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
        if (!zip_encryption_method_supported(stat.encryption_method, 0)) return kArchiveUnsupported;
        if (isBlank(password)) return kArchiveBadPassword;
      }
    }
    plan.push_back(std::move(entry));
  }
  // An unsafe name is refused before the sizes, whichever entry comes first.
  if (tooLarge) return refuseSize(archivePath);

  const fs::path root(destination);
  std::error_code ec;
  fs::create_directories(root, ec);
  if (!fs::is_directory(root)) return kArchiveWriteError;
  // Everything goes to a staging folder first and becomes "Project" only when all of it is there.
  const platform::SaveTemporary stagingFolder(root / kProjectFolder);  // removed with what is left in it
  const fs::path& staging = stagingFolder.path();
  if (!fs::create_directory(staging, ec) || ec) return kArchiveWriteError;

  WriteBudget budget{limits.totalBytes};
  const std::vector<std::string> projectOnly{kProjectFolder};
  if (!ensureFolders(staging, projectOnly, 1)) return kArchiveWriteError;
  for (const PlannedEntry& entry : plan) {
    const size_t folders = entry.directory ? entry.parts.size() : entry.parts.size() - 1;
    if (!ensureFolders(staging, entry.parts, folders)) return kArchiveWriteError;
    if (entry.directory) continue;
    fs::path target = staging;
    for (const std::string& part : entry.parts) target /= part;
    const int result = writeEntry(archive.get(), entry.index, entry.size, target, budget);
    if (budget.exceeded) return refuseSize(archivePath);
    if (result != kArchiveOk) return result;
  }
  return replaceProjectFolder(staging / kProjectFolder, root);
}

[[noreturn]] void packFailed(const std::string& archive, const std::string& reason) {
  throw FileWriteError("プロジェクトファイル", archive, reason);
}

struct PackEntry {
  std::string name;  // "Project/..." with "/" separators; folders end with "/"
  fs::path source;
  bool directory = false;
};

std::vector<PackEntry> collectEntries(const fs::path& base, const std::string& folder) {
  const fs::path root = base / folder;
  std::vector<PackEntry> entries;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::file_status status = it->symlink_status();
    const std::string relative = it->path().lexically_relative(base).generic_string();
    if (fs::is_directory(status)) {
      entries.push_back({relative + "/", it->path(), true});
    } else if (fs::is_regular_file(status)) {
      entries.push_back({relative, it->path(), false});
    }
    // Symbolic links and special files are not packed.
  }
  if (ec) return {};
  std::sort(entries.begin(), entries.end(), [](const PackEntry& a, const PackEntry& b) { return a.name < b.name; });
  return entries;
}

}  // namespace

int uUnZip(const std::string& archive, const std::string& password, const std::string& destination) {
  return uUnZip(archive, password, destination, kProjectUnpackLimits);
}

int uUnZip(const std::string& archive, const std::string& password, const std::string& destination,
           const UnpackLimits& limits) {
  try {
    return unpack(archive, password, destination, limits);
  } catch (const std::exception& error) {
    platform::msgBox(errorDescription(error), platform::Buttons::OK, platform::Icon::Exclamation, kAppTitle);
    return kArchiveUnexpectedError;
  }
}

int uZip(const std::string& workingFolder, const std::string& folder, const std::string& password,
         const std::string& archive) {
  const fs::path base(workingFolder);
  std::error_code ec0;
  if (!fs::is_directory(base / folder)) packFailed(archive, "フォルダがありません：" + folder);
  const std::vector<PackEntry> entries = collectEntries(base, folder);
  if (entries.empty()) packFailed(archive, "保存するファイルがありません");

  const fs::path target(archive);
  // Kept before anything is written, so that a start after a killed save finds its leftovers.
  Write前回値(kLastArchiveSection, kLastArchiveKey, fs::absolute(target, ec0).string());
  // The ZIP library writes its own temporary file beside the one it is given and renames it into
  // place; both names are recognisable leftovers.
  const platform::SaveTemporary temporary(target);
  const fs::path& temp = temporary.path();
  std::error_code ec;
  auto fail = [&](const std::string& reason) { packFailed(archive, reason); };

  int error = 0;
  ZipHandle zip(zip_open(temp.c_str(), ZIP_CREATE | ZIP_EXCL, &error));
  if (!zip) {
    zip_error_t detail;
    zip_error_init_with_code(&detail, error);
    const std::string reason = zip_error_strerror(&detail);
    zip_error_fini(&detail);
    fail(reason);
  }
  const bool encrypt = !isBlank(password);
  for (const PackEntry& entry : entries) {
    zip_int64_t index = -1;
    if (entry.directory) {
      index = zip_dir_add(zip.get(), entry.name.c_str(), ZIP_FL_ENC_UTF_8);
    } else {
      zip_source_t* source = zip_source_file(zip.get(), entry.source.c_str(), 0, 0);
      if (source) {
        index = zip_file_add(zip.get(), entry.name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) zip_source_free(source);
      }
      if (index >= 0 && encrypt &&
          zip_file_set_encryption(zip.get(), static_cast<zip_uint64_t>(index), ZIP_EM_AES_256, password.c_str()) != 0)
        index = -1;
    }
    if (index < 0) fail(std::string(zip_strerror(zip.get())) + "：" + entry.name);
  }
  if (zip_close(zip.get()) != 0) fail(zip_strerror(zip.get()));
  zip.release();  // closed: the handle is gone

  // Keep the permissions of the archive being replaced; a new archive gets what the umask leaves.
  const fs::file_status old = fs::status(target, ec);
  fs::permissions(temp, fs::exists(old) ? old.permissions() : platform::newFilePermissions(), ec);
  // The archive reaches the disk before the rename makes it the project file; the folder after it.
  if (!platform::syncFile(temp)) fail(writeErrorReason(errno));
  fs::rename(temp, target, ec);
  if (ec) fail(writeErrorReason(ec.value()));
  if (!platform::syncFolder(temp.parent_path())) fail(writeErrorReason(errno));
  return kArchiveOk;
}

void RemoveSaveLeftovers() {
  try {
    if (!gUserLocalPath.empty()) {
      const fs::path root = nativePath(gUserLocalPath);
      platform::removeSaveLeftovers(root, true);
      // The folders an unpack stages the project in (and moves the old one aside to), named after
      // "Project"; no one else works in the work root while this process holds it.
      std::error_code ec;
      for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ignored;
        if (it->symlink_status(ignored).type() == fs::file_type::directory &&
            platform::isSaveLeftover(it->path().filename().string(), kProjectFolder))
          fs::remove_all(it->path(), ignored);
      }
    }
    const std::string last = Read前回値(kLastArchiveSection, kLastArchiveKey);
    if (last.empty()) return;
    const fs::path archive(nativePath(last));
    platform::removeSaveLeftovers(archive.parent_path(), false, archive.filename().string());
  } catch (const std::exception&) {
    // Leftovers are only litter: what cannot be removed now is tried again at the next start.
  }
}

}  // namespace core
