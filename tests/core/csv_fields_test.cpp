/*
 * Tests the CSV field writers. In the cases below csvField quotes a field only when it holds a
 * comma, a quote or a line break, and doubles the quotes inside. csvQuoted quotes every field. A
 * line from csvLine splits back into its fields with uToken.
 */
#include "core/csv_fields.h"
#include "core/text_routines.h"

#include <gtest/gtest.h>

namespace {

TEST(CsvField, QuotesOnlyWhatWouldSplitOrBreakTheLine) {
  const struct {
    std::string text, written;
  } cases[] = {
      {"basic", "basic"},   {"測定１ 上り", "測定１ 上り"}, {"", ""},           {" spaced ", " spaced "},
      {"a,b", "\"a,b\""},   {"a\"b", "\"a\"\"b\""},         {"\"", "\"\"\"\""}, {"a\r\nb", "\"a\r\nb\""},
      {"a\nb", "\"a\nb\""},
  };
  for (const auto& c : cases) EXPECT_EQ(core::csvField(c.text), c.written) << c.text;
  // Layouts that quote every text cell: quoted always, inner quotes doubled all the same.
  EXPECT_EQ(core::csvQuoted("basic"), "\"basic\"");
  EXPECT_EQ(core::csvQuoted(""), "\"\"");
  EXPECT_EQ(core::csvQuoted("a\"b,c"), "\"a\"\"b,c\"");
}

TEST(CsvField, ALineReadsBackIntoItsFields) {
  const std::vector<std::string> fields = {"KP", "a,b", "say \"hi\"", "", "１２"};
  const std::string line = core::csvLine(fields);
  EXPECT_EQ(line, "KP,\"a,b\",\"say \"\"hi\"\"\",,１２");
  std::vector<std::string> read;
  int count = 0;
  // The quoted fields come back without their outer quotes and with doubled quotes made single,
  // and the empty field is still counted.
  core::uToken(line, ",", read, count);
  ASSERT_EQ(count, 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(read[static_cast<size_t>(i)], fields[static_cast<size_t>(i)]);
}

}  // namespace
