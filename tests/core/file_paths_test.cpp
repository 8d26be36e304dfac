/*
 * Checks the path helpers of core/file_paths.h: splitting a path into name, folder, stem and
 * upper-case extension at either separator, adding a trailing separator, searching a string
 * backwards in characters, and testing whether files or folders exist. The split table must raise
 * no message. The existence tests use WorkFolders so that a file can be written into the program
 * folder gAppPath.
 */
#include "core/file_paths.h"

#include "core/work_folders.h"
#include "support/message_recorder.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace core;

TEST(FilePaths, TakePathsApartAtEitherSeparator) {
  struct Row {
    const char* path;
    const char* name;
    const char* folder;
    const char* stem;
    const char* extension;
  };
  // The split uses the last separator of either kind and the last dot after it. In "C:\\d.x\\abc"
  // the only dot lies in the folder, so there is no extension. A trailing separator leaves name,
  // stem and extension empty.
  const Row rows[] = {
      {"C:\\data\\a.erd", "a.erd", "C:\\data", "a", "ERD"},
      {"/home/u/data/a.erd", "a.erd", "/home/u/data", "a", "ERD"},
      {"a.erd", "a.erd", "", "a", "ERD"},
      {"C:\\data\\", "", "C:\\data", "", ""},
      {"C:\\data\\a.b.erd", "a.b.erd", "C:\\data", "a.b", "ERD"},
      {"C:\\data\\abc", "abc", "C:\\data", "abc", ""},
      {"C:\\d.x\\abc", "abc", "C:\\d.x", "abc", ""},  // a "." in a folder name does not count
      {"/d.x/abc", "abc", "/d.x", "abc", ""},
      {"a.tar.gz", "a.tar.gz", "", "a.tar", "GZ"},
      {"mixed/sep\\測定.csv", "測定.csv", "mixed/sep", "測定", "CSV"},
      {"", "", "", "", ""},
  };
  testing_support::MessageRecorder recorder;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.path);
    EXPECT_EQ(flGetFileName(r.path), r.name);
    EXPECT_EQ(flGetPathName(r.path), r.folder);
    EXPECT_EQ(flGetFileNameNonExt(r.path), r.stem);
    EXPECT_EQ(flGetExtension(r.path), r.extension);
  }
  EXPECT_EQ(recorder.count(), 0u);
}

TEST(FilePaths, AddDirSepAddsOneSeparator) {
  EXPECT_EQ(flAddDirSep("/data"), "/data/");
  EXPECT_EQ(flAddDirSep("/data/"), "/data/");
  EXPECT_EQ(flAddDirSep("C:\\data\\"), "C:\\data\\");
  // An empty path becomes "/". nativePath turns each backslash into "/".
  EXPECT_EQ(flAddDirSep(""), "/");
  EXPECT_EQ(nativePath("C:\\data\\a.erd"), "C:/data/a.erd");
}

TEST(FilePaths, ReversedSearchCountsFromTheEnd) {
  EXPECT_EQ(flStrRev("ab測定"), "定測ba");
  // Positions are 1-based and counted from the end, with 0 for no match: in "a\\b\\cd" the last
  // backslash is third from the end. The first argument is where the search starts in that
  // reversed count, so starting at 3 in "a.b.c" finds the dot fourth from the end. A last argument
  // of 1 ignores case.
  EXPECT_EQ(flInStrRev(1, "a\\b\\cd", "\\", 0), 3);
  EXPECT_EQ(flInStrRev(1, "abc", "c", 0), 1);
  EXPECT_EQ(flInStrRev(1, "abc", "x", 0), 0);
  EXPECT_EQ(flInStrRev(1, "aXb", "x", 0), 0);
  EXPECT_EQ(flInStrRev(1, "aXb", "x", 1), 2);
  EXPECT_EQ(flInStrRev(3, "a.b.c", ".", 0), 4);
  EXPECT_EQ(flInStrRev(1, "測定.erd", ".", 0), 4);  // counted in characters
}

TEST(FilePaths, SearchPathFindsFilesAndFolders) {
  testing_support::WorkFolders folders;
  const std::string file = testing_support::writeFile(folders.app("KORVELPREC.ini"), "[General]\r\n");
  EXPECT_TRUE(flSearchPath(file));
  EXPECT_TRUE(flSearchPath(core::gAppPath));  // a folder counts
  EXPECT_FALSE(flSearchPath(folders.app("missing.ini")));
  EXPECT_FALSE(flSearchPath(""));
  EXPECT_TRUE(flSearchPath("KORVELPREC.ini"));  // a bare name: the program folder
  EXPECT_TRUE(flSearchPath("sh"));              // ... or the PATH
  EXPECT_FALSE(flSearchPath("no-such-program-here"));
  // DirCheck accepts a folder with or without a trailing separator, and rejects a file, a missing
  // path and the empty string.
  EXPECT_TRUE(DirCheck(core::gAppPath));
  EXPECT_TRUE(DirCheck(core::gAppPath + "/"));
  EXPECT_FALSE(DirCheck(file));
  EXPECT_FALSE(DirCheck(folders.app("missing")));
  EXPECT_FALSE(DirCheck(""));
}
