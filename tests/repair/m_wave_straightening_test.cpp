/*
 * Checks the M-wave straightening, which joins each pair of neighbouring tops with a straight line
 * and keeps the wave before the first top and after the last. It also checks how repair-plan KP
 * bounds map to point indices and how tops and valleys are listed. The helpers straightened and
 * listed pass a Range and the fixed 1000 m pitch to the routines under test. They turn the
 * one-based outputs into plain vectors, so each case table compares whole waves or (index, height)
 * lists. A range switch of 0 ignores the bounds, and a switch of 1 limits the work to the points
 * between them.
 */
#include "repair/m_wave_straightening.h"

#include "analysis/iri_test_support.h"
#include "core/text_routines.h"
#include "repair_test_support.h"
#include "support/message_recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using core::kUnset;
using repair_test::dataOf;
using repair_test::oneBased;

// Positions in these tests: a pitch of 1000 m puts point i at KP i - 1 (or, falling, at
// startKp - (i - 1)), so range bounds between whole kilometres pick points without rounding.
constexpr double kKmPitch = 1000.0;

// The field order is what the case tables' brace lists fill: switch, from, to, direction, start
// KP. So {1, 4.5, 7.5, 1, 10.0} is a falling-KP range from 4.5 to 7.5 starting at KP 10. A bound
// left at kUnset is open.
struct Range {
  int rangeSwitch = 0;
  double from = kUnset;
  double to = kUnset;
  int direction = 0;
  double startKp = 0.0;
};

// The waves are one-based, so the point count passed is one less than the vector size. A false
// return fails the calling test through EXPECT_TRUE, but the output is still returned for
// comparison.
std::vector<double> straightened(const std::vector<double>& m, const Range& r = {}) {
  core::typSeries out;
  EXPECT_TRUE(repair::Cal_補修形状_M波の直線化(static_cast<int>(m.size()) - 1, m, out, r.rangeSwitch, r.direction,
                                               r.startKp, kKmPitch, r.from, r.to));
  return dataOf(out);
}

