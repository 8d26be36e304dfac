/*
 * Tests the smoothing that averages a profile's PSD lines into fractional-octave points, B bands
 * per octave, each holding frequency in Re and averaged PSD in Im. It also covers the smoothing's
 * diagnostic table and the ratio routine that compares two PSDs line by line. The PSD routine
 * itself serves as the reference, with line k stored at psd[k + 1]. Points are 1-based and element
 * 0 is unused.
 */
#include "analysis/psd_smoothing.h"

#include "analysis/psd.h"
#include "core/run_time_error.h"
#include "core/text_routines.h"
#include "signal_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

using core::typComplex;
using signal_test::DebugFolder;
using signal_test::roughProfile;
using signal_test::series;

namespace {

// count starts at -1 so that a test can see whether the routine set it.
struct Smoothed {
  int count = -1;
  std::vector<typComplex> points;
};

// n is the vector size less one because element 0 is unused; window and padding pass straight
// through.
Smoothed smooth(const std::vector<double>& y, double dx, int B, int window = 0, int padding = 1) {
  Smoothed s;
  analysis::Cal_PSD平滑化(static_cast<int>(y.size()) - 1, y, dx, window, padding, B, s.count, s.points);
  return s;
}

}  // namespace

TEST(PsdSmoothing, FourLinesGiveOnePointTheFirstLineItself) {
  const std::vector<double> y = series({1, 2, 4, 3});
  std::vector<double> psd;
  analysis::Cal_PSD_単体処理(4, y, 0.5, 0, 1, psd);
  const Smoothed s = smooth(y, 0.5, 3);
  ASSERT_EQ(s.count, 1);
  ASSERT_EQ(s.points.size(), 2u);
  EXPECT_EQ(s.points[1].Re, 0.5);  // df = 1 / (4 · 0.5)
  EXPECT_EQ(s.points[1].Im, psd[2]);
}

// n = 512 at dx = 0.25: N = 512, df = 1/128, 256 lines up to the Nyquist frequency 2.
TEST(PsdSmoothing, SparseLinesAreTheirOwnCentresThenCentresGrowByTheBandRatio) {
  const std::vector<double> y = roughProfile(512, 0.25);
  std::vector<double> psd;
  analysis::Cal_PSD_単体処理(512, y, 0.25, 1, 1, psd);
  const double df = 1.0 / 128;
  // r = 2^(1/3) is the ratio between neighbouring centres for B = 3.
  const double r = std::pow(2.0, 1.0 / 3);
  const Smoothed s = smooth(y, 0.25, 3, 1, 1);
  ASSERT_GT(s.count, 10);
  ASSERT_EQ(s.points.size(), static_cast<size_t>(s.count) + 1);

  // Lines 1..4 are 2, 1.5 and 1.33 apart (above r = 1.26): each is its own centre; from line 5
  // on the centres grow by r from 4·df.
  std::vector<double> centres{0.0};
  // The while loop below builds one centre beyond count, which is needed as the upper neighbour of
  // the last point.
  for (int k = 1; k <= 4; ++k) centres.push_back(k * df);
  while (centres.size() <= static_cast<size_t>(s.count) + 1) centres.push_back(r * centres.back());
  for (int k = 1; k <= s.count; ++k) EXPECT_DOUBLE_EQ(s.points[k].Re, centres[k]) << "point " << k;
  EXPECT_LE(s.points[s.count].Re, 2.0);  // the last centre counted only closes the band before it

  // Point 1 is line 1; point k averages the lines above the geometric mean of centres k-1 and k,
  // up to and including the one of centres k and k+1.
  EXPECT_EQ(s.points[1].Im, psd[2]);
  for (int k = 2; k <= s.count; ++k) {
    // Band edges are the geometric means of neighbouring centres; a line exactly at the lower edge
    // belongs to the band below.
    const double from = std::sqrt(centres[k - 1] * centres[k]);
    const double to = std::sqrt(centres[k] * centres[k + 1]);
    double sum = 0.0;
    int lines = 0;
    for (int i = 1; i <= 256; ++i) {
      if (i * df > from && i * df <= to) {
        sum += psd[i + 1];
        ++lines;
      }
    }
    ASSERT_GT(lines, 0) << "point " << k;
    // The tolerance is relative to the expected average.
    EXPECT_NEAR(s.points[k].Im, sum / lines, 1e-12 * std::abs(sum / lines)) << "point " << k;
  }
}

