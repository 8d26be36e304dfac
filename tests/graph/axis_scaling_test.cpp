/*
 * Pins the tick values the axis routines give graphs: linear and logarithmic automatic scales,
 * fixed ranges and steps from a typAxisScale, and the label text for axis ends and plain values.
 * Ticks come back through an out-count and a vector whose values sit at indices 1..count, so every
 * check skips element 0. Several expectations compare exact doubles, fixing the rounding of ticks
 * reached by repeated additions of the step and the sign of a zero tick.
 */
#include "core/run_time_error.h"
#include "graph/axis_scaling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace graph;

namespace {

// Copies ticks[1..count]; needs ticks.size() > count.
std::vector<double> ticksOf(int count, const std::vector<double>& ticks) {
  return std::vector<double>(ticks.begin() + 1, ticks.begin() + 1 + count);
}

void expectTicks(int count, const std::vector<double>& ticks, const std::vector<double>& want) {
  const std::vector<double> got = ticksOf(count, ticks);
  ASSERT_EQ(got.size(), want.size());
  // A 1e-12 tolerance, since ticks reached by adding the step may differ from the written decimal
  // in the last bits.
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-12) << "tick " << i + 1;
}

}  // namespace

TEST(AutoScaleAxis, StepsOfOneTwoTwoAndAHalfOrFive) {
  struct Row {
    double min, max;
    int divisions;
    std::vector<double> want;
  };
  // The rows fit a step of 1, 2, 2.5 or 5 times a power of ten at or above span/divisions: (9.7 −
  // 0.3)/5 = 1.88 gives 2, (7.9 + 3.2)/5 = 2.22 gives 2.5, 0.6/5 = 0.12 gives 0.2; ticks run from
  // the multiple at or below the minimum to the one at or above the maximum.
  const Row rows[] = {
      {0.3, 9.7, 5, {0, 2, 4, 6, 8, 10}},
      {9.7, 0.3, 5, {0, 2, 4, 6, 8, 10}},  // bounds in either order
      {-3.2, 7.9, 5, {-5, -2.5, 0, 2.5, 5, 7.5, 10}},
      {-7.3, -1.2, 5, {-8, -6, -4, -2, 0}},
      {-0.3, 0.3, 5, {-0.4, -0.2, 0, 0.2, 0.4}},
      {0.5, 10.0001, 5, {0, 2, 4, 6, 8, 10}},  // within step/10000 of a multiple: that multiple
      {0.5, 10.001, 5, {0, 2, 4, 6, 8, 10, 12}},
      {1.99999, 9.5, 4, {2, 4, 6, 8, 10}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.min << " .. " << r.max << " / " << r.divisions);
    int count = 0;
    std::vector<double> ticks;
    autoScaleAxis(r.min, r.max, r.divisions, count, ticks);
    // count is the number of ticks; the vector holds one more element for index 0.
    EXPECT_EQ(ticks.size(), static_cast<size_t>(count) + 1);
    expectTicks(count, ticks, r.want);
  }
}

TEST(AutoScaleAxis, TheMiddleTickIsExactlyZeroAndBoundsCarryTheSums) {
  int count = 0;
  std::vector<double> ticks;
  autoScaleAxis(-0.3, 0.3, 5, count, ticks);
  ASSERT_EQ(count, 5);
  // An exact zero, not a near-zero sum of steps.
  EXPECT_EQ(ticks[3], 0.0);
  // Thirty and thirty-four additions of 0.05.
  autoScaleAxis(1.5, 1.7, 5, count, ticks);
  // Exact comparisons, so any change in how the walk accumulates the step shows here.
  EXPECT_EQ(ticks[1], 1.5000000000000007);
  EXPECT_EQ(ticks[static_cast<size_t>(count)], 1.7000000000000008);
}

