#include "profiles/profile_tool_computations.h"

#include "core/run_time_error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using core::typERDHeader;
using profiles::MergePoint;

constexpr double kUnset = -99999.0;

// A header with elevations 1..n (element 0 unused), step in metres.
typERDHeader profile(std::vector<double> elevations, double step, double startKP, int direction) {
  typERDHeader h;
  h.NumChannels = 1;
  h.NumSamples = static_cast<int>(elevations.size());
  h.NumSamplesHeader = h.NumSamples;
  h.StorageCode = 5;
  h.Step = step;
  h.Title = "T";
  h.StartKP = startKP;
  h.KPDirection = direction;
  elevations.insert(elevations.begin(), 0.0);
  h.Elevations = std::move(elevations);
  return h;
}

// Elevations 1..n equal to their point number.
typERDHeader numbered(int n, double step, double startKP, int direction) {
  std::vector<double> e(static_cast<size_t>(n));
  for (int i = 1; i <= n; ++i) e[static_cast<size_t>(i) - 1] = i;
  return profile(e, step, startKP, direction);
}

std::vector<double> data(const typERDHeader& h) { return {h.Elevations.begin() + 1, h.Elevations.end()}; }

// ---- Start/end reversal

TEST(ProfileReversal, NewStartIsTheLastKPAndTheDirectionToggles) {
  struct Row {
    int n;
    double step, start;
    int direction;
    double wantStart;
    int wantDirection;
  };
  const Row rows[] = {
      {1001, 0.25, 12.5, 0, 12.75, 1},                              // the documented example
      {1001, 0.25, 12.75, 1, 12.5, 0},                              // falling KP: the start moves down
      {5, 1.0, kUnset, 0, 0.004, 1},                                // an unset start counts as 0
      {5, 1.0, kUnset, 1, -0.004, 0},  {5, 1.0, 3.0, 2, 2.996, 0},  // any direction but 0 falls
      {1, 1.0, 3.0, 0, 3.0, 1},                                     // a single point keeps its KP
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "n=" << r.n << " start=" << r.start << " dir=" << r.direction);
    typERDHeader h = numbered(r.n, r.step, r.start, r.direction);
    profiles::reverseProfile(h);
    EXPECT_DOUBLE_EQ(h.StartKP, r.wantStart);
    EXPECT_EQ(h.KPDirection, r.wantDirection);
    EXPECT_EQ(h.NumSamples, r.n);
    EXPECT_EQ(h.Elevations[1], r.n);
    EXPECT_EQ(h.Elevations[static_cast<size_t>(r.n)], 1);
  }
}

TEST(ProfileReversal, ReversingTwiceGivesTheSourceBack) {
  const typERDHeader source = profile({3.5, -1.25, 7, 0.5}, 0.25, 12.5, 0);
  typERDHeader h = source;
  profiles::reverseProfile(h);
  EXPECT_EQ(data(h), (std::vector<double>{0.5, 7, -1.25, 3.5}));
  profiles::reverseProfile(h);
  EXPECT_EQ(data(h), data(source));
  EXPECT_DOUBLE_EQ(h.StartKP, 12.5);
  EXPECT_EQ(h.KPDirection, 0);
}

// ---- Height shift

TEST(HeightShift, ReferencePointByModeAndKP) {
  using profiles::ShiftMode;
  struct Row {
    const char* what;
    double start;
    int direction;
    ShiftMode mode;
    double kp;
    int want;  // 0 skipped
  };
  // 11 points, step 100 m.
  const Row rows[] = {
      {"start", 1.0, 0, ShiftMode::Start, 0, 1},
      {"end", 1.0, 0, ShiftMode::End, 0, 11},
      {"kp at the start", 1.0, 0, ShiftMode::KP, 1.0, 1},
      {"kp at the last point", 1.0, 0, ShiftMode::KP, 2.0, 11},
      {"kp half a pitch in", 1.0, 0, ShiftMode::KP, 1.05, 2},
      {"kp just short of a point", 1.0, 0, ShiftMode::KP, 1.3 - 1e-10, 4},
      {"kp before the start", 1.0, 0, ShiftMode::KP, 0.99, 0},
      {"kp beyond the end", 1.0, 0, ShiftMode::KP, 2.01, 0},
      {"falling kp inside", 2.0, 1, ShiftMode::KP, 1.75, 4},
      {"falling kp above the start", 2.0, 1, ShiftMode::KP, 2.01, 0},
      {"unset start counts as 0", kUnset, 0, ShiftMode::KP, 0.2, 3},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(profiles::heightShiftReference(numbered(11, 100, r.start, r.direction), r.mode, r.kp), r.want);
  }
}