// With two tops, points 2 (height 1) and 4 (height 2) are joined, so point 3 gets 1 + (2 - 1) * 1
// / 2 = 1.5. Equal tops at points 3 and 7 give a flat line of 5. A point higher than a neighbour
// by less than 1e-9 is no top, so 3 + 5e-10 beside 3 stays plain, and a wave left with one top is
// unchanged.
TEST(MWaveStraightening, JoinsConsecutiveTopsAndKeepsTheWaveOutside) {
  const struct {
    const char* what;
    std::vector<double> m;
    std::vector<double> want;
  } cases[] = {
      {"two tops", oneBased({0, 1, 0, 2, 0}), {0, 1, 1.5, 2, 0}},
      {"equal tops: no division", oneBased({0, 1, 5, 2, 1, 3, 5, 1, 0}), {0, 1, 5, 5, 5, 5, 5, 1, 0}},
      {"a level top is no top", oneBased({0, 1, 3, 3, 1, 0}), {0, 1, 3, 3, 1, 0}},
      {"within 1e-9 counts as level", oneBased({0, 3, 3 + 5e-10, 0, 4, 0}), {0, 3, 3 + 5e-10, 0, 4, 0}},
      {"no top at all", oneBased({4, 3, 2, 1}), {4, 3, 2, 1}},
      {"one point", oneBased({7}), {7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(straightened(c.m), c.want);
  }
}

TEST(MWaveStraightening, StatisticsOfTheLine) {
  core::typSeries out;
  ASSERT_TRUE(repair::Cal_補修形状_M波の直線化(5, oneBased({0, 1, 0, 2, 0}), out, 0, 0, 0, 1.0, kUnset, kUnset));
  EXPECT_EQ(out.Stat.Max, 2);
  EXPECT_EQ(out.MaxValue, 2);
  EXPECT_EQ(out.Stat.Min, 0);
  EXPECT_DOUBLE_EQ(out.Stat.Mean, 4.5 / 5);
}

// Tops at points 2, 4, 6 and 8 (heights 2, 4, 6, 3); unlimited M' = (0, 2, 3, 4, 5, 6, 4.5, 3, 0).
TEST(MWaveStraightening, LimitedToTheRepairPlanRange) {
  const std::vector<double> m = oneBased({0, 2, 0, 4, 0, 6, 0, 3, 0});
  const std::vector<double> climb = oneBased({0, 1, 3, 2, 4, 9, 7, 8, 0});  // no top at 4 or 5
  // Bounds between whole kilometres pick points without rounding: 2.5 picks point 3 and 5.5 picks
  // point 6. Tops inside the range are joined as usual, and outside the range the wave is kept. In
  // climb over points 3 to 5 there is no top to join, so the two ends are joined and point 4
  // becomes (3 + 4) / 2 = 3.5. With a falling KP from 10, 7.5 and 4.5 pick points 3 and 6, the
  // same range as 2.5 to 5.5 rising.
  const struct {
    const char* what;
    const std::vector<double>& m;
    Range range;
    std::vector<double> want;
  } cases[] = {
      {"switch on, no bounds", m, {1}, {0, 2, 3, 4, 5, 6, 4.5, 3, 0}},
      {"start only (point 3): raw M before it, line from M(3) to the next top",
       m,
       {1, 2.5},
       {0, 2, 0, 4, 5, 6, 4.5, 3, 0}},
      {"points 3 to 6: the end stretch runs from the last top inside to M(6)",
       m,
       {1, 2.5, 5.5},
       {0, 2, 0, 4, 5, 6, 0, 3, 0}},
      {"ends on tops 2 and 6", m, {1, 1.5, 5.5}, {0, 2, 3, 4, 5, 6, 0, 3, 0}},
      {"falling KP, bounds given high to low", m, {1, 4.5, 7.5, 1, 10.0}, {0, 2, 0, 4, 5, 6, 0, 3, 0}},
      {"no top inside, both ends given: the line between them", climb, {1, 2.5, 4.5}, {0, 1, 3, 3.5, 4, 9, 7, 8, 0}},
      {"no top inside, only the start given: M stays", climb, {1, 7.5}, {0, 1, 3, 2, 4, 9, 7, 8, 0}},
      {"no top inside, only the end given: M stays", climb, {1, kUnset, 1.5}, {0, 1, 3, 2, 4, 9, 7, 8, 0}},
      {"range beyond the profile end: M stays", m, {1, 20.0}, {0, 2, 0, 4, 0, 6, 0, 3, 0}},
      {"switch off ignores the bounds", m, {0, 2.5, 5.5}, {0, 2, 3, 4, 5, 6, 4.5, 3, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(straightened(c.m, c.range), c.want);
  }
}

// Interior bounds map to the last point before them. With point i at KP i - 1, both 2.5 and 3 give
// point 3 at KP 2. At a 0.25 m pitch from KP 12, 12.0101 gives point 41 at 12.0100. Bounds at or
// past the profile ends give 1 and 9. A from past the end gives the empty range 9 to 9, and a to
// before the start gives 1 to 1. With a falling KP or exchanged bounds, the lower index comes
// first in each case.
TEST(RepairPlanRangeIndices, BoundsToPointIndices) {
  const struct {
    const char* what;
    int n;
    int direction;
    double startKp, pitch, from, to;
    int iStart, iEnd;
  } cases[] = {
      {"open on both sides", 9, 0, 0.0, kKmPitch, kUnset, kUnset, 1, 9},
      {"before the start and beyond the end", 9, 0, 0.0, kKmPitch, -5, 100, 1, 9},
      {"at the start and at the end", 9, 0, 0.0, kKmPitch, 0, 8, 1, 9},
      {"on a point: the point before it", 9, 0, 0.0, kKmPitch, 3, 6, 3, 6},
      {"between points: the point before the bound", 9, 0, 0.0, kKmPitch, 2.5, 5.5, 3, 6},
      {"bounds exchanged", 9, 0, 0.0, kKmPitch, 5.5, 2.5, 3, 6},
      {"falling KP", 9, 1, 10.0, kKmPitch, 7.5, 4.5, 3, 6},
      {"falling KP, bounds exchanged", 9, 1, 10.0, kKmPitch, 4.5, 7.5, 3, 6},
      {"falling KP, open", 9, 1, 10.0, kKmPitch, kUnset, kUnset, 1, 9},
      {"from beyond the end: an empty range at the end", 9, 0, 0.0, kKmPitch, 20, kUnset, 9, 9},
      {"to before the start: an empty range at the start", 9, 0, 0.0, kKmPitch, kUnset, -1, 1, 1},
      {"0.25 m pitch", 401, 0, 12.0, 0.25, 12.0101, 12.0499, 41, 200},
      {"one point", 1, 0, 0.0, kKmPitch, kUnset, kUnset, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int iStart = -1, iEnd = -1;
    ASSERT_TRUE(repair::set補修計画範囲情報(c.n, c.direction, c.startKp, c.pitch, c.from, c.to, iStart, iEnd));
    EXPECT_EQ(iStart, c.iStart);
    EXPECT_EQ(iEnd, c.iEnd);
  }
}

// Tops and valleys as (point index, height) pairs, in the order the routine lists them.
struct Listed {
  std::vector<std::pair<int, double>> peaks, valleys;
};

// Besides collecting the pairs, this checks that both lists are one-based, holding one element
// more than their count. It also checks that a fresh listing carries no exclusion, interval,
// thickness or user adjustment.
Listed listed(const std::vector<double>& wave, const Range& r = {}) {
  core::typRepairAux aux;
  EXPECT_TRUE(repair::Cal_補修形状_M波の山谷情報(static_cast<int>(wave.size()) - 1, wave, r.direction, r.startKp,
                                                 kKmPitch, r.rangeSwitch, r.from, r.to, aux));
  Listed l;
  EXPECT_EQ(aux.Points.size(), static_cast<size_t>(aux.PointCount) + 1);
  EXPECT_EQ(aux.Valleys.size(), static_cast<size_t>(aux.ValleyCount) + 1);
  for (int k = 1; k <= aux.PointCount; ++k) {
    l.peaks.emplace_back(aux.Points[k].Index, aux.Points[k].Height);
    EXPECT_EQ(aux.Points[k].Excluded, 0);
    EXPECT_EQ(aux.Points[k].Interval, 0);
  }
  for (int k = 1; k <= aux.ValleyCount; ++k) {
    l.valleys.emplace_back(aux.Valleys[k].Index, aux.Valleys[k].Height);
    EXPECT_EQ(aux.Valleys[k].Thickness, 0.0);
    EXPECT_EQ(aux.Valleys[k].UserAdjustment, kUnset);
  }
  return l;
}

using Points = std::vector<std::pair<int, double>>;

TEST(MWaveTopsAndValleys, ListsInPointOrder) {
  // Point 2 is a valley before the first top; 6 and 9 are valleys after the last top, with a
  // level stretch (7, 8) between them: only the last one is dropped.
  const Listed l = listed(oneBased({3, 1, 4, 2, 5, 1, 3, 3, 0, 1}));
  // The tops are points 3 (height 4) and 5 (height 5). Point 7 lies level with point 8, so it is
  // no top.
  EXPECT_EQ(l.peaks, (Points{{3, 4}, {5, 5}}));
  EXPECT_EQ(l.valleys, (Points{{4, 2}, {6, 1}}));

  // A wave with no top lists no valley either.
  const Listed none = listed(oneBased({1, 2, 3, 3, 2}));
  EXPECT_TRUE(none.peaks.empty());
  EXPECT_TRUE(none.valleys.empty());
}

TEST(MWaveTopsAndValleys, InTheRepairPlanRange) {
  const std::vector<double> m = oneBased({0, 2, 0, 4, 0, 6, 0, 3, 0});
  // Points 3 to 7: the range ends, the tops inside, and the valleys between the first and last of them.
  const Listed l = listed(m, {1, 2.5, 6.5});
  EXPECT_EQ(l.peaks, (Points{{3, 0}, {4, 4}, {6, 6}, {7, 0}}));
  EXPECT_EQ(l.valleys, (Points{{5, 0}}));

  // Switched on but unbounded, the profile ends 1 and 9 are listed among the peaks, with the
  // wave's own values there.
  const Listed open = listed(m, {1});
  EXPECT_EQ(open.peaks, (Points{{1, 0}, {2, 2}, {4, 4}, {6, 6}, {8, 3}, {9, 0}}));
  EXPECT_EQ(open.valleys, (Points{{3, 0}, {5, 0}, {7, 0}}));

  // A single top leaves no stretch between tops, so no valley is listed.
  const Listed oneTop = listed(m, {1, 2.5, 4.5});  // points 3 to 5
  EXPECT_EQ(oneTop.peaks, (Points{{3, 0}, {4, 4}, {5, 0}}));
  EXPECT_TRUE(oneTop.valleys.empty());

  // A start past the last point leaves an empty range, with nothing listed.
  const Listed beyond = listed(m, {1, 20.0});
  EXPECT_TRUE(beyond.peaks.empty());
  EXPECT_TRUE(beyond.valleys.empty());
}

TEST(MWaveStraightening, ShortInputIsReportedAndChangesNothing) {
  testing_support::MessageRecorder messages;
  core::typSeries out;
  out.Values = {0, 9};
  // Five points are asked for but the wave holds two. The call fails with one message naming the
  // routine and leaves the output as it was.
  EXPECT_FALSE(repair::Cal_補修形状_M波の直線化(5, oneBased({1, 2}), out, 0, 0, 0, 1, kUnset, kUnset));
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_NE(messages.last().text.find("Cal_補修形状_M波の直線化"), std::string::npos);
  EXPECT_EQ(out.Values, (std::vector<double>{0, 9}));
}

TEST(MWaveStraightening, DiagnosticFilesWithDebugLevel) {
  iri_test::DumpsOn dumps;
  straightened(oneBased({0, 1, 0, 2, 0}));
  const std::string text = dumps.file("補修形状_M波の直線化.csv");
  // Each dump row ends with the straightened value: 0 at point 1, the joined 1.5 at point 3 and
  // the top's 2 at point 4.
  EXPECT_NE(text.find("\r\n1, ,-,,,1,,1.0000000000,,0.0000000000\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\n3, -,-,,1,1,1.0000000000,2.0000000000,1.0000000000,1.5000000000\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n4, +,+,2.0000000000,0,0,2.0000000000,2.0000000000,0.0000000000,2.0000000000\r\n"),
            std::string::npos);

  listed(oneBased({0, 1, 0, 2, 0}));
  // The tops file lists the second top at point 4 with height 2, and the valleys file lists the
  // first valley at point 3 with height 0.
  EXPECT_NE(dumps.file("補修形状_M波の直線化_山情報.csv").find("\r\n2, 4,2.0000000000\r\n"), std::string::npos);
  EXPECT_NE(dumps.file("補修形状_M波の直線化_谷情報.csv").find("\r\n1, 3,0.0000000000\r\n"), std::string::npos);
}

}  // namespace
