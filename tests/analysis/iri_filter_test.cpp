/*
 * Tests Cal_IRI_Filter, which stores the quarter-car response of an analysis record's profile as a
 * signed series with statistics. Also tests Cal_IRI_FilterValue, which reduces that response to
 * one number according to the power weighting. The cases check agreement with a direct
 * Cal_IRI_QuarterCar run and that a valid series is not recomputed until ClearIRIFilter. They also
 * check that the weighting changes only the reduced value, and cover flat and zero-speed inputs,
 * the debug dump and profiles too short for a response.
 */
#include "analysis/iri_filter.h"

#include "analysis/quarter_car_iri.h"
#include "core/run_time_error.h"
#include "core/text_routines.h"
#include "iri_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using analysis::Cal_IRI_Filter;
using analysis::Cal_IRI_FilterValue;
using iri_test::analysisOf;
using iri_test::referenceParams;
using iri_test::roadProfile;

TEST(IRIFilter, StoresTheSignedResponseWithStatistics) {
  struct Case {
    double pitch;
    int count;
  };
  // 1000 samples give 999 response points at 0.25 m and 997 at 0.1 m.
  for (const Case& c : {Case{0.25, 999}, Case{0.1, 997}}) {
    SCOPED_TRACE(c.pitch);
    const std::vector<double> profile = roadProfile(1000, c.pitch);
    core::typProfileAnalysis a = analysisOf(profile, c.pitch, false);
    Cal_IRI_Filter(a, referenceParams());
    EXPECT_TRUE(a.IRIFilter.Valid);
    ASSERT_EQ(a.IRIFilterCount, c.count);
    std::vector<double> expected = profile;
    int count = 1000;
    // Runs the quarter car directly on a copy, with the reference parameters in its own argument
    // order; count shrinks in place.
    analysis::Cal_IRI_QuarterCar(expected, count, c.pitch, 0.25, 1.0, 5.0, 653, 63.3, 6.0, 0.15, 80);
    // The stored series is 1-based with element 0 zeroed, so the direct result is trimmed and
    // zeroed the same way.
    expected.resize(count + 1);
    expected[0] = 0.0;
    EXPECT_EQ(a.IRIFilter.Values, expected);
    EXPECT_LT(a.IRIFilter.Stat.Min, 0.0);  // signed
    EXPECT_EQ(a.IRIFilter.MinValue, a.IRIFilter.Stat.Min);
    EXPECT_EQ(a.IRIFilter.MaxValue, a.IRIFilter.Stat.Max);
    // The profile itself must be left as it was.
    EXPECT_EQ(a.Profile.Values, profile);
  }
}

TEST(IRIFilter, ValidSeriesIsKeptUntilCleared) {
  core::typProfileAnalysis a = analysisOf(roadProfile(800, 0.25), 0.25, false);
  Cal_IRI_Filter(a, referenceParams());
  const std::vector<double> first = a.IRIFilter.Values;
  core::typIRIParam other = referenceParams();
  other.KtMs = 500;
  other.InitFilter = 0;
  // Stiffer tyre and no initial filter, yet the stored series stays unchanged because Valid is
  // already set.
  Cal_IRI_Filter(a, other);
  EXPECT_EQ(a.IRIFilter.Values, first);

  // Clearing resets Valid, the count and the values, so the next call computes with the new
  // parameters.
  analysis::ClearIRIFilter(a);
  EXPECT_FALSE(a.IRIFilter.Valid);
  EXPECT_EQ(a.IRIFilterCount, 0);
  EXPECT_TRUE(a.IRIFilter.Values.empty());
  Cal_IRI_Filter(a, other);
  EXPECT_TRUE(a.IRIFilter.Valid);
  EXPECT_NE(a.IRIFilter.Values, first);
}