TEST(AutoScaleAxis, NarrowRangesFarFromZeroFinish) {
  int count = 0;
  std::vector<double> ticks;
  // A span of 1e-6 at 1e9, where neighbouring doubles lie about 1.2e-7 apart; the test asks only
  // that the call returns with 2..8 ticks covering the range.
  autoScaleAxis(1e9, 1e9 + 1e-6, 5, count, ticks);
  ASSERT_GE(count, 2);
  EXPECT_LE(count, 8);
  EXPECT_LE(ticks[1], 1e9);
  EXPECT_GE(ticks[static_cast<size_t>(count)], 1e9 + 1e-6);

  autoScaleAxis(5, 5, 5, count, ticks);  // a range of zero width: the smallest step
  EXPECT_GE(count, 1);
  EXPECT_LE(count, 2);
  // Zero divisions is rejected with core::RunTimeError.
  EXPECT_THROW(autoScaleAxis(0, 1, 0, count, ticks), core::RunTimeError);
}

TEST(AutoScaleLogAxis, DecadesAroundTheRange) {
  struct Row {
    double min, max;
    std::vector<double> want;
  };
  // Ticks are successive powers of ten from the decade below the minimum to the first at or above
  // the maximum; a maximum that is a power of ten is not extended, so 1..100 ends at 100.
  const Row rows[] = {
      {0.5, 2000, {0.1, 1, 10, 100, 1000, 10000}},
      {1, 100, {0.1, 1, 10, 100}},  // a minimum that is a power of ten gets the decade below
      {0.001, 0.001, {0.0001, 0.001}},
      {2000, 0.5, {0.1, 1, 10, 100, 1000, 10000}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.min << " .. " << r.max);
    int count = 0;
    std::vector<double> ticks;
    autoScaleLogAxis(r.min, r.max, count, ticks);
    const std::vector<double> got = ticksOf(count, ticks);
    ASSERT_EQ(got.size(), r.want.size());
    // EXPECT_DOUBLE_EQ allows four ulps, as powers of ten below one are not exact in binary.
    for (size_t i = 0; i < got.size(); ++i) EXPECT_DOUBLE_EQ(got[i], r.want[i]);
  }
  int count = 0;
  std::vector<double> ticks;
  autoScaleLogAxis(0, 1, count, ticks);  // a bound at or below zero: the lowest tick is 1e-36
  EXPECT_DOUBLE_EQ(ticks[1], 1e-36);
}

TEST(GetAxisTicks, AutomaticAndFixedRanges) {
  int xCount = 0, yCount = 0;
  std::vector<double> xTicks, yTicks;
  // A default typAxisScale leaves both axes automatic.
  typAxisScale scale;
  GetAxisTicks(0.3, 9.7, 0.3, 9.7, 5, 5, scale, xCount, xTicks, yCount, yTicks);
  expectTicks(xCount, xTicks, {0, 2, 4, 6, 8, 10});
  expectTicks(yCount, yTicks, {0, 2, 4, 6, 8, 10});

  // The y maximum fixed at 12: the range 0.3..12 scales to steps of 2.5 and ends at 12.
  scale.FixY = 1;
  scale.YMax = 12;
  GetAxisTicks(0.3, 9.7, 0.3, 9.7, 5, 5, scale, xCount, xTicks, yCount, yTicks);
  // (12 − 0.3)/5 = 2.34 rounds up to a step of 2.5.
  expectTicks(yCount, yTicks, {0, 2.5, 5, 7.5, 10, 12});

  // A fixed step that does not divide the range leaves a shorter last interval.
  typAxisScale stepped;
  stepped.FixX = 1;
  stepped.XMin = 0;
  stepped.XMax = 10;
  stepped.XStep = 3;
  // The fixed X range ignores the data range 1..2.
  GetAxisTicks(1, 2, 1, 2, 5, 5, stepped, xCount, xTicks, yCount, yTicks);
  expectTicks(xCount, xTicks, {0, 3, 6, 9, 10});

  // A fixed flag with unset fields is automatic.
  typAxisScale unset;
  unset.FixX = 1;
  GetAxisTicks(0.3, 9.7, 0.3, 9.7, 5, 5, unset, xCount, xTicks, yCount, yTicks);
  expectTicks(xCount, xTicks, {0, 2, 4, 6, 8, 10});

  // A fixed step of zero is rejected.
  stepped.XStep = 0;
  EXPECT_THROW(GetAxisTicks(1, 2, 1, 2, 5, 5, stepped, xCount, xTicks, yCount, yTicks), core::RunTimeError);
}

