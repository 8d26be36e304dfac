#include "verification/statistics_computation.h"

#include "core/calc_conditions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace {

using namespace verification;

// Population statistics of plain values, the reference for the section statistics.
struct Expected {
  double mean, sd, max, min;
};
Expected statsOf(const std::vector<double>& v) {
  const double mean = std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
  double ss = 0;
  for (double x : v) ss += (x - mean) * (x - mean);
  return {mean, std::sqrt(ss / static_cast<double>(v.size())), *std::max_element(v.begin(), v.end()),
          *std::min_element(v.begin(), v.end())};
}

void expectSection(const core::typSectionStat& s, const std::vector<double>& values) {
  const Expected e = statsOf(values);
  EXPECT_NEAR(s.Mean, e.mean, 1e-12);
  EXPECT_NEAR(s.StdDev, e.sd, 1e-12);
  EXPECT_EQ(s.Max, e.max);
  EXPECT_EQ(s.Min, e.min);
  EXPECT_EQ(s.Range, e.max - e.min);
}

std::vector<double> range(double first, double last, double step = 1.0) {
  std::vector<double> out;
  for (double v = first; v <= last + 1e-9; v += step) out.push_back(v);
  return out;
}

// A profile of the values (data from index 0) in every band, band b scaled by b.
struct ProfileFixture {
  std::array<std::vector<double>, kBandCount + 1> bands;
  std::array<std::vector<double>, kBandCount + 1> iri;
  std::vector<double> response;
  StatProfileInput input;

  ProfileFixture(const std::vector<double>& values, double pitch, double startKP, int direction, int iriCount = 0) {
    input.StartKP = startKP;
    input.Pitch = pitch;
    input.Direction = direction;
    input.PointCount = static_cast<int>(values.size());
    for (int b = 1; b <= kBandCount; ++b) {
      bands[static_cast<size_t>(b)].assign(1, 0.0);
      for (double v : values) bands[static_cast<size_t>(b)].push_back(v * b);
      input.Bands[static_cast<size_t>(b)] = bands[static_cast<size_t>(b)];
      iri[static_cast<size_t>(b)].assign(1, 0.0);
      for (int i = 1; i <= iriCount; ++i) iri[static_cast<size_t>(b)].push_back(i * b);
      input.IRI[static_cast<size_t>(b)] = iri[static_cast<size_t>(b)];
    }
    input.IRICount = iriCount;
    response.assign(values.size() + 1, 0.5);
    input.ResponseCount = static_cast<int>(values.size());
    for (int b = 1; b <= kBandCount; ++b) input.Response[static_cast<size_t>(b)] = response;
  }
};

const typStatCell& cell(const typStatBlock& block, int a, int b) {
  return block.Row[static_cast<size_t>(a)].Cell[static_cast<size_t>(b)];
}
const typStatCell& cell(const typStatResult& result, int a, int r, int b) {
  return result.Block[static_cast<size_t>(a)].Row[static_cast<size_t>(r)].Cell[static_cast<size_t>(b)];
}

TEST(ProfileStatistics, SectionsFollowKpBoundariesAndAShortProfileIsOneSection) {
  // Ten samples 2.5 m apart from KP 0.005 (5 m to 27.5 m): the 10 m boundary lies on sample 3;
  // the first 100 m and 200 m boundaries lie beyond the profile's end.
  ProfileFixture f(range(1, 10), 2.5, 0.005, 0);
  std::array<ProfileSectionGrid, 5> grids;
  for (int a = 2; a <= 4; ++a) grids[static_cast<size_t>(a)] = sectionGridOver(0.005, 0.0275, 2.5, sectionLengthOf(a));
  EXPECT_NEAR(grids[2].S, 0.0, 1e-12);
  EXPECT_EQ(grids[2].N, 4);
  EXPECT_EQ(grids[3].N, 2);

  const typStatBlock block = profileStatistics(f.input, false, grids);
  for (int b : {1, 7, 12}) {
    SCOPED_TRACE(b);
    auto scaled = [b](std::vector<double> v) {
      for (double& x : v) x *= b;
      return v;
    };
    const typStatCell& whole = cell(block, 1, b);
    ASSERT_EQ(whole.SectionCount, 1);
    expectSection(whole.Sections[1], scaled(range(1, 10)));
    EXPECT_EQ(whole.FirstSectionNo, 1);

    const typStatCell& tens = cell(block, 2, b);
    ASSERT_EQ(tens.SectionCount, 3);
    expectSection(tens.Sections[1], scaled({1, 2}));
    expectSection(tens.Sections[2], scaled({3, 4, 5, 6}));
    expectSection(tens.Sections[3], scaled({7, 8, 9, 10}));
    EXPECT_EQ(tens.FirstSectionNo, 1);
    EXPECT_NEAR(tens.StartPos, 0.005, 1e-12);
    EXPECT_NEAR(tens.EndPos, 0.0275, 1e-12);

    for (int a : {3, 4}) {
      const typStatCell& longer = cell(block, a, b);
      ASSERT_EQ(longer.SectionCount, 1);
      expectSection(longer.Sections[1], scaled(range(1, 10)));
    }
  }
}

