#include "analysis/octave_decomposition.h"

#include "analysis/profile_loading.h"
#include "core/erd_file.h"
#include "core/run_time_error.h"
#include "core/text_routines.h"
#include "signal_test_support.h"
#include "support/message_recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

using signal_test::DebugFolder;
using signal_test::octaveMasks;
using signal_test::roughProfile;

namespace {

struct Decomposed {
  bool ok = false;
  core::typBandSeriesEx bands;
};

Decomposed decompose(const std::vector<double>& y, double dx, int label = 0, int* counter = nullptr,
                     int iteration = 0) {
  const int n = static_cast<int>(y.size()) - 1;
  const int N2 = core::uNextPow2(2 * n);
  core::typSeries profile;
  profile.Values = y;
  Decomposed d;
  int localCounter = 0;
  d.ok = analysis::Cal_プロファイル分解_単体処理(label, counter ? *counter : localCounter, iteration, n,
                                                 core::uNextPow2(n), N2, octaveMasks(N2, dx), profile, d.bands);
  return d;
}

double variance(const std::vector<double>& y) {
  double mean = 0.0;
  for (size_t i = 1; i < y.size(); ++i) mean += y[i];
  mean /= static_cast<double>(y.size() - 1);
  double ss = 0.0;
  for (size_t i = 1; i < y.size(); ++i) ss += (y[i] - mean) * (y[i] - mean);
  return ss / static_cast<double>(y.size() - 1);
}

}  // namespace

TEST(OctaveDecomposition, NineBandsAddBackUpToTheProfile) {
  for (const double dx : {0.25, 0.1}) {
    SCOPED_TRACE(testing::Message() << "dx " << dx);
    const std::vector<double> y = roughProfile(3001, dx);
    const Decomposed d = decompose(y, dx);
    ASSERT_TRUE(d.ok);
    for (int i = 1; i <= 3001; ++i) {
      double sum = 0.0;
      for (int k = 1; k <= 9; ++k) sum += d.bands[k].Values[i].Re;
      ASSERT_NEAR(sum, y[i], 1e-9) << "sample " << i;
    }
  }
}

TEST(OctaveDecomposition, EachBandCarriesItsValuesExtremesAndStatistics) {
  const std::vector<double> y = roughProfile(1000, 0.25);
  const Decomposed d = decompose(y, 0.25);
  ASSERT_TRUE(d.ok);
  for (int k = 1; k <= 9; ++k) {
    SCOPED_TRACE(testing::Message() << "band " << k);
    const core::typSeriesEx& band = d.bands[k];
    ASSERT_EQ(band.Values.size(), 1001u);
    double minRe = band.Values[1].Re, maxRe = minRe, minIm = band.Values[1].Im, maxIm = minIm, sum = 0.0;
    for (int i = 1; i <= 1000; ++i) {
      const core::typComplex& v = band.Values[i];
      EXPECT_LT(std::abs(v.Im), 1e-9);  // the residue of the inverse transform
      minRe = std::min(minRe, v.Re), maxRe = std::max(maxRe, v.Re);
      minIm = std::min(minIm, v.Im), maxIm = std::max(maxIm, v.Im);
      sum += v.Re;
    }
    EXPECT_EQ(band.MinValue.Re, minRe);
    EXPECT_EQ(band.MinValue.Im, minIm);
    EXPECT_EQ(band.MaxValue.Re, maxRe);
    EXPECT_EQ(band.MaxValue.Im, maxIm);
    EXPECT_EQ(band.Stat.Min, minRe);
    EXPECT_EQ(band.Stat.Max, maxRe);
    EXPECT_NEAR(band.Stat.Mean, sum / 1000, 1e-12);
  }
}

