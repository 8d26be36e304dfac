#include "analysis/continuous_iri.h"

#include "analysis/iri_filter.h"
#include "analysis/octave_decomposition.h"
#include "analysis/profile_loading.h"
#include "analysis/quarter_car_iri.h"
#include "core/erd_file.h"
#include "core/parallel.h"
#include "core/run_time_error.h"
#include "core/statistics.h"
#include "core/text_routines.h"
#include "iri_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using analysis::CalcIRI10mContinuous;
using analysis::ReduceResponse;
using iri_test::analysisOf;
using iri_test::referenceParams;
using iri_test::roadProfile;

// Statistics and the two copies as CalcMeanStdDev gives them for values 1..count.
void expectStatistics(const core::typSeries& s, int count) {
  ASSERT_EQ(s.Values.size(), static_cast<size_t>(count) + 1);
  core::typStat stat;
  core::CalcMeanStdDev(count, s.Values, stat);
  EXPECT_EQ(s.Stat.Min, stat.Min);
  EXPECT_EQ(s.Stat.Max, stat.Max);
  EXPECT_EQ(s.Stat.Mean, stat.Mean);
  EXPECT_EQ(s.Stat.StdDev, stat.StdDev);
  EXPECT_EQ(s.MinValue, stat.Min);
  EXPECT_EQ(s.MaxValue, stat.Max);
}

TEST(ContinuousIRI, CountsOfA4001PointProfileAtQuarterMetre) {
  core::typProfileAnalysis a = analysisOf(roadProfile(4001, 0.25), 0.25, true);
  a.IRI10m.Valid = true;  // the flags belong to the drivers
  a.IRI10mBands[3].Valid = false;
  CalcIRI10mContinuous(a, referenceParams(), true);
  EXPECT_EQ(a.IRIResponse.Count, 4000);
  EXPECT_EQ(a.IRI10mCount, 3960);
  EXPECT_EQ(a.IRIResponse.ProfileResponse.Values.size(), 4001u);
  expectStatistics(a.IRI10m, 3960);
  for (int b = 1; b <= 9; ++b) {
    SCOPED_TRACE(b);
    EXPECT_EQ(a.IRIResponse.Bands[b].Values.size(), 4001u);
    expectStatistics(a.IRI10mBands[b], 3960);
  }
  expectStatistics(a.IRI10mBandRSS, 3960);
  expectStatistics(a.IRI10mLongWave, 3960);
  expectStatistics(a.IRI10mShortWave, 3960);
  EXPECT_EQ(a.IRIResponse.LongWave.Values.size(), 4001u);
  EXPECT_EQ(a.IRIResponse.ShortWave.Values.size(), 4001u);
  EXPECT_TRUE(a.IRI10m.Valid);
  EXPECT_FALSE(a.IRI10mBands[3].Valid);
}

