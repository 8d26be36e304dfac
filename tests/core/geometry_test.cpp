/*
 * Tests the plane-geometry helpers of core/geometry.h, mostly against the square from 0 to 10.
 * They cover a point distance that must not overflow, out-codes and line clipping in the
 * Cohen–Sutherland manner, point-in-rectangle and rectangle overlap, and a base-10 logarithm. A
 * MessageRecorder catches the one reported case, a distance beyond the range of double, which is
 * shown as a message and returns zero.
 */
#include "core/geometry.h"
#include "core/run_time_error.h"
#include "support/message_recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace core;

TEST(Geometry, DistanceWithoutOverflow) {
  EXPECT_DOUBLE_EQ(mlDistPointToPoint(0, 0, 3, 4), 5.0);
  EXPECT_EQ(mlDistPointToPoint(2, 7, 2, 7), 0.0);
  // Squaring 1e200 would overflow, so a result this close to sqrt(2) times 1e200 shows that the
  // values are scaled before squaring.
  EXPECT_NEAR(mlDistPointToPoint(0, 0, 1e200, 1e200) / 1e200, std::sqrt(2.0), 1e-15);
  EXPECT_DOUBLE_EQ(mlDistPointToPoint(-1, 0, 2, 0), 3.0);
  const double big = std::numeric_limits<double>::max() / 4;
  // The true distance is max/2, which a double can still hold.
  EXPECT_NEAR(mlDistPointToPoint(-big, 0, big, 0) / big, 2.0, 1e-15);
}

TEST(Geometry, DistanceBeyondTheRangeIsLoggedAndGivesZero) {
  testing_support::MessageRecorder recorder;
  const double max = std::numeric_limits<double>::max();
  // The true distance, 2*sqrt(2)*max, exceeds a double, so the result is 0 and one message names
  // the routine in its title.
  EXPECT_EQ(mlDistPointToPoint(-max, -max, max, max), 0.0);
  ASSERT_EQ(recorder.count(), 1u);
  EXPECT_NE(recorder.last().title.find("mlDistPointToPoint"), std::string::npos);
}

TEST(Geometry, OutCodes) {
  // A point on an edge counts as inside. (-1,5) sets bit 1 for x left of the square, (-1,11) gives
  // 9, adding 8 for y above it, and (11,-1) sets the remaining bits 2 and 4, giving 6.
  EXPECT_EQ(mlOutCode(0, 10, 0, 10, 5, 5), 0);
  EXPECT_EQ(mlOutCode(0, 10, 0, 10, 0, 10), 0);  // on an edge
  EXPECT_EQ(mlOutCode(0, 10, 0, 10, -1, 5), 1);
  EXPECT_EQ(mlOutCode(0, 10, 0, 10, 11, -1), 6);
  EXPECT_EQ(mlOutCode(0, 10, 0, 10, -1, 11), 9);
}

TEST(Geometry, ClipLineAgainstTheRectangle) {
  struct Row {
    double x1, y1, x2, y2;
    int result;
    double wx1, wy1, wx2, wy2;
  };
  // Each row holds the segment, the expected return (1 if part of it lies in the square, 0 if none
  // does) and the clipped ends. The diagonal from (-5,20) to (20,-5) runs along x+y=15, so it
  // enters at (5,10) and leaves at (10,5).
  const Row rows[] = {
      {-5, 5, 15, 5, 1, 0, 5, 10, 5},         // horizontal, both ends cut
      {5, -5, 5, 20, 1, 5, 0, 5, 10},         // vertical, clamped without division
      {-5, -5, -1, 20, 0, 0, 0, 0, 0},        // wholly left of the rectangle
      {2, 3, 8, 9, 1, 2, 3, 8, 9},            // inside: unchanged
      {-1, 12, 12, -1, 1, 1, 10, 10, 1},      // ends beyond different edges
      {-5, 20, 20, -5, 1, 5, 10, 10, 5},      // diagonal through the corner area
      {-1e308, 5, 1e308, 5, 1, 0, 5, 10, 5},  // ends at the limits of a Double
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.x1 << "," << r.y1 << " - " << r.x2 << "," << r.y2);
    double x1 = r.x1, y1 = r.y1, x2 = r.x2, y2 = r.y2;
    // The ends are passed as variables and overwritten with the clipped points.
    ASSERT_EQ(mlClipLine(0, 0, 10, 10, x1, y1, x2, y2), r.result);
    if (r.result == 0) continue;
    EXPECT_DOUBLE_EQ(x1, r.wx1);
    EXPECT_DOUBLE_EQ(y1, r.wy1);
    EXPECT_DOUBLE_EQ(x2, r.wx2);
    EXPECT_DOUBLE_EQ(y2, r.wy2);
  }
}

TEST(Geometry, PointInRectAndRectOverlap) {
  // Points on the border count as inside.
  EXPECT_TRUE(mlPointInRect(0, 5, 10, 10, 0, 0));
  EXPECT_TRUE(mlPointInRect(10, 10, 10, 10, 0, 0));
  EXPECT_FALSE(mlPointInRect(10.0001, 5, 10, 10, 0, 0));
  EXPECT_FALSE(mlRectOverlap(0, 4, 10, 6, 4, 0, 6, 10));     // a cross holds no corner of the other
  EXPECT_TRUE(mlRectOverlap(0, 0, 10, 10, 10, 10, 20, 20));  // touching corners
  EXPECT_TRUE(mlRectOverlap(0, 0, 10, 10, 2, 2, 3, 3));      // B inside A
  EXPECT_TRUE(mlRectOverlap(2, 2, 3, 3, 0, 0, 10, 10));      // A inside B
  EXPECT_FALSE(mlRectOverlap(0, 0, 10, 10, 11, 0, 20, 10));
}

TEST(Geometry, Log10) {
  EXPECT_NEAR(Log10(1000), 3.0, 1e-15);
  EXPECT_NEAR(Log10(0.01), -2.0, 1e-15);
  // Zero and negative arguments raise RunTimeError instead of returning a value.
  EXPECT_THROW(Log10(0), RunTimeError);
  EXPECT_THROW(Log10(-1), RunTimeError);
}
