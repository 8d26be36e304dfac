#include "platform/cp932.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

TEST(Cp932, WindowsOnlyCharactersSurviveTheRoundTrip) {
  // "～" (FULLWIDTH TILDE), "①", "∥" and "－" exist in CP932 but not in plain Shift_JIS.
  for (const std::string text : {"～", "①", "∥", "－", "｜", "補修形状検討", "ｱｲｳ", "abc"}) {
    SCOPED_TRACE(text);
    const auto bytes = tryToCp932(text);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(fromCp932(*bytes), text);
  }
  EXPECT_EQ(*tryToCp932("～"), "\x81\x60");
  EXPECT_EQ(*tryToCp932("｜"), "\x81\x62");
}

TEST(Cp932, TextWithoutACp932FormIsRefusedOrReplaced) {
  EXPECT_FALSE(tryToCp932("Ω😀").has_value());
  EXPECT_FALSE(isCp932Representable("naïve ☃"));
  EXPECT_EQ(toCp932Lossy("a😀b"), "a?b");
  EXPECT_EQ(fromCp932("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
}

// Each character without a CP932 form (or byte that starts none) takes one stand-in and is named
// once; a sequence cut short at the end never reads past the text.
TEST(Cp932, StandInsReplaceEachUnwritableCharacterAndNameItOnce) {
  const struct {
    std::string text, standIns;
    std::vector<std::string> named;
  } cases[] = {
      {"R1 – 上り 5°C", "R1 〓 上り 5°C", {"–"}},
      {"–a–\xF0\x9F\x98\x80é", "〓a〓〓〓", {"–", "\xF0\x9F\x98\x80", "é"}},
      {"a\x80"
       "b\xFF",
       "a〓b〓",
       {"\xEF\xBF\xBD"}},
      {"x\xE2\x80", "x〓〓", {"\xEF\xBF\xBD"}},
      {"\xE2\x28\xA1", "〓(〓", {"\xEF\xBF\xBD"}},
      {"測定｜〓", "測定｜〓", {}},
      {"", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(withStandIns(c.text), c.standIns);
    EXPECT_EQ(unwritableCharacters(c.text), c.named);
    EXPECT_TRUE(isCp932Representable(withStandIns(c.text)));
  }
}

TEST(Cp932, ByteCountsAndSlicesFollowTheAnsiBytes) {
  EXPECT_EQ(ansiByteLength("abc"), 3);
  EXPECT_EQ(ansiByteLength("測定"), 4);
  EXPECT_EQ(ansiByteLength("ｱ"), 1);  // half-width katakana is one byte
  EXPECT_EQ(ansiLeftBytes("測定abc", 5), "測定a");
  EXPECT_EQ(ansiLeftBytes("測定abc", 3), "測");  // the cut half of "定" is dropped
  EXPECT_EQ(ansiMidBytes("ab測定", 3, 2), "測");
  EXPECT_EQ(ansiMidBytes("ab測定", 4, 4), "定");
  EXPECT_EQ(ansiMidBytes("abc", 5, 2), "");
}