TEST(HeightShift, FarFromKPZeroTheLastKPSelectsTheLastPoint) {
  // Far from KP 0 a pitch added point by point would fall short of the last KP by more than 1e-9;
  // each point's KP is the start plus its steps.
  const typERDHeader h = numbered(50, 0.1, 1e6, 0);
  const double end = profiles::toolGeometry(h).lastKP();
  EXPECT_EQ(profiles::heightShiftReference(h, profiles::ShiftMode::KP, end), 50);
  EXPECT_EQ(profiles::heightShiftReference(h, profiles::ShiftMode::KP, end - 0.00005), 50);
  EXPECT_EQ(profiles::heightShiftReference(h, profiles::ShiftMode::KP, end - 0.0001), 49);
}

TEST(HeightShift, EveryPointMovesByTheSameAmountAndTheStartKPIsSet) {
  typERDHeader h = profile({3, 5, -2}, 1, kUnset, 0);
  profiles::shiftHeights(h, 2, 10);
  EXPECT_EQ(data(h), (std::vector<double>{8, 10, 3}));
  EXPECT_EQ(h.StartKP, 0.0);
}

TEST(HeightShift, SuffixNamesTheReferenceAndTheHeight) {
  using profiles::ShiftMode;
  EXPECT_EQ(profiles::heightShiftSuffix(ShiftMode::Start, 7, 0), "_始点H0調整");
  EXPECT_EQ(profiles::heightShiftSuffix(ShiftMode::End, 7, -12.5), "_終点H-12.5調整");
  EXPECT_EQ(profiles::heightShiftSuffix(ShiftMode::KP, 1.234, 10), "_KP1.234H10調整");
}

// ---- Merge

profiles::MergeBase base(std::vector<MergePoint> points) {
  points.insert(points.begin(), MergePoint{});
  profiles::MergeBase b;
  double same = 0;
  EXPECT_EQ(profiles::prepareBase(points, b, same), profiles::BaseProblem::None);
  return b;
}

