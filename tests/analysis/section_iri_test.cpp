#include "analysis/section_iri.h"

#include "analysis/continuous_iri.h"
#include "core/erd_file.h"
#include "support/test_folders.h"

#include "core/calc_conditions.h"
#include "core/run_time_error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

namespace {

using core::typIRISection;
using core::typSectionTable;

constexpr double kUnset = -99999.0;

// Sets the short-section option for one test and puts it back afterwards.
class ShortSections {
 public:
  explicit ShortSections(int option) : saved_(core::g計算条件.IRI短区間) { core::g計算条件.IRI短区間 = option; }
  ~ShortSections() { core::g計算条件.IRI短区間 = saved_; }

 private:
  int saved_;
};

// A continuous series 1..c and a signed response 1..n' that tell their positions apart.
struct Series {
  std::vector<double> continuous, response;
};
Series makeSeries(int c, int nDash) {
  Series s{std::vector<double>(c + 1, 0.0), std::vector<double>(nDash + 1, 0.0)};
  for (int i = 1; i <= c; ++i) s.continuous[i] = 1.0 + 0.001 * i;
  for (int q = 1; q <= nDash; ++q) s.response[q] = ((q % 3) - 1) * (0.5 + 0.0001 * q);
  return s;
}

typSectionTable tableFor(double startKp, double pitch, int direction, double L, int c, int nDash) {
  const Series s = makeSeries(c, nDash);
  typSectionTable table;
  analysis::Cal_IRI固定区間(startKp, pitch, direction, L, c, s.continuous, nDash, s.response, table);
  return table;
}

double meanAbs(const std::vector<double>& r, int from, int to) {
  double sum = 0;
  for (int q = from; q <= to; ++q) sum += std::fabs(r[q]);
  return sum / (to - from + 1);
}

// Positions of the entries that hold a section, and those of them that are full.
std::vector<int> held(const std::vector<typIRISection>& sections) {
  std::vector<int> positions;
  for (size_t j = 1; j < sections.size(); ++j)
    if (sections[j].Value != kUnset) positions.push_back(static_cast<int>(j));
  return positions;
}
std::vector<int> full(const std::vector<typIRISection>& sections) {
  std::vector<int> positions;
  for (size_t j = 1; j < sections.size(); ++j)
    if (sections[j].Value != kUnset && !sections[j].IsShort) positions.push_back(static_cast<int>(j));
  return positions;
}

TEST(FixedSectionIRI, QuarterMetreProfileFromKpZeroWithShortSections) {
  ShortSections option(0);
  const Series s = makeSeries(3960, 4000);
  typSectionTable t;
  analysis::Cal_IRI固定区間(0.0, 0.25, 0, 10.0, 3960, s.continuous, 4000, s.response, t);
  EXPECT_EQ(t.StartPos, 0.0);
  EXPECT_EQ(t.Step, 0.25);
  EXPECT_EQ(t.PointCount, 3960);
  ASSERT_EQ(t.Points.size(), 3961u);
  EXPECT_EQ(t.Points[1].FromPos, 0.0);
  EXPECT_NEAR(t.Points[3960].ToPos, 0.99, 1e-12);
  EXPECT_EQ(t.Points[7].Value, s.continuous[7]);

  ASSERT_EQ(t.SectionCount, 100);
  ASSERT_EQ(t.Sections10.size(), 101u);
  for (int j = 1; j <= 99; ++j) {
    const typIRISection& x = t.Sections10[j];
    ASSERT_EQ(x.FirstPoint, 1 + 40 * (j - 1));
    EXPECT_EQ(x.Count, 40);
    EXPECT_EQ(x.Value, s.continuous[x.FirstPoint]);
    EXPECT_FALSE(x.IsShort);
    EXPECT_NEAR(x.FromPos, 0.01 * (j - 1), 1e-12);
    EXPECT_NEAR(x.ToPos, 0.01 * j, 1e-12);
  }
  // The response values 3961..4000 after the last continuous value: a full 10 m section.
  const typIRISection& last = t.Sections10[100];
  EXPECT_EQ(last.FirstPoint, 3961);
  EXPECT_EQ(last.Count, 40);
  EXPECT_FALSE(last.IsShort);
  EXPECT_DOUBLE_EQ(last.Value, meanAbs(s.response, 3961, 4000));
  EXPECT_NEAR(last.ToPos, 1.0, 1e-12);

  EXPECT_EQ(held(t.Sections100), (std::vector<int>{1, 11, 21, 31, 41, 51, 61, 71, 81, 91}));
  EXPECT_EQ(full(t.Sections100), held(t.Sections100));
  EXPECT_EQ(full(t.Sections200), (std::vector<int>{1, 21, 41, 61, 81}));
  EXPECT_EQ(held(t.Sections200), full(t.Sections200));
  const typIRISection& hundred = t.Sections100[11];
  EXPECT_EQ(hundred.Count, 400);
  EXPECT_EQ(hundred.FirstPoint, 401);
  EXPECT_NEAR(hundred.FromPos, 0.1, 1e-12);
  EXPECT_NEAR(hundred.ToPos, 0.2, 1e-12);
  double weighted = 0;
  for (int j = 11; j <= 20; ++j) weighted += std::fabs(t.Sections10[j].Value) * 40;
  EXPECT_DOUBLE_EQ(hundred.Value, weighted / 400);
  EXPECT_EQ(t.Sections100[2].Count, 0);  // positions without a section stay empty
  EXPECT_EQ(t.Sections200[81].Count, 800);
}

// A full last section is reduced as the continuous values are: the root mean square of its response
// under RMS weighting; a short one is always the mean of absolute values.
TEST(FixedSectionIRI, AFullLastSectionFollowsThePowerWeighting) {
  ShortSections option(0);
  const int savedWeighting = core::g計算条件.IRI.PowerWeighting;
  core::g計算条件.IRI.PowerWeighting = 1;
  const Series s = makeSeries(3960, 4000);
  typSectionTable t;
  analysis::Cal_IRI固定区間(0.0, 0.25, 0, 10.0, 3960, s.continuous, 4000, s.response, t);
  const Series shortEnd = makeSeries(3950, 3990);
  typSectionTable u;
  analysis::Cal_IRI固定区間(0.0, 0.25, 0, 10.0, 3950, shortEnd.continuous, 3990, shortEnd.response, u);
  core::g計算条件.IRI.PowerWeighting = savedWeighting;
  double squares = 0;
  for (int q = 3961; q <= 4000; ++q) squares += s.response[q] * s.response[q];
  ASSERT_EQ(t.SectionCount, 100);
  EXPECT_FALSE(t.Sections10[100].IsShort);
  EXPECT_DOUBLE_EQ(t.Sections10[100].Value, std::sqrt(squares / 40));
  ASSERT_EQ(u.SectionCount, 100);
  EXPECT_TRUE(u.Sections10[100].IsShort);
  EXPECT_DOUBLE_EQ(u.Sections10[100].Value, meanAbs(shortEnd.response, 3961, 3990));
}

// 4001 samples end on a full last section of the 40 response values after the continuous ones,
// which stays; 3991 samples on 30 of them, which is short and left out with the group it ends.
TEST(FixedSectionIRI, WithoutShortSectionsTheUnfinishedGroupsAreLeftOut) {
  ShortSections option(1);
  struct Case {
    int c, nDash, N;
    std::vector<int> held100, held200;
  };
  const Case cases[] = {
      {3960, 4000, 100, {1, 11, 21, 31, 41, 51, 61, 71, 81, 91}, {1, 21, 41, 61, 81}},
      {3950, 3990, 99, {1, 11, 21, 31, 41, 51, 61, 71, 81}, {1, 21, 41, 61}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.nDash);
    const typSectionTable t = tableFor(0.0, 0.25, 0, 10.0, k.c, k.nDash);
    ASSERT_EQ(t.SectionCount, k.N);
    EXPECT_EQ(held(t.Sections100), k.held100);
    EXPECT_EQ(held(t.Sections200), k.held200);
    EXPECT_EQ(full(t.Sections100), held(t.Sections100));
    for (int j = 1; j <= k.N; ++j) {
      EXPECT_FALSE(t.Sections10[j].IsShort) << j;
      EXPECT_EQ(t.Sections10[j].Count, 40) << j;
    }
  }
}

// Sections of one point (an evaluation length of one pitch): 2000 response values leave 1999
// continuous ones, and the response after them is a full section of its own whether short sections
// are computed or not. So the sections cover every response from the first 10 m boundary (sample
// 27 from KP 0.1234) on, the leading ones too when short sections are computed, and the last group
// of ten ends on it unless it is short and left out (the four sections after the last whole group
// from the 100 m boundary at sample 307).
TEST(FixedSectionIRI, SectionsOfOnePointCoverEveryResponse) {
  struct Case {
    int option;
    double startKp;
    int firstCovered;
    int lastGrouped;
  };
  for (const Case& k :
       {Case{0, 0.0, 1, 2000}, Case{1, 0.0, 1, 2000}, Case{0, 0.1234, 1, 2000}, Case{1, 0.1234, 27, 1996}}) {
    SCOPED_TRACE(testing::Message() << "option " << k.option << ", KP " << k.startKp);
    ShortSections option(k.option);
    const Series s = makeSeries(1999, 2000);
    typSectionTable t;
    analysis::Cal_IRI固定区間(k.startKp, 0.25, 0, 0.25, 1999, s.continuous, 2000, s.response, t);
    ASSERT_GE(t.SectionCount, 1);
    int covered = 0;
    for (int j = 1; j <= t.SectionCount; ++j) covered += t.Sections10[j].Count;
    EXPECT_EQ(covered, 2000 - k.firstCovered + 1);
    EXPECT_EQ(t.Sections10[1].FirstPoint, k.firstCovered);
    const typIRISection& last = t.Sections10[t.SectionCount];
    EXPECT_EQ(last.FirstPoint, 2000);
    EXPECT_EQ(last.Count, 1);
    EXPECT_FALSE(last.IsShort);
    EXPECT_DOUBLE_EQ(last.Value, std::fabs(s.response[2000]));
    const std::vector<int> groups = held(t.Sections100);
    ASSERT_FALSE(groups.empty());
    const typIRISection& group = t.Sections100[groups.back()];
    EXPECT_EQ(group.FirstPoint + group.Count - 1, k.lastGrouped);
  }
}

// The points of a section are its length over the pitch, rounded: 10 m at 0.4 m is 25 points
// (adding a half before rounding that to even would give 26).
TEST(FixedSectionIRI, SectionPointsAreTheRoundedLengthOverThePitch) {
  ShortSections option(1);
  const typSectionTable t = tableFor(0.0, 0.4, 0, 10.0, 975, 1000);
  ASSERT_GE(t.SectionCount, 2);
  EXPECT_EQ(t.Sections10[1].Count, 25);
  EXPECT_EQ(t.Sections10[2].FirstPoint, 26);
}

TEST(FixedSectionIRI, DecreasingProfileTakesTheBoundariesBelow) {
  ShortSections option(0);
  const Series s = makeSeries(3960, 4000);
  typSectionTable t;
  analysis::Cal_IRI固定区間(1.2345, 0.25, 1, 10.0, 3960, s.continuous, 4000, s.response, t);
  EXPECT_EQ(t.Step, -0.25);
  EXPECT_LT(t.Points[2].FromPos, t.Points[1].FromPos);
  const typIRISection& leading = t.Sections10[1];
  EXPECT_TRUE(leading.IsShort);
  EXPECT_EQ(leading.Count, 18);  // 1234.5 m down to 1230 m
  EXPECT_EQ(leading.FirstPoint, 1);
  EXPECT_NEAR(leading.FromPos, 1.2345, 1e-12);
  EXPECT_NEAR(leading.ToPos, 1.230, 1e-12);
  EXPECT_DOUBLE_EQ(leading.Value, meanAbs(s.response, 1, 18));  // always the mean absolute response
  EXPECT_EQ(t.Sections10[2].FirstPoint, 19);
  EXPECT_NEAR(t.Sections10[2].ToPos, 1.220, 1e-12);
  EXPECT_NEAR(t.Sections100[1].ToPos, 1.200, 1e-12);
  EXPECT_NEAR(t.Sections200[1].ToPos, 1.200, 1e-12);
  EXPECT_TRUE(t.Sections100[1].IsShort);
  // 1.200 down to 1.100 is the first full 100 m section: ten sections from position 5.
  EXPECT_EQ(full(t.Sections100).front(), 5);
  EXPECT_NEAR(t.Sections100[5].ToPos, 1.1, 1e-12);
}

// Every full group of a 100 m (200 m) table is `size` consecutive full sections of the first table:
// it starts where the first of them starts, ends where the last ends, holds their points and takes
// the mean of their IRIs. Returns the positions of the full groups.
std::vector<int> expectGroupsOfSections(const typSectionTable& t, const std::vector<typIRISection>& groups, int size,
                                        int m) {
  const std::vector<int> positions = full(groups);
  for (size_t g = 0; g < positions.size(); ++g) {
    const int j = positions[g];
    SCOPED_TRACE(testing::Message() << "group at " << j);
    if (g > 0) {
      EXPECT_EQ(j, positions[g - 1] + size);  // consecutive, none skipped
    }
    if (j + size - 1 > t.SectionCount) {
      ADD_FAILURE() << "a group past the last section";
      break;
    }
    const typIRISection& group = groups[static_cast<size_t>(j)];
    double sum = 0;
    for (int k = j; k < j + size; ++k) {
      EXPECT_EQ(t.Sections10[static_cast<size_t>(k)].Count, m);
      sum += t.Sections10[static_cast<size_t>(k)].Value;
    }
    EXPECT_EQ(group.Count, size * m);
    EXPECT_EQ(group.FirstPoint, t.Sections10[static_cast<size_t>(j)].FirstPoint);
    EXPECT_EQ(group.FromPos, t.Sections10[static_cast<size_t>(j)].FromPos);
    EXPECT_EQ(group.ToPos, t.Sections10[static_cast<size_t>(j + size - 1)].ToPos);
    EXPECT_NEAR(group.Value, sum / size, 1e-12);
  }
  return positions;
}

// Sections that start off the 100 m boundary, are 20 m long or 9.9 m at 0.3 m still make groups of
// ten and twenty sections after the leading group; the rest ends in a short trailing group.
TEST(FixedSectionIRI, GroupsAreTenAndTwentySectionsAtAnyStartPitchOrLength) {
  ShortSections option(0);
  struct Case {
    double startKp, pitch, L;
    int c, nDash, m;
    std::vector<int> full100, full200;
  };
  const Case cases[] = {
      // Leading 10 m section of 26 points, then sections from 0.1299: the leading group ends at
      // the section that starts before the 100 m (200 m) boundary.
      {0.1234, 0.25, 10, 3960, 4000, 40, {9, 19, 29, 39, 49, 59, 69, 79, 89}, {9, 29, 49, 69}},
      {0.0, 0.25, 20, 3920, 4000, 80, {1, 11, 21, 31, 41}, {1, 21}},  // 200 m and 400 m groups
      {0.0, 0.3, 10, 3300, 3333, 33, {1, 11, 21, 31, 41, 51, 61, 71, 81, 91}, {1, 21, 41, 61, 81}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.startKp << " " << k.pitch << " " << k.L);
    const typSectionTable t = tableFor(k.startKp, k.pitch, 0, k.L, k.c, k.nDash);
    EXPECT_EQ(expectGroupsOfSections(t, t.Sections100, 10, k.m), k.full100);
    EXPECT_EQ(expectGroupsOfSections(t, t.Sections200, 20, k.m), k.full200);
  }
  const typSectionTable t = tableFor(0.1234, 0.25, 0, 10.0, 3960, 4000);
  EXPECT_EQ(t.Sections10[1].Count, 26);
  EXPECT_NEAR(t.Sections10[1].ToPos, 0.130, 1e-12);
  EXPECT_NEAR(t.Sections10[2].FromPos, 0.1299, 1e-12);
  const typIRISection& leading = t.Sections100[1];
  EXPECT_TRUE(leading.IsShort);
  EXPECT_EQ(leading.Count, 26 + 7 * 40);
  EXPECT_NEAR(leading.ToPos, 0.1999, 1e-12);  // where its last section ends, next to the boundary
  EXPECT_NEAR(t.Sections100[9].FromPos, 0.1999, 1e-12);
  EXPECT_EQ(held(t.Sections100).back(), 99);  // the trailing group: section 99 and the short 100
  EXPECT_TRUE(t.Sections100[99].IsShort);
}

// At 0.3 m a section is 9.9 m, so eleven of them start between the 100 m boundary 0.1 and the 200 m
// boundary 0.2: the 200 m groups still start where 100 m groups start, each holding two of them, as
// the statistics of the 200 m sections pool their 100 m sections.
TEST(FixedSectionIRI, Each200MetreGroupHoldsTwo100MetreGroups) {
  ShortSections option(0);
  const typSectionTable t = tableFor(0.095, 0.3, 0, 10.0, 3300, 3333);
  const std::vector<int> hundreds = expectGroupsOfSections(t, t.Sections100, 10, 33);
  const std::vector<int> twoHundreds = expectGroupsOfSections(t, t.Sections200, 20, 33);
  ASSERT_FALSE(twoHundreds.empty());
  for (int j : twoHundreds) {
    SCOPED_TRACE(j);
    EXPECT_NE(std::find(hundreds.begin(), hundreds.end(), j), hundreds.end());
    EXPECT_NE(std::find(hundreds.begin(), hundreds.end(), j + 10), hundreds.end());
  }
  EXPECT_NEAR(t.Sections200[1].ToPos, t.Sections10[twoHundreds.front() - 1].ToPos, 1e-12);
}

// The public profiles: basic.erd at 0.0630682102 m (a 10 m section is 159 points, 10.028 m) and
// profile_1 with 20 m sections. Each full 100 m (200 m) row is ten (twenty) of the first table's rows.
TEST(FixedSectionIRI, PublicProfilesGroupTheirSections) {
  ShortSections option(0);
  core::typERDHeader basic;
  ASSERT_TRUE(core::ReadERD(testing_support::fixture("erd/basic.erd"), basic));
  core::typERDHeader profile1;
  profile1.Step = 0.25;
  profile1.Elevations = {0.0};
  std::istringstream rows(testing_support::readFile(testing_support::fixture("signal/profile_1.txt")));
  for (double distance, elevation; rows >> distance >> elevation;) profile1.Elevations.push_back(elevation);
  profile1.NumSamples = static_cast<int>(profile1.Elevations.size()) - 1;
  struct Case {
    const core::typERDHeader* profile;
    double E;
    int m;
    size_t full100, full200;
  };
  const Case cases[] = {{&basic, 10, 159, 16, 8}, {&profile1, 20, 80, 2, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.E);
    core::typProfileAnalysis a;
    a.InvPitch = 1.0 / k.profile->Step;
    a.PointCount = k.profile->NumSamples;
    a.Profile.Values = k.profile->Elevations;
    core::typIRIParam param;
    param.EvalLength = k.E;
    param.InitFilter = 11.0;
    analysis::CalcIRI10mContinuous(a, param, false);
    typSectionTable t;
    analysis::Cal_IRI固定区間(k.profile->StartKP, k.profile->Step, 0, k.E, a.IRI10mCount, a.IRI10m.Values,
                              a.IRIResponse.Count, a.IRIResponse.ProfileResponse.Values, t);
    EXPECT_EQ(expectGroupsOfSections(t, t.Sections100, 10, k.m).size(), k.full100);
    EXPECT_EQ(expectGroupsOfSections(t, t.Sections200, 20, k.m).size(), k.full200);
    EXPECT_TRUE(analysis::HasFullGroup(t.Sections200));
  }
}

TEST(FixedSectionIRI, UnsetStartKpCountsAsZero) {
  ShortSections option(0);
  const typSectionTable unset = tableFor(kUnset, 0.25, 0, 10.0, 3960, 4000);
  const typSectionTable zero = tableFor(0.0, 0.25, 0, 10.0, 3960, 4000);
  EXPECT_EQ(unset.StartPos, 0.0);
  ASSERT_EQ(unset.SectionCount, zero.SectionCount);
  for (int j = 1; j <= zero.SectionCount; ++j) {
    EXPECT_EQ(unset.Sections10[j].FromPos, zero.Sections10[j].FromPos);
    EXPECT_EQ(unset.Sections100[j].Value, zero.Sections100[j].Value);
  }
}

// When the first 10 m boundary is also the first 100 m boundary (start KP 0.095) and short
// sections are left out, no section lies before the boundary: the first 100 m section starts with
// the first 10 m section instead of swallowing it.
TEST(FixedSectionIRI, FirstSectionOnThe100MetreBoundaryStartsTheFirstGroup) {
  for (int shortOption : {1, 0}) {
    SCOPED_TRACE(shortOption);
    ShortSections option(shortOption);
    const typSectionTable t = tableFor(0.095, 0.25, 0, 10.0, 3960, 4000);
    const int first = shortOption == 0 ? 2 : 1;  // position of the first full 10 m section
    ASSERT_EQ(t.Sections10[first].FirstPoint, 21);
    EXPECT_NEAR(t.Sections10[first].FromPos, 0.1, 1e-12);  // the running KP passes the start section either way
    ASSERT_FALSE(full(t.Sections100).empty());
    EXPECT_EQ(full(t.Sections100).front(), first);
    EXPECT_NEAR(t.Sections100[first].FromPos, 0.1, 1e-12);
    EXPECT_NEAR(t.Sections100[first].ToPos, 0.2, 1e-12);
    EXPECT_EQ(full(t.Sections200).front(), first + 10);  // 0.2 .. 0.4
  }
}

TEST(FixedSectionIRI, ShortProfilesAndFaults) {
  {
    ShortSections option(0);
    // Shorter than one full section after the first boundary: a leading and a trailing section.
    const typSectionTable t = tableFor(0.1234, 0.25, 0, 10.0, 20, 60);
    ASSERT_EQ(t.SectionCount, 2);
    EXPECT_EQ(t.Sections10[1].Count, 26);
    EXPECT_EQ(t.Sections10[2].FirstPoint, 27);
    EXPECT_EQ(t.Sections10[2].Count, 34);  // response values 27..60
    EXPECT_TRUE(t.Sections10[2].IsShort);
  }
  {
    ShortSections option(1);
    const typSectionTable t = tableFor(0.1234, 0.25, 0, 10.0, 20, 60);
    EXPECT_EQ(t.SectionCount, 0);
    EXPECT_EQ(t.Sections10.size(), 1u);
  }
  {
    ShortSections option(0);
    // 10 m at 0.16 m (63 points a section) with the response one value short of c + 63: the
    // trailing section counts and divides by the response values 946..1000 that it sums.
    const Series s = makeSeries(938, 1000);
    typSectionTable t;
    analysis::Cal_IRI固定区間(0.0, 0.16, 0, 10.0, 938, s.continuous, 1000, s.response, t);
    ASSERT_EQ(t.SectionCount, 16);
    const typIRISection& last = t.Sections10[16];
    EXPECT_EQ(last.FirstPoint, 946);
    EXPECT_EQ(last.Count, 55);
    EXPECT_DOUBLE_EQ(last.Value, meanAbs(s.response, 946, 1000));
    EXPECT_NEAR(last.ToPos, 0.16, 1e-12);
  }
  const Series s = makeSeries(10, 50);
  typSectionTable t;
  EXPECT_THROW(analysis::Cal_IRI固定区間(0, 0.25, 0, 0.1, 10, s.continuous, 50, s.response, t), core::RunTimeError);
  EXPECT_THROW(analysis::Cal_IRI固定区間(0, 0.25, 0, 10, 11, s.continuous, 50, s.response, t), core::RunTimeError);
}

}  // namespace
