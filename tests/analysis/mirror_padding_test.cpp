/*
 * Tests two mirror-extension routines and the check that predicts one of them. sub観音開き作成 folds h
 * samples onto each end of a 1-based profile, mirroring about the end sample in mode 0 and
 * point-symmetrically in any other mode, and reports the new count 2h + n. subFFT計算用_観音開き作成 brings
 * a profile up to length N2 for the FFT and reports where the original starts. fftPaddingFits says
 * in advance whether that padding succeeds. A fold wider than the profile raises
 * SubscriptOutOfRange, a padding failure shows a critical box, and at debug level 1 the extension
 * is dumped.
 */
#include "analysis/mirror_padding.h"

#include "core/run_time_error.h"
#include "core/text_routines.h"
#include "signal_test_support.h"
#include "support/message_recorder.h"

#include <gtest/gtest.h>

using signal_test::DebugFolder;
using signal_test::series;
using signal_test::valuesOf;

TEST(MirrorFold, FoldsBothEndsInEachMode) {
  struct Row {
    int mode;
    int h;
    std::vector<double> y;
    std::vector<double> want;
  };
  // For mode 0, {1, 2, 4} with h 2 gives 4, 2 in front, mirrored about the end sample without
  // repeating it. For mode 1 the front gets 2·1 - 2 = 0 and 2·1 - 4 = -2, and the back gets 2·4 -
  // 2 = 6 and 2·4 - 1 = 7.
  const Row rows[] = {
      {0, 2, series({1, 2, 4}), {4, 2, 1, 2, 4, 2, 1}},
      {1, 2, series({1, 2, 4}), {-2, 0, 1, 2, 4, 6, 7}},
      {7, 2, series({1, 2, 4}), {-2, 0, 1, 2, 4, 6, 7}},  // any mode but 0 is point-symmetric
      {0, 0, series({1, 2, 4}), {1, 2, 4}},
      {0, 1, series({5, 3}), {3, 5, 3, 5}},
      {1, 1, series({5, 3}), {7, 5, 3, 1}},
      {0, 0, series({}), {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "mode " << r.mode << " h " << r.h << " n " << r.y.size() - 1);
    const int n = static_cast<int>(r.y.size()) - 1;
    // Sentinel, so the test shows the count is always written.
    int count = -1;
    std::vector<double> out;
    analysis::sub観音開き作成(r.mode, r.h, n, r.y, count, out, "");
    EXPECT_EQ(count, 2 * r.h + n);
    ASSERT_EQ(out.size(), static_cast<size_t>(count) + 1);
    // Element 0 of the output is always zero, matching the 1-based layout.
    EXPECT_EQ(out[0], 0.0);
    EXPECT_EQ(valuesOf(out), r.want);
  }
}

TEST(MirrorFold, FoldWiderThanTheProfileRaisesTheSubscriptError) {
  const std::vector<double> y = series({1, 2, 4});
  // Mirroring without repeating the end sample allows h up to n - 1 = 2; h of 3 or 4 needs samples
  // past the profile, and -1 is refused too.
  for (int h : {3, 4, -1}) {
    int count = 0;
    std::vector<double> out;
    try {
      analysis::sub観音開き作成(0, h, 3, y, count, out, "");
      ADD_FAILURE() << "h " << h << " was accepted";
    } catch (const core::RunTimeError& e) {
      EXPECT_EQ(e.number(), core::ErrorNumber::SubscriptOutOfRange);
    }
  }
}

TEST(MirrorFold, DumpsTheExtensionUnderItsNameOrTheDefault) {
  DebugFolder debug(1);
  int count = 0;
  std::vector<double> out;
  // A blank name falls back to the default file, so only x.csv and the default appear.
  analysis::sub観音開き作成(1, 1, 3, series({1, 2, 4}), count, out, "  ");
  analysis::sub観音開き作成(0, 1, 3, series({1, 2, 4}), count, out, "x.csv");
  EXPECT_EQ(debug.files(), (std::vector<std::string>{"x.csv", "観音開きデータ.csv"}));
  // The default file holds the mode-1 fold with h 1: 2·1 - 2 = 0 in front and 2·4 - 2 = 6 at the
  // back.
  EXPECT_EQ(debug.lines("観音開きデータ.csv"),
            (std::vector<std::string>{"No, 観音開個数折り返し個数 = 1", "1,0.000000000000000", "2,1.000000000000000",
                                      "3,2.000000000000000", "4,4.000000000000000", "5,6.000000000000000"}));
  // The dump's lines end in CRLF.
  EXPECT_NE(debug.bytes("x.csv").find("\r\n"), std::string::npos);
}

TEST(MirrorFold, WritesNoDumpAtDebugLevelZero) {
  DebugFolder debug(0);
  int count = 0;
  std::vector<double> out;
  analysis::sub観音開き作成(1, 1, 3, series({1, 2, 4}), count, out, "");
  EXPECT_TRUE(debug.files().empty());
}

TEST(FftPadding, BringsTheProfileToTheSecondLengthAndReportsItsOffset) {
  struct Row {
    std::vector<double> y;
    int N1;
    int N2;
    int offset;
    std::vector<double> want;
  };
  const Row rows[] = {
      // d = 1: one point-symmetric sample in front (0 = 2·1 - 2), the end sample 6 cut; then c = 2 mirrored.
      {series({1, 2, 4}), 4, 8, 3, {2, 1, 0, 1, 2, 4, 2, 1}},
      // n = N1: no point-symmetric stage, offset N1/2.
      {series({1, 2, 4, 8}), 4, 8, 2, {4, 2, 1, 2, 4, 8, 4, 2}},
      // n = 2: N1 = N2 = 4, a = 1, c = 0.
      {series({1, 2}), 4, 4, 1, {0, 1, 2, 3}},
      // d = 3: two samples in front (2·1 - 3, 2·1 - 2), one at the end (2·5 - 4); then c = 4 mirrored.
      {series({1, 2, 3, 4, 5}), 8, 16, 6, {3, 2, 1, 0, -1, 0, 1, 2, 3, 4, 5, 6, 5, 4, 3, 2}},
  };
  for (const Row& r : rows) {
    const int n = static_cast<int>(r.y.size()) - 1;
    SCOPED_TRACE(testing::Message() << "n " << n << " N1 " << r.N1 << " N2 " << r.N2);
    int offset = -1;
    std::vector<double> out;
    // The output holds N2 samples, and offset counts the samples placed in front of the original.
    ASSERT_TRUE(analysis::subFFT計算用_観音開き作成(n, r.N1, r.N2, r.y, offset, out));
    EXPECT_EQ(offset, r.offset);
    EXPECT_EQ(valuesOf(out), r.want);
    // Each original sample must sit at offset + i, untouched by the padding.
    for (int i = 1; i <= n; ++i) EXPECT_EQ(out[offset + i], r.y[i]);
  }
}

TEST(FftPadding, OneSampleCannotBePaddedAndShowsTheCriticalBox) {
  testing_support::MessageRecorder messages;
  int offset = 0;
  std::vector<double> out;
  // One sample cannot be mirrored, so the padding fails even though N1 and N2 are valid.
  EXPECT_FALSE(analysis::subFFT計算用_観音開き作成(1, 4, 4, series({3}), offset, out));
  EXPECT_EQ(offset, 2);  // set to the front half before the fold failed
  EXPECT_TRUE(out.empty());
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().icon, platform::Icon::Critical);
  EXPECT_EQ(messages.last().title, core::kAppTitle);
  // The box text is the standard description of the error, a newline and the routine name.
  EXPECT_EQ(messages.last().text,
            core::standardDescription(core::ErrorNumber::SubscriptOutOfRange) + "\nsubFFT計算用_観音開き作成");
}