// 4.5 m lies in "5-OCT" (3.2 - 6.4 m): a long sinusoid of that wavelength stays there.
TEST(OctaveDecomposition, SinusoidOfFourAndAHalfMetresLandsInTheFifthBand) {
  const int n = 10001;  // 1 km at 0.1 m
  std::vector<double> y(n + 1, 0.0);
  for (int i = 1; i <= n; ++i) y[i] = 3.0 * std::sin(2 * M_PI * (i - 1) * 0.1 / 4.5);
  const Decomposed d = decompose(y, 0.1);
  ASSERT_TRUE(d.ok);
  const double total = variance(y);
  double spread = 0.0;
  for (int k = 1; k <= 9; ++k) spread += std::pow(d.bands[k].Stat.StdDev, 2);
  const double fifth = std::pow(d.bands[5].Stat.StdDev, 2);
  EXPECT_GE(fifth / total, 0.9);
  EXPECT_GE(fifth / spread, 0.9);
}

TEST(OctaveDecomposition, LeavesElementsZeroAndTenAndEveryFlagAlone) {
  const std::vector<double> y = roughProfile(100, 0.25);
  const int N2 = core::uNextPow2(200);
  core::typSeries profile;
  profile.Values = y;
  core::typBandSeriesEx bands;
  bands[0].Values = {{1, 2}};
  bands[10].Values = {{3, 4}};
  for (auto& band : bands) band.Valid = true;
  bands[4].Valid = false;
  int counter = 0;
  ASSERT_TRUE(
      analysis::Cal_プロファイル分解_単体処理(0, counter, 0, 100, 128, N2, octaveMasks(N2, 0.25), profile, bands));
  EXPECT_EQ(bands[0].Values.size(), 1u);
  EXPECT_EQ(bands[0].Values[0].Im, 2.0);
  EXPECT_EQ(bands[10].Values.size(), 1u);
  EXPECT_EQ(bands[10].Values[0].Re, 3.0);
  for (int k = 0; k <= 10; ++k) EXPECT_EQ(bands[k].Valid, k != 4) << "band " << k;
  EXPECT_EQ(bands[1].Values.size(), 101u);
}

TEST(OctaveDecomposition, FailedRunShowsItsBoxAndKeepsEveryBand) {
  struct Row {
    int n;
    int maskLength;  // N2 of the masks handed in
    std::vector<std::string> routines;
  };
  const Row rows[] = {
      {100, 128, {"Cal_プロファイル分解_単体処理"}},                           // masks shorter than N2 + 1 lines
      {1, 4, {"subFFT計算用_観音開き作成", "Cal_プロファイル分解_単体処理"}},  // one sample cannot be padded
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "n " << r.n);
    testing_support::MessageRecorder messages;
    const std::vector<double> y = roughProfile(r.n, 0.25);
    core::typSeries profile;
    profile.Values = y;
    core::typBandSeriesEx bands;
    for (int k = 1; k <= 9; ++k) bands[k].Values = {{0, 0}, {double(k), 0}};
    int counter = 0;
    EXPECT_FALSE(analysis::Cal_プロファイル分解_単体処理(0, counter, 0, r.n, core::uNextPow2(r.n),
                                                         core::uNextPow2(2 * r.n), octaveMasks(r.maskLength, 0.25),
                                                         profile, bands));
    for (int k = 1; k <= 9; ++k) {
      ASSERT_EQ(bands[k].Values.size(), 2u);
      EXPECT_EQ(bands[k].Values[1].Re, k);
    }
    ASSERT_EQ(messages.count(), r.routines.size());
    for (size_t i = 0; i < r.routines.size(); ++i) {
      EXPECT_EQ(messages.messages()[i].title, core::kAppTitle);
      EXPECT_EQ(messages.messages()[i].icon, platform::Icon::Critical);
      EXPECT_TRUE(messages.messages()[i].text.ends_with("\n" + r.routines[i]));
    }
  }
}

