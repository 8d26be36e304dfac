/*
 * Tests Cal_補修形状3波分解_SUB, which splits a 1-based profile into short (s), middle (m) and long (l)
 * waves at two boundary wavelengths. The checks cover several points: the three waves add back to
 * the profile, and they match single Cal_FFTフィルタ_単体処理 runs (high-pass at the short boundary,
 * low-pass at the long one, band-pass between). They also cover which dump files appear when
 * DebugLevel is set, and how a failed filter run is reported. Every test goes through split().
 */
#include "analysis/three_wavelength.h"

#include "analysis/fft_filter.h"
#include "core/text_routines.h"
#include "signal_test_support.h"
#include "support/message_recorder.h"

#include <gtest/gtest.h>

#include <cmath>

using signal_test::DebugFolder;
using signal_test::roughProfile;

namespace {

struct Waves {
  bool ok = false;
  core::typSeries s, m, l;
};

// n counts the samples after element 0; the two sizes passed on are uNextPow2 of n and of 2n, the
// same values the filter-run test passes as N1 and N2. The Valid flags are set first so the tests
// can see they come back unchanged.
Waves split(const std::vector<double>& y, double dx, double longBoundary, double shortBoundary) {
  const int n = static_cast<int>(y.size()) - 1;
  Waves w;
  w.s.Valid = w.m.Valid = w.l.Valid = true;
  w.ok = analysis::Cal_補修形状3波分解_SUB(longBoundary, shortBoundary, n, core::uNextPow2(n), core::uNextPow2(2 * n),
                                           dx, y, w.s, w.m, w.l);
  return w;
}

}  // namespace

TEST(ThreeWavelength, BoundariesPartitionTheSpectrum) {
  struct Row {
    double longBoundary;
    double shortBoundary;
    bool emptyMiddle;
  };
  const std::vector<double> y = roughProfile(2000, 0.1);
  // 12.8 / 1.6 leaves a band in the middle; equal boundaries leave none, so m must be all zeros
  // while s and l still add up to the profile.
  for (const Row r : {Row{12.8, 1.6, false}, Row{6.4, 6.4, true}}) {
    SCOPED_TRACE(testing::Message() << r.longBoundary << " / " << r.shortBoundary);
    const Waves w = split(y, 0.1, r.longBoundary, r.shortBoundary);
    ASSERT_TRUE(w.ok);
    for (const core::typSeries* wave : {&w.s, &w.m, &w.l}) {
      ASSERT_EQ(wave->Values.size(), 2001u);
      EXPECT_EQ(wave->MinValue, wave->Stat.Min);
      EXPECT_EQ(wave->MaxValue, wave->Stat.Max);
      EXPECT_TRUE(wave->Valid);  // the flags are the caller's
    }
    for (int i = 1; i <= 2000; ++i) {
      ASSERT_NEAR(w.s.Values[i] + w.m.Values[i] + w.l.Values[i], y[i], 1e-9) << "sample " << i;
      if (r.emptyMiddle) {
        ASSERT_EQ(w.m.Values[i], 0.0) << "sample " << i;
      }
    }
    if (!r.emptyMiddle) {
      EXPECT_GT(w.m.Stat.StdDev, 1.0);
    }
  }
}

// W_L below W_S: no band between them, and both the S and the L wave hold the wavelengths from
// W_L up to W_S.
TEST(ThreeWavelength, CrossedBoundariesGiveAnEmptyMiddleAndAnOverlap) {
  const std::vector<double> y = roughProfile(2000, 0.1);
  const Waves w = split(y, 0.1, 3.2, 25.6);
  ASSERT_TRUE(w.ok);
  double overlap = 0.0;
  for (int i = 1; i <= 2000; ++i) {
    ASSERT_EQ(w.m.Values[i], 0.0);
    overlap = std::max(overlap, std::abs(w.s.Values[i] + w.l.Values[i] - y[i]));
  }
  EXPECT_GT(overlap, 1.0);  // the 17.3 m wave is counted twice
}