TEST(ProfileMerge, SpansFollowTheBaseSegmentThatHoldsThem) {
  // Target: KP 0, 1, 2, 3, 4 (step 1 km), elevations 0 1 0 2 0 unless a row says otherwise.
  struct Row {
    const char* what;
    std::vector<MergePoint> base;
    std::vector<double> target;
    std::vector<double> want;
  };
  const std::vector<double> wavy{0, 1, 0, 2, 0};
  const Row rows[] = {
      // Segment 1 (y = x + 11) takes points 1 to 3, segment 2 (y = -2x + 17) points 3 to 5.
      {"two segments", {{-1, 10}, {2, 13}, {6, 5}}, wavy, {11, 13, 13, 13, 9}},
      // The base ends inside the target: points 3 to 5 take segment 1 extended.
      {"base ends inside", {{-1, 10}, {2, 13}}, wavy, {11, 13, 13, 16, 15}},
      // Both base points enclose the target: target minus its chord plus the base line.
      {"base encloses target", {{-1, 0}, {5, 12}}, {1, 2, 5, 4, 3}, {2, 4.5, 9, 9.5, 10}},
      // The target lies before the base: one lead-in span on segment 1 extended backwards.
      {"target before base", {{10, 0}, {11, 1}}, wavy, {-10, -8, -8, -5, -6}},
      // The target lies after the base: every segment lies wholly before it, so the last one
      // extended takes all points as one span.
      {"target after base", {{-3, 0}, {-2, 1}, {-1, 3}}, wavy, {5, 8, 9, 13, 13}},
      // A base denser than the target: each span lies on the segment holding its first point, so
      // the flat target follows y = x^2 through the base points.
      {"dense base",
       {{0, 0}, {0.5, 0.25}, {1, 1}, {1.5, 2.25}, {2, 4}, {2.5, 6.25}, {3, 9}, {3.5, 12.25}, {4, 16}},
       {0, 0, 0, 0, 0},
       {0, 1, 4, 9, 16}},
      // A target ending exactly on a base point while the base continues: the last point is laid on
      // the next segment, which passes through the same base point.
      {"ends on a base point", {{0, 0}, {2, 2}, {4, 6}, {9, 0}}, {0, 0, 0, 0, 0}, {0, 1, 2, 4, 6}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    typERDHeader h = profile(r.target, 1000, 0.0, 0);
    profiles::mergeProfile(h, base(r.base));
    const std::vector<double> got = data(h);
    ASSERT_EQ(got.size(), r.want.size());
    for (size_t j = 0; j < got.size(); ++j) EXPECT_NEAR(got[j], r.want[j], 1e-12) << "point " << j + 1;
    EXPECT_EQ(h.KPDirection, 0);
    EXPECT_EQ(h.StartKP, 0.0);
  }
}

TEST(ProfileMerge, FallingTargetKeepsItsDirectionAndItsPointsKeepTheirKP) {
  // The two-segment row above stored from KP 4 down to KP 0.
  typERDHeader h = profile({0, 2, 0, 1, 0}, 1000, 4.0, 1);
  profiles::mergeProfile(h, base({{-1, 10}, {2, 13}, {6, 5}}));
  const std::vector<double> want{9, 13, 13, 13, 11};
  for (size_t j = 0; j < want.size(); ++j) EXPECT_NEAR(data(h)[j], want[j], 1e-12);
  EXPECT_EQ(h.KPDirection, 1);
  EXPECT_EQ(h.StartKP, 4.0);
}

TEST(ProfileMerge, SinglePointTargetAndSelfMerge) {
  typERDHeader one = profile({5}, 1000, 1.0, 0);
  profiles::mergeProfile(one, base({{0, 0}, {2, 4}}));
  EXPECT_DOUBLE_EQ(one.Elevations[1], 2.0);

  // A profile merged with itself keeps its elevations; an unset start KP is written as 0.
  const typERDHeader target = profile({583.137, 583.1337, 583.13, 583.1255, 583.1425, 583.15}, 0.25, kUnset, 0);
  typERDHeader h = target;
  profiles::MergeBase self;
  double same = 0;
  ASSERT_EQ(profiles::prepareBase(profiles::profilePoints(target), self, same), profiles::BaseProblem::None);
  profiles::mergeProfile(h, self);
  for (int j = 1; j <= 6; ++j)
    EXPECT_NEAR(h.Elevations[static_cast<size_t>(j)], target.Elevations[static_cast<size_t>(j)], 1e-9);
  EXPECT_EQ(h.StartKP, 0.0);
}

TEST(ProfileMerge, BaseIsPutInRisingOrderAndRefusedWithoutASegment) {
  profiles::MergeBase b;
  double same = 0;
  // A base stored with falling KP (or in any order) is merged in rising order.
  EXPECT_EQ(profiles::prepareBase({{}, {6, 5}, {-1, 10}, {2, 13}}, b, same), profiles::BaseProblem::None);
  ASSERT_EQ(b.count(), 3);
  EXPECT_EQ(b.points[1].x, -1);
  EXPECT_EQ(b.points[3].x, 6);

  EXPECT_EQ(profiles::prepareBase({{}}, b, same), profiles::BaseProblem::TooFewPoints);
  EXPECT_EQ(profiles::prepareBase({{}, {1, 2}}, b, same), profiles::BaseProblem::TooFewPoints);
  EXPECT_EQ(profiles::prepareBase({{}, {1, 2}, {3, 4}, {1, 5}}, b, same), profiles::BaseProblem::SameKP);
  EXPECT_EQ(same, 1.0);
}

TEST(ProfileMerge, CsvBaseLines) {
  using profiles::parseBaseCsv;
  // Distance in m and height in m: 1234.5 m, 0.0123 m.
  auto r = parseBaseCsv({"1234.5,0.0123"}, false, profiles::distanceFactor(1), profiles::heightFactor(1));
  ASSERT_EQ(r.badLine, 0);
  ASSERT_EQ(r.points.size(), 2u);
  EXPECT_DOUBLE_EQ(r.points[1].x, 1.2345);
  EXPECT_DOUBLE_EQ(r.points[1].y, 12.3);

  // A ticked heading box skips the first line even when it holds numbers; blank lines are
  // ignored; quoted fields and further fields are accepted.
  r = parseBaseCsv({"1,2", "", "\"0.5\",3,note", "  ", "1.5 , 4"}, true, 1, 1);
  ASSERT_EQ(r.badLine, 0);
  ASSERT_EQ(r.points.size(), 3u);
  EXPECT_EQ(r.points[1].x, 0.5);
  EXPECT_EQ(r.points[2].y, 4);

  // A heading that is not skipped, a missing or a non-numeric field: refused, naming the line.
  EXPECT_EQ(parseBaseCsv({"KP,Height", "1,2"}, false, 1, 1).badLine, 1);
  EXPECT_EQ(parseBaseCsv({"1,2", "", "3"}, false, 1, 1).badLine, 3);
  EXPECT_EQ(parseBaseCsv({"h", "1,2", "2,x"}, true, 1, 1).badLine, 3);
  EXPECT_EQ(parseBaseCsv({}, true, 1, 1).points.size(), 1u);
}

TEST(ProfileMerge, UnitFactors) {
  const double distance[] = {1, 0.001, 0.000001};
  const double height[] = {1000000, 1000, 1};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(profiles::distanceFactor(i), distance[i]);
    EXPECT_EQ(profiles::heightFactor(i), height[i]);
  }
}

