/*
 * Checks the text and number routines: uToken field splitting with quotes, command-line words,
 * trimming and case-free comparison, and numeric parsing with rounding and overflow. It also
 * covers the unset value -99999 in conversions and formats, pattern-driven FormatNumber with its
 * fixed-decimal appenders, and small numeric, colour, comparison and array helpers. Most tests
 * loop over tables of inputs and expected results, with SCOPED_TRACE naming the failing row and
 * MessageRecorder counting any message box raised.
 */
#include "core/text_routines.h"

#include "core/app_globals.h"
#include "core/run_time_error.h"
#include "support/message_recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

using namespace core;

namespace {

struct Split {
  int count;
  std::vector<std::string> fields;
};

// Wraps uToken so a test can pass only the text; the optional minimum is the lowest upper index
// the field array must reach.
Split split(const std::string& text, const std::string& delimiter = ",", std::optional<int> minimum = std::nullopt) {
  Split s{};
  uToken(text, delimiter, s.fields, s.count, minimum);
  return s;
}

}  // namespace

TEST(uToken, SplitsAtTheDelimiterOutsideQuotes) {
  struct Row {
    std::string text, delimiter;
    std::vector<std::string> want;  // the fields 0..count-1
  };
  const Row rows[] = {
      {"a,b,,c", ",", {"a", "b", "", "c"}},
      {"", ",", {""}},
      {"a,", ",", {"a", ""}},
      {"x,\"1,2\",y", ",", {"x", "1,2", "y"}},
      {"\"say \"\"hi\"\"\",z", ",", {"say \"hi\"", "z"}},  // a doubled quote inside quotes gives one
      {"a\"b,c\"d", ",", {"ab,cd"}},                       // a quote in mid-field continues the field
      {"a,\"b,c", ",", {"a", "b,c"}},                      // an unterminated quote swallows the rest
      {" a , b ", ",", {" a ", " b "}},                    // blanks stay
      {"a,b", "ab", {"a,b"}},                              // a two-character delimiter never matches
      {"題名｜1.50000+-｜補修", "｜", {"題名", "1.50000+-", "補修"}},
      {"a\tb", "\t", {"a", "b"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    const Split s = split(r.text, r.delimiter);
    ASSERT_EQ(s.count, static_cast<int>(r.want.size()));
    // uToken fills fields 0..count-1 and leaves one more empty element at index count. The empty
    // text therefore gives count 1 and a size of 2.
    ASSERT_EQ(s.fields.size(), r.want.size() + 1);  // an empty spare after the last field
    for (size_t k = 0; k < r.want.size(); ++k) EXPECT_EQ(s.fields[k], r.want[k]) << "field " << k;
    EXPECT_EQ(s.fields.back(), "");
  }
}

TEST(uToken, MinimumUpperIndexPadsTheArray) {
  // With minimum 20 the array is padded to indices 0..20, although only four fields exist and
  // count stays 4.
  Split s = split("a,b,,c", ",", 20);
  EXPECT_EQ(s.count, 4);
  ASSERT_EQ(s.fields.size(), 21u);
  EXPECT_EQ(s.fields[3], "c");
  EXPECT_EQ(s.fields[20], "");
  s = split("a,b,c", ",", 1);  // a minimum below the count does not cut
  EXPECT_EQ(s.fields.size(), 4u);
}

TEST(uToken, HasNoLengthOrFieldLimits) {
  // Texts of more than 32,767 characters and more than ten fields split like short ones.
  std::string text;
  // Five thousand seven-digit numbers joined by commas make 39,999 characters.
  for (int i = 0; i < 5000; ++i) text += (i ? "," : "") + std::to_string(1000000 + i);
  ASSERT_GT(text.size(), 32767u);
  testing_support::MessageRecorder recorder;
  const Split s = split(text);
  EXPECT_EQ(recorder.count(), 0u);
  ASSERT_EQ(s.count, 5000);
  EXPECT_EQ(s.fields[0], "1000000");
  EXPECT_EQ(s.fields[4999], "1004999");
}

TEST(uGetCommandArgs, SplitsAtBlanksAndTabsUpToTheMaximum) {
  // Element 0 is empty in every result below, and runs of blanks and tabs act as one separator.
  std::vector<std::string> args = uGetCommandArgs("  a\tbb   c ");
  EXPECT_EQ(args, (std::vector<std::string>{"", "a", "bb", "c"}));
  // Eleven words give eleven elements, the empty one plus ten words, so without an explicit
  // maximum the eleventh word is dropped.
  args = uGetCommandArgs("1 2 3 4 5 6 7 8 9 10 11");
  ASSERT_EQ(args.size(), 11u);
  EXPECT_EQ(args[10], "10");
  EXPECT_EQ(uGetCommandArgs("\"a b\"", 10), (std::vector<std::string>{"", "\"a", "b\""}));  // quotes are plain
  EXPECT_EQ(uGetCommandArgs("", 10), (std::vector<std::string>{""}));
  char program[] = "veltrane", first[] = "swdebug", second[] = "x";
  char* argv[] = {program, first, second};
  // setCommandLine supplies the argv read by the parameterless call; argv[0] is not among the
  // words.
  setCommandLine(3, argv);
  EXPECT_EQ(uGetCommandArgs(), (std::vector<std::string>{"", "swdebug", "x"}));
}

TEST(TextRoutines, ComparisonReplacementAndQuoting) {
  // Texts are compared after trimming blanks, the full-width blank included, and without regard to
  // case; inner blanks still count.
  EXPECT_TRUE(uStrEqual(" ABC ", "abc"));
  EXPECT_TRUE(uStrEqual("Ｐｒｏｆｉｌｅ", "ｐｒｏｆｉｌｅ"));  // full-width letters have case too
  EXPECT_TRUE(uStrEqual("　測定 ", "測定"));                   // the full-width blank is a blank
  EXPECT_FALSE(uStrEqual("a b", "ab"));
  // Only the first match is replaced, found without regard to case, so the second ab stays.
  EXPECT_EQ(uReplaceI("Ab_ab", "AB", "x"), "x_ab");
  EXPECT_EQ(uReplaceI("$(profilename)$_1", "$(PROFILENAME)$", "測定"), "測定_1");
  EXPECT_EQ(uReplaceI("abc", "z", "x"), "abc");
  // The inner quote is wrapped but not doubled.
  EXPECT_EQ(uQuote("a\"b"), "\"a\"b\"");
  // Each of the two wide characters counts two bytes, plus three for abc, giving 7. Taking three
  // bytes stops before the second wide character rather than splitting it.
  EXPECT_EQ(AnsiLenB("測定abc"), 7);
  EXPECT_EQ(AnsiLeftB("測定abc", 3), "測");
  EXPECT_EQ(Trim("  a b  "), "a b");
  EXPECT_EQ(Trim("\ta\t"), "\ta\t");  // only blanks, as the runtime's Trim
  EXPECT_EQ(UCase("erd ａｂ"), "ERD ＡＢ");
}

TEST(Conversions, NumbersFromTexts) {
  struct Row {
    std::string text;
    double dbl;
    int lng;
  };
  const Row rows[] = {
      {"12", 12, 12},   {" 12 ", 12, 12}, {"2.5", 2.5, 2}, {"3.5", 3.5, 4},     {"-2.5", -2.5, -2},
      {"+5", 5, 5},     {".5", 0.5, 0},   {"1.5", 1.5, 2}, {"1e3", 1000, 1000}, {"-1.25E-2", -0.0125, 0},
      {"5.", 5, 5},     {"abc", 0, 0},    {"", 0, 0},      {"1,000", 0, 0},     {"1e", 0, 0},
      {"e5", 0, 0},     {"--1", 0, 0},    {"1.2.3", 0, 0}, {"- 1", 0, 0},       {"1e999", 0, 0},
      {"1e-999", 0, 0}, {"12a", 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(uCDbl(r.text), r.dbl);
    EXPECT_EQ(uCLng(r.text), r.lng);
  }
}

TEST(Conversions, RangeIsJudgedFromTheFirstSignificantDigit) {
  const std::string zeros(330, '0');
  struct Row {
    std::string text;
    std::optional<double> value;  // nullopt: not numeric
  };
  const Row rows[] = {
      {"0." + zeros + "1e5", 0.0},             // far below the Double range: zero
      {"-0." + zeros + "1e5", 0.0},
      {"0." + zeros + "1e400", 1e69},          // the zeros bring a huge exponent back into range
      {"0." + zeros + "1e700", std::nullopt},  // and beyond it
      {"1" + zeros, std::nullopt},
      {zeros + "1e-400", 0.0},                 // leading zeros before the point carry no magnitude
      {zeros + "5e300", 5e300},
      {"0.0e999999999999999999999", 0.0},      // an exponent beyond any range on a zero
      {"1e-99999999999999999999", 0.0},
      {"1e99999999999999999999", std::nullopt},
      {"0.001e311", 1e308},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text.size() > 40 ? r.text.substr(0, 5) + "..." + r.text.substr(r.text.size() - 8) : r.text);
    const std::optional<double> got = parseNumber(r.text);
    ASSERT_EQ(got.has_value(), r.value.has_value());
    if (got) {
      EXPECT_DOUBLE_EQ(*got, *r.value);
    }
  }
}

TEST(Conversions, LongOutOfRangeRaisesOverflow) {
  EXPECT_EQ(uCLng("2147483647"), 2147483647);
  EXPECT_EQ(uCLng("-2147483648"), -2147483647 - 1);
  // 2147483647.5 lies between two integers and rounds to the even 2147483648, so it overflows like
  // the others.
  for (const char* text : {"2147483648", "2147483647.5", "-2147483649", "1e20"}) {
    SCOPED_TRACE(text);
    try {
      uCLng(text);
      ADD_FAILURE() << "no error";
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.number(), ErrorNumber::Overflow);
    }
  }
}

TEST(Conversions, UnsetAwareConversionsAndFormats) {
  // Blank or empty text gives kUnset, while text that is not a number gives 0.
  EXPECT_EQ(uCDblUnset("  "), kUnset);
  EXPECT_EQ(uCDblUnset(""), kUnset);
  EXPECT_EQ(uCDblUnset("abc"), 0.0);
  EXPECT_EQ(uCDblUnset(" 1.5"), 1.5);
  EXPECT_EQ(uCLngUnset(" "), kUnsetLong);
  EXPECT_EQ(uCLngUnset("7"), 7);
  EXPECT_EQ(uFormatD(-99999.0, "0.000"), "");
  EXPECT_EQ(uFormatD(-99999.0, "0.000E+00"), "");
  // Only the exact value -99999 is blanked; -99998.99 formats to the same text and is still
  // written.
  EXPECT_EQ(uFormatD(-99998.99, "0.0"), "-99999.0");
  EXPECT_EQ(uFormatD(1.5, "0.000"), "1.500");
  EXPECT_EQ(uFormatL(-99999), "");
  EXPECT_EQ(uFormatL(-42), "-42");
  EXPECT_EQ(uFormatL(0), "0");
  EXPECT_EQ(uUnset2Zero(-99999.0), 0.0);
  EXPECT_EQ(uUnset2Zero(-99999.5), -99999.5);
}

TEST(NumberFormats, PatternsDigitByDigit) {
  struct Row {
    double value;
    const char* pattern;
    const char* want;
  };
  // Rounding works on the value's 15-significant-digit decimal form, halves away from zero. 1.005
  // is held in binary just below 1.005, yet reads as 1.00500000000000 and gives 1.01.
  // 99999999999999.97 cut to fifteen digits rounds up to 100000000000000. A # digit is written
  // only when needed, so 0 under # is empty, and an E- exponent shows its sign only when negative.
  const Row rows[] = {
      // fixed decimals; halves away from zero on the 15-digit decimal form
      {123.456, "0.00000", "123.45600"},
      {0.0, "0.00000", "0.00000"},
      {-0.0, "0.00", "0.00"},
      {0.125, "0.00", "0.13"},
      {1.005, "0.00", "1.01"},
      {0.15, "0.0", "0.2"},
      {0.05, "0.0", "0.1"},
      {2.5, "0", "3"},
      {-2.5, "0", "-3"},
      {1.4999999, "0", "1"},
      {-0.001, "0.00", "-0.00"},
      {0.000001234, "0.00000000", "0.00000123"},
      {-1234.5678, "0.000", "-1234.568"},
      {1e20, "0.00", "100000000000000000000.00"},
      {1.0 / 3.0, "0.000000000000000", "0.333333333333333"},
      {2.0 / 3.0, "0.000000000000000", "0.666666666666667"},
      {12.3456789, "0.000000000000000", "12.345678900000000"},
      {9.9999, "0.000", "10.000"},
      {0.9999999999999999, "0.00000000", "1.00000000"},
      // 15 significant digits next to a power of ten: the sixteenth rounds the fifteenth only
      {999.99999999999943, "0.000000000000000000", "999.999999999999000000"},
      {9999999.9999999907, "0.00000000", "9999999.99999999"},
      {99999999999999.97, "0.0", "100000000000000.0"},
      {1e-9 * 0.9999999999999999, "0.0000000000000000000000000", "0.0000000010000000000000000"},
      // leading zeros and optional digits
      {42, "000", "042"},
      {7, "00", "07"},
      {1234, "000", "1234"},
      {3.14159, "##0.0000", "3.1416"},
      {-0.5, "##0.0000", "-0.5000"},
      {1234.5, "##0.0000", "1234.5000"},
      {0.0, "#", ""},
      {0.5, "#", "1"},
      {12, "#", "12"},
      // exponents
      {1234.5678, "0.000E+00", "1.235E+03"},
      {0.00012345, "0.00e+00", "1.23e-04"},
      {9.9996, "0.000E+00", "1.000E+01"},
      {0.0, "0.000E+00", "0.000E+00"},
      {-12345.678, "0.0000000000E+00", "-1.2345678000E+04"},
      {1e-10, "0.000E+00", "1.000E-10"},
      {1e100, "0.00E+00", "1.00E+100"},
      {12.5, "0.00000000E+00", "1.25000000E+01"},
      {0.5, "0.00E-00", "5.00E-01"},
      {5.0, "0.00E-00", "5.00E00"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.value << " " << r.pattern);
    EXPECT_EQ(FormatNumber(r.value, r.pattern), r.want);
  }
}

TEST(NumberFormats, RightAlignedAndTrimmedZeros) {
  // The text is padded with leading blanks to the pattern's width, and a number wider than the
  // pattern is written in full.
  EXPECT_EQ(uFormatRight(42, "######0"), "     42");
  EXPECT_EQ(uFormatRight(12345678, "######0"), "12345678");
  EXPECT_EQ(uFormatRight(-3, "#####0"), "    -3");
  EXPECT_EQ(uFormatRight(3.14159, "########0.00000"), "        3.14159");
  EXPECT_EQ(uFormatRight(80, "#########0"), "        80");
  // Up to nine decimals are kept, then trailing zeros and a bare point are dropped: 1.99999999996
  // becomes 2.000000000 and then 2, and 1e-10 becomes 0.
  const std::pair<double, const char*> trimmed[] = {
      {0.1, "0.1"},
      {100, "100"},
      {1e-10, "0"},
      {1.2345678901, "1.23456789"},
      {2.5, "2.5"},
      {3, "3"},
      {-1.5, "-1.5"},
      {0.12345678901, "0.123456789"},
      {0.1234567891, "0.123456789"},
      {10.5, "10.5"},
      {1.234, "1.234"},
      {1.99999999996, "2"},
      {0.05, "0.05"},
      {12.5, "12.5"},
      {0.0, "0"},
  };
  for (const auto& [value, want] : trimmed) EXPECT_EQ(uFormatTrimZero(value), want) << value;
  // Without decimals to trim, infinities and NaN keep their whole text.
  EXPECT_EQ(uFormatTrimZero(HUGE_VAL), "inf");
  EXPECT_EQ(uFormatTrimZero(-HUGE_VAL), "-inf");
  EXPECT_EQ(uFormatTrimZero(std::nan("")), FormatNumber(std::nan(""), "0"));
  EXPECT_EQ(uFormatTrimZero(std::nan("")).find("nan"), 0u);
}

// The appending formatter must give FormatNumber's text for every value, carries and signs included,
// except that a value that rounds to zero is written without a sign.
TEST(NumberFormats, AppendFormatFixedMatchesFormatNumber) {
  std::vector<double> values = {0.0,
                                -0.0,
                                0.5,
                                -0.5,
                                9.999999995,
                                -9.999999995,
                                0.000000005,
                                -0.000000004,
                                0.000000004,
                                123456.78901234,
                                99999.999999999,
                                1e-20,
                                -1e-20,
                                1e15,
                                -123456789012.5,
                                2.5e-9,
                                0.1,
                                -99999.0,
                                1e30,
                                999999999999999.9,
                                0.123456785};
  std::uint64_t state = 12345;
  for (int i = 0; i < 20000; ++i) {
    // A 64-bit linear congruential step. Its top 53 bits divided by 2^53 give unit in [0, 1),
    // which is then scaled by a power of ten from 10^-8 to 10^8.
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    const double unit = static_cast<double>(state >> 11) / 9007199254740992.0;
    values.push_back((unit - 0.5) * std::pow(10.0, static_cast<int>(state % 17) - 8));
    // Values near a half of the last decimal, where the cut to 15 digits decides.
    values.push_back(std::round(unit * 1e6) / 1e6 + 5e-9 + (unit - 0.5) * 1e-15);
    // Both values sit on a half of the eighth decimal: a grid of 1e-6 or 1e-8 plus 5e-9. A jitter
    // of up to 5e-16 or 5e-13 is added, which the cut to 15 significant digits may keep or drop.
    values.push_back(std::round(unit * 1e12) / 1e8 + 5e-9 + (unit - 0.5) * 1e-12);
  }
  for (int decimals : {1, 5, 8, 10}) {
    const std::string pattern = "0." + std::string(static_cast<size_t>(decimals), '0');
    for (double v : values) {
      // The leading x checks that the routine appends to existing text instead of replacing it.
      std::string out = "x";
      AppendFormatFixed(out, v, decimals);
      std::string want = FormatNumber(v, pattern);
      // FormatNumber keeps the sign of a negative value that rounds to zero and AppendFormatFixed
      // drops it, so that one case is aligned before comparing.
      if (want == "-0." + std::string(static_cast<size_t>(decimals), '0')) want.erase(0, 1);
      ASSERT_EQ(out, "x" + want) << v << " " << pattern;
    }
  }
  std::string out;
  // Infinities must give the same text as FormatNumber.
  AppendFormatFixed(out, HUGE_VAL, 5);
  EXPECT_EQ(out, FormatNumber(HUGE_VAL, "0.00000"));
  out.clear();
  AppendFormatFixed(out, -HUGE_VAL, 5);
  EXPECT_EQ(out, FormatNumber(-HUGE_VAL, "0.00000"));
}

// A negative value that rounds to zero at the written decimals is written as zero, on the fast path
// and on the exact one (values near a half, more than nine decimals); one that rounds away keeps
// its sign.
TEST(NumberFormats, AFixedTextThatRoundsToZeroHasNoSign) {
  const struct {
    double value;
    int decimals;
    const char* want;
  } rows[] = {
      {-0.000001, 5, "0.00000"},
      {-4.9e-6, 5, "0.00000"},
      {-0.000005, 5, "-0.00001"},
      {-0.0000051, 5, "-0.00001"},
      {-1e-20, 8, "0.00000000"},
      {-0.0, 5, "0.00000"},
      {-0.0000000000004, 12, "0.000000000000"},
      {-0.0000000000005, 12, "-0.000000000001"},
      {-0.049999999999, 1, "0.0"},
      {-0.05, 1, "-0.1"},
      {-2.5e-6, 5, "0.00000"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << r.value << " " << r.decimals);
    // -0.000005 is exactly half of the fifth decimal in its 15-digit form, so it rounds away from
    // zero to -0.00001 and keeps the sign. -2.5e-6 rounds to zero and loses it.
    std::string out = "a,";
    AppendFormatFixed(out, r.value, r.decimals);
    EXPECT_EQ(out, std::string("a,") + r.want);
    EXPECT_EQ(FormatFixed(r.value, r.decimals), r.want);
  }
  // The runtime's Format keeps the sign, as the settings files and dialogs write it.
  EXPECT_EQ(FormatNumber(-0.000001, "0.00000"), "-0.00000");
}

TEST(NumberRoutines, KiriageRoundsUp) {
  const std::pair<double, int> rows[] = {{2, 2},        {2.0001, 3}, {2.000001, 2}, {-2.5, -2},
                                         {3.000001, 3}, {0.1, 1},    {-0.1, 0}};
  testing_support::MessageRecorder recorder;
  // Kiriage rounds toward positive infinity but ignores an excess of 1e-6 over a whole number:
  // 2.0001 gives 3, 2.000001 gives 2, and -2.5 gives -2.
  for (const auto& [value, want] : rows) EXPECT_EQ(Kiriage(value), want) << value;
  EXPECT_EQ(recorder.count(), 0u);
  // 3e9 exceeds the Long range, so Kiriage shows one critical box titled kAppTitle naming the
  // routine and returns 0.
  EXPECT_EQ(Kiriage(3e9), 0);  // too large for a Long: the critical box, then 0
  ASSERT_EQ(recorder.count(), 1u);
  EXPECT_EQ(recorder.last().text, "オーバーフローしました。\nKiriage");
  EXPECT_EQ(recorder.last().title, core::kAppTitle);
  EXPECT_EQ(recorder.last().icon, platform::Icon::Critical);
}

TEST(NumberRoutines, NextPowerOfTwoSquareRootAndColours) {
  const std::pair<int, int> pow2[] = {{1, 4}, {3, 4}, {4, 4}, {5, 8}, {1024, 1024}, {1025, 2048}, {1 << 30, 1 << 30}};
  // The result is the smallest power of two not below n, but never below 4. 2^30 is the largest
  // accepted, and anything above it raises.
  for (const auto& [n, want] : pow2) EXPECT_EQ(uNextPow2(n), want) << n;
  EXPECT_THROW(uNextPow2((1 << 30) + 1), RunTimeError);
  EXPECT_EQ(uSqr(4), 2.0);
  // A negative argument gives 0 instead of an error.
  EXPECT_EQ(uSqr(-1), 0.0);
  int r = 0, g = 0, b = 0;
  // RGB puts red in the low byte, green next and blue above. 0x01020304 therefore splits into red
  // 4, green 3 and blue 0x0102 = 258.
  uRGBSplit(RGB(10, 20, 30), r, g, b);
  EXPECT_EQ(std::tie(r, g, b), std::make_tuple(10, 20, 30));
  uRGBSplit(0x01020304, r, g, b);  // blue is not reduced to a byte
  EXPECT_EQ(std::tie(r, g, b), std::make_tuple(4, 3, 258));
  EXPECT_EQ(RGB(255, 0, 255), 0xFF00FF);
  // Components are clamped to 0..255: red 300 becomes 255 and green -5 becomes 0.
  EXPECT_EQ(RGB(300, -5, 20), 255 + 20 * 65536);
}

TEST(Comparisons, ToleranceAndSelection) {
  // A difference of 5e-10 counts as equal while 1e-9 does not, as the uEqualD pair below shows.
  EXPECT_TRUE(uGreaterEqual(1.0000000005, 1.000000001));
  EXPECT_TRUE(uGreaterEqual(2, 1));
  EXPECT_FALSE(uGreaterEqual(1, 2));
  EXPECT_TRUE(uLessEqual(1, 2));
  EXPECT_FALSE(uLessEqual(2, 1));
  EXPECT_TRUE(uLessEqual(1.000000001, 1.0000000005));
  EXPECT_FALSE(uEqualD(1, 1.000000001));
  EXPECT_TRUE(uEqualD(1, 1.0000000005));
  EXPECT_EQ(uMax(1, 2.5), 2.5);
  EXPECT_EQ(uMin(1, 2.5), 1.0);
  EXPECT_EQ(uMax(3, 2), 3);
  EXPECT_EQ(uMaxArray(std::vector<double>{3, 7, 5}), 7);
  EXPECT_EQ(uMinArray(std::vector<int>{3, 7, -5}), -5);
  int a = 1, b = 2;
  uSwap(a, b);
  EXPECT_EQ(std::tie(a, b), std::make_tuple(2, 1));
  int* none = nullptr;
  EXPECT_TRUE(uIsNothing(none));
  EXPECT_FALSE(uIsNothing(&a));
}

TEST(Arrays, ReversalKeepsElementZeroAndTheTail) {
  std::vector<double> values{0, 1, 2, 3, 4};
  // Reversing the first three elements keeps element 0 and element 4 in place; a count of 0
  // changes nothing.
  uReverseArrayD(3, values);
  EXPECT_EQ(values, (std::vector<double>{0, 3, 2, 1, 4}));
  uReverseArrayD(0, values);
  EXPECT_EQ(values, (std::vector<double>{0, 3, 2, 1, 4}));
  std::vector<std::pair<double, double>> pairs{{9, 9}, {1, 10}, {2, 20}};
  // The pair version swaps elements 1 and 2 whole and leaves element 0.
  uReverseArray16(2, pairs);
  EXPECT_EQ(pairs[1], (std::pair<double, double>{2, 20}));
  EXPECT_EQ(pairs[0], (std::pair<double, double>{9, 9}));
}