TEST(ProfileStatistics, DescendingProfileCountsItsSectionsDownFromTheGridsTop) {
  // A ascends from KP 0.005, B descends from KP 0.030; both ten samples 2.5 m apart.
  ProfileFixture a(range(1, 10), 2.5, 0.005, 0), b(range(11, 20), 2.5, 0.030, 1);
  typStatSettings settings;
  const StatisticsResults r =
      computeStatistics({StatProfileInput{}, a.input, b.input}, false, true, false, settings, 10.0);
  EXPECT_EQ(r.ProfileGrid[2].N, 4);
  EXPECT_NEAR(r.ProfileGrid[2].S, 0.0, 1e-12);
  const typStatCell& down = cell(r.ProfileStatTable[2], 2, 1);
  ASSERT_EQ(down.SectionCount, 3);  // KP 30 m lies on a boundary: full sections from the first sample
  expectSection(down.Sections[1], {11, 12, 13, 14});
  expectSection(down.Sections[3], {19, 20});
  EXPECT_EQ(down.FirstSectionNo, -4);
  EXPECT_EQ(cell(r.ProfileStatTable[2], 1, 1).FirstSectionNo, -1);
  EXPECT_EQ(cell(r.ProfileStatTable[1], 2, 1).FirstSectionNo, 1);
  EXPECT_NEAR(r.WholeRangeStart, 0.005, 1e-12);

  // In zero-start display both start at 0 and ascend.
  const StatisticsResults z =
      computeStatistics({StatProfileInput{}, a.input, b.input}, true, true, false, settings, 10.0);
  EXPECT_EQ(cell(z.ProfileStatTable[2], 2, 1).FirstSectionNo, 1);
  expectSection(cell(z.ProfileStatTable[2], 2, 1).Sections[1], {11, 12, 13, 14});
  EXPECT_NEAR(z.WholeRangeStart, 0.0, 1e-12);
}

TEST(ProfileStatistics, FirstSectionNumberSearchesTheNominalBoundaries) {
  struct Row {
    int aggregation, direction;
    double start;
    int expected;
  };
  const Row rows[] = {
      {2, 0, 1.000, 1},            // on the first boundary
      {2, 0, 1.015, 2},            // inside the second section
      {2, 0, 1.0399999999995, 4},  // within the tolerance of the last boundary's section
      {2, 1, 1.030, -4},           // descending from a boundary: numbered by that boundary
      {2, 1, 1.025, -4},          {2, 1, 1.020, -3},
      {1, 1, 1.025, -1},          {2, 0, 0.990, 77},  // before the grid: left as it was
      {2, 1, 1.045, 77},                              // above the grid: left as it was
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.start);
    double from = 0, to = 0;
    int number = 77;
    get区間開始番号(r.aggregation, 5, r.direction, 2.5, r.start, 4, 1.0, 10.0, from, to, number);
    EXPECT_EQ(number, r.expected);
    EXPECT_NEAR(to, r.direction == 0 ? r.start + 0.01 : r.start - 0.01, 1e-12);
  }
}

class IriStatistics : public ::testing::Test {
 protected:
  void SetUp() override { core::g計算条件.IRI短区間 = 0; }
  // 200 m at 2.5 m (80 samples) with 77 continuous values 1..77 (times the band number): twenty
  // 10 m sections of four samples taking the values 1, 5, ..., 77, two 100 m and one 200 m section.
  ProfileFixture fixture(double startKP, int direction) {
    return ProfileFixture(range(1, 80), 2.5, startKP, direction, 77);
  }
  static std::vector<double> every4th(int first, int last) { return range(first, last, 4); }
};

