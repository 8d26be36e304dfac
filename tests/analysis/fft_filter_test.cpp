/*
 * Tests the FFT band filter. It covers the band mask builder and its inversion, then the single
 * run Cal_FFTフィルタ_単体処理 in four modes. Across those modes it checks that result plus complement
 * give back the profile, that paired modes split at the same line, that a failure shows critical
 * boxes and leaves both outputs as they were, and which numbered debug files appear. The local
 * filter helper takes a 1-based series, derives n from its size, and passes N1 and N2 as the next
 * powers of two of n and 2n. It sends the dump counter to the caller's variable when one is given,
 * otherwise to a local one.
 */
#include "analysis/fft_filter.h"

#include "core/run_time_error.h"
#include "core/text_routines.h"
#include "signal_test_support.h"
#include "support/message_recorder.h"

#include <gtest/gtest.h>

#include <cmath>

using signal_test::DebugFolder;
using signal_test::roughProfile;

namespace {

// Holds the return flag together with both output series, so one helper call gives a test
// everything it compares.
struct Filtered {
  bool ok = false;
  core::typSeries result;
  core::typSeries complement;
};

// counter is optional so tests that ignore dump numbering need not hold one; iteration only shows
// up in the profile dump's name.
Filtered filter(const std::vector<double>& y, double dx, int mode, double longCut, double shortCut,
                int* counter = nullptr, int iteration = 0) {
  // Element 0 is unused, so a 1001-element series from roughProfile(1000, ...) gives n = 1000.
  const int n = static_cast<int>(y.size()) - 1;
  int localCounter = 0;
  Filtered f;
  // For n = 64 this passes N1 = 64 and N2 = 128, the length the dump test expects.
  f.ok = analysis::Cal_FFTフィルタ_単体処理(counter ? *counter : localCounter, iteration, n, core::uNextPow2(n),
                                            core::uNextPow2(2 * n), dx, mode, longCut, shortCut, y, f.result,
                                            f.complement);
  return f;
}

// Wraps the out-parameter call so a whole mask can be compared in one expectation.
std::vector<std::uint8_t> mask(int N, double dx, double shortEdge, double longEdge) {
  std::vector<std::uint8_t> m;
  analysis::MakeFftBandMask(N, dx, shortEdge, longEdge, m);
  return m;
}

}  // namespace

// N = 8, dx = 1: element e stands for line m = e (e <= 5) or 10 - e, tested at λ = 8/m, so
// elements 1..8 are tested at 8, 4, 2.67, 2, 1.6, 2, 2.67, 4 m.
TEST(FftBandMask, KeepsTheLinesFromTheShortEdgeUpToButExcludingTheLongEdge) {
  // Each row is one edge pair and the full mask it should give for N = 8, element 0 included.
  struct Row {
    double shortEdge;
    double longEdge;
    std::vector<std::uint8_t> want;  // elements 0..8
  };
  // For {2, 4} an element is kept when 2 <= λ < 4. That keeps elements 3 and 7 at 2.67 m and
  // elements 4 and 6 at 2 m. It drops element 5 at 1.6 m, below the short edge, and elements 2 and
  // 8 at 4 m, on the exclusive long edge.
  const Row rows[] = {
      {2.0, 4.0, {0, 0, 0, 1, 1, 0, 1, 1, 0}},  {0.0, 4.0, {0, 0, 0, 1, 1, 1, 1, 1, 0}},
      {4.0, 1e30, {0, 1, 1, 0, 0, 0, 0, 0, 1}},  // element 1 (zero frequency) tested at 8 m
      {8.5, 1e30, {0, 0, 0, 0, 0, 0, 0, 0, 0}}, {0.0, 1e30, {0, 1, 1, 1, 1, 1, 1, 1, 1}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.shortEdge << " .. " << r.longEdge);
    // Element 0 is 0 in every row, whatever the edges.
    EXPECT_EQ(mask(8, 1.0, r.shortEdge, r.longEdge), r.want);
  }
}

