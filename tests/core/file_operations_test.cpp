/*
 * Exercises the file helpers of core/file_operations.h on real temporary folders: wildcard
 * matching, deleting by pattern in one folder or in its subfolders, removing a whole folder,
 * deleting one file, copying and renaming. Each test creates its files with writeFile under a
 * TempFolder or WorkFolders, runs the routine and checks the folder contents through filesIn. A
 * MessageRecorder counts the message boxes, which shows which failures pass quietly and which are
 * reported. WorkFolders is used where a failure also writes to the error log in its Temp folder.
 */
#include "core/file_operations.h"

#include "core/run_time_error.h"
#include "core/work_folders.h"
#include "support/message_recorder.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

using namespace core;
using testing_support::readFile;
using testing_support::TempFolder;
using testing_support::writeFile;
namespace fs = std::filesystem;

namespace {

// Returns the plain names of a folder's direct entries, files and subfolders alike. They are
// sorted because directory_iterator gives no fixed order.
std::vector<std::string> filesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(Wildcards, MatchLikeTheWindowsFileSearch) {
  struct Row {
    const char* name;
    const char* pattern;
    bool want;
  };
  const Row rows[] = {{"a.bin", "*.bin", true},     {"a.BIN", "*.bin", true}, {"a.bin.x", "*.bin", false},
                      {"noext", "*.*", true},       {"a.erd", "?.erd", true}, {"ab.erd", "?.erd", false},
                      {"測定.erd", "??.erd", true}, {"x", "*", true},         {"abc", "a*c*", true}};
  for (const Row& r : rows) EXPECT_EQ(matchesWildcard(r.name, r.pattern), r.want) << r.name << " " << r.pattern;
}

TEST(DeletePath, DeletesMatchingFilesOnly) {
  TempFolder dir;
  testing_support::MessageRecorder recorder;
  for (const char* name : {"a.bin", "b.BIN", "c.erd", "sub/d.bin"}) writeFile(dir.file(name), "x");
  const fs::path before = fs::current_path();
  // Only the folder's own matching files go: sub/d.bin survives inside its subfolder, and b.BIN
  // goes because case is ignored.
  DeletePath(dir.path(), "*.bin");
  EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"c.erd", "sub"}));
  DeletePath(dir.path(), "*.xyz");  // nothing matches: nothing happens
  // A trailing separator on the folder is accepted, and '*.*' then removes every file that is
  // left.
  DeletePath(dir.path() + "/", "*.*");
  EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"sub"}));  // subfolders stay
  // A missing folder is passed over quietly, and the next check shows the working directory is
  // unchanged after all these calls.
  DeletePath(dir.file("missing"), "*.*");
  EXPECT_EQ(fs::current_path(), before);
  EXPECT_EQ(recorder.count(), 0u);
}

TEST(DeleteFolderFiles, WalksEveryLevelInListingOrder) {
  TempFolder dir;
  for (const char* name : {"root.bin", "B/b.bin", "A/a.bin", "A/keep.erd", "A/A1/a1.bin"})
    writeFile(dir.file(name), "x");
  std::vector<std::string> folders{"kept"};
  // ListSubFolders appends, so "kept" stays first. A and B come before A/A1, so each level is
  // listed after the level above it.
  ListSubFolders(dir.path(), "", folders);
  EXPECT_EQ(folders, (std::vector<std::string>{"kept", dir.file("A"), dir.file("B"), dir.file("A/A1")}));
  // Only the subfolders are searched, so root.bin in the given folder itself survives.
  DeleteFolderFiles(dir.path(), "*.bin");
  EXPECT_TRUE(fs::exists(dir.file("root.bin")));  // the root's own files stay
  EXPECT_TRUE(fs::exists(dir.file("A/keep.erd")));
  for (const char* gone : {"A/a.bin", "B/b.bin", "A/A1/a1.bin"}) EXPECT_FALSE(fs::exists(dir.file(gone))) << gone;
  // Unlike DeletePath, a missing start folder here raises RunTimeError.
  EXPECT_THROW(ListSubFolders(dir.file("missing"), "", folders), RunTimeError);
}