// Value i of the profile series reduces the m responses from i, the band and sum series the
// m + 1 responses from i; the root sum of squares combines the nine band values.
TEST(ContinuousIRI, ValuesAreTheDocumentedWindowReductions) {
  for (int powerWeighting : {0, 1, 7}) {
    SCOPED_TRACE(powerWeighting);
    const int p = powerWeighting == 0 ? 1 : 2;
    core::typProfileAnalysis a = analysisOf(roadProfile(1200, 0.1, 3), 0.1, true);
    CalcIRI10mContinuous(a, referenceParams(powerWeighting), true);
    const int nDash = a.IRIResponse.Count, c = a.IRI10mCount, m = 100;
    ASSERT_EQ(nDash, 1197);
    ASSERT_EQ(c, nDash - m);
    const auto& r = a.IRIResponse.ProfileResponse.Values;
    EXPECT_EQ(a.IRIWhole, ReduceResponse(r, 1, nDash, p));
    // The window sums run along the series, so they agree with a sum taken afresh in index order
    // to its rounding.
    const auto near = [](double value, double reduced) { return std::fabs(value - reduced) <= 1e-13 * reduced; };
    for (int i : {1, 2, 500, c}) {
      EXPECT_PRED2(near, a.IRI10m.Values[i], ReduceResponse(r, i, i + m - 1, p)) << i;
      double squares = 0;
      for (int b = 1; b <= 9; ++b) {
        const double v = a.IRI10mBands[b].Values[i];
        EXPECT_PRED2(near, v, ReduceResponse(a.IRIResponse.Bands[b].Values, i, i + m, p)) << i << " band " << b;
        squares += v * v;
      }
      EXPECT_EQ(a.IRI10mBandRSS.Values[i], std::sqrt(squares));
      EXPECT_PRED2(near, a.IRI10mLongWave.Values[i], ReduceResponse(a.IRIResponse.LongWave.Values, i, i + m, p));
      EXPECT_PRED2(near, a.IRI10mShortWave.Values[i], ReduceResponse(a.IRIResponse.ShortWave.Values, i, i + m, p));
    }
    // The band responses are the quarter car run on the band waves.
    std::vector<double> band(a.PointCount + 1, 0.0);
    for (int i = 1; i <= a.PointCount; ++i) band[i] = a.OctaveBands[4].Values[i];
    int count = a.PointCount;
    analysis::Cal_IRI_QuarterCar(band, count, 0.1, 0.25, 1.0, 5.0, 653, 63.3, 6.0, 0.15, 80);
    band.resize(count + 1);
    EXPECT_EQ(a.IRIResponse.Bands[4].Values, band);
  }
}

TEST(ContinuousIRI, FlatProfileIsZeroEverywhere) {
  core::typProfileAnalysis a = analysisOf(std::vector<double>(801, 12.5), 0.25, false);
  CalcIRI10mContinuous(a, referenceParams(1), false);
  EXPECT_EQ(a.IRIWhole, 0.0);
  for (size_t i = 1; i < a.IRIResponse.ProfileResponse.Values.size(); ++i) {
    ASSERT_EQ(a.IRIResponse.ProfileResponse.Values[i], 0.0);
  }
  for (int i = 1; i <= a.IRI10mCount; ++i) ASSERT_EQ(a.IRI10m.Values[i], 0.0);
}

TEST(ContinuousIRI, WithoutBandsOnlyTheProfileResultsChange) {
  core::typProfileAnalysis a = analysisOf(roadProfile(2001, 0.25), 0.25, true);
  a.IRI10mBands[2].Values = {0, 42};
  a.IRIResponse.LongWave.Values = {0, 7};
  CalcIRI10mContinuous(a, referenceParams(), false);
  EXPECT_EQ(a.IRI10mCount, 2000 - 40);
  EXPECT_EQ(a.IRI10mBands[2].Values, (std::vector<double>{0, 42}));
  EXPECT_EQ(a.IRIResponse.LongWave.Values, (std::vector<double>{0, 7}));
}

TEST(ContinuousIRI, WholeProfileIriEqualsTheIriFilterValue) {
  const std::vector<double> profile = roadProfile(3000, 0.05, 9);
  for (int powerWeighting : {0, 1}) {
    core::typProfileAnalysis a = analysisOf(profile, 0.05, false);
    CalcIRI10mContinuous(a, referenceParams(powerWeighting), false);
    EXPECT_EQ(a.IRIWhole, analysis::Cal_IRI_FilterValue(3000, profile, 0.05, referenceParams(powerWeighting)));
  }
}