TEST_F(IriStatistics, EachBasisAndAggregationPoolsItsSections) {
  ProfileFixture f = fixture(0.0, 0);
  std::vector<typStatResult> table{{}, iriStatistics(f.input, false, 10.0)};
  std::array<typSectionGrid, 5> grids;
  buildIRIGrids(table, {0, 1, 1, 1, 1}, grids);
  const typStatResult& r = table[1];

  // 10m連続: the continuous values.
  ASSERT_EQ(cell(r, 1, 1, 1).SectionCount, 1);
  expectSection(cell(r, 1, 1, 1).Sections[1], range(1, 77));
  ASSERT_EQ(cell(r, 2, 1, 1).SectionCount, 20);
  expectSection(cell(r, 2, 1, 1).Sections[1], {1, 2, 3, 4});
  expectSection(cell(r, 2, 1, 1).Sections[20], {77});  // only the values that exist near the end
  ASSERT_EQ(cell(r, 3, 1, 1).SectionCount, 2);
  expectSection(cell(r, 3, 1, 1).Sections[2], range(41, 77));
  ASSERT_EQ(cell(r, 4, 1, 2).SectionCount, 1);
  expectSection(cell(r, 4, 1, 2).Sections[1], range(2, 154, 2));

  // 10m固定: each 10 m section takes its first continuous value.
  ASSERT_EQ(cell(r, 2, 2, 1).SectionCount, 20);
  expectSection(cell(r, 2, 2, 1).Sections[7], {25});
  expectSection(cell(r, 1, 2, 1).Sections[1], every4th(1, 77));
  expectSection(cell(r, 3, 2, 1).Sections[1], every4th(1, 37));
  expectSection(cell(r, 4, 2, 1).Sections[1], every4th(1, 77));

  // 100m固定 and 200m固定: the 100 m values are 19 and 59, the 200 m value 39.
  EXPECT_EQ(cell(r, 2, 3, 1).SectionCount, 0);
  expectSection(cell(r, 1, 3, 1).Sections[1], {19, 59});
  expectSection(cell(r, 3, 3, 1).Sections[2], {59});
  expectSection(cell(r, 4, 3, 1).Sections[1], {19, 59});
  EXPECT_EQ(cell(r, 3, 4, 1).SectionCount, 0);
  expectSection(cell(r, 4, 4, 1).Sections[1], {39});

  EXPECT_NEAR(cell(r, 2, 2, 1).Sections[7].From, 0.06, 1e-12);
  EXPECT_NEAR(cell(r, 2, 2, 1).Sections[7].To, 0.07, 1e-12);
  ASSERT_EQ(grids[2].SectionCount, 20);
  EXPECT_NEAR(grids[2].Sections[20].ToPos, 0.2, 1e-12);
  ASSERT_EQ(grids[1].SectionCount, 1);
  EXPECT_EQ(cell(r, 2, 2, 1).FirstSectionNo, 1);
  EXPECT_EQ(cell(r, 4, 4, 1).FirstSectionNo, 1);
}

TEST_F(IriStatistics, DescendingProfileListsItsSectionsUpwards) {
  ProfileFixture f = fixture(0.2, 1);
  std::vector<typStatResult> table{{}, iriStatistics(f.input, false, 10.0)};
  std::array<typSectionGrid, 5> grids;
  buildIRIGrids(table, {0, 0, 1, 0, 0}, grids);
  const typStatCell& tens = cell(table[1], 2, 2, 1);
  ASSERT_EQ(tens.SectionCount, 20);
  expectSection(tens.Sections[1], {77});  // the last 10 m section lies lowest
  EXPECT_NEAR(std::min(tens.Sections[1].From, tens.Sections[1].To), 0.0, 1e-12);
  EXPECT_LT(tens.Sections[1].From, tens.Sections[2].From);
  EXPECT_EQ(tens.FirstSectionNo, 1);
  EXPECT_DOUBLE_EQ(table[1].Step, -2.5);
  // Only 10m固定 ticked: the grids come from its pooled sections alone.
  EXPECT_EQ(grids[3].SectionCount, 2);
  EXPECT_EQ(grids[4].SectionCount, 1);
}

TEST_F(IriStatistics, GridOfAnAggregationWithoutSectionsIsEmpty) {
  ProfileFixture f = fixture(0.0, 0);
  std::vector<typStatResult> table{{}, iriStatistics(f.input, false, 10.0)};
  std::array<typSectionGrid, 5> grids;
  buildIRIGrids(table, {0, 0, 0, 0, 1}, grids);  // only 200m固定
  EXPECT_EQ(grids[2].SectionCount, 0);
  EXPECT_EQ(grids[3].SectionCount, 0);
  EXPECT_EQ(grids[4].SectionCount, 1);
  EXPECT_EQ(cell(table[1], 2, 1, 1).FirstSectionNo, 0);

  // A profile too short for one evaluation window has no IRI statistics at all.
  ProfileFixture tiny(range(1, 3), 2.5, 0.0, 0, 0);
  const typStatResult none = iriStatistics(tiny.input, false, 10.0);
  EXPECT_EQ(cell(none, 1, 1, 1).SectionCount, 0);
}

}  // namespace