TEST(PsdSmoothing, ZeroBandsPerOctaveDividesByZero) {
  int count = 0;
  std::vector<typComplex> points;
  try {
    // B = 0 makes the routine throw DivisionByZero instead of returning.
    analysis::Cal_PSD平滑化(4, series({1, 2, 4, 3}), 1.0, 0, 1, 0, count, points);
    ADD_FAILURE() << "no error";
  } catch (const core::RunTimeError& e) {
    EXPECT_EQ(e.number(), core::ErrorNumber::DivisionByZero);
  }
}

TEST(PsdSmoothing, DumpShowsEveryLineAndTheBandsWhileTheyLast) {
  DebugFolder debug(0, true);
  const Smoothed s = smooth(roughProfile(64, 0.25), 0.25, 1);
  const auto lines = debug.lines("PSD平滑化.csv");
  // n = 64 at 0.25 m gives df = 1/16 = 0.0625 and M = 32 lines.
  ASSERT_EQ(lines.size(), 33u);  // header and M = 32 lines
  EXPECT_EQ(lines[0], "No, WN, PSD, WN比, WN比判定, 平滑化WN(X軸), B-Start, 自至内最小行, 平滑化PSD(Y軸)");
  const char* e = "0.0000000000E+00";
  // Row 1 holds index, WN = df, PSD, WN ratio 0, judgement 1, smoothed WN df, B-Start 0, minimum
  // row 1 and a smoothed PSD equal to the line's own value.
  EXPECT_EQ(lines[1], "1," + core::FormatNumber(0.0625, e) + "," + core::FormatNumber(s.points[1].Im, e) + "," +
                          core::FormatNumber(0.0, e) + ",1," + core::FormatNumber(0.0625, e) + "," +
                          core::FormatNumber(0.0, e) + ",1," + core::FormatNumber(s.points[1].Im, e));
  // Once the bands have run out, their columns are left empty.
  EXPECT_TRUE(lines[32].ends_with(",0,,,,")) << lines[32];
}

TEST(PsdRatio, SquareRootOfTheComparedOverTheReferenceUpToNyquist) {
  const std::vector<double> a = series({9, 1, 1, 1, 4, 1, 1, 1});
  const std::vector<double> b = series({1, 4, 9, 1, 1, 1, 9, 4});
  int count = -1;
  std::vector<typComplex> points;
  analysis::Cal_PSD比(8, a, 8, b, 0.5, count, points);
  ASSERT_EQ(count, 4);  // lines 1..N/2, the Nyquist line included
  ASSERT_EQ(points.size(), 5u);
  const double want[] = {2.0, 3.0, 1.0, 0.5};
  for (int k = 1; k <= 4; ++k) {
    // Re is k / (N · dx), i.e. k / 4 for N = 8 and dx = 0.5.
    EXPECT_EQ(points[k].Re, k / (8 * 0.5)) << "line " << k;
    EXPECT_EQ(points[k].Im, want[k - 1]) << "line " << k;
  }
  // A series compared with itself gives 1 at every line.
  analysis::Cal_PSD比(8, a, 8, a, 0.5, count, points);
  for (int k = 1; k <= count; ++k) EXPECT_EQ(points[k].Im, 1.0);
}

TEST(PsdRatio, DifferentLengthsGiveNoPointsAndAZeroReferenceAnEmptyPoint) {
  int count = -1;
  std::vector<typComplex> points(3);
  // Different lengths give count 0 and shrink points to element 0 alone.
  analysis::Cal_PSD比(8, series({1, 1, 1, 1, 1, 1, 1, 1}), 4, series({1, 1, 1, 1}), 1.0, count, points);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(points.size(), 1u);
  analysis::Cal_PSD比(4, series({1, 0, 4, 1}), 4, series({1, 1, 1, 1}), 1.0, count, points);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(points[1].Im, core::kUnset);  // zero reference: no value, never an infinity
  EXPECT_EQ(points[2].Im, 0.5);
  // PsdRatio on two zeros also gives the unset value.
  EXPECT_EQ(analysis::PsdRatio(0, 0), core::kUnset);
}
