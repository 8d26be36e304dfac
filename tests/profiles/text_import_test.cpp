/*
 * Tests of splitting text into a TextTable, reading a file into one, finding the run of numbers in
 * a column and checking a chosen block. Most tests compare whole tables through rowsOf, which
 * flattens every row, heading row 0 included, into strings, so one EXPECT_EQ covers cell contents,
 * row count and column count together. The file tests write CP932 bytes and expect UTF-8 cells
 * back, and they cover long files read in pieces and refusals by size or by memory, with the
 * memory probe swapped in and restored around the read.
 */
#include "profiles/text_import.h"

#include "platform/cp932.h"
#include "platform/system_memory.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using profiles::ImportProblem;
using profiles::TextSeparators;
using profiles::TextTable;
using Rows = std::vector<std::vector<std::string>>;

// The table's rows 0..rowCount as texts, each with columnCount cells.
Rows rowsOf(const TextTable& t) {
  Rows rows;
  // Runs from 0 inclusive, so the result holds rowCount + 1 rows, the first being the headings
  // (empty cells when no heading line is taken); cell takes the column first, counted from 1.
  for (int r = 0; r <= t.rowCount(); ++r) {
    std::vector<std::string> row;
    for (int c = 1; c <= t.columnCount(); ++c) row.emplace_back(t.cell(c, r));
    rows.push_back(row);
  }
  return rows;
}

// Argument order is comma, tab, semicolon, blank, then the further separator text, which is empty
// unless given.
TextSeparators only(bool comma, bool tab, bool semicolon, bool blank, std::string other = {}) {
  return {comma, tab, semicolon, blank, std::move(other)};
}

TEST(TextImport, SplittingLinesIntoFields) {
  const TextSeparators comma = only(true, false, false, false);
  const TextSeparators commaBlank = only(true, false, false, true);
  const TextSeparators blank = only(false, false, false, true);
  const TextSeparators standard;  // comma, tab and semicolon
  struct Row {
    std::string name, text;
    TextSeparators separators;
    bool header;
    Rows rows;  // row 0 first (the headings)
  };
  // With no heading line, row 0 is still as wide as the widest row; shorter rows are padded with
  // empty cells, and with blank on a run of separators counts as one.
  const Row cases[] = {
      {"empty field between commas", "1.5,2.5,,3.0", comma, false, {{"", "", "", ""}, {"1.5", "2.5", "", "3.0"}}},
      {"a run counts as one with blanks", "1.5,2.5,,3.0", commaBlank, false, {{"", "", ""}, {"1.5", "2.5", "3.0"}}},
      {"separator at the end adds a field", "1.5,2.5,", comma, false, {{"", "", ""}, {"1.5", "2.5", ""}}},
      {"separator at the start", ",7", comma, false, {{"", ""}, {"", "7"}}},
      {"blank separated, trimmed",
       "  1.5  2.5  \n478.0 583.1",
       blank,
       false,
       {{"", ""}, {"1.5", "2.5"}, {"478.0", "583.1"}}},
      {"quotes are ordinary characters", "\"1,5\",2", comma, false, {{"", "", ""}, {"\"1", "5\"", "2"}}},
      {"tab and semicolon", "1\t2;3\r\n4;\t5", standard, false, {{"", "", ""}, {"1", "2", "3"}, {"4", "", "5"}}},
      {"no separator: one field", "1,2 3", only(false, false, false, false), false, {{""}, {"1,2 3"}}},
      {"further separator", "1|2,3", only(false, false, false, false, "|"), false, {{"", ""}, {"1", "2,3"}}},
      {"multi-byte further separator",
       "1、2、3",
       only(false, false, false, false, "、"),
       false,
       {{"", "", ""}, {"1", "2", "3"}}},
      {"CR LF, LF, CR and empty lines",
       "1\r\n\r\n2\n\n   \n3\r4\r\n",
       comma,
       false,
       {{""}, {"1"}, {"2"}, {"3"}, {"4"}}},
      {"heading line", "\n  左,右\n1,2\n3", comma, true, {{"左", "右"}, {"1", "2"}, {"3", ""}}},
      {"short row", "1,2,3\n4\n5,6", comma, false, {{"", "", ""}, {"1", "2", "3"}, {"4", "", ""}, {"5", "6", ""}}},
      {"only a heading", "a,b", comma, true, {{"a", "b"}}},
      {"nothing", "\r\n \r\n", comma, false, {{}}},
  };
  for (const Row& c : cases) {
    SCOPED_TRACE(c.name);
    const TextTable t = profiles::splitText(c.text, c.separators, c.header);
    EXPECT_EQ(rowsOf(t), c.rows);
    // Checks the count separately, so the "nothing" case, whose only row is an empty heading row,
    // must give rowCount 0.
    EXPECT_EQ(t.rowCount() + 1, static_cast<int>(c.rows.size()));
  }
}

