/*
 * Tests profile comparison in three steps. alignProfiles picks a common sample count and each
 * profile's first sample, and maxShiftOf gives the largest lag. runComparison then fills
 * per-profile IRI and PSD values and, for each pair i < j, a cross-correlation result read through
 * at(j, i). conditionsFor builds the conditions from each profile's ERD header and aligns them,
 * and compare runs them with the default IRI settings; every profile vector starts with an unused
 * nullptr. The tests cover hand-computed values, lag recovery, bit-identical results across thread
 * counts, progress per pair, reasons for missing values, the IRI filter and KP alignment.
 */
#include "verification/comparison.h"

#include "analysis/iri_filter.h"
#include "analysis/profile_loading.h"
#include "analysis/psd.h"
#include "core/calc_conditions.h"
#include "core/parallel.h"
#include "core/statistics.h"
#include "core/text_routines.h"
#include "support/test_folders.h"
#include "verification_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

namespace {

using namespace verification;
using testing_support::makeProfile;
using testing_support::roadLike;

// Conditions for profiles compared as they are, aligned at their first sample.
ComparisonConditions conditionsFor(const std::vector<const core::typProfile*>& profiles, int maxShift,
                                   int alignment = kAlignFirst) {
  ComparisonConditions c;
  c.MaxShift = maxShift;
  c.AlignmentMode = alignment;
  // Slot 0 of the profile list is a placeholder, so the count leaves it out.
  c.ProfileCount = static_cast<int>(profiles.size()) - 1;
  c.Names.resize(profiles.size());
  std::vector<AlignmentInput> inputs(profiles.size());
  for (size_t k = 1; k < profiles.size(); ++k) {
    c.Names[k] = "P" + std::to_string(k);
    const core::typERDHeader& h = profiles[k]->ERDHeader;
    // Count, step, start KP and KP direction, in the same order as the inputs in the Alignment
    // table below.
    inputs[k] = {h.NumSamples, h.Step, h.StartKP, h.KPDirection};
  }
  // Fills CommonCount and FirstSamples in c, which runComparison reads to cut each profile's
  // compared stretch.
  alignProfiles(alignment, inputs, c);
  return c;
}

ComparisonResults compare(const std::vector<const core::typProfile*>& profiles, int maxShift,
                          int alignment = kAlignFirst, bool filter = false) {
  return runComparison(profiles, conditionsFor(profiles, maxShift, alignment), filter, true, core::gDefIRI);
}

// ---- Alignment

TEST(Alignment, CommonCountAndFirstSamplesOfEachAlignment) {
  struct Row {
    const char* what;
    int alignment;
    std::vector<AlignmentInput> profiles;  // element 0 unused
    int m;
    std::vector<int> first;  // element 0 unused
  };
  // First sample: both stretches start at sample 1 and take the shorter count, 1000. In middle
  // alignment the longer profile starts half the length difference in, rounded to even: 3 / 2 =
  // 1.5 gives 2, so it starts at sample 3.
  const Row rows[] = {
      {"first sample", kAlignFirst, {{}, {1000, 0.25, 0, 0}, {1003, 0.25, 0, 0}}, 1000, {0, 1, 1}},
      {"middle, 1.5 rounds to 2", kAlignMiddle, {{}, {1000, 0.25, 0, 0}, {1003, 0.25, 0, 0}}, 1000, {0, 1, 3}},
      {"middle, 0.5 rounds to 0", kAlignMiddle, {{}, {1001, 0.25, 0, 0}, {1000, 0.25, 0, 0}}, 1000, {0, 1, 1}},
      {"KP, one running each way over the same range",
       kAlignKP,
       {{}, {1001, 0.5, 1.0, 0}, {1001, 0.5, 1.5, 1}},
       1001,
       {0, 1, 1}},
      {"KP, an unset start counts as 0", kAlignKP, {{}, {11, 100, core::kUnset, 0}, {11, 100, 0.5, 0}}, 6, {0, 6, 1}},
      {"KP, ranges that only touch", kAlignKP, {{}, {11, 100, 0.0, 0}, {11, 100, 1.0, 0}}, 0, {0, 0, 0}},
      // Off-grid starts round the common count up and the first sample up: unclamped, the first
      // stretch would end at sample 11 of 10.
      {"KP, rounding clamped at the end", kAlignKP, {{}, {10, 0.2, 0.3777, 0}, {28, 0.2, 0.378, 0}}, 8, {0, 3, 1}},
      {"KP, clamped for a falling KP", kAlignKP, {{}, {8, 0.1, 1.0886, 0}, {12, 0.1, 1.08925, 1}}, 7, {0, 1, 6}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    ComparisonConditions c;
    alignProfiles(r.alignment, r.profiles, c);
    EXPECT_EQ(c.CommonCount, r.m);
    // First samples are compared only when the profiles share a stretch.
    if (r.m > 0) {
      EXPECT_EQ(c.FirstSamples, r.first);
    }
    // Every stretch starts at sample 1 or later and ends within its own profile; in the first
    // clamped row, 1.5 steps round up to sample 3, and 3 + 8 - 1 = 10 is the profile's last
    // sample.
    for (size_t k = 1; k < r.profiles.size() && r.m > 0; ++k) {
      EXPECT_GE(c.FirstSamples[k], 1);
      EXPECT_LE(c.FirstSamples[k] + c.CommonCount - 1, r.profiles[k].Count);
    }
  }
}

TEST(Alignment, HalfTheCommonCountRoundsToEven) {
  ComparisonConditions c;
  c.MaxShiftMode = 0;
  // Mode 0 halves the common count with ties to even: 1001 gives 500.5 and so 500, 1003 gives
  // 501.5 and so 502.
  for (auto [m, S] : {std::pair{1001, 500}, {1003, 502}, {1000, 500}}) {
    c.CommonCount = m;
    EXPECT_EQ(maxShiftOf(c), S) << m;
  }
  // Mode 1 takes MaxShift as given.
  c.MaxShiftMode = 1;
  c.MaxShift = 7;
  EXPECT_EQ(maxShiftOf(c), 7);
}

// ---- Pairs

TEST(Comparison, HandComputedFiveSamples) {
  // a' = (-2, 0, -1, 2, 1) and b' = 2 (-1, -2, 1, 0, 2): sa^2 = 2.5, sb^2 = 10, r = 0.5; over
  // lags -1, 0, 1 the sums of products are 8, 6, 16.
  const core::typProfile a = makeProfile({1, 3, 2, 5, 4}, 0.25);
  const core::typProfile b = makeProfile({4, 2, 8, 6, 10}, 0.25);
  const ComparisonResults r = compare({nullptr, &a, &b}, 1);
  const core::typXCorrResult& x = r.at(2, 1);
  EXPECT_EQ(x.Computed, 1);
  // The best of the three lags is 1, with 16; four values overlap there, so the overlap mean is 4,
  // while 16 / 5 = 3.2 is the mean over all five samples.
  EXPECT_DOUBLE_EQ(x.ProductSum.Value, 16.0);
  EXPECT_EQ(x.ProductSum.Lag, 1);
  EXPECT_DOUBLE_EQ(x.OverlapMean.Value, 4.0);
  EXPECT_DOUBLE_EQ(x.FullMean.Value, 3.2);
  EXPECT_DOUBLE_EQ(x.NormalizedSum.Value, 3.2);
  // 3.2 / (sa · sb) = 3.2 / (1.58 · 3.16) = 0.64; the expected match degree fits 0.64 × 0.5 =
  // 0.32, and sa / sb = 0.5.
  EXPECT_DOUBLE_EQ(x.Correlation.Value, 0.64);
  EXPECT_EQ(x.Correlation.Lag, 1);
  EXPECT_DOUBLE_EQ(x.MatchDegree.Value, 0.32);
  EXPECT_DOUBLE_EQ(x.SDRatio, 0.5);
  // Values print with five decimals; a shift prints as a whole number.
  EXPECT_EQ(valueText(kCorrelation, pairValue(r, kCorrelation, 1, 2)), "0.64000");
  EXPECT_EQ(valueText(kMatchDegree, pairValue(r, kMatchDegree, 1, 2)), "0.32000");
  EXPECT_EQ(valueText(kShift, pairValue(r, kShift, 1, 2)), "1");
  EXPECT_EQ(valueText(kSDRatio, pairValue(r, kSDRatio, 1, 2)), "0.50000");
}

TEST(Comparison, AnIdenticalCopyAndAScaledCopy) {
  const std::vector<double> base = roadLike(2000, 11);
  std::vector<double> scaled = base;
  for (double& v : scaled) v *= 0.9;
  const core::typProfile a = makeProfile(base, 0.1);
  const core::typProfile same = makeProfile(base, 0.1);
  const core::typProfile small = makeProfile(scaled, 0.1);
  // Profiles 2 and 3 are each compared with profile 1, read at at(2, 1) and at(3, 1).
  const ComparisonResults r = compare({nullptr, &a, &same, &small}, 50);
  const double expected = 1999.0 / 2000.0;  // sample deviations (N - 1), normalised by N
  const core::typXCorrResult& identical = r.at(2, 1);
  EXPECT_NEAR(identical.Correlation.Value, expected, 1e-12);
  EXPECT_EQ(identical.Correlation.Lag, 0);
  EXPECT_NEAR(identical.SDRatio, 1.0, 1e-15);
  EXPECT_DOUBLE_EQ(identical.MatchDegree.Value, identical.Correlation.Value);

  const core::typXCorrResult& scaledPair = r.at(3, 1);
  EXPECT_NEAR(scaledPair.SDRatio, 0.9, 1e-14);
  EXPECT_EQ(valueText(kSDRatio, pairValue(r, kSDRatio, 1, 3)), "0.90000");
  // Scaling leaves the correlation as it is, while the match degree drops with the deviation
  // ratio.
  EXPECT_NEAR(scaledPair.Correlation.Value, expected, 1e-12);
  EXPECT_NEAR(scaledPair.MatchDegree.Value, 0.9 * expected, 1e-12);
  // The IRI and PSD of the scaled copy are 0.9 and 0.81 times the base's: rates of -0.1 and -0.19.
  EXPECT_EQ(valueText(kIRIRate, pairValue(r, kIRIRate, 1, 3)), "-0.10000");
  EXPECT_EQ(valueText(kPSDRate, pairValue(r, kPSDRate, 1, 3)), "-0.19000");
  EXPECT_EQ(valueText(kIRIRate, pairValue(r, kIRIRate, 1, 2)), "0.00000");
}

TEST(Comparison, ADelayedCopyPeaksAtItsDelay) {
  const std::vector<double> road = roadLike(3000, 5);
  for (int k : {7, -12}) {
    SCOPED_TRACE(k);
    // partner(t) = base(t - k): the partner's features lie k samples further along.
    std::vector<double> base(2500), partner(2500);
    for (int t = 0; t < 2500; ++t) {
      // Reading from offset 100 keeps t + 100 - k inside the 3000 samples for both k; a maximum
      // shift of 20 covers lags 7 and -12.
      base[static_cast<size_t>(t)] = road[static_cast<size_t>(t + 100)];
      partner[static_cast<size_t>(t)] = road[static_cast<size_t>(t + 100 - k)];
    }
    const core::typProfile a = makeProfile(base, 0.1);
    const core::typProfile b = makeProfile(partner, 0.1);
    const ComparisonResults r = compare({nullptr, &a, &b}, 20);
    EXPECT_EQ(r.at(2, 1).Correlation.Lag, k);
    EXPECT_GT(r.at(2, 1).Correlation.Value, 0.99);
  }
}

// The profiles' series and the pairs are computed side by side: on the public profiles, every
// value on four threads is bit for bit the value on one.
TEST(Comparison, FourThreadsGiveTheBitsOfOne) {
  // The public left wheel path, the same turned end to end, and the same scaled.
  std::vector<core::typProfile> loaded(4);
  std::vector<const core::typProfile*> profiles{nullptr};
  // Entry 0 stays unused, so the three loaded copies are profiles 1 to 3.
  for (size_t k = 1; k < loaded.size(); ++k) {
    ASSERT_TRUE(analysis::LoadProfileData(testing_support::fixture("profiles/basic_left.erd"), loaded[k]));
    profiles.push_back(&loaded[k]);
  }
  // Reversing from index 1 keeps the unused element 0 in place; both series are changed together
  // so the elevations and the analysis values agree.
  for (std::vector<double>* v : {&loaded[2].ERDHeader.Elevations, &loaded[2].Analysis.Profile.Values})
    std::reverse(v->begin() + 1, v->end());
  for (std::vector<double>* v : {&loaded[3].ERDHeader.Elevations, &loaded[3].Analysis.Profile.Values})
    for (double& x : *v) x *= 0.75;
  // memcmp compares the stored bits, so even values that compare equal but differ in bits, such as
  // 0.0 and -0.0, fail.
  const auto sameBits = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  for (const bool filter : {false, true}) {
    SCOPED_TRACE(filter ? "IRI filter" : "profiles");
    core::setParallelThreads(1);
    const ComparisonResults one = compare(profiles, 40, kAlignFirst, filter);
    core::setParallelThreads(4);
    const ComparisonResults four = compare(profiles, 40, kAlignFirst, filter);
    // The count goes back to 0 before the checks, so a failed assertion does not leave four
    // threads set for later tests.
    core::setParallelThreads(0);
    for (int k = 1; k <= 3; ++k) {
      ASSERT_TRUE(one.iri[static_cast<size_t>(k)].has_value());
      EXPECT_TRUE(sameBits(*one.iri[static_cast<size_t>(k)], *four.iri[static_cast<size_t>(k)])) << k;
      EXPECT_TRUE(sameBits(*one.psd[static_cast<size_t>(k)], *four.psd[static_cast<size_t>(k)])) << k;
    }
    for (int i = 1; i <= 3; ++i) {
      for (int j = i + 1; j <= 3; ++j) {
        const core::typXCorrResult &a = one.at(j, i), &b = four.at(j, i);
        EXPECT_EQ(a.Computed, 1);
        EXPECT_EQ(one.problemAt(j, i), four.problemAt(j, i));
        EXPECT_TRUE(sameBits(a.SDRatio, b.SDRatio));
        // Pointers to members let one loop check the value and lag of each peak.
        for (const auto peak : {&core::typXCorrResult::ProductSum, &core::typXCorrResult::Correlation,
                                &core::typXCorrResult::MatchDegree, &core::typXCorrResult::WeightedNormalizedSum}) {
          EXPECT_TRUE(sameBits((a.*peak).Value, (b.*peak).Value)) << i << "-" << j;
          EXPECT_EQ((a.*peak).Lag, (b.*peak).Lag);
        }
      }
    }
  }
}

TEST(Comparison, PairsInOrderWithProgressPerPair) {
  const std::vector<double> road = roadLike(400, 3);
  const core::typProfile a = makeProfile(road, 0.1);
  std::vector<double> other = road;
  // The added sine makes b differ from a, and c runs the road backwards, so all three pairs are
  // distinct.
  for (size_t i = 0; i < other.size(); ++i) other[i] += std::sin(0.3 * static_cast<double>(i));
  const core::typProfile b = makeProfile(other, 0.1);
  const core::typProfile c = makeProfile(std::vector<double>(road.rbegin(), road.rend()), 0.1);
  const std::vector<const core::typProfile*> profiles{nullptr, &a, &b, &c};
  std::vector<double> percents;
  const ComparisonResults r = runComparison(profiles, conditionsFor(profiles, 10), false, true, core::gDefIRI,
                                            [&](double p) { percents.push_back(p); });
  // One call per finished pair: three pairs give 100 / 3, 200 / 3 and 100 percent, in that order.
  ASSERT_EQ(percents.size(), 3u);
  EXPECT_DOUBLE_EQ(percents[0], 100.0 / 3);
  EXPECT_DOUBLE_EQ(percents[1], 200.0 / 3);
  EXPECT_DOUBLE_EQ(percents[2], 100.0);
  for (auto [j, i] : {std::pair{2, 1}, {3, 1}, {3, 2}}) EXPECT_EQ(r.at(j, i).Computed, 1) << j << "," << i;
  // Only pairs with the later profile first are filled; the mirrored places and the diagonal keep
  // Computed 0.
  for (auto [j, i] : {std::pair{1, 2}, {1, 3}, {2, 3}, {1, 1}}) EXPECT_EQ(r.at(j, i).Computed, 0) << j << "," << i;
}

TEST(Comparison, PairsWithoutAResultStayEmptyAndOutOfTheAverages) {
  const core::typProfile varying = makeProfile(roadLike(200, 2), 0.1);
  const core::typProfile flat = makeProfile(std::vector<double>(200, 3.25), 0.1);
  // The flat profile has zero deviation, so the pair is marked Constant and gets no result.
  const ComparisonResults r = compare({nullptr, &varying, &flat}, 10);
  EXPECT_EQ(r.at(2, 1).Computed, 0);
  EXPECT_EQ(r.problemAt(2, 1), PairProblem::Constant);
  for (int kind : {kCorrelation, kMatchDegree, kShift, kSDRatio})
    EXPECT_EQ(valueText(kind, pairValue(r, kind, 1, 2)), "");
  // The flat profile as the base: its IRI is 0, so no IRI error rate.
  const ComparisonResults flatFirst = compare({nullptr, &flat, &varying}, 10);
  ASSERT_TRUE(flatFirst.iri[1].has_value());
  EXPECT_EQ(*flatFirst.iri[1], 0.0);
  EXPECT_FALSE(pairValue(flatFirst, kIRIRate, 1, 2).has_value());
  // meanOf skips absent values: (0.5 + 0.25) / 2 = 0.375, and with no values at all the text is
  // empty.
  EXPECT_EQ(fixedText(meanOf({std::nullopt, 0.5, std::nullopt, 0.25})), "0.37500");
  EXPECT_EQ(fixedText(meanOf({std::nullopt})), "");

  // A shift that leaves fewer than two overlapping values.
  const core::typProfile shortA = makeProfile({1, 4, 2, 8}, 0.1);
  const core::typProfile shortB = makeProfile({3, 1, 5, 2}, 0.1);
  // With four samples and a maximum shift of 3, the lags at ±3 overlap by one value only, so the
  // pair is marked TooShort.
  const ComparisonResults tooShort = compare({nullptr, &shortA, &shortB}, 3);
  EXPECT_EQ(tooShort.problemAt(2, 1), PairProblem::TooShort);
  const std::vector<std::string> names{"", "A", "B"};
  EXPECT_EQ(missingValueNotes(tooShort, names, kCorrelation, false, false),
            std::vector<std::string>{"A - B：重なるデータ数が不足しています"});
  EXPECT_EQ(missingValueNotes(flatFirst, names, kIRIRate, false, false),
            std::vector<std::string>{"A - B：基準のIRI値が0です"});
}

// The two wheel paths of the public sample: with the IRI filter the pairs and the PSD compare the
// responses, while the IRI is always that of the compared stretch of elevations itself. The file's
// header gives the IRI of each whole path, 183 and 163 in/mi (2.888 and 2.573 m/km); the compared
// stretches leave out 100 of 25,544 samples and the file's values are whole numbers, so 1 % apart.
TEST(Comparison, TheIRIFilterComparesTheResponsesButTheIriIsThatOfTheProfile) {
  // 1 in/mi is 0.0254 m per 1.609344 km, so this factor turns in/mi into m/km.
  const double inchesPerMile = 0.0254 / 1.609344;  // in m/km
  const double headerIri[] = {0.0, 183 * inchesPerMile, 163 * inchesPerMile};
  std::istringstream in(testing_support::readFile(testing_support::fixture("erd/basic.erd")));
  std::string line;
  // Skips the header up to and including the first line that starts with END; rfind at position 0
  // tests only the prefix.
  while (std::getline(in, line) && line.rfind("END", 0) != 0) {
  }
  std::vector<double> left, right;
  for (double l, r; in >> l >> r;) {
    // Each data line holds a left and a right value, turned from feet into millimetres (304.8 mm
    // per foot).
    left.push_back(l * 304.8);
    right.push_back(r * 304.8);
  }
  // The sample interval in feet, turned into metres.
  const double pitch = 0.2069167 * 0.3048;
  const core::typProfile a = makeProfile(left, pitch);
  // Dropping the first 100 right-hand samples makes the profiles differ in length, so middle
  // alignment must offset the longer one.
  const core::typProfile b = makeProfile(std::vector<double>(right.begin() + 100, right.end()), pitch);
  for (bool filter : {false, true}) {
    SCOPED_TRACE(filter);
    const ComparisonResults r = compare({nullptr, &a, &b}, 30, kAlignMiddle, filter);
    ASSERT_EQ(r.at(2, 1).Computed, 1);
    // The common count is the shorter profile's length.
    const int m = static_cast<int>(right.size()) - 100;
    const int offsets[] = {0, 50, 0};  // the middle stretch of the longer profile
    for (int k = 1; k <= 2; ++k) {
      const core::typProfile& p = k == 1 ? a : b;
      std::vector<double> stretch(p.ERDHeader.Elevations.begin() + offsets[k],
                                  p.ERDHeader.Elevations.begin() + offsets[k] + m + 1);
      // Series are 1-based: element 0 is set to 0 and is not part of the data.
      stretch[0] = 0.0;
      EXPECT_NEAR(*r.iri[static_cast<size_t>(k)], headerIri[k], 0.01 * headerIri[k]) << k;
      core::typProfileAnalysis response;
      response.InvPitch = 1 / pitch;
      response.PointCount = m;
      response.Profile.Values = stretch;
      // Runs the IRI filter on the stretch alone, giving the response whose PSD the filtered
      // comparison should report.
      analysis::Cal_IRI_Filter(response, core::gDefIRI);
      // The mean PSD is that of the series less its mean.
      const auto centred = [](int n, std::vector<double> v) {
        const double mean = core::xlAVERAGE(n, v);
        for (int i = 1; i <= n; ++i) v[static_cast<size_t>(i)] -= mean;
        return v;
      };
      // The expected PSD follows the same steps as the comparison, so the check can demand exact
      // equality.
      const double psd =
          filter ? analysis::GetPSDAverage(response.IRIFilterCount,
                                           centred(response.IRIFilterCount, response.IRIFilter.Values), pitch, 1, 1)
                 : analysis::GetPSDAverage(m, centred(m, stretch), pitch, 1, 1);
      EXPECT_EQ(*r.psd[static_cast<size_t>(k)], psd) << k;
    }
  }
}

TEST(Comparison, KPAlignmentTurnsAFallingProfileAround) {
  const std::vector<double> road = roadLike(600, 4);
  // Rising from KP 2.0 at 0.5 m steps, 600 samples end at 2.0 + 599 · 0.5 / 1000 = 2.2995, where
  // the falling copy starts.
  const core::typProfile rising = makeProfile(road, 0.5, 2.0, 0);
  // The same road measured the other way: sample 1 at the far end, KP falling from 2.2995.
  const core::typProfile falling =
      makeProfile(std::vector<double>(road.rbegin(), road.rend()), 0.5, 2.0 + 599 * 0.5 / 1000, 1);
  const ComparisonResults r = compare({nullptr, &rising, &falling}, 20, kAlignKP);
  EXPECT_EQ(r.at(2, 1).Correlation.Lag, 0);
  // Once the falling copy is turned around, the profiles match at lag 0 with (N - 1) / N = 599 /
  // 600.
  EXPECT_NEAR(r.at(2, 1).Correlation.Value, 599.0 / 600.0, 1e-12);
}

}  // namespace