// The check a caller makes before padding says exactly when the padding succeeds.
TEST(FftPadding, TheFitCheckAgreesWithThePadding) {
  testing_support::MessageRecorder messages;
  // For every n up to 40, tries both a doubled second length and one equal to the first.
  for (int n = 1; n <= 40; ++n) {
    for (const auto& [N1, N2] :
         {std::pair{core::uNextPow2(n), core::uNextPow2(2 * n)}, std::pair{core::uNextPow2(n), core::uNextPow2(n)}}) {
      SCOPED_TRACE(testing::Message() << n << " to " << N1 << ", " << N2);
      std::vector<double> y(static_cast<size_t>(n) + 1, 1.0);
      int offset = 0;
      std::vector<double> out;
      // The recorder keeps the boxes of failing runs off the screen.
      EXPECT_EQ(analysis::fftPaddingFits(n, N1, N2), analysis::subFFT計算用_観音開き作成(n, N1, N2, y, offset, out));
    }
  }
  EXPECT_GE(messages.count(), 1u);  // one sample, at least, cannot be padded
}

TEST(FftPadding, BothFoldsDumpToTheDefaultFileWhichShowsTheFinalArray) {
  DebugFolder debug(1);
  int offset = 0;
  std::vector<double> out;
  ASSERT_TRUE(analysis::subFFT計算用_観音開き作成(3, 4, 8, series({1, 2, 4}), offset, out));
  // Both folds write the same default file, so only the second fold's contents remain.
  EXPECT_EQ(debug.files(), std::vector<std::string>{"観音開きデータ.csv"});
  const auto lines = debug.lines("観音開きデータ.csv");
  // A header and the eight samples of the final array, {2, 1, 0, 1, 2, 4, 2, 1}, whose last is 1;
  // the header shows the second fold's count of 2.
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0], "No, 観音開個数折り返し個数 = 2");
  EXPECT_EQ(lines[8], "8,1.000000000000000");
}
