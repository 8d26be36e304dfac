/*
 * Checks the startup routines against real folders. InitCreateFolder resets the fixed work tree
 * under core::gUserLocalPath, and FolderCreateAndInitialize creates one folder or clears its
 * files. GetSpecialFolder resolves folder numbers and falls back to core::gAppPath, and
 * ClearPrintoption restores the print defaults. Each test builds a WorkFolders fixture first, and
 * the folder tests add a MessageRecorder so that any message box the routines raise can be counted
 * and inspected.
 */
#include "core/print_option.h"
#include "core/startup.h"
#include "support/message_recorder.h"
#include "work_folders.h"

#include <gtest/gtest.h>

#include <filesystem>

using testing_support::MessageRecorder;
using testing_support::WorkFolders;
using testing_support::writeFile;
namespace fs = std::filesystem;

namespace {

// Lists the names at one folder level, sorted so comparisons do not depend on the order the file
// system returns; subfolders appear by name but are not entered.
std::vector<std::string> entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(WorkFolderReset, EmptiesTheWorkFoldersAndKeepsResourceAndOtherFolders) {
  WorkFolders folders;
  MessageRecorder messages;
  writeFile(folders.root("old.log"), "x");
  writeFile(folders.root("Project/User.dat"), "x");
  writeFile(folders.root("Project/Profile/a.erd"), "x");
  writeFile(folders.root("Temp/Drevo_Err.log"), "x");
  writeFile(folders.root("Debug/dump.csv"), "x");
  writeFile(folders.root("Debug/keep/inner.csv"), "x");
  writeFile(folders.root("Resource/前回値.ini"), "[統計値]\r\n");
  writeFile(folders.root("Other/mine.txt"), "x");
  // Expected result: files at the root, in Project, in Project/Profile and in Temp are removed,
  // and Project/Screening is created. Debug loses only its files, Resource keeps its content and
  // the unrelated folder Other is untouched, all without any message.
  core::InitCreateFolder();
  EXPECT_EQ(messages.count(), 0u);
  EXPECT_EQ(entries(core::gUserLocalPath), (std::vector<std::string>{"Debug", "Other", "Project", "Resource", "Temp"}));
  EXPECT_EQ(entries(folders.root("Project")), (std::vector<std::string>{"Profile", "Screening"}));
  EXPECT_TRUE(entries(folders.root("Project/Profile")).empty());
  EXPECT_TRUE(entries(folders.root("Temp")).empty());
  // Files directly in Debug go; its subfolders stay.
  EXPECT_EQ(entries(folders.root("Debug")), (std::vector<std::string>{"keep"}));
  EXPECT_EQ(testing_support::readFile(folders.root("Resource/前回値.ini")), "[統計値]\r\n");
  EXPECT_TRUE(fs::exists(folders.root("Other/mine.txt")));
}

TEST(WorkFolderReset, CreatesAMissingWorkRoot) {
  WorkFolders folders;
  // Removing the whole root shows that the reset creates nested paths such as Project/Profile as
  // well as the top folders.
  fs::remove_all(core::gUserLocalPath);
  core::InitCreateFolder();
  for (const char* folder : {"Project/Profile", "Project/Screening", "Temp", "Debug", "Resource"})
    EXPECT_TRUE(fs::is_directory(folders.root(folder))) << folder;
}

TEST(WorkFolderReset, AFolderThatCannotBeCreatedIsReportedAndSkipped) {
  WorkFolders folders;
  MessageRecorder messages;
  // The parent does not exist, so creation fails: one critical box titled kAppTitle, whose text
  // ends with the routine's name, and no folder left behind.
  core::FolderCreateAndInitialize(folders.file("missing/parent/child"));
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_TRUE(messages.last().text.ends_with("\nMain->FolderCreateAndInitialize")) << messages.last().text;
  EXPECT_EQ(messages.last().icon, platform::Icon::Critical);
  EXPECT_EQ(messages.last().title, core::kAppTitle);
  EXPECT_FALSE(fs::exists(folders.file("missing/parent/child")));
}

TEST(WorkFolderReset, FolderCreateAndInitializeDeletesOnlyFiles) {
  WorkFolders folders;
  writeFile(folders.file("f/a.txt"), "x");
  writeFile(folders.file("f/b.csv"), "x");
  writeFile(folders.file("f/sub/c.txt"), "x");
  core::FolderCreateAndInitialize(folders.file("f"));
  EXPECT_EQ(entries(folders.file("f")), std::vector<std::string>{"sub"});
  EXPECT_TRUE(fs::exists(folders.file("f/sub/c.txt")));
}

TEST(SpecialFolders, ResolveTheDocumentedFoldersAndFallBackToTheProgramFolder) {
  WorkFolders folders;
  // 0x801C is 28 with 0x8000 added and must resolve the same folder as 28, which differs from the
  // program folder; numbers 0 and 7 fall back to core::gAppPath.
  EXPECT_EQ(core::GetSpecialFolder(0x801C), core::GetSpecialFolder(28));
  EXPECT_NE(core::GetSpecialFolder(28), core::gAppPath);
  for (int csidl : {5, 39, 46}) EXPECT_TRUE(fs::is_directory(core::GetSpecialFolder(csidl))) << csidl;
  EXPECT_EQ(core::GetSpecialFolder(0), core::gAppPath);
  EXPECT_EQ(core::GetSpecialFolder(7), core::gAppPath);
}

TEST(PrintOptions, ResetToAutomaticScalesAndTheDefaultColours) {
  core::typPrintOption option;
  option.FileName = "a.prt";
  option.ProfileScaleMax = 3;
  option.OctaveScaleMax[4] = 2;
  option.HeaderText[2] = "中央";
  option.ReductionLineColor[1] = 0;
  option.OctaveBackColor[9] = 0;
  option.PrintStatistics = 1;
  // Scales go back to -99999, which the test name calls automatic, and all nine octave backgrounds
  // become white 0xFFFFFF; texts and the file name become empty and PrintStatistics 0. The arrays
  // are checked from index 1.
  core::ClearPrintoption(option);
  EXPECT_TRUE(option.FileName.empty());
  for (double v : {option.ProfileScaleMin, option.ProfileScaleMax, option.IRIScaleMin, option.IRIScaleMax})
    EXPECT_EQ(v, -99999.0);
  for (int i = 1; i <= 9; ++i) {
    EXPECT_EQ(option.OctaveScaleMax[i], -99999.0) << i;
    EXPECT_EQ(option.OctaveBackColor[i], 0xFFFFFF) << i;
  }
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(option.HeaderText[i].empty()) << i;
  EXPECT_EQ(option.ReductionLineColor[1], 0xFF00FF);  // magenta: red 255, blue 255
  EXPECT_EQ(option.ReductionLineColor[2], 0x00FF00);  // green
  EXPECT_EQ(option.PrintStatistics, 0);
}