// Window length m = L / dx rounded half up; every series keeps c = n' - m values, also where L / dx
// has a fractional part from 0.5 to 0.9 (10 m at 0.16 m: m = 63), and the last band window ends on
// the last response value.
TEST(ContinuousIRI, EveryEvaluationLengthGivesOneCountForAllSeries) {
  struct Case {
    double pitch, L;
    int m;
  };
  const Case cases[] = {{0.25, 10, 40}, {0.1, 10, 100},  {0.05, 10, 200},  {0.3, 10, 33},
                        {0.16, 10, 63}, {0.3, 10.2, 34}, {0.25, 10.2, 41}, {0.25, 0.25, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "dx=" << k.pitch << " L=" << k.L);
    core::typProfileAnalysis a = analysisOf(roadProfile(700, k.pitch, 5), k.pitch, true);
    CalcIRI10mContinuous(a, referenceParams(0, k.L), true);
    const int nDash = a.IRIResponse.Count;
    const int c = nDash - k.m;
    ASSERT_EQ(a.IRI10mCount, c);
    for (const core::typSeries* s : {&a.IRI10m, &a.IRI10mBandRSS, &a.IRI10mLongWave, &a.IRI10mShortWave}) {
      EXPECT_EQ(s->Values.size(), static_cast<size_t>(c) + 1);
    }
    for (int b = 1; b <= 9; ++b) {
      ASSERT_EQ(a.IRI10mBands[b].Values.size(), static_cast<size_t>(c) + 1);
      const double reduced = ReduceResponse(a.IRIResponse.Bands[b].Values, c, nDash, 1);
      EXPECT_NEAR(a.IRI10mBands[b].Values[c], reduced, 1e-13 * reduced);
    }
  }
}

TEST(ContinuousIRI, ProfilesTooShortFailWithoutTouchingTheRecord) {
  struct Case {
    int n;
    double L;
    bool withBands;
  };
  // One point (no response), an evaluation length as long as the response, and missing bands.
  const Case cases[] = {{1, 10, false}, {41, 10, false}, {401, 10, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.n);
    core::typProfileAnalysis a = analysisOf(roadProfile(k.n, 0.25), 0.25, false);
    a.IRI10mCount = 5;
    a.IRIResponse.Count = 6;
    a.IRIWhole = 7;
    EXPECT_THROW(CalcIRI10mContinuous(a, referenceParams(0, k.L), k.withBands), core::RunTimeError);
    EXPECT_EQ(a.IRI10mCount, 5);
    EXPECT_EQ(a.IRIResponse.Count, 6);
    EXPECT_EQ(a.IRIWhole, 7);
    EXPECT_TRUE(a.IRI10m.Values.empty());
  }
}

// The public sample ERD file states the IRI its maker computed for its two wheel paths: 183 and
// 163 in/mi. Its elevations and step are in feet, two channels a line.
TEST(ContinuousIRI, PublicSampleMatchesTheIriItsMakerStates) {
  std::istringstream in(testing_support::readFile(testing_support::fixture("erd/basic.erd")));
  std::string line;
  while (std::getline(in, line) && line.rfind("END", 0) != 0) {
  }
  std::vector<double> left{0.0}, right{0.0};
  double l = 0, r = 0;
  while (in >> l >> r) {
    left.push_back(l * 304.8);
    right.push_back(r * 304.8);
  }
  ASSERT_EQ(left.size(), 25545u);
  const double pitch = 0.2069167 * 0.3048;
  const double inchesPerMile = 1.609344 / 0.0254;  // per mm/m
  core::typIRIParam param = referenceParams();
  param.InitFilter = 11.0;
  const std::pair<const std::vector<double>*, double> paths[] = {{&left, 183.0}, {&right, 163.0}};
  for (const auto& [profile, stated] : paths) {
    core::typProfileAnalysis a = analysisOf(*profile, pitch, false);
    CalcIRI10mContinuous(a, param, false);
    EXPECT_NEAR(a.IRIWhole * inchesPerMile, stated, 0.5);
  }
}

// The window mean (or root mean square) of responses i..i+w-1 summed in long double.
double longDoubleReduction(const std::vector<double>& response, int i, int w, int p) {
  long double sum = 0;
  for (int k = i; k < i + w; ++k) {
    const double term = p == 1 ? std::fabs(response[k]) : response[k] * response[k];
    sum += term;
  }
  const long double mean = sum / w;
  return static_cast<double>(p == 1 ? mean : std::sqrt(mean));
}