// Without dumps the split shares one spectrum between its runs; the waves are still those of the
// three filter runs, to the bit.
TEST(ThreeWavelength, WavesAreThoseOfTheThreeFilterRuns) {
  const std::vector<double> y = roughProfile(1500, 0.1);
  const int N1 = core::uNextPow2(1500), N2 = core::uNextPow2(3000);
  const Waves quiet = split(y, 0.1, 25.6, 3.2);
  ASSERT_TRUE(quiet.ok);
  struct Run {
    int mode;
    double longCutoff, shortCutoff;
    const core::typSeries& wave;
  };
  // Each run reproduces one wave: kHiPass with longCutoff 3.2 gives s, kLowPass with shortCutoff
  // 25.6 gives l, and kBandPass between them gives m. Values, StdDev and MinValue must be equal
  // exactly, not within a tolerance.
  for (const Run& run : {Run{analysis::kHiPass, 3.2, 0.0, quiet.s}, Run{analysis::kLowPass, 0.0, 25.6, quiet.l},
                         Run{analysis::kBandPass, 25.6, 3.2, quiet.m}}) {
    SCOPED_TRACE(testing::Message() << "mode " << run.mode);
    core::typSeries result, complement;
    int counter = 0;
    ASSERT_TRUE(analysis::Cal_FFTフィルタ_単体処理(counter, 1, 1500, N1, N2, 0.1, run.mode, run.longCutoff,
                                                   run.shortCutoff, y, result, complement));
    EXPECT_EQ(run.wave.Values, result.Values);
    EXPECT_EQ(run.wave.Stat.StdDev, result.Stat.StdDev);
    EXPECT_EQ(run.wave.MinValue, result.MinValue);
  }
  // The same split with dumps turned on must give the quiet run's waves bit for bit.
  DebugFolder debug(1);
  const Waves dumped = split(y, 0.1, 25.6, 3.2);
  EXPECT_EQ(dumped.s.Values, quiet.s.Values);
  EXPECT_EQ(dumped.m.Values, quiet.m.Values);
  EXPECT_EQ(dumped.l.Values, quiet.l.Values);
}

TEST(ThreeWavelength, DumpsNineFilterFilesAndItsOwnTable) {
  DebugFolder debug(1);
  const std::vector<double> y = roughProfile(50, 0.1);
  const Waves w = split(y, 0.1, 51.2, 6.4);
  ASSERT_TRUE(w.ok);
  const std::string own = "３波分解：　6.4000 ～ 51.2000.csv";
  // files() sorts the names, and the numeric prefixes put them in run order: each of the three
  // runs writes a profile, a filter .dat and a result. The runs go high-pass at 6.4 first, then
  // low-pass at 51.2, then band-pass. The table's own name puts the short boundary first.
  EXPECT_EQ(debug.files(), (std::vector<std::string>{
                               "001_FFTフィルタ_収束回数=01_Profile.csv",
                               "002_FFTフィルタ用Filter LongCutFil=6.400  ShrtCutFil=0.000 ( HiPass ).dat",
                               "003_FFTフィルタ結果 LongCutFil=6.400  ShrtCutFil=0.000 ( HiPass ).csv",
                               "004_FFTフィルタ_収束回数=01_Profile.csv",
                               "005_FFTフィルタ用Filter LongCutFil=0.000  ShrtCutFil=51.200 ( LowPass ).dat",
                               "006_FFTフィルタ結果 LongCutFil=0.000  ShrtCutFil=51.200 ( LowPass ).csv",
                               "007_FFTフィルタ_収束回数=01_Profile.csv",
                               "008_FFTフィルタ用Filter LongCutFil=51.200  ShrtCutFil=6.400 ( BandPass ).dat",
                               "009_FFTフィルタ結果 LongCutFil=51.200  ShrtCutFil=6.400 ( BandPass ).csv",
                               "観音開きデータ.csv",
                               own,
                           }));
  const auto lines = debug.lines(own);
  ASSERT_EQ(lines.size(), 51u);
  EXPECT_EQ(lines[0], "No, Profile, 長波長, 中波長, 短波長, SUM(短中長), ABS(Prof-SUM)");
  const double sum = w.s.Values[3] + w.m.Values[3] + w.l.Values[3];
  std::string want = "3,";
  // After the sample number, the columns follow the header: profile, then the long, middle and
  // short waves, their sum and the absolute difference, each in the 0.000000 format and each
  // followed by a comma.
  for (double v : {y[3], w.l.Values[3], w.m.Values[3], w.s.Values[3], sum, std::abs(y[3] - sum)}) {
    want += core::FormatNumber(v, "0.000000") + ",";
  }
  EXPECT_EQ(lines[3], want);
}

TEST(ThreeWavelength, FailedFilterRunFailsTheSplit) {
  testing_support::MessageRecorder messages;
  const Waves w = split(signal_test::series({4}), 0.1, 12.8, 1.6);
  EXPECT_FALSE(w.ok);
  ASSERT_EQ(messages.count(), 2u);  // the padding's box, then the filter's
  // The second box's text ends with a newline and then the routine's name.
  EXPECT_TRUE(messages.messages()[1].text.ends_with("\nCal_FFTフィルタ_単体処理"));
  EXPECT_EQ(w.m.Values, (std::vector<double>{0.0, 0.0}));  // not produced: the zeros of the start
  EXPECT_EQ(w.l.Values, (std::vector<double>{0.0, 0.0}));
}

TEST(ThreeWavelength, NoDumpsAtDebugLevelZero) {
  DebugFolder debug(0);
  ASSERT_TRUE(split(roughProfile(50, 0.1), 0.1, 51.2, 6.4).ok);
  EXPECT_TRUE(debug.files().empty());
}
