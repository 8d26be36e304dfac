#include "core/csv_file_writer.h"

#include "core/run_time_error.h"
#include "platform/text_file.h"

#include <gtest/gtest.h>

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
  std::filesystem::remove_all(folder);
}
