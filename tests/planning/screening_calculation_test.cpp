// The screening of one record and the window's small rules that need no window.
#include "analysis/octave_decomposition.h"
#include "analysis/three_wavelength.h"
#include "planning/screening_calculation.h"
#include "planning/window_relayout.h"
#include "screening_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace planning;
using screening_test::kPitch;
using screening_test::kPoints;

TEST(ScreeningCalculation, SplitsReducesAndSumsOneRecord) {
  mainwindow::typScreeningInput R = screening_test::record("a.erd", screening_test::syntheticElevations());
  // Bands 6 (1.6-3.2 m, the 2 m wave) and 7 (0.8-1.6 m, the 0.9 m wave) get lines under their amplitude.
  ASSERT_TRUE(ComputeScreening(R, 25.6, 3.2, screening_test::lines({"", "", "", "", "", "1.0", "0.5", "", ""})));

  // The waves are those of the split at the two boundaries, and add up to the profile.
  core::typSeries s, m, l;
  ASSERT_TRUE(analysis::Cal_補修形状3波分解_SUB(25.6, 3.2, kPoints, R.FftLength, R.FftLength2, kPitch, R.Profile.Values,
                                                s, m, l));
  EXPECT_EQ(R.ShortWave.Values, s.Values);
  EXPECT_EQ(R.MiddleWave.Values, m.Values);
  EXPECT_EQ(R.LongWave.Values, l.Values);
  for (int i = 1; i <= kPoints; ++i)
    ASSERT_NEAR(R.LongWave.Values[i] + R.MiddleWave.Values[i] + R.ShortWave.Values[i], R.Profile.Values[i], 1e-9) << i;

  // Each wave holds its own part of the profile: away from the ends, L follows the 80 m wave, M the
  // 12 m wave and S the 2 m and 0.9 m waves.
  const auto correlation = [](const std::vector<double>& wave, auto component) {
    double sxy = 0, sxx = 0, syy = 0;
    for (int i = kPoints / 4; i <= 3 * kPoints / 4; ++i) {
      const double x = (i - 1) * kPitch, y = component(x);
      sxy += wave[i] * y;
      sxx += wave[i] * wave[i];
      syy += y * y;
    }
    return sxy / std::sqrt(sxx * syy);
  };
  constexpr double kTwoPi = 2 * 3.14159265358979;
  EXPECT_GT(correlation(R.LongWave.Values, [&](double x) { return std::sin(kTwoPi * x / 80); }), 0.95);
  EXPECT_GT(correlation(R.MiddleWave.Values, [&](double x) { return std::sin(kTwoPi * x / 12); }), 0.95);
  EXPECT_GT(correlation(R.ShortWave.Values,
                        [&](double x) { return 3 * std::sin(kTwoPi * x / 2.0) + 1.5 * std::sin(kTwoPi * x / 0.9); }),
            0.95);

  // The plan M wave is a whole copy of the M wave.
  EXPECT_EQ(R.PlanMiddle.Values, R.MiddleWave.Values);
  EXPECT_EQ(R.PlanMiddle.Stat.StdDev, R.MiddleWave.Stat.StdDev);
  EXPECT_EQ(R.PlanMiddle.MaxValue, R.MiddleWave.MaxValue);

  // The bands are the octave split of the S wave.
  core::typBandSeries bands;
  int counter = 0;
  ASSERT_TRUE(analysis::Cal_プロファイル分解_単体処理(0, counter, 1, kPoints, R.FftLength, R.FftLength2, R.BandGains,
                                                      R.ShortWave, bands));
  for (int k = 1; k <= 9; ++k)
    for (int i = 1; i <= kPoints; ++i) ASSERT_EQ(R.ShortBands[k].Values[i], bands[k].Values[i]) << k << ":" << i;

  // Bands without a line pass unchanged; a band with one stays within it and reaches it; the
  // reduced S wave is the sum of the nine reduced bands.
  for (int k = 1; k <= 9; ++k) {
    SCOPED_TRACE(k);
    double peak = 0;
    for (int i = 1; i <= kPoints; ++i) peak = std::max(peak, std::abs(R.ReducedBands[k].Values[i]));
    if (k == 6 || k == 7) {
      EXPECT_NEAR(peak, k == 6 ? 1.0 : 0.5, 1e-12);
    } else {
      for (int i = 1; i <= kPoints; ++i) ASSERT_EQ(R.ReducedBands[k].Values[i], bands[k].Values[i]);
    }
  }
  for (int i = 1; i <= kPoints; ++i) {
    double sum = 0;
    for (int k = 1; k <= 9; ++k) sum += R.ReducedBands[k].Values[i];
    ASSERT_EQ(R.ReducedShort.Values[i], sum) << i;
  }
  EXPECT_EQ(R.ReducedShort.MaxValue, R.ReducedShort.Stat.Max);
  EXPECT_LT(R.ReducedShort.Stat.StdDev, R.ShortWave.Stat.StdDev);

  // The reduced profile of the fourth graph: L + plan M + reduced S, with its statistics.
  std::vector<double> reduced;
  core::typStat stat;
  ReducedProfile(R, reduced, stat);
  ASSERT_EQ(reduced.size(), static_cast<size_t>(kPoints) + 1);
  double low = reduced[1];
  for (int i = 1; i <= kPoints; ++i) {
    ASSERT_EQ(reduced[i], R.LongWave.Values[i] + R.PlanMiddle.Values[i] + R.ReducedShort.Values[i]);
    low = std::min(low, reduced[i]);
  }
  EXPECT_EQ(stat.Min, low);
}

