#include "analysis/moving_average.h"

#include "core/run_time_error.h"
#include "signal_test_support.h"

#include <gtest/gtest.h>

using signal_test::DebugFolder;
using signal_test::series;

namespace {

std::vector<double> squares(int n) {
  std::vector<double> y(static_cast<size_t>(n) + 1, 0.0);
  for (int i = 1; i <= n; ++i) y[i] = static_cast<double>(i) * i;
  return y;
}

}  // namespace

// y(i) = i² for i = 1..10, extended point-symmetrically: y(0) = 2·1 - 4 = -2, y(-1) = 2·1 - 9 = -7,
// y(11) = 200 - 81 = 119. The window of m samples covers k-h .. k-h+m-1 with h = round((m+1)/2),
// halves to even: centred one sample late for odd m.
TEST(MovingAverage, WindowSitsWhereThePaddingHalfPutsIt) {
  struct Row {
    int m;
    int k;
    double mean;
  };
  const Row rows[] = {
      {1, 5, 16.0},                            // h = 1: sample k-1
      {1, 1, -2.0},                            // the extension before sample 1
      {2, 5, (9.0 + 16.0) / 2},                // h = 2: k-2 .. k-1
      {3, 5, (9.0 + 16.0 + 25.0) / 3},         // h = 2: k-2 .. k
      {3, 1, (-7.0 - 2.0 + 1.0) / 3},          // reaches two samples into the front extension
      {3, 10, (64.0 + 81.0 + 100.0) / 3},      // the last output
      {4, 5, (9.0 + 16.0 + 25.0 + 36.0) / 4},  // h = 2: k-2 .. k+1
      {4, 10, (64.0 + 81.0 + 100.0 + 119.0) / 4},
      {5, 6, (9.0 + 16.0 + 25.0 + 36.0 + 49.0) / 5},       // h = 3: k-3 .. k+1
      {6, 5, (1.0 + 4.0 + 9.0 + 16.0 + 25.0 + 36.0) / 6},  // h = 4: k-4 .. k+1
  };
  const std::vector<double> y = squares(10);
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "m " << r.m << " k " << r.k);
    std::vector<double> difference, mean;
    analysis::sub移動平均計算用_観音開き作成(r.m, 10, y, difference, mean);
    ASSERT_EQ(mean.size(), 11u);
    ASSERT_EQ(difference.size(), 11u);
    EXPECT_DOUBLE_EQ(mean[r.k], r.mean);
    EXPECT_DOUBLE_EQ(difference[r.k], y[r.k] - r.mean);
    EXPECT_EQ(mean[0], 0.0);
  }
}

TEST(MovingAverage, ConstantProfileGivesItselfAndZeroDifference) {
  const std::vector<double> y(13, 2.5);
  for (int m : {1, 2, 3, 4, 7, 12}) {
    SCOPED_TRACE(testing::Message() << "m " << m);
    std::vector<double> difference, mean;
    analysis::sub移動平均計算用_観音開き作成(m, 12, y, difference, mean);
    for (int k = 1; k <= 12; ++k) {
      EXPECT_EQ(mean[k], 2.5);
      EXPECT_EQ(difference[k], 0.0);
    }
  }
}

TEST(MovingAverage, StraightLineWithThreeSamplesLagsOneSampleEverywhere) {
  std::vector<double> y(21, 0.0);
  for (int i = 1; i <= 20; ++i) y[i] = i;
  std::vector<double> difference, mean;
  analysis::sub移動平均計算用_観音開き作成(3, 20, y, difference, mean);
  for (int k = 1; k <= 20; ++k) {
    EXPECT_DOUBLE_EQ(mean[k], k - 1.0) << "k " << k;
    EXPECT_DOUBLE_EQ(difference[k], 1.0) << "k " << k;
  }
}

TEST(MovingAverage, FaultsReachTheCallerAndLeaveTheOutputs) {
  struct Row {
    int m;
    int n;
    core::ErrorNumber error;
  };
  const Row rows[] = {
      {0, 5, core::ErrorNumber::DivisionByZero},        // a cut-off of half the pitch or less
      {11, 5, core::ErrorNumber::SubscriptOutOfRange},  // h = 6 >= n
  };
  const std::vector<double> y = squares(5);
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "m " << r.m);
    std::vector<double> difference{9.0}, mean{9.0};
    try {
      analysis::sub移動平均計算用_観音開き作成(r.m, r.n, y, difference, mean);
      ADD_FAILURE() << "no error";
    } catch (const core::RunTimeError& e) {
      EXPECT_EQ(e.number(), r.error);
    }
    EXPECT_EQ(mean, std::vector<double>{9.0});
    EXPECT_EQ(difference, std::vector<double>{9.0});
  }
}

// A window fits a profile exactly when the profile holds more samples than the window's fold.
TEST(MovingAverage, AProfileTakesAWindowWhenItHoldsMoreSamplesThanTheFold) {
  for (int m = 1; m <= 12; ++m) {
    for (int n = 1; n <= 10; ++n) {
      std::vector<double> difference, mean;
      bool fits = true;
      try {
        analysis::sub移動平均計算用_観音開き作成(m, n, squares(n), difference, mean);
      } catch (const core::RunTimeError&) {
        fits = false;
      }
      EXPECT_EQ(fits, n > analysis::movingAverageFold(m)) << "m " << m << " n " << n;
    }
  }
}

TEST(MovingAverage, DumpsItsExtensionUnderItsOwnName) {
  DebugFolder debug(1);
  std::vector<double> difference, mean;
  analysis::sub移動平均計算用_観音開き作成(3, 3, series({1, 2, 4}), difference, mean);
  EXPECT_EQ(debug.files(), std::vector<std::string>{"観音開きデータ(移動平均フィルター).csv"});
  EXPECT_EQ(debug.lines("観音開きデータ(移動平均フィルター).csv").front(), "No, 観音開個数折り返し個数 = 2");
}