TEST(DeleteFolder, RemovesEverythingOrReportsFalse) {
  TempFolder dir;
  testing_support::MessageRecorder recorder;
  writeFile(dir.file("p/q/r.txt"), "x");
  // The file is made read-only and its folder read-and-enter only, so the true result shows that
  // removal gets past these permissions.
  fs::permissions(dir.file("p/q/r.txt"), fs::perms::owner_read, fs::perm_options::replace);
  fs::permissions(dir.file("p/q"), fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
  EXPECT_TRUE(DeleteFolder(dir.file("p")));  // read-only content included
  EXPECT_FALSE(fs::exists(dir.file("p")));
  EXPECT_FALSE(DeleteFolder(dir.file("p")));  // missing: false without a message
  EXPECT_EQ(recorder.count(), 0u);
}

TEST(DeleteFile, DeletesWhenPresent) {
  testing_support::WorkFolders folders;  // the error log's Temp folder
  TempFolder dir;
  testing_support::MessageRecorder recorder;
  writeFile(dir.file("a.erd"), "x");
  DeleteFile(dir.file("a.erd"));
  EXPECT_FALSE(fs::exists(dir.file("a.erd")));
  // Deleting a file that is already gone shows no message.
  DeleteFile(dir.file("a.erd"));
  EXPECT_EQ(recorder.count(), 0u);
  // A folder of that name is not deleted: the error is logged and shown.
  fs::create_directories(dir.file("empty.erd"));
  DeleteFile(dir.file("empty.erd"));
  EXPECT_TRUE(fs::is_directory(dir.file("empty.erd")));
  ASSERT_EQ(recorder.count(), 1u);
  // The title holds a module label and the routine name, and the text is the error description
  // after "ERROR : ".
  EXPECT_EQ(recorder.last().title, "[ bas共通 : DeleteFile ]");
  EXPECT_EQ(recorder.last().text, "ERROR : ファイルが見つかりません。");
}

TEST(FileCopy, CopiesOverTheTargetOrReturnsFalse) {
  testing_support::WorkFolders folders;
  testing_support::MessageRecorder recorder;
  const std::string source = writeFile(folders.file("a.erd"), "new");
  const std::string target = writeFile(folders.file("b.erd"), "old");
  // The copy overwrites an existing target, as the read-back shows.
  EXPECT_TRUE(uFileCopy_A(source, target));
  EXPECT_EQ(readFile(target), "new");
  // A blank target and a missing source both give false quietly, unlike the missing-folder case
  // below.
  EXPECT_FALSE(uFileCopy_A(source, "   "));
  EXPECT_FALSE(uFileCopy_A(folders.file("missing.erd"), target));
  EXPECT_EQ(recorder.count(), 0u);
  // A copy into a missing folder fails: logged, and shown naming the file and the system's reason
  // rather than the routine; false.
  EXPECT_FALSE(uFileCopy_A(source, folders.file("nowhere/c.erd")));
  ASSERT_EQ(recorder.count(), 1u);
  EXPECT_EQ(recorder.last().title, "警告");
  EXPECT_EQ(recorder.last().text,
            "ファイルを作成できませんでした。（Write error: " + std::string(std::strerror(ENOENT)) +
                "）\nファイル名：" + folders.file("nowhere/c.erd"));
  // The same failure also leaves a line naming uFileCopy_A in the error log.
  EXPECT_NE(readFile(folders.root("Temp/Drevo_Err.log")).find("uFileCopy_A"), std::string::npos);
}

TEST(FileRename, ReplacesAnExistingTarget) {
  TempFolder dir;
  const std::string from = writeFile(dir.file("a.erd"), "a");
  const std::string to = writeFile(dir.file("b.erd"), "b");
  // The target is replaced: the source is gone and the target holds the source's content.
  uFileRename(from, to);
  EXPECT_FALSE(fs::exists(from));
  EXPECT_EQ(readFile(to), "a");
  uFileRename(dir.file("missing.erd"), to);  // missing source: nothing happens
  EXPECT_EQ(readFile(to), "a");
  // A blank target name leaves the file where it was.
  uFileRename(to, " ");
  EXPECT_TRUE(fs::exists(to));
  fs::create_directories(dir.file("folder/inner"));
  EXPECT_THROW(uFileRename(to, dir.file("folder")), RunTimeError);  // not trapped: raised to the caller
}