TEST(TextImport, ReadsTheFileInTheSystemCodePage) {
  testing_support::TempFolder folder;
  const std::string path = testing_support::writeFile(
      folder.file("j.csv"), *platform::tryToCp932("距離,標高（左）\r\n0.25,1.5\r\n0.50,-2\r\n"));
  TextTable t;
  ASSERT_TRUE(profiles::readTextTable(path, TextSeparators{}, true, t));
  EXPECT_EQ(rowsOf(t), (Rows{{"距離", "標高（左）"}, {"0.25", "1.5"}, {"0.50", "-2"}}));
  // The table left over from the first read does not matter; a missing file only has to report
  // false.
  EXPECT_FALSE(profiles::readTextTable(folder.file("missing.csv"), TextSeparators{}, true, t));
}

TEST(TextImport, ColumnPointsRunFromTheFirstValueToTheNextGap) {
  // Column 1: values in rows 3 to 7, a gap in row 8, more from row 9.
  const TextTable t = profiles::splitText(",a\n,b\n1,c\n2\n3\n4\n5\n ,\n9\n10", only(true, false, false, false), false);
  // Trace: rows 1 and 2 are empty in column 1, rows 3 to 7 hold 1 to 5, and row 8 is a blank cell,
  // so the run starts at row 3 and holds 5 points; the expected values list holds a 0 ahead of
  // those five.
  const auto p = profiles::columnPoints(t, 1, 1, t.rowCount());
  EXPECT_EQ(p.firstRow, 3);
  EXPECT_EQ(p.count, 5);
  EXPECT_EQ(profiles::columnValues(t, 1, 1, t.rowCount()), (std::vector<double>{0, 1, 2, 3, 4, 5}));
  // The block's rows bound the run; a column without values has none.
  EXPECT_EQ(profiles::columnPoints(t, 1, 9, 99).count, 2);
  EXPECT_EQ(profiles::columnPoints(t, 1, 4, 5).count, 2);
  EXPECT_EQ(profiles::columnPoints(t, 3, 1, 10).count, 0);
}

TEST(TextImport, BlockChecksNameTheColumnAndCell) {
  // Column 1 is all numbers, column 2 holds 5, empty, abc, 7, and column 3 holds x and then
  // empties.
  const TextTable t = profiles::splitText("1,5,x\n2,,\n3,abc,\n4,7,", only(true, false, false, false), false);
  struct Row {
    profiles::ImportBlock block;
    ImportProblem::Kind kind;
    int row, column, shortest;
    std::string text;
  };
  const Row cases[] = {
      {{1, 4, 1, 1}, ImportProblem::Kind::None, 0, 0, 4, ""},
      {{2, 4, 1, 2}, ImportProblem::Kind::NotANumber, 3, 2, 2, "abc"},
      {{1, 4, 1, 2}, ImportProblem::Kind::OnePoint, 0, 2, 1, ""},
      {{2, 4, 3, 3}, ImportProblem::Kind::NoPoints, 0, 3, 0, ""},
      {{1, 4, 1, 3}, ImportProblem::Kind::OnePoint, 0, 2, 1, ""},
  };
  for (const Row& c : cases) {
    SCOPED_TRACE(testing::Message() << c.block.firstRow << "-" << c.block.lastRow << " / " << c.block.firstColumn << "-"
                                    << c.block.lastColumn);
    // Starts at -1 so each case shows that checkBlock writes it, 0 included.
    int shortest = -1;
    const ImportProblem problem = profiles::checkBlock(t, c.block, shortest);
    EXPECT_EQ(problem.kind, c.kind);
    EXPECT_EQ(problem.row, c.row);
    EXPECT_EQ(problem.column, c.column);
    EXPECT_EQ(problem.text, c.text);
    EXPECT_EQ(shortest, c.shortest);
  }
}

}  // namespace