TEST(OctaveDecomposition, TwoCallsWithDumpsNumberFourFilesInARow) {
  DebugFolder debug(1);
  const std::vector<double> y = roughProfile(40, 0.25);
  int counter = 0;
  ASSERT_TRUE(decompose(y, 0.25, 3, &counter, 7).ok);
  const Decomposed d = decompose(y, 0.25, 3, &counter, 7);
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(counter, 4);
  EXPECT_EQ(debug.files(),
            (std::vector<std::string>{"001_FFT_(3)_収束回数=07_Profile.csv", "002_FFT_(3)_収束回数=07_[OCT1～OCT9].csv",
                                      "003_FFT_(3)_収束回数=07_Profile.csv", "004_FFT_(3)_収束回数=07_[OCT1～OCT9].csv",
                                      "観音開きデータ.csv"}));
  const auto profile = debug.lines("003_FFT_(3)_収束回数=07_Profile.csv");
  ASSERT_EQ(profile.size(), 41u);
  EXPECT_EQ(profile[0], "No, Profile");
  EXPECT_EQ(profile[40], "40," + core::FormatNumber(y[40], "0.000000"));

  const auto bands = debug.lines("004_FFT_(3)_収束回数=07_[OCT1～OCT9].csv");
  ASSERT_EQ(bands.size(), 41u);
  EXPECT_EQ(bands[0],
            "No, Profile, OCT-1, OCT-2, OCT-3, OCT-4, OCT-5, OCT-6, OCT-7, OCT-8, OCT-9, SUM(OCT1:OCT9), "
            "Abs(Profile-SUM)");
  std::string want = "1," + core::FormatNumber(y[1], "0.000000");
  double sum = 0.0;
  for (int k = 1; k <= 9; ++k) {
    sum += d.bands[k].Values[1].Re;
    want += "," + core::FormatNumber(d.bands[k].Values[1].Re, "0.000000");
  }
  want += "," + core::FormatNumber(sum, "0.000000") + "," + core::FormatNumber(std::abs(y[1] - sum), "0.000000");
  EXPECT_EQ(bands[1], want);
}

TEST(OctaveDecomposition, NoDumpsWithoutALabelOrAtDebugLevelZero) {
  struct Row {
    int level;
    int label;
  };
  for (const Row r : {Row{1, 0}, Row{1, -2}, Row{0, 3}}) {
    SCOPED_TRACE(testing::Message() << "level " << r.level << " label " << r.label);
    DebugFolder debug(r.level);
    int counter = 5;
    ASSERT_TRUE(decompose(roughProfile(40, 0.25), 0.25, r.label, &counter).ok);
    EXPECT_EQ(counter, 5);
    for (const std::string& name : debug.files()) EXPECT_EQ(name, "観音開きデータ.csv");
  }
}

// A measured road profile (2,177 samples at 0.25 m, elevations near 583 mm) written as an ERD file
// and loaded as the program loads one: the record's own masks split it into nine bands that add
// back up to it.
TEST(OctaveDecomposition, MeasuredProfileSplitsWithTheLoadedMasks) {
  core::typERDHeader header;
  header.NumChannels = 1;
  header.StorageCode = 5;
  header.Step = 0.25;
  header.Title = "profile_1";
  header.ShortName[1] = "Elev";
  header.Elevations = {0.0};
  std::istringstream rows(testing_support::readFile(testing_support::fixture("signal/profile_1.txt")));
  for (double distance, elevation; rows >> distance >> elevation;) header.Elevations.push_back(elevation);
  header.NumSamples = static_cast<int>(header.Elevations.size()) - 1;
  ASSERT_EQ(header.NumSamples, 2177);
  testing_support::TempFolder folder;
  ASSERT_TRUE(core::WriteERD(folder.file("profile_1.erd"), header));
  core::typProfile p;
  ASSERT_TRUE(analysis::LoadProfileData(folder.file("profile_1.erd"), p));

  const core::typProfileAnalysis& a = p.Analysis;
  core::typBandSeriesEx bands;
  int counter = 0;
  ASSERT_TRUE(analysis::Cal_プロファイル分解_単体処理(0, counter, 0, a.PointCount, a.FFTLength, a.FFTLength2,
                                                      a.BandGains, a.Profile, bands));
  for (int i = 1; i <= a.PointCount; ++i) {
    double sum = 0.0;
    for (int k = 1; k <= 9; ++k) sum += bands[k].Values[i].Re;
    ASSERT_NEAR(sum, a.Profile.Values[i], 1e-9) << "sample " << i;
  }
  EXPECT_NEAR(bands[1].Stat.Mean, a.Profile.Stat.Mean, 0.5);  // the level sits in the longest band
}