// dx = 0.25, N = 4096: N·dx = 1024 m, element 20 at 51.2 m, element 40 at 25.6 m.
TEST(FftBandMask, EdgesAtExactLineWavelengthsAndMirroredHalves) {
  // Element e is tested at N·dx/e, so 1024/20 = 51.2 m and 1024/40 = 25.6 m fall exactly on the
  // edges, while elements 21 (48.8 m) and 41 (25.0 m) sit just inside and just outside.
  const auto m = mask(4096, 0.25, 25.6, 51.2);
  EXPECT_EQ(m[20], 0);  // the long edge is exclusive
  EXPECT_EQ(m[21], 1);
  EXPECT_EQ(m[40], 1);  // the short edge is inclusive
  EXPECT_EQ(m[41], 0);
  // Element e and element N + 2 - e carry the same line, so the mask must match across the mirror,
  // for example 2 with 4096 and 2048 with 2050.
  for (int e = 2; e <= 2048; ++e) ASSERT_EQ(m[4096 + 2 - e], m[e]) << "element " << e;
}

// Only elements 1..N flip and element 0 stays, so a length of 0 leaves the mask as it was.
TEST(FftBandMask, InversionFlipsElementsOneToN) {
  std::vector<std::uint8_t> m{0, 1, 0, 0, 1};
  analysis::InvertFftBandMask(4, m);
  EXPECT_EQ(m, (std::vector<std::uint8_t>{0, 0, 1, 1, 0}));
  analysis::InvertFftBandMask(0, m);
  EXPECT_EQ(m, (std::vector<std::uint8_t>{0, 0, 1, 1, 0}));
}

// Whatever the mode, the complement holds exactly what the result leaves out.
TEST(FftFilter, ResultAndComplementAddUpToTheProfileInEveryMode) {
  const std::vector<double> y = roughProfile(1000, 0.25);
  for (int mode : {0, 1, 2, 3}) {
    SCOPED_TRACE(testing::Message() << "mode " << mode);
    // All four modes get the same edges, 20 m and 2 m.
    const Filtered f = filter(y, 0.25, mode, 20.0, 2.0);
    ASSERT_TRUE(f.ok);
    ASSERT_EQ(f.result.Values.size(), 1001u);
    ASSERT_EQ(f.complement.Values.size(), 1001u);
    // The sum is compared with a 1e-9 tolerance rather than exactly, sample by sample over
    // 1..1000.
    for (int i = 1; i <= 1000; ++i) ASSERT_NEAR(f.result.Values[i] + f.complement.Values[i], y[i], 1e-9) << i;
    // The Min and Max fields must mirror the statistics record for both outputs.
    EXPECT_EQ(f.result.MinValue, f.result.Stat.Min);
    EXPECT_EQ(f.result.MaxValue, f.result.Stat.Max);
    EXPECT_EQ(f.complement.MinValue, f.complement.Stat.Min);
    EXPECT_EQ(f.complement.MaxValue, f.complement.Stat.Max);
  }
}

TEST(FftFilter, ModesShareTheirEdges) {
  const std::vector<double> y = roughProfile(700, 0.1);
  // λ < c and λ >= c split the spectrum at the same line.
  const Filtered high = filter(y, 0.1, analysis::kHiPass, 6.4, 0.0);
  const Filtered low = filter(y, 0.1, analysis::kLowPass, 0.0, 6.4);
  // Exact equality, not a tolerance: the same split must give identical numbers.
  EXPECT_EQ(high.result.Values, low.complement.Values);
  EXPECT_EQ(high.complement.Values, low.result.Values);
  // The band-cut is the band-pass turned inside out.
  const Filtered pass = filter(y, 0.1, analysis::kBandPass, 6.4, 0.8);
  const Filtered cut = filter(y, 0.1, analysis::kBandCut, 6.4, 0.8);
  EXPECT_EQ(cut.complement.Values, pass.result.Values);
  EXPECT_EQ(cut.result.Values, pass.complement.Values);
}