TEST(ScreeningCalculation, KPInformationOfTheFirstSelectedProfile) {
  struct Row {
    double startKP, pitch;
    int n, direction;
    const char* want;
  } rows[] = {
      {12.5, 0.25, 401, 1, "KP情報：12.5000～12.4000 DX=-0.2500"},       // falling KP
      {core::kUnset, 0.25, 401, 0, "KP情報：0.0000～0.1000 DX=0.2500"},  // no start KP: from 0
      {1.23456, 0.5, 3, 0, "KP情報：1.2346～1.2356 DX=0.5000"},
      {3.0, 0.1, 1, 7, "KP情報：3.0000～3.0000 DX=-0.1000"},  // one sample; any non-zero direction falls
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.want);
    mainwindow::typScreeningInput R;
    R.StartKP = r.startKP;
    R.Pitch = r.pitch;
    R.PointCount = r.n;
    R.KPDirection = r.direction;
    EXPECT_EQ(KPInfoText(R), r.want);
  }
}

TEST(ScreeningCalculation, PlanGridKeepsColumnFourTheSumOfColumnsTwoAndThree) {
  struct Row {
    int column;
    const char* column2;
    const char* changed;
    int wantColumn;  // 0: nothing written
    const char* wantText;
  } rows[] = {
      {3, "-1.2", "3", 4, "1.8"}, {3, "-1.2", "abc", 4, "-1.2"},  // not a number counts as 0
      {3, "", "", 4, "0.0"},      {3, "0.05", "0", 4, "0.1"},     // halves away from zero
      {4, "-1.2", "5", 3, "6.2"}, {4, "2", "x", 3, "-2.0"},      {1, "1", "2", 0, ""},
      {2, "1", "2", 0, ""},       {5, "1", "2", 0, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.column << " " << r.column2 << " " << r.changed);
    const std::optional<PlanCellWrite> write = PlanGridChange(r.column, r.column2, r.changed);
    if (r.wantColumn == 0) {
      EXPECT_FALSE(write);
      continue;
    }
    ASSERT_TRUE(write);
    EXPECT_EQ(write->column, r.wantColumn);
    EXPECT_EQ(write->text, r.wantText);
  }
}

TEST(ScreeningWindowRelayout, LaysOutOnlyRealSizeChangesAboveTheMinimum) {
  RelayoutPasses passes(15180, 10980);
  struct Step {
    double width, height;
    WindowState state;
    bool layout;
    const char* why;
  } steps[] = {
      {15300, 11000, WindowState::Normal, true, "first pass"},
      {15399, 11000, WindowState::Normal, false, "99 twips wider"},
      {15000, 11000, WindowState::Normal, false, "below the minimum width"},
      {15180, 10980, WindowState::Normal, true, "at the minimum"},
      {15180, 10880, WindowState::Normal, false, "below the minimum height"},
      {16500, 12000, WindowState::Maximised, true, "maximised"},
      {2400, 500, WindowState::Minimised, false, "minimised"},
      {16505, 11995, WindowState::Normal, false, "restored to its size before minimising"},
      {16505, 12200, WindowState::Normal, true, "then resized"},
      {2400, 500, WindowState::Minimised, false, "minimised again"},
      {15300, 11000, WindowState::Normal, true, "restored to another size"},
  };
  for (const Step& s : steps) EXPECT_EQ(passes.pass(s.width, s.height, s.state), s.layout) << s.why;
}

}  // namespace