// The window sums run along 20 km of profile without drifting: every value stays within two ulps
// of the window's reduction in long double, also after a 2 m bump that makes a few responses some
// thousand times the rest (a plain running sum keeps the bump's rounding for the rest of the
// profile).
TEST(ContinuousIRI, RunningWindowSumsStayWithinTwoUlpsOfALongDoubleReference) {
  std::vector<double> bumped = roadProfile(200001, 0.1, 4);
  for (int i = 1000; i <= 1020; ++i) bumped[i] += 2000.0;
  const std::pair<const char*, std::vector<double>> profiles[] = {{"road", roadProfile(200001, 0.1, 3)},
                                                                  {"bump", bumped}};
  for (const auto& [name, profile] : profiles) {
    for (int powerWeighting : {0, 1}) {
      SCOPED_TRACE(testing::Message() << name << " PowerWeighting " << powerWeighting);
      core::typProfileAnalysis a = analysisOf(profile, 0.1, false);
      CalcIRI10mContinuous(a, referenceParams(powerWeighting), false);
      const std::vector<double>& r = a.IRIResponse.ProfileResponse.Values;
      const int p = powerWeighting == 0 ? 1 : 2;
      double worst = 0;
      for (int i = 1; i <= a.IRI10mCount; ++i) {
        const double reference = longDoubleReduction(r, i, 100, p);
        const double ulp = std::nextafter(reference, 1e300) - reference;
        worst = std::max(worst, std::fabs(a.IRI10m.Values[i] - reference) / ulp);
      }
      EXPECT_LE(worst, 2.0);
    }
  }
}

// Loads a profile file and splits it into its octave bands; false when either fails.
bool loadAndSplit(const std::string& file, core::typProfile& profile) {
  if (!analysis::LoadProfileData(file, profile)) return false;
  core::typProfileAnalysis& a = profile.Analysis;
  int counter = 0;
  return analysis::Cal_プロファイル分解_単体処理(0, counter, 0, a.PointCount, a.FFTLength, a.FFTLength2, a.BandGains,
                                                a.Profile, a.OctaveBands);
}

// What the running sums give is what a sum taken afresh gives, to three decimals, on every series
// of the public profiles and a 20 km random road, bands included.
TEST(ContinuousIRI, RunningWindowSumsKeepEveryThreeDecimalText) {
  testing_support::TempFolder folder;
  core::typERDHeader road;
  road.NumChannels = 1;
  road.StorageCode = 5;
  road.Step = 0.1;
  road.Title = "road";
  road.ShortName[1] = "Elev";
  road.Elevations = roadProfile(200001, 0.1, 11);
  road.NumSamples = 200001;
  ASSERT_TRUE(core::WriteERD(folder.file("road.erd"), road));
  const std::string files[] = {testing_support::fixture("erd/basic.erd"),
                               testing_support::fixture("profiles/profile_1.erd"), folder.file("road.erd")};
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    core::typProfile profile;
    ASSERT_TRUE(loadAndSplit(file, profile));
    core::typProfileAnalysis& a = profile.Analysis;
    const int n = a.PointCount;
    a.LongWaveSum.Values.assign(n + 1, 0.0);
    a.ShortWaveSum.Values.assign(n + 1, 0.0);
    for (int i = 1; i <= n; ++i)
      for (int b = 1; b <= 9; ++b) (b <= 4 ? a.LongWaveSum : a.ShortWaveSum).Values[i] += a.OctaveBands[b].Values[i];
    for (int powerWeighting : {0, 1}) {
      CalcIRI10mContinuous(a, referenceParams(powerWeighting), true);
      const int p = powerWeighting == 0 ? 1 : 2;
      const int m = a.IRIResponse.Count - a.IRI10mCount;  // the window length
      struct Series {
        const char* name;
        const core::typSeries& values;
        const core::typSeries& response;
        int window;
      };
      std::vector<Series> all{{"profile", a.IRI10m, a.IRIResponse.ProfileResponse, m},
                              {"long", a.IRI10mLongWave, a.IRIResponse.LongWave, m + 1},
                              {"short", a.IRI10mShortWave, a.IRIResponse.ShortWave, m + 1}};
      for (int b = 1; b <= 9; ++b) all.push_back({"band", a.IRI10mBands[b], a.IRIResponse.Bands[b], m + 1});
      int changed = 0;
      for (const Series& s : all) {
        for (int i = 1; i <= a.IRI10mCount; ++i) {
          const double reduced = ReduceResponse(s.response.Values, i, i + s.window - 1, p);
          if (core::FormatNumber(s.values.Values[i], "0.000") != core::FormatNumber(reduced, "0.000")) ++changed;
        }
      }
      EXPECT_EQ(changed, 0) << "PowerWeighting " << powerWeighting;
    }
  }
}

