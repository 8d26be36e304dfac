#include "core/csv_file_writer.h"

#include "core/run_time_error.h"
#include "platform/text_file.h"
#include "support/file_size_limit.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

std::string bytesOf(const std::filesystem::path& path) {
  std::string bytes;
  EXPECT_TRUE(platform::readWholeFile(path.string(), bytes));
  return bytes;
}

}  // namespace

// Lines and whole texts reach the same CP932 file; a character without a CP932 form raises before
// anything is written, so the old file stays whole.
TEST(CsvFileWrite, LinesAndTextGiveTheSameBytesAndBadTextKeepsTheOldFile) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "csv_text_write";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path fromLines = folder / "lines.csv", fromText = folder / "text.csv";
  core::writeCsvFile(fromLines.string(), {"Start(KP), IRI(OCT合算)", "0.00100, 2.00000000"});
  core::writeCsvText(fromText.string(), "Start(KP), IRI(OCT合算)\r\n0.00100, 2.00000000\r\n");
  EXPECT_EQ(bytesOf(fromText), "Start(KP), IRI(OCT\x8d\x87\x8e\x5a)\r\n0.00100, 2.00000000\r\n");
  EXPECT_EQ(bytesOf(fromLines), bytesOf(fromText));

  EXPECT_THROW(core::writeCsvText(fromText.string(), "x😀\r\n1\r\n"), core::RunTimeError);
  EXPECT_EQ(bytesOf(fromText), bytesOf(fromLines));

  // A disk that fills up, or a name taken by a folder, is reported with the file and the system's
  // reason, whether the writing or the renaming fails.
  const std::filesystem::path taken = folder / "taken.csv";
  std::filesystem::create_directories(taken);
  const struct {
    std::filesystem::path target;
    int error;
  } failures[] = {{fromText, EFBIG}, {taken, EISDIR}};
  for (const auto& failure : failures) {
    try {
      testing_support::FileSizeLimit fullDisk(100);
      core::writeCsvText(failure.target.string(), std::string(failure.error == EFBIG ? 200 : 20, '1') + "\r\n");
      ADD_FAILURE() << "nothing raised";
    } catch (const core::RunTimeError& e) {
      EXPECT_EQ(std::string(e.description()), "ファイルを作成できませんでした。（Write error: " +
                                                  std::string(std::strerror(failure.error)) + "）\nファイル名：" +
                                                  failure.target.string());
    }
  }
  EXPECT_EQ(bytesOf(fromText), bytesOf(fromLines));
  std::filesystem::remove_all(folder);
}