// A file is read in pieces and converted piece by piece: long files split as their whole text
// does, with double-byte characters at every distance from the pieces' edges, and in a line of
// nothing else, starting at an odd byte so that every even offset (where pieces end) cuts one.
TEST(TextImport, LongFilesSplitAsTheirWholeText) {
  testing_support::TempFolder folder;
  std::string lines = "距離,標高（左）,備考\r\n";
  std::string kanji;
  for (int i = 0; lines.size() < (3u << 20); ++i) {
    kanji += i % 2 ? "高" : "ｱ低";
    // Alternating a one-byte and two-byte pair with a lone two-byte character shifts where
    // double-byte characters fall; trimming keeps each line bounded.
    if (kanji.size() > 600) kanji.erase(0, 300);
    lines += std::to_string(i) + ".25," + std::to_string(i % 977) + "," + kanji + "\r\n";
  }
  std::string oneLine = "a";
  // 3 << 19 is 1,572,864 characters of two CP932 bytes each after the leading "a", a single line
  // of about 3 MiB.
  for (int i = 0; i < (3 << 19); ++i) oneLine += "高";
  oneLine += "\r\n1,2\r\n";
  for (const std::string& text : {lines, oneLine}) {
    const std::string path = testing_support::writeFile(folder.file("long.csv"), *platform::tryToCp932(text));
    TextTable t;
    ASSERT_TRUE(profiles::readTextTable(path, TextSeparators{}, true, t));
    // The reference is the UTF-8 text split whole, so the piecewise reading and conversion must
    // give the same cells.
    EXPECT_EQ(rowsOf(t), rowsOf(profiles::splitText(text, TextSeparators{}, true)));
  }
}

// A file whose text could exceed what a table holds (4 GiB) is refused without being read, and so
// is one that would not fit in the memory available; the refusal gives the file's size.
TEST(TextImport, HugeFilesAreRefusedWithTheirSize) {
  testing_support::TempFolder folder;
  const std::string sparse = testing_support::writeFile(folder.file("huge.csv"), "1,2\r\n");
  // A sparse 5 << 30 = 5,368,709,120 byte file, shown as 5.37 GB in decimal units against the 4 GB
  // limit.
  std::filesystem::resize_file(sparse, std::uintmax_t{5} << 30);
  TextTable t;
  std::string refusal;
  EXPECT_FALSE(profiles::readTextTable(sparse, TextSeparators{}, false, t, &refusal));
  EXPECT_EQ(refusal, "ファイルが大きすぎるため読み込めません。\nファイルの大きさ：5.37 GB（上限 4 GB）");

  const std::string small = testing_support::writeFile(folder.file("small.csv"), "1,2\r\n3,4\r\n");
  // The probe reports 20 bytes free against a 10 byte file; the real probe is put back before any
  // assertion, so a failure cannot leave the stub in place.
  const platform::MemoryProbe system = platform::setMemoryProbe([] { return std::uint64_t{20}; });
  const bool read = profiles::readTextTable(small, TextSeparators{}, false, t, &refusal);
  platform::setMemoryProbe(system);
  EXPECT_FALSE(read);
  EXPECT_EQ(refusal, "メモリが足りないため読み込めません。\nファイルの大きさ：10 バイト（必要なメモリ 154 バイト、空きメモリ 20 バイト）");
  // With the real probe the same file reads, and the refusal text is cleared to empty.
  EXPECT_TRUE(profiles::readTextTable(small, TextSeparators{}, false, t, &refusal));
  EXPECT_EQ(refusal, "");
  EXPECT_EQ(t.rowCount(), 2);
}