TEST(GetAxisTicks, AFlatRangeIsWidenedByOne) {
  int xCount = 0, yCount = 0;
  std::vector<double> xTicks, yTicks;
  // Y data 2..2 becomes 2..3: 1/5 gives steps of 0.2 and six ticks, the first reached by ten
  // additions of 0.2 from zero.
  GetAxisTicks(0, 10, 2, 2, 5, 5, typAxisScale{}, xCount, xTicks, yCount, yTicks);
  ASSERT_EQ(yCount, 6);
  EXPECT_EQ(yTicks[1], 1.9999999999999998);  // ten additions of 0.2
  EXPECT_NEAR(yTicks[6], 3, 1e-12);
  EXPECT_NEAR(yTicks[2] - yTicks[1], 0.2, 1e-12);
}

TEST(GetAxisTicks, AWalkThroughZeroLandsOnZero) {
  // From -0.6000000000000001 (three additions of 0.2) three more additions end at -5.6e-17, a
  // label of "-0"; likewise for steps of 0.1 and 0.025. Step 1 reaches zero exactly.
  struct Row {
    double min, max;
    int zeroTick;
  };
  // Steps 0.2, 0.1, 0.025 and 1; in each the fourth tick is zero, e.g. -0.6, -0.4, -0.2, 0 for the
  // first row.
  const Row rows[] = {{-0.55, 0.35, 4}, {-0.27, 0.2, 4}, {-0.07, 0.05, 4}, {-2.7, 2.0, 4}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.min << " .. " << r.max);
    int xCount = 0, yCount = 0;
    std::vector<double> xTicks, yTicks;
    GetAxisTicks(0, 1, r.min, r.max, 5, 5, typAxisScale{}, xCount, xTicks, yCount, yTicks);
    ASSERT_GE(yCount, r.zeroTick);
    EXPECT_EQ(yTicks[static_cast<size_t>(r.zeroTick)], 0.0);
    // -0.0 == 0.0 holds, so only signbit catches a tick left at negative zero.
    EXPECT_FALSE(std::signbit(yTicks[static_cast<size_t>(r.zeroTick)]));
  }
}

TEST(AxisEndLabel, AThousandthOfTheSpan) {
  struct Row {
    double value, span;
    const char* want;
  };
  const Row rows[] = {
      {1.610951292, 1.610951292, "1.61"}, {12.3456789, 1.6, "12.35"},   {20.1634, 20.16, "20.2"},
      {1610.951292, 1610.95, "1611"},     {20163.4, 20000, "20163"},     {3.5, 0.544, "3.5"},
      {4.0440001, 0.544, "4.044"},        {2.0, 1.0, "2"},               {-0.0004, 1.0, "0"},
      {0.1234567, 0.1, "0.123"},          {5.0, 0.0, "5"},
  };
  // Decimals follow the span: 1.6 keeps two (12.35), 20.16 one (20.2), 0.544 and 0.1 three,
  // 1610.95 and above none; trailing zeros go (3.5, 2), -0.0004 shows as 0 with no sign, and a
  // zero span still gives 5.
  for (const Row& r : rows) EXPECT_EQ(axisEndLabel(r.value, r.span), r.want) << r.value << " on " << r.span;
}

TEST(FormatByMagnitude, DecimalsByExponent) {
  struct Row {
    double value;
    const char* want;
  };
  const Row rows[] = {
      {0.0123, "0.0123"}, {0.5, "0.50000"}, {5, "5.0000"},          {12.5, "12.500"},      {123.456, "123.46"},
      {1234.5, "1234.5"}, {99999, "99999"}, {0.00123, "1.230E-03"}, {123456, "1.235E+05"}, {9.99999, "10.0000"},
      {-0.5, "-0.50000"}, {0, "0.0"},       {1e-40, "0.0"},         {-2.5, "-2.5000"},
  };
  // Decimals shrink as the integer part grows (0.50000, 5.0000, 12.500, 123.46, 1234.5, 99999);
  // 0.00123 and 123456 fall to E notation; 9.99999 rounds to 10.0000 keeping the decimals of its
  // first magnitude; 0 and 1e-40 give 0.0; a minus sign leaves the layout alone.
  for (const Row& r : rows) EXPECT_EQ(FormatByMagnitude(r.value), r.want) << r.value;
}