// ---- Cut-out

struct CutRow {
  const char* what;
  double kA, kB;
  int direction;
  int a, b, lead, trail;
};

TEST(CutOut, RangeSearchOnAThousandMetreProfile) {
  // 1001 points, step 1 m: KP 1.0 to 2.0 (direction 0) or 2.0 down to 1.0 (direction 1).
  const CutRow rows[] = {
      {"inside", 1.2, 1.5, 0, 201, 501, 0, 0},
      {"entered in reverse order", 1.5, 1.2, 0, 201, 501, 0, 0},
      {"between points: the next point", 1.2004, 1.5, 0, 202, 501, 0, 0},
      {"ten points missing before", 0.99, 1.1, 0, 1, 101, 10, 0},
      {"0.4 of a step before: nothing missing", 0.9996, 1.1, 0, 1, 101, 0, 0},
      {"missing after", 1.9, 2.006, 0, 901, 1001, 0, 6},
      {"falling KP, either order", 1.5, 1.8, 1, 201, 501, 0, 0},
      {"falling KP, missing at both ends", 2.002, 0.997, 1, 1, 1001, 2, 3},
  };
  for (const CutRow& r : rows) {
    SCOPED_TRACE(r.what);
    profiles::CutRange range;
    const typERDHeader h = numbered(1001, 1, r.direction == 0 ? 1.0 : 2.0, r.direction);
    ASSERT_EQ(profiles::findCutRange(h, r.kA, r.kB, range), profiles::CutSearch::Found);
    EXPECT_EQ(range.a, r.a);
    EXPECT_EQ(range.b, r.b);
    EXPECT_EQ(range.lead, r.lead);
    EXPECT_EQ(range.trail, r.trail);
  }
}

TEST(CutOut, StretchesThatMissTheProfileAreSkipped) {
  const typERDHeader h = numbered(1001, 1, 1.0, 0);
  profiles::CutRange range;
  const double pairs[][2] = {{2.0, 2.5}, {2.1, 2.5}, {0.5, 1.0}, {0.5, 0.9}, {2.0 + 1e-10, 3}};
  for (const auto& p : pairs) {
    SCOPED_TRACE(testing::Message() << p[0] << " " << p[1]);
    EXPECT_EQ(profiles::findCutRange(h, p[0], p[1], range), profiles::CutSearch::Outside);
  }
  // Falling KP: above the start or below the last point.
  const typERDHeader falling = numbered(1001, 1, 2.0, 1);
  EXPECT_EQ(profiles::findCutRange(falling, 2.0, 2.5, range), profiles::CutSearch::Outside);
  EXPECT_EQ(profiles::findCutRange(falling, 0.5, 1.0, range), profiles::CutSearch::Outside);
}

