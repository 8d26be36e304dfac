/*
 * Checks core::isPlainFileName against a table of names: ordinary, blank-padded and non-ASCII
 * names pass. Empty names fail, as do dot names, names with either slash or a drive prefix,
 * wildcard, quote, pipe or control characters, an embedded NUL, and characters with no CP932 form.
 */
#include "core/plain_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PlainFileName, AcceptsOnlyNamesThatStayInTheirFolder) {
  // The last two rows mark the length edge: 251 + 4 = 255 characters pass, and 252 + 4 = 256 fail.
  const struct {
    std::string name;
    bool plain;
  } cases[] = {
      {"basic.ERD", true},
      {"測定１ 上り.erd", true},
      {"a..b.ERD", true},
      {" spaced ", true},
      {"", false},
      {".", false},
      {"..", false},
      {"../x.ERD", false},
      {"..\\x.ERD", false},
      {"sub/x.ERD", false},
      {"C:x.ERD", false},
      {"a*b", false},
      {"a?b", false},
      {"a\"b", false},
      {"a<b", false},
      {"a>b", false},
      {"a|b", false},
      {"a｜b", false},
      {"a\tb", false},
      {std::string("a\0b", 3), false},
      {"a\xF0\x9F\x98\x80.ERD", false},  // an emoji has no CP932 form
      {std::string(251, 'x') + ".ERD", true},
      {std::string(252, 'x') + ".ERD", false},
  };
  for (const auto& c : cases) EXPECT_EQ(core::isPlainFileName(c.name), c.plain) << c.name;
}

}  // namespace
