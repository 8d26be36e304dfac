/*
 * Builds zip archives with libzip exactly as the tests describe them, and lists what an archive or
 * an unpacked folder holds. Entries are added in the given order, so entryNames gives them back in
 * that order.
 */
#include "support/crafted_archives.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <filesystem>

namespace testing_support {

void craftArchive(const std::string& path, const std::vector<CraftedEntry>& entries) {
  int error = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(za, nullptr);
  for (const CraftedEntry& e : entries) {
    // With freep 0, libzip does not own the content and reads it only at zip_close, so the entries
    // must outlive that call.
    zip_source_t* source = zip_source_buffer(za, e.content.data(), e.content.size(), 0);
    ASSERT_NE(source, nullptr);
    const zip_int64_t index =
        zip_file_add(za, e.name.c_str(), source, e.cp932Name ? ZIP_FL_ENC_CP437 : ZIP_FL_ENC_UTF_8);
    ASSERT_GE(index, 0) << zip_strerror(za);
    // The upper 16 bits of the external attributes hold the Unix mode, and S_IFLNK marks the entry
    // as a symbolic link.
    if (e.symbolicLink)
      zip_file_set_external_attributes(za, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                       (S_IFLNK | 0777u) << 16);
  }
  ASSERT_EQ(zip_close(za), 0);
}

std::vector<std::string> entryNames(const std::string& archive) {
  std::vector<std::string> names;
  int error = 0;
  zip_t* za = zip_open(archive.c_str(), ZIP_RDONLY, &error);
  if (!za) return names;
  for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) names.push_back(zip_get_name(za, i, 0));
  zip_discard(za);
  return names;
}

std::set<std::string> tree(const std::string& root) {
  namespace fs = std::filesystem;
  std::set<std::string> names;
  if (!fs::exists(root)) return names;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    std::string name = entry.path().lexically_relative(root).generic_string();
    if (entry.is_directory() && !entry.is_symlink()) name += "/";
    names.insert(name);
  }
  return names;
}

}  // namespace testing_support
