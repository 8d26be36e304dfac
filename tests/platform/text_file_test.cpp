#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

using namespace platform;

namespace {

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace

// The split text must give the same bytes as converting line by line, and leave the ASCII end
// where it stands, wherever the last non-ASCII character falls (block edges included).
TEST(Cp932Text, ConvertsUpToTheLastNonAsciiLineOnly) {
  const std::string numbers(5000, '7');
  // A two-byte character ending the first 4096-byte block, and one starting a line there.
  const std::string blockEnd = std::string(4095, 'x').append("×");
  const std::string blockStart = std::string(4094, 'x');
  const std::string katakana = "ｱ" + std::string(8190, 'y');
  const std::vector<std::vector<std::string>> cases = {
      {"1.0, 2.0", "3.0"},
      {"Start(KP), IRI(OCT合算)", numbers, "4.0"},
      {"a", "b", "末尾"},
      {numbers, "中", numbers},
      {blockEnd, numbers},
      {blockStart, katakana},
      {},
  };
  for (const auto& lines : cases) {
    const std::string text = joined(lines);
    bool ok = false, joinOk = false;
    const Cp932Text bytes = toCp932Text(text, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(bytes.converted + std::string(bytes.rest), joinCp932Lines(lines, joinOk)) << text.substr(0, 40);
    // The rest is a view into the text itself, starting at a line start.
    if (!bytes.rest.empty()) {
      EXPECT_EQ(bytes.rest.data() + bytes.rest.size(), text.data() + text.size());
      EXPECT_TRUE(bytes.rest.data() == text.data() || bytes.rest.data()[-1] == '\n');
    }
  }
  // Text without a line break at its end converts whole.
  bool ok = false;
  EXPECT_EQ(toCp932Text("ab\r\n合", ok).converted, "ab\r\n\x8d\x87");

  // A character without a CP932 form clears ok.
  const std::string bad = "x😀\r\n" + numbers + "\r\n";
  const Cp932Text lossy = toCp932Text(bad, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(lossy.converted, "x?\r\n");
}

// Pieces make one file; a writer that fails or is dropped before commit leaves the old file and
// no temporary file behind.
TEST(AtomicWrite, PiecesMakeOneFileAndUnfinishedWritesLeaveNothing) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "atomic_pieces";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string target = (folder / "t.csv").string();
  {
    AtomicFileWriter file(target);
    ASSERT_TRUE(file.write("head\r\n"));
    ASSERT_TRUE(file.write(""));
    ASSERT_TRUE(file.write("1, 2\r\n"));
    ASSERT_TRUE(file.commit());
    EXPECT_FALSE(file.write("late"));
    EXPECT_FALSE(file.commit());
  }
  {
    AtomicFileWriter dropped(target);
    ASSERT_TRUE(dropped.write("half"));
  }
  AtomicFileWriter missing((folder / "missing" / "t.csv").string());
  EXPECT_FALSE(missing.write("x"));
  EXPECT_FALSE(missing.commit());

  std::string bytes;
  ASSERT_TRUE(readWholeFile(target, bytes));
  EXPECT_EQ(bytes, "head\r\n1, 2\r\n");
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++files;
  EXPECT_EQ(files, 1);
  std::filesystem::remove_all(folder);
}
