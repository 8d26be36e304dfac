/*
 * Exercises analysis::SlopeFilter, which fills a.SlopeWork from the 1-based a.Profile. In mode 0
 * each element is the step to the next sample times InvPitch, and the last element is 0. In mode 1
 * the profile is rebuilt from y[1] by summing only the steps whose slope stays below the cut in
 * magnitude. Each case also checks the statistics fields and that the caller's Valid flag
 * survives.
 */
#include "analysis/slope_filter.h"

#include "core/run_time_error.h"
#include "signal_test_support.h"

#include <gtest/gtest.h>

using signal_test::series;
using signal_test::valuesOf;

namespace {

// PointCount is one less than the vector's length because element 0 is padding; InvPitch turns mm
// per step into mm per metre, so pitch 0.25 gives 4.
core::typProfileAnalysis record(std::vector<double> values, double pitch) {
  core::typProfileAnalysis a;
  a.InvPitch = 1.0 / pitch;
  a.PointCount = static_cast<int>(values.size()) - 1;
  a.Profile.Values = std::move(values);
  return a;
}

}  // namespace

TEST(SlopeFilter, SlopeSeriesAndRebuiltProfile) {
  struct Row {
    std::vector<double> y;
    double pitch;
    int mode;
    double cut;
    std::vector<double> want;
  };
  // Worked case at pitch 1: the steps 1, 1, 8, 1 give slopes {1,1,8,1,0}; with cut 5 the 8 is
  // dropped, and summing 1, 1, 0, 1 from y[1]=0 gives {0,1,2,2,3}.
  const Row rows[] = {
      {series({0, 1, 2, 10, 11}), 1.0, 0, 5.0, {1, 1, 8, 1, 0}},
      {series({0, 1, 2, 10, 11}), 1.0, 1, 5.0, {0, 1, 2, 2, 3}},  // the 8 mm jump removed
      {series({0, 1, 2, 10, 11}), 1.0, 1, 8.0, {0, 1, 2, 2, 3}},  // a slope equal to the cut goes too
      {series({0, 1, 2, 10, 11}), 1.0, 1, 8.5, {0, 1, 2, 10, 11}},
      {series({0, 1, 2, 10, 11}), 1.0, 2, -1.0, {0, 0, 0, 0, 0}},   // every slope reaches a negative cut
      {series({0, 1, 2, 10, 11}), 0.25, 0, 5.0, {4, 4, 32, 4, 0}},  // mm per m
      {series({0, 1, 2, 10, 11}), 0.25, 1, 5.0, {0, 1, 2, 2, 3}},   // 4 mm/m stays, 32 mm/m goes
      {series({0, 1, 2, 10, 11}), 0.25, 1, 4.0, {0, 0, 0, 0, 0}},
      {series({0, 1, 2, 10, 11}), 0.25, 1, 40.0, {0, 1, 2, 10, 11}},
      {series({5}), 1.0, 0, 5.0, {0}},
      {series({5}), 1.0, 1, 5.0, {5}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "pitch " << r.pitch << " mode " << r.mode << " cut " << r.cut);
    core::typProfileAnalysis a = record(r.y, r.pitch);
    a.SlopeWork.Valid = true;
    analysis::SlopeFilter(a, r.mode, r.cut);
    ASSERT_EQ(a.SlopeWork.Values.size(), r.y.size());
    EXPECT_EQ(valuesOf(a.SlopeWork.Values), r.want);
    EXPECT_EQ(a.SlopeWork.MinValue, a.SlopeWork.Stat.Min);
    EXPECT_EQ(a.SlopeWork.MaxValue, a.SlopeWork.Stat.Max);
    EXPECT_TRUE(a.SlopeWork.Valid);  // the flag is the caller's
  }
}

TEST(SlopeFilter, StatisticsDescribeTheResult) {
  core::typProfileAnalysis a = record(series({0, 1, 2, 10, 11}), 1.0);
  analysis::SlopeFilter(a, 0, 5.0);
  EXPECT_EQ(a.SlopeWork.Stat.Min, 0.0);
  EXPECT_EQ(a.SlopeWork.Stat.Max, 8.0);
  // The mean runs over all five elements, the trailing 0 included: (1+1+8+1+0)/5 = 11/5.
  EXPECT_DOUBLE_EQ(a.SlopeWork.Stat.Mean, 11.0 / 5);
}

// No 16-bit sample counter: a 40,000-sample profile (10 km at 0.25 m) is filtered whole.
TEST(SlopeFilter, WorksOnProfilesBeyondThirtyTwoThousandSamples) {
  const int n = 40000;
  std::vector<double> y(n + 1, 0.0);
  for (int i = 1; i <= n; ++i) y[i] = 0.001 * (i % 97) + (i == 35000 ? 50.0 : 0.0);
  core::typProfileAnalysis a = record(y, 0.25);
  // The spike at 35000 makes steps of +50 and -50 mm, 200 mm/m in magnitude at pitch 0.25, so both
  // exceed the cut; the wrap of i % 97 is only 0.384 mm/m and stays.
  analysis::SlopeFilter(a, 1, 100.0);
  ASSERT_EQ(a.SlopeWork.Values.size(), static_cast<size_t>(n) + 1);
  // Steps below the cut are reproduced; the spike's two 200 mm/m steps are flattened.
  EXPECT_NEAR(a.SlopeWork.Values[34999], y[34999], 1e-9);
  EXPECT_NEAR(a.SlopeWork.Values[35000], y[34999], 1e-9);
  EXPECT_NEAR(a.SlopeWork.Values[n], y[n] - (y[35001] - y[34999]), 1e-6);
  analysis::SlopeFilter(a, 0, 100.0);
  EXPECT_EQ(a.SlopeWork.Values[n], 0.0);
  EXPECT_DOUBLE_EQ(a.SlopeWork.Values[34999], (y[35000] - y[34999]) / 0.25);
}

TEST(SlopeFilter, ProfileWithoutSamplesRaisesAndLeavesTheResult) {
  core::typProfileAnalysis a = record(series({}), 1.0);
  a.SlopeWork.Values = {0.0, 7.0};
  // With PointCount 0 the call throws before SlopeWork is written, so its earlier contents remain.
  EXPECT_THROW(analysis::SlopeFilter(a, 0, 1.0), core::RunTimeError);
  EXPECT_EQ(a.SlopeWork.Values, (std::vector<double>{0.0, 7.0}));
}