// The split's transforms and the IRI's series run side by side within one profile: on the public
// profiles the results on four threads are bit for bit those on one.
TEST(ContinuousIRI, SplitAndIriOnFourThreadsGiveTheBitsOfOne) {
  const auto computed = [](const std::string& file, int threads) {
    core::setParallelThreads(threads);
    core::typProfile profile;
    EXPECT_TRUE(loadAndSplit(file, profile));
    core::typProfileAnalysis& a = profile.Analysis;
    a.LongWaveSum = a.OctaveBands[1];
    a.ShortWaveSum = a.OctaveBands[9];
    CalcIRI10mContinuous(a, referenceParams(), true);
    core::setParallelThreads(0);
    return a;
  };
  const auto bits = [](const std::vector<double>& v) {
    return std::string(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(double));
  };
  for (const char* name : {"erd/basic.erd", "profiles/profile_1.erd"}) {
    SCOPED_TRACE(name);
    const core::typProfileAnalysis one = computed(testing_support::fixture(name), 1);
    const core::typProfileAnalysis four = computed(testing_support::fixture(name), 4);
    for (int b = 1; b <= 9; ++b) {
      EXPECT_EQ(bits(one.OctaveBands[b].Values), bits(four.OctaveBands[b].Values)) << "band " << b;
      EXPECT_EQ(bits(one.IRI10mBands[b].Values), bits(four.IRI10mBands[b].Values)) << "band IRI " << b;
    }
    for (const auto member : {&core::typProfileAnalysis::IRI10m, &core::typProfileAnalysis::IRI10mBandRSS,
                              &core::typProfileAnalysis::IRI10mLongWave, &core::typProfileAnalysis::IRI10mShortWave}) {
      EXPECT_EQ(bits((one.*member).Values), bits((four.*member).Values));
    }
  }
}

TEST(ContinuousIRI, DebugLevelWritesTheResponseAndSeriesDumps) {
  std::vector<double> profile(82, 0.0);
  for (int i = 1; i <= 81; ++i) profile[i] = 0.5 * i + (i % 7 == 0 ? 3.0 : 0.0);
  iri_test::DumpsOn dumps;
  core::typProfileAnalysis a = analysisOf(profile, 0.25, false);
  CalcIRI10mContinuous(a, referenceParams(0, 12.5), false);
  const auto fifteen = [](double v) { return core::FormatNumber(v, "0.000000000000000"); };
  const std::string responses = dumps.file("IRI_GETPI(12.50m).csv");
  EXPECT_EQ(responses.substr(0, responses.find("\r\n", 20) + 2),
            "No, IRI_GETPI(*)\r\n1," + fifteen(a.IRIResponse.ProfileResponse.Values[1]) + "\r\n");
  EXPECT_NE(responses.find("\r\n80," + fifteen(a.IRIResponse.ProfileResponse.Values[80]) + "\r\n"), std::string::npos);
  const std::string series = dumps.file("IRI(12.50m).csv");
  EXPECT_EQ(series.substr(0, series.find("\r\n", 30) + 2),
            "No, Dist, Profile, IRI(10m)\r\n1,0.250,0.500000000000000," + fifteen(a.IRI10m.Values[1]) + "\r\n");
  EXPECT_NE(series.find("\r\n30,7.500,15.000000000000000," + fifteen(a.IRI10m.Values[30]) + "\r\n"), std::string::npos);
  EXPECT_EQ(std::count(series.begin(), series.end(), '\n'), a.IRI10mCount + 1);
}