TEST(CutOut, NewStartKPIsTheKPOfTheFirstPoint) {
  struct Row {
    const char* what;
    double kA, kB;
    profiles::FillMode fill;
    int n;
    double start, first;
    const char* suffix;
  };
  using profiles::FillMode;
  const Row rows[] = {
      {"inside", 1.2, 1.5, FillMode::Zero, 301, 1.2, 201, ""},
      {"inside, kA between points", 1.2004, 1.5, FillMode::Zero, 300, 1.201, 202, ""},
      {"kA 0.4 of a step before the start", 0.9996, 1.1, FillMode::Zero, 101, 1.0, 1, ""},
      {"missing points left out", 0.99, 1.1, FillMode::None, 101, 1.0, 1, ""},
      {"missing points zero filled", 0.99, 1.1, FillMode::Zero, 111, 0.99, 0, "(ゼロ埋め)"},
      {"start inside, end filled", 1.9004, 2.003, FillMode::EndValue, 103, 1.901, 902, "(始終値埋め)"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    typERDHeader h = numbered(1001, 1, 1.0, 0);
    profiles::CutRange range;
    ASSERT_EQ(profiles::findCutRange(h, r.kA, r.kB, range), profiles::CutSearch::Found);
    EXPECT_EQ(profiles::cutOutProfile(h, range, r.fill), r.suffix);
    EXPECT_EQ(h.NumSamples, r.n);
    EXPECT_EQ(static_cast<int>(h.Elevations.size()), r.n + 1);
    EXPECT_NEAR(h.StartKP, r.start, 1e-12);
    EXPECT_EQ(h.Elevations[1], r.first);
  }
  // Falling KP: the stretch runs from the larger KP down.
  typERDHeader falling = numbered(1001, 1, 2.0, 1);
  profiles::CutRange range;
  ASSERT_EQ(profiles::findCutRange(falling, 1.5, 1.8, range), profiles::CutSearch::Found);
  profiles::cutOutProfile(falling, range, FillMode::None);
  EXPECT_NEAR(falling.StartKP, 1.8, 1e-12);
  EXPECT_EQ(falling.KPDirection, 1);
  EXPECT_EQ(falling.Elevations[1], 201);
}

TEST(CutOut, FillsAtBothEnds) {
  using profiles::FillMode;
  struct Row {
    FillMode fill;
    std::vector<double> want;
    double start;
  };
  // Elevations 1 2 4 8 at KP 0..3 (step 1 km); the request runs from KP -2 to 5.
  const Row rows[] = {
      {FillMode::None, {1, 2, 4, 8}, 0},
      {FillMode::Zero, {0, 0, 1, 2, 4, 8, 0, 0}, -2},
      {FillMode::EndValue, {1, 1, 1, 2, 4, 8, 8, 8}, -2},
      {FillMode::Fold, {-2, 0, 1, 2, 4, 8, 12, 14}, -2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.fill));
    typERDHeader h = profile({1, 2, 4, 8}, 1000, 0.0, 0);
    profiles::CutRange range;
    ASSERT_EQ(profiles::findCutRange(h, -2, 5, range), profiles::CutSearch::Found);
    profiles::cutOutProfile(h, range, r.fill);
    EXPECT_EQ(data(h), r.want);
    EXPECT_EQ(h.StartKP, r.start);
  }
}

TEST(CutOut, FoldContinuesInPassesAndRepeatsASinglePoint) {
  const std::vector<double> src{0, 1, 2, 4, 8};
  // Before the start: the point reflection about point 1, then the profile read the other way,
  // not inverted, continuing from the last value.
  EXPECT_EQ(profiles::foldValues(src, 4, 5, true), (std::vector<double>{0, -2, -6, -10, -12}));
  EXPECT_EQ(profiles::foldValues(src, 4, 5, false), (std::vector<double>{12, 14, 15, 16, 18}));
  // A third pass inverts again.
  EXPECT_EQ(profiles::foldValues(src, 4, 8, false), (std::vector<double>{12, 14, 15, 16, 18, 22, 26, 28}));
  EXPECT_EQ(profiles::foldValues({0, 5}, 1, 3, true), (std::vector<double>{5, 5, 5}));
  EXPECT_TRUE(profiles::foldValues(src, 4, 0, true).empty());
}

