/*
 * Tests the path and date placeholders of core/file_templates.h and uUniqueFileName. uPathToMacro
 * turns a leading gAppPath or gUserLocalPath into $(AppPath) or $(UserLocalPath). uMacroToPath
 * expands them from the current globals, so a stored path follows a changed gAppPath. uDateMacro
 * fills time tokens from a clock that setClockOverride fixes for the test.
 */
#include "core/file_templates.h"

#include "core/date_time.h"
#include "core/work_folders.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

using namespace core;

TEST(PathMacros, FoldALeadingRootAtASeparator) {
  testing_support::WorkFolders folders;
  const std::string app = gAppPath, root = gUserLocalPath;
  struct Row {
    std::string path, want;
  };
  // A root is folded only when the path equals it or continues with a separator, so app + "2/x"
  // stays as written.
  const Row rows[] = {
      {app, "$(AppPath)"},
      {app + "/Sample/a.erd", "$(AppPath)/Sample/a.erd"},
      {app + "\\Sample", "$(AppPath)\\Sample"},
      {root + "/Project", "$(UserLocalPath)/Project"},
      {root, "$(UserLocalPath)"},
      {app + "2/x", app + "2/x"},    // a sibling whose name begins with the program folder's
      {root + "Old", root + "Old"},  // likewise for the work root
      {"/elsewhere/x", "/elsewhere/x"},
      {"", ""},
  };
  for (const Row& r : rows) EXPECT_EQ(uPathToMacro(r.path), r.want) << r.path;
  // Letter case of the root is ignored; the rest keeps the case it was written in.
  std::string upper = root;
  // Upper-casing the work root gives a prefix that differs from it only in case.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(uPathToMacro(upper + "/PrOject"), "$(UserLocalPath)/PrOject");
}

TEST(PathMacros, ExpandTheFirstPlaceholderOnly) {
  testing_support::WorkFolders folders;
  EXPECT_EQ(uMacroToPath("$(AppPath)/Sample"), gAppPath + "/Sample");
  EXPECT_EQ(uMacroToPath("$(apppath)/Sample"), gAppPath + "/Sample");
  EXPECT_EQ(uMacroToPath("$(UserLocalPath)\\Project"), gUserLocalPath + "\\Project");
  // With both placeholders present only $(AppPath) is expanded, and the next row shows that only
  // its first occurrence is.
  EXPECT_EQ(uMacroToPath("$(UserLocalPath)/$(AppPath)"), "$(UserLocalPath)/" + gAppPath);
  EXPECT_EQ(uMacroToPath("$(AppPath)$(AppPath)"), gAppPath + "$(AppPath)");
  EXPECT_EQ(uMacroToPath("/plain/path"), "/plain/path");
  // A stored path survives a move of the program folder.
  const std::string stored = uPathToMacro(gAppPath + "/Sample");
  // Changing the global after storing shows that expansion reads gAppPath at the time of the call.
  gAppPath = "/moved/program";
  EXPECT_EQ(uMacroToPath(stored), "/moved/program/Sample");
}

TEST(DateMacro, ReplacesTheFirstOccurrenceOfEachToken) {
  const auto previous = setClockOverride([] { return LocalDateTime{2024, 3, 9, 7, 5, 1}; });
  // $(PROFILENAME)$ is not a date token and stays. The fixed clock fills the fourteen digits as
  // 2024 03 09 07 05 01.
  EXPECT_EQ(uDateMacro("$(PROFILENAME)$_$(YYYYMMDDHHNNSS)$"), "$(PROFILENAME)$_20240309070501");
  EXPECT_EQ(uDateMacro("$(yyyymmddhhnn)$|$(YYYYMMDDHH)$|$(YYYYMMDD)$|$(YYYYMM)$"),
            "202403090705|2024030907|20240309|202403");
  EXPECT_EQ(uDateMacro("$(YYYY)$-$(MM)$-$(DD)$ $(HH)$$(NN)$$(SS)$"), "2024-03-09 070501");
  // Only the first occurrence of each token is replaced.
  EXPECT_EQ(uDateMacro("$(YYYY)$_$(YYYY)$"), "2024_$(YYYY)$");
  EXPECT_EQ(uDateMacro("no tokens"), "no tokens");
  setClockOverride(previous);
}

TEST(UniqueFileName, FirstFreeNumberOrEmpty) {
  testing_support::TempFolder dir;
  testing_support::writeFile(dir.file("a_(001).ERD"), "");
  testing_support::writeFile(dir.file("a_(002).ERD"), "");
  // Numbers are three digits in parentheses after the stem. With 001 and 002 taken, 003 is the
  // first free one, and the spaces around " ERD " are trimmed.
  EXPECT_EQ(uUniqueFileName(dir.path(), "a_", " ERD "), dir.file("a_(003).ERD"));
  EXPECT_EQ(uUniqueFileName(dir.path() + "/", "b", "csv"), dir.file("b(001).csv"));
  // A missing folder gives the empty string.
  EXPECT_EQ(uUniqueFileName(dir.file("missing"), "a_", "ERD"), "");
}