TEST(FftFilter, HighPassRemovesTheMeanAndLowPassKeepsIt) {
  std::vector<double> y(2049, 0.0);
  // 2048 samples at 0.25 m span 512 m, so the 4 m wave fits 128 whole periods on a mean of 10.
  for (int i = 1; i <= 2048; ++i) y[i] = 10.0 + std::sin(2 * M_PI * (i - 1) * 0.25 / 4.0);  // 4 m waves
  const Filtered high = filter(y, 0.25, analysis::kHiPass, 8.0, 0.0);
  const Filtered low = filter(y, 0.25, analysis::kLowPass, 0.0, 8.0);
  EXPECT_NEAR(high.result.Stat.Mean, 0.0, 1e-3);
  // A unit-amplitude sine has standard deviation sqrt(0.5) ≈ 0.707.
  EXPECT_NEAR(high.result.Stat.StdDev, std::sqrt(0.5), 0.01);  // the 4 m wave passes
  EXPECT_NEAR(low.result.Stat.Mean, 10.0, 1e-3);
  // With the cut at 8 m, the low-pass keeps the mean of 10 and drops the 4 m wave.
  EXPECT_LT(low.result.Stat.StdDev, 0.05);  // the 4 m wave is removed
}

// A failing run returns false, shows one critical box per routine that failed, and keeps the
// outputs.
TEST(FftFilter, FailedRunShowsItsBoxReturnsFalseAndKeepsTheOutputs) {
  struct Row {
    std::vector<double> y;
    int mode;
    std::vector<std::string> routines;  // the boxes shown, in order
  };
  // A single sample fails in the padding, which shows its own box before the filter shows one;
  // mode 4 fails in the filter alone.
  const Row rows[] = {
      {signal_test::series({3}), 0, {"subFFT計算用_観音開き作成", "Cal_FFTフィルタ_単体処理"}},
      {signal_test::series({1, 2, 3, 4}), 4, {"Cal_FFTフィルタ_単体処理"}},  // no such mode
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "n " << r.y.size() - 1 << " mode " << r.mode);
    testing_support::MessageRecorder messages;
    const int n = static_cast<int>(r.y.size()) - 1;
    core::typSeries result, complement;
    // Sentinel values show that a failed run writes neither output.
    result.Values = {0.0, 7.0};
    complement.Values = {0.0, 8.0};
    int counter = 0;
    EXPECT_FALSE(analysis::Cal_FFTフィルタ_単体処理(counter, 0, n, core::uNextPow2(n), core::uNextPow2(2 * n), 1.0,
                                                    r.mode, 5.0, 1.0, r.y, result, complement));
    EXPECT_EQ(result.Values, (std::vector<double>{0.0, 7.0}));
    EXPECT_EQ(complement.Values, (std::vector<double>{0.0, 8.0}));
    ASSERT_EQ(messages.count(), r.routines.size());
    for (size_t i = 0; i < r.routines.size(); ++i) {
      const auto& box = messages.messages()[i];
      EXPECT_EQ(box.icon, platform::Icon::Critical);
      EXPECT_EQ(box.title, core::kAppTitle);
      // Each box text ends in a newline followed by the routine name.
      EXPECT_TRUE(box.text.ends_with("\n" + r.routines[i])) << box.text;
    }
  }
}