TEST(CutOut, RequestsAndTheirNames) {
  const profiles::ToolGeometry g = profiles::toolGeometry(numbered(1001, 1, 1.0, 0));
  struct Row {
    profiles::CutRequest got;
    double kA, kB;
    const char* name;
  };
  const Row rows[] = {
      {profiles::kpRequest(1.5, 1.2), 1.5, 1.2, "_KP始点1.5_終点1.2切出し"},
      // Points 2 to 4.
      {profiles::pointRequest(g, false, 2.7, 3.2), 1.001, 1.003, "_始点2_3個切出し"},
      // The last 10 points in their stored order.
      {profiles::pointRequest(g, true, 1, 10), 1.991, 2.0, "_終点1_10個切出し"},
      {profiles::lengthRequest(g, true, 0, 50, 0.001, "m"), 1.95, 2.0, "_終点0m_50m切出し"},
      {profiles::lengthRequest(g, false, 0.1, 0.2, 1, "km"), 1.1, 1.3, "_始点0.1km_0.2km切出し"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_NEAR(r.got.kA, r.kA, 1e-12);
    EXPECT_NEAR(r.got.kB, r.kB, 1e-12);
    EXPECT_EQ(r.got.namePart, r.name);
  }
  // Counted from the end of a falling profile: KPs go up from the last point.
  const profiles::ToolGeometry falling = profiles::toolGeometry(numbered(1001, 1, 2.0, 1));
  const profiles::CutRequest r = profiles::pointRequest(falling, true, 1, 10);
  EXPECT_NEAR(r.kA, 1.009, 1e-12);
  EXPECT_NEAR(r.kB, 1.0, 1e-12);
}

// A reversed profile cut at round KPs starts on the round KP: 20 km less 19.6 km is 0.4 km, and not
// 0.3999999999999986 as the difference of the two binary kilometre values.
TEST(CutOut, AReversedProfileCutAtRoundKPsStartsOnThem) {
  struct Row {
    double step;  // m
    int n;
    double start;
    double kA, kB;  // the cut, in the reversed profile
    double reversedStart;
    int points;
  };
  const Row rows[] = {
      {0.25, 80001, 0.0, 0.1, 0.4, 20.0, 1201},  // 20 km at 0.25 m
      {0.1, 120001, 0.0, 0.3, 0.9, 12.0, 6001},  // 12 km at 0.1 m
      {0.3, 40001, 0.0, 0.3, 0.9, 12.0, 2001},   // 12 km at 0.3 m
      {0.25, 801, 0.7, 0.8, 0.75, 0.9, 201},     // KP 0.7 to 0.9
      {0.1, 3001, 1.1, 1.2, 1.3, 1.4, 1001},     // KP 1.1 to 1.4
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.n << " points at " << r.step << " m from " << r.start);
    typERDHeader h = numbered(r.n, r.step, r.start, 0);
    profiles::reverseProfile(h);
    EXPECT_EQ(h.StartKP, r.reversedStart);
    profiles::CutRange range;
    ASSERT_EQ(profiles::findCutRange(h, r.kA, r.kB, range), profiles::CutSearch::Found);
    profiles::cutOutProfile(h, range, profiles::FillMode::None);
    EXPECT_EQ(h.StartKP, std::max(r.kA, r.kB));
    EXPECT_EQ(h.NumSamples, r.points);

    // Asked from the far end, in points or as a length, the requests fall on the same round KPs.
    const profiles::ToolGeometry g = profiles::toolGeometry(h);
    const profiles::CutRequest points = profiles::pointRequest(g, true, 1, g.n);
    EXPECT_EQ(points.kA, std::max(r.kA, r.kB));
    EXPECT_EQ(points.kB, std::min(r.kA, r.kB));
    const double length = std::fabs(r.kA - r.kB) * 1000.0;
    const profiles::CutRequest metres = profiles::lengthRequest(g, true, 0, length, 0.001, "m");
    EXPECT_EQ(metres.kA, std::max(r.kA, r.kB));
    EXPECT_EQ(metres.kB, std::min(r.kA, r.kB));
  }
}

TEST(CutOut, AFillBeyondTheLargestProfileIsAnOverflow) {
  typERDHeader h = numbered(10, 1000, 0.0, 0);
  profiles::CutRange range;
  ASSERT_EQ(profiles::findCutRange(h, -1e6, 5, range), profiles::CutSearch::Found);
  ASSERT_THROW(profiles::findCutRange(h, -1e10, 5, range), core::RunTimeError);
}

}  // namespace
