// Every writer of the core says which file it could not write and the system's reason, and leaves
// the old file and no temporary file behind.
#include "core/calc_conditions.h"
#include "core/erd_file.h"
#include "core/file_operations.h"
#include "core/project_archive.h"
#include "core/settings.h"
#include "core/run_time_error.h"
#include "core/user_data_file.h"
#include "platform/text_file.h"
#include "support/file_size_limit.h"
#include "support/message_recorder.h"
#include "support/test_folders.h"
#include "work_folders.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

// The text the user is shown for the call: the description it raises, or its message box.
std::string reportOf(const std::function<void()>& write) {
  testing_support::MessageRecorder messages;
  try {
    write();
  } catch (const core::RunTimeError& e) {
    return e.description();
  }
  if (messages.count() == 0) {
    ADD_FAILURE() << "nothing reported";
    return {};
  }
  return messages.last().text;
}

core::typERDHeader profileOf(int samples) {
  core::typERDHeader h;
  h.NumChannels = 1;
  h.NumSamples = samples;
  h.Step = 0.25;
  h.Title = "A";
  h.StartKP = -99999.0;
  h.Elevations.assign(static_cast<size_t>(samples) + 1, 1.5);
  return h;
}

}  // namespace

TEST(WriteErrors, NameTheFileAndTheSystemsReason) {
  testing_support::WorkFolders folders;
  const std::string folder = folders.file("out");
  fs::create_directories(folder);
  const std::string old(40, 'o');  // shorter than the limit below, so that it could be written
  const std::string big = writeFile(folders.file("big.erd"), std::string(4096, 'x'));
  writeFile(folders.root("Project/User.dat"), old);
  ASSERT_TRUE(core::WriteERD(folder + "/update.erd", profileOf(100)));
  const std::string updateBefore = readFile(folder + "/update.erd");

  struct Row {
    const char* writer;
    std::string target;
    std::function<void()> write;
  };
  const Row rows[] = {
      {"WriteERD", folder + "/a.erd", [&] { core::WriteERD(folder + "/a.erd", profileOf(100)); }},
      {"UpdateERD", folder + "/update.erd", [&] { core::UpdateERD(folder + "/update.erd", "B"); }},
      {"User.dat", folders.root("Project/User.dat"),
       [&] { core::funWriteUserData(folders.root("Project/User.dat"), core::typProject{}, core::typCalcCond{}); }},
      {"uFileCopy_A", folder + "/copy.erd", [&] { core::uFileCopy_A(big, folder + "/copy.erd"); }},
      {"uZip", folder + "/p.prj", [&] { core::uZip(core::gUserLocalPath, "Project", "", folder + "/p.prj"); }},
      {"Write規定値", core::defaultsFilePath(), [] { core::Write規定値(3); }},
  };
  writeFile(core::defaultsFilePath(), "; " + std::string(150, '-') + "\r\n");
  writeFile(folder + "/a.erd", old);
  writeFile(folder + "/copy.erd", old);
  writeFile(folder + "/p.prj", old);
  std::string noise(4096, ' ');  // does not compress below the limit
  unsigned seed = 1;
  for (char& c : noise) c = static_cast<char>('0' + ((seed = seed * 1103515245u + 12345u) >> 16) % 64);
  writeFile(folders.root("Project/Profile/x.ERD"), noise);
  // The ZIP library words its own reasons ("Seek error: File too large").
  const std::string reason = std::string(std::strerror(EFBIG)) + "）";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.writer);
    const std::string before = readFile(row.target);
    std::string report;
    {
      testing_support::FileSizeLimit fullDisk(200);
      report = reportOf(row.write);
    }
    EXPECT_NE(report.find(std::string(row.writer) == "uZip" ? "（" : "（Write error: "), std::string::npos) << report;
    EXPECT_NE(report.find(reason), std::string::npos) << report;
    EXPECT_NE(report.find("ファイル名：" + row.target), std::string::npos) << report;
    EXPECT_EQ(readFile(row.target), before);
  }
  EXPECT_EQ(readFile(folder + "/update.erd"), updateBefore);
  for (const auto& entry : fs::directory_iterator(folder))
    EXPECT_FALSE(entry.path().filename().string().starts_with(".~")) << entry.path();
}

// A folder whose new entry cannot be flushed to the disk: the file is in place, but the save is
// reported with the system's reason, since a crash could still lose it.
TEST(WriteErrors, AFolderThatCannotBeFlushedIsReported) {
  testing_support::WorkFolders folders;
  const std::string folder = folders.file("out");
  fs::create_directories(folder);
  writeFile(folders.root("Project/User.dat"), "project");
  struct FailingFlush {
    platform::FolderSync previous = platform::setFolderSync([](const fs::path&) {
      errno = EIO;
      return false;
    });
    ~FailingFlush() { platform::setFolderSync(previous); }
  } failing;
  const std::pair<std::string, std::function<void()>> rows[] = {
      {folder + "/a.erd", [&] { core::WriteERD(folder + "/a.erd", profileOf(10)); }},
      {folder + "/p.prj", [&] { core::uZip(core::gUserLocalPath, "Project", "", folder + "/p.prj"); }},
  };
  for (const auto& [target, write] : rows) {
    SCOPED_TRACE(target);
    const std::string report = reportOf(write);
    EXPECT_NE(report.find(std::strerror(EIO)), std::string::npos) << report;
    EXPECT_NE(report.find("ファイル名：" + target), std::string::npos) << report;
  }
}