TEST(IRIFilter, PowerWeightingChangesOnlyTheValue) {
  const std::vector<double> profile = roadProfile(1200, 0.25, 4);
  core::typProfileAnalysis ars = analysisOf(profile, 0.25, false), rms = ars;
  Cal_IRI_Filter(ars, referenceParams(0));
  Cal_IRI_Filter(rms, referenceParams(1));
  EXPECT_EQ(ars.IRIFilter.Values, rms.IRIFilter.Values);

  // The reduced value is compared with ReduceResponse over points 1..1199, exponent 1 for
  // weighting 0 and 2 for weighting 1.
  const double meanAbs = Cal_IRI_FilterValue(1200, profile, 0.25, referenceParams(0));
  const double rootMeanSquare = Cal_IRI_FilterValue(1200, profile, 0.25, referenceParams(1));
  EXPECT_EQ(meanAbs, analysis::ReduceResponse(ars.IRIFilter.Values, 1, 1199, 1));
  EXPECT_EQ(rootMeanSquare, analysis::ReduceResponse(ars.IRIFilter.Values, 1, 1199, 2));
  // For a response that is not constant, the root mean square exceeds the mean absolute value.
  EXPECT_GT(rootMeanSquare, meanAbs);
}

TEST(IRIFilter, FlatProfileAndReferenceFallback) {
  // A constant profile, even at -3, gives a response of exactly zero at every point.
  const std::vector<double> flat(301, -3.0);
  core::typProfileAnalysis a = analysisOf(flat, 0.1, false);
  Cal_IRI_Filter(a, referenceParams());
  for (int i = 1; i <= a.IRIFilterCount; ++i) ASSERT_EQ(a.IRIFilter.Values[i], 0.0);
  EXPECT_EQ(Cal_IRI_FilterValue(300, flat, 0.1, referenceParams(1)), 0.0);

  const std::vector<double> profile = roadProfile(500, 0.1, 8);
  core::typIRIParam speedZero = referenceParams();
  speedZero.Speed = 0;
  speedZero.KsMs = 90;
  // Speed 0 with a different KsMs must give exactly the reference result.
  EXPECT_EQ(Cal_IRI_FilterValue(500, profile, 0.1, speedZero),
            Cal_IRI_FilterValue(500, profile, 0.1, referenceParams()));
}

TEST(IRIFilter, DebugLevelWritesTheSeriesDump) {
  iri_test::DumpsOn dumps;
  core::typProfileAnalysis a = analysisOf(roadProfile(50, 0.25), 0.25, false);
  Cal_IRI_Filter(a, referenceParams());
  const std::string dump = dumps.file("IRI_Filter.csv");
  // The dump has a 21-character header ending in CRLF, then one line per response point.
  EXPECT_EQ(dump.substr(0, 21), "No, IRI Filter(10m)\r\n");
  EXPECT_NE(dump.find("\r\n49," + core::FormatNumber(a.IRIFilter.Values[49], "0.000000000000000") + "\r\n"),
            std::string::npos);
  // 50 samples give 49 response points, plus the header: 50 line endings.
  EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 50);
}

TEST(IRIFilter, SeriesTooShortForAResponse) {
  const std::vector<double> one = {0.0, 5.0};
  core::typProfileAnalysis a = analysisOf(one, 0.25, false);
  // A count of 9 is planted to show that a throw leaves the count untouched.
  a.IRIFilterCount = 9;
  EXPECT_THROW(Cal_IRI_Filter(a, referenceParams()), core::RunTimeError);
  EXPECT_FALSE(a.IRIFilter.Valid);
  EXPECT_EQ(a.IRIFilterCount, 9);
  EXPECT_THROW(Cal_IRI_FilterValue(1, one, 0.25, referenceParams()), core::RunTimeError);  // n' = 0
  const std::vector<double> three = {0.0, 1.0, 2.0, 3.0};
  EXPECT_EQ(Cal_IRI_FilterValue(2, three, 0.1, referenceParams()), 0.0);  // n' = -1: an empty sum
}

}  // namespace