TEST(AlignKpToSection, DocumentedBoundariesAndIndices) {
  struct Case {
    double kp, pitch, length;
    int downward;
    double aligned;
    int index;
  };
  const Case cases[] = {
      {0.1234, 0.25, 10, 0, 0.130, 27},                                 // p0 = 123.5 m
      {0.2, 0.25, 100, 0, 0.2, 1},                                      // on a boundary, both ways
      {0.2, 0.25, 100, 1, 0.2, 1},      {0.1, 0.25, 200, 0, 0.2, 401},  // 200 m boundaries are even hundreds
      {0.1, 0.25, 200, 1, 0.0, 401},    {0.3, 0.25, 200, 0, 0.4, 401},
      {0.3, 0.25, 200, 1, 0.2, 401},    {-99999.0, 0.25, 10, 0, 0.0, 1},  // unset KP counts as 0
      {1.2345, 0.25, 10, 1, 1.230, 19},  // decreasing: the boundary below, p0 = 1234.5 m
      {1.2345, 0.25, 100, 1, 1.2, 139}, {1.2345, 0.25, 200, 1, 1.2, 139},
      {-0.005, 0.25, 10, 0, 0.0, 21},  // negative KPs take the boundary above them too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kp << " " << c.length << " " << c.downward);
    double aligned = -1;
    int index = -1;
    analysis::AlignKpToSection(c.kp, c.pitch, c.length, c.downward, aligned, index);
    EXPECT_NEAR(aligned, c.aligned, 1e-12);
    EXPECT_EQ(index, c.index);
  }
}

// A KP within 1 µm of a boundary, on either side and for either direction, lies on it and is
// counted from it (index 1, also at a pitch whose grid would put the start one sample later); 2 µm
// away it does not.
TEST(AlignKpToSection, WithinOneMicrometreOfABoundaryCountsAsOnIt) {
  struct Case {
    double metres;  // the KP in metres
    double pitch, length;
    int downward;
    double aligned;
    int index;
  };
  const double below = 400.0 - 0.9e-6, above = 400.0 + 0.9e-6;
  const Case cases[] = {
      // 20 km less 19.6 km: the start of a reversed 20 km profile cut at KP 0.4.
      {(20.0 - 19.6) * 1000.0, 0.25, 10, 1, 0.4, 1},
      {(20.0 - 19.6) * 1000.0, 0.25, 100, 1, 0.4, 1},
      {(20.0 - 19.6) * 1000.0, 0.25, 200, 1, 0.4, 1},
      {(20.0 - 19.6) * 1000.0, 0.25, 200, 0, 0.4, 1},
      {below, 0.25, 10, 0, 0.4, 1},
      {below, 0.25, 10, 1, 0.4, 1},
      {above, 0.25, 100, 0, 0.4, 1},
      {above, 0.25, 100, 1, 0.4, 1},
      {below, 0.05, 200, 1, 0.4, 1},
      {above, 0.05, 200, 0, 0.4, 1},
      {above, 0.05, 10, 1, 0.4, 1},
      {-0.9e-6, 0.25, 200, 1, 0.0, 1},  // around KP 0
      {400.0 - 2e-6, 0.25, 100, 1, 0.3, 401},
      {400.0 - 2e-6, 0.25, 100, 0, 0.4, 1},
      {400.0 + 2e-6, 0.25, 10, 0, 0.41, 41},
      {400.0 + 2e-6, 0.25, 10, 1, 0.4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::setprecision(17) << c.metres << " m, pitch " << c.pitch << ", "
                                    << c.length << " m, downward " << c.downward);
    double aligned = -1;
    int index = -1;
    analysis::AlignKpToSection(c.metres / 1000.0, c.pitch, c.length, c.downward, aligned, index);
    EXPECT_NEAR(aligned, c.aligned, 1e-12);
    EXPECT_FALSE(std::signbit(aligned));
    EXPECT_EQ(index, c.index);
  }
  // Other section lengths leave the aligned KP as passed in.
  double aligned = 0.777;
  int index = 0;
  analysis::AlignKpToSection(0.1234, 0.25, 50, 0, aligned, index);
  EXPECT_EQ(aligned, 0.777);
}

}  // namespace