// With counter 5 the three dumps are numbered 006, 007 and 008, so the counter is advanced before
// each name and ends at 8. Iteration 2 appears as 02 in the profile file's name, and the padding
// dump is written unnumbered beside them.
TEST(FftFilter, DumpsThreeNumberedFilesAndAdvancesTheCounterByThree) {
  DebugFolder debug(1);
  const std::vector<double> y = roughProfile(64, 0.25);  // N2 = 128, N2·dx = 32 m
  int counter = 5;
  const Filtered f = filter(y, 0.25, analysis::kBandPass, 20.0, 2.0, &counter, 2);
  ASSERT_TRUE(f.ok);
  EXPECT_EQ(counter, 8);
  const std::string maskFile = "007_FFTフィルタ用Filter LongCutFil=20.000  ShrtCutFil=2.000 ( BandPass ).dat";
  const std::string resultFile = "008_FFTフィルタ結果 LongCutFil=20.000  ShrtCutFil=2.000 ( BandPass ).csv";
  EXPECT_EQ(debug.files(), (std::vector<std::string>{"006_FFTフィルタ_収束回数=02_Profile.csv", maskFile, resultFile,
                                                     "観音開きデータ.csv"}));

  const auto profile = debug.lines("006_FFTフィルタ_収束回数=02_Profile.csv");
  // A header plus one line per sample, 64 in all.
  ASSERT_EQ(profile.size(), 65u);
  EXPECT_EQ(profile[0], "No, Profile");
  EXPECT_EQ(profile[1], "1," + core::FormatNumber(y[1], "0.000000"));

  const auto masks = debug.lines(maskFile);
  // The mask dump has one line per element of N2 = 128 and no header.
  ASSERT_EQ(masks.size(), 128u);
  EXPECT_EQ(masks[0], "00001 0.03125 32.00000  0");    // 32 m: outside 2..20 m
  EXPECT_EQ(masks[64], "***** ******* *******  0");    // the Nyquist line
  EXPECT_EQ(masks[127], "00002 0.06250 16.00000  1");  // 16 m, mirrored

  const auto results = debug.lines(resultFile);
  ASSERT_EQ(results.size(), 65u);
  EXPECT_EQ(results[0], "No, Dist, Profile, Filter[FFT](BandPass), Filter[FFT]_Other, (Prof-FFT1-FFT2)");
  const char* fine = "0.000000000000000";
  // Row 2 shows distance 0.500 = 2 × 0.25 and, in its last column, the residual y - result -
  // complement, all at fifteen decimals.
  EXPECT_EQ(results[2], "2,0.500," + core::FormatNumber(y[2], fine) + "," +
                            core::FormatNumber(f.result.Values[2], fine) + "," +
                            core::FormatNumber(f.complement.Values[2], fine) + "," +
                            core::FormatNumber(y[2] - f.result.Values[2] - f.complement.Values[2], fine));
}

// In band-cut mode the dumped mask is the inverted one: 32 m is now 1 and the mirrored 16 m line
// is now 0.
TEST(FftFilter, BandCutMaskDumpShowsTheInvertedMask) {
  DebugFolder debug(1);
  int counter = 0;
  ASSERT_TRUE(filter(roughProfile(64, 0.25), 0.25, analysis::kBandCut, 20.0, 2.0, &counter).ok);
  // Starting from counter 0, the mask is the second of the three numbered files, so it is 002.
  const auto masks = debug.lines("002_FFTフィルタ用Filter LongCutFil=20.000  ShrtCutFil=2.000 ( BandCut ).dat");
  ASSERT_EQ(masks.size(), 128u);
  EXPECT_EQ(masks[0], "00001 0.03125 32.00000  1");
  EXPECT_EQ(masks[127], "00002 0.06250 16.00000  0");
}

// At debug level 0 nothing is written and the counter is not advanced.
TEST(FftFilter, NoDumpsAndAnUnchangedCounterAtDebugLevelZero) {
  DebugFolder debug(0);
  int counter = 5;
  ASSERT_TRUE(filter(roughProfile(64, 0.25), 0.25, analysis::kHiPass, 20.0, 2.0, &counter).ok);
  EXPECT_EQ(counter, 5);
  EXPECT_TRUE(debug.files().empty());
}
