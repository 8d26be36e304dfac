/*
 * Exercises the routine that splits a 1-based profile into nine octave bands by masking its padded
 * spectrum. The tests check that the bands sum back to the profile and carry their own extremes
 * and statistics, and that a sinusoid's variance lands in the right band. They also check that
 * band slots 0 and 10 and every Valid flag are left alone, and that a failed step keeps every
 * band. Further tests cover the numbered diagnostic dumps, whose counter the caller owns and
 * shares across calls. Last, the split is compared with one complex inverse transform per band and
 * with a long double transform of the same padded profile.
 */
#include "analysis/octave_decomposition.h"

#include "analysis/fft.h"
#include "analysis/fft_filter.h"
#include "analysis/mirror_padding.h"
#include "analysis/profile_loading.h"
#include "core/erd_file.h"
#include "core/run_time_error.h"
#include "core/text_routines.h"
#include "signal_test_support.h"
#include "support/message_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <sstream>

using signal_test::DebugFolder;
using signal_test::octaveMasks;
using signal_test::roughProfile;

namespace {

// Result of one decomposition: the routine's success flag and the band series it filled.
struct Decomposed {
  bool ok = false;
  core::typBandSeries bands;
};

// Masks are built for the pitch dx and the padded length N2. Element 0 of y is unused, so n is one
// less than the vector size. When no counter is passed, a local one takes the dump numbering, so
// separate calls do not share it.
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

// Population variance over elements 1..end (element 0 skipped), dividing by the number of samples
// rather than that number less one.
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
    // The masks send each spectral line to one of bands 1..9, so at each sample the nine band
    // values must add back to the profile to within rounding.
    for (int i = 1; i <= 3001; ++i) {
      double sum = 0.0;
      for (int k = 1; k <= 9; ++k) sum += d.bands[k].Values[i];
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
    const core::typSeries& band = d.bands[k];
    ASSERT_EQ(band.Values.size(), 1001u);
    // Extremes are seeded from sample 1 because element 0 lies outside the profile. MinValue,
    // MaxValue and the Stat copies must match exactly, while the mean gets a tolerance because its
    // summation order may differ.
    double minimum = band.Values[1], maximum = minimum, sum = 0.0;
    for (int i = 1; i <= 1000; ++i) {
      const double v = band.Values[i];
      minimum = std::min(minimum, v), maximum = std::max(maximum, v);
      sum += v;
    }
    EXPECT_EQ(band.MinValue, minimum);
    EXPECT_EQ(band.MaxValue, maximum);
    EXPECT_EQ(band.Stat.Min, minimum);
    EXPECT_EQ(band.Stat.Max, maximum);
    EXPECT_NEAR(band.Stat.Mean, sum / 1000, 1e-12);
  }
}

// 4.5 m lies in "5-OCT" (3.2 - 6.4 m): a long sinusoid of that wavelength stays there.
TEST(OctaveDecomposition, SinusoidOfFourAndAHalfMetresLandsInTheFifthBand) {
  // 10001 samples at 0.1 m span 1000 m, about 222 wavelengths of 4.5 m (1000 / 4.5 ≈ 222.2), so
  // leakage from the sinusoid into the neighbouring bands stays small.
  const int n = 10001;  // 1 km at 0.1 m
  std::vector<double> y(n + 1, 0.0);
  for (int i = 1; i <= n; ++i) y[i] = 3.0 * std::sin(2 * M_PI * (i - 1) * 0.1 / 4.5);
  const Decomposed d = decompose(y, 0.1);
  ASSERT_TRUE(d.ok);
  const double total = variance(y);
  double spread = 0.0;
  // The bands need not be uncorrelated, so their summed variances can differ from the profile's
  // variance; band 5 must hold at least 90% of both.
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
  core::typBandSeries bands;
  // Slots 0 and 10 get one-element sentinels, and every Valid flag is set except band 4's. Only
  // bands 1..9 may be written, so the sentinels, the set flags and band 4's cleared flag must all
  // survive the call.
  bands[0].Values = {2};
  bands[10].Values = {3};
  for (auto& band : bands) band.Valid = true;
  bands[4].Valid = false;
  int counter = 0;
  ASSERT_TRUE(
      analysis::Cal_プロファイル分解_単体処理(0, counter, 0, 100, 128, N2, octaveMasks(N2, 0.25), profile, bands));
  EXPECT_EQ(bands[0].Values.size(), 1u);
  EXPECT_EQ(bands[0].Values[0], 2.0);
  EXPECT_EQ(bands[10].Values.size(), 1u);
  EXPECT_EQ(bands[10].Values[0], 3.0);
  for (int k = 0; k <= 10; ++k) EXPECT_EQ(bands[k].Valid, k != 4) << "band " << k;
  // Band 1 gets one value per sample plus the unused element 0.
  EXPECT_EQ(bands[1].Values.size(), 101u);
}

TEST(OctaveDecomposition, FailedRunShowsItsBoxAndKeepsEveryBand) {
  struct Row {
    int n;
    int maskLength;  // N2 of the masks handed in
    std::vector<std::string> routines;
  };
  // Each row lists, in order, the routines whose message boxes must appear. In the single-sample
  // row the padding routine reports first, and the decomposition then reports its own failure.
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
    core::typBandSeries bands;
    // Two elements per band let the test see that a failed run assigned none of them.
    for (int k = 1; k <= 9; ++k) bands[k].Values = {0, double(k)};
    int counter = 0;
    EXPECT_FALSE(analysis::Cal_プロファイル分解_単体処理(0, counter, 0, r.n, core::uNextPow2(r.n),
                                                         core::uNextPow2(2 * r.n), octaveMasks(r.maskLength, 0.25),
                                                         profile, bands));
    for (int k = 1; k <= 9; ++k) {
      ASSERT_EQ(bands[k].Values.size(), 2u);
      EXPECT_EQ(bands[k].Values[1], k);
    }
    ASSERT_EQ(messages.count(), r.routines.size());
    for (size_t i = 0; i < r.routines.size(); ++i) {
      EXPECT_EQ(messages.messages()[i].title, core::kAppTitle);
      EXPECT_EQ(messages.messages()[i].icon, platform::Icon::Critical);
      // Each box carries the application title and the critical icon, and its text ends with a
      // newline and the name of the routine that reported.
      EXPECT_TRUE(messages.messages()[i].text.ends_with("\n" + r.routines[i]));
    }
  }
}

TEST(OctaveDecomposition, TwoCallsWithDumpsNumberFourFilesInARow) {
  // Debug level 1 with label 3 and iteration 7: each successful call writes two numbered files,
  // the profile and the band table, and advances the shared counter once per file. Two calls
  // therefore leave it at 4 and number the files 001..004. The padding dump has one fixed name, so
  // the second call rewrites it and only one copy is listed.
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
  // A header plus one row per sample 1..40, each row "index,value" with six decimals.
  ASSERT_EQ(profile.size(), 41u);
  EXPECT_EQ(profile[0], "No, Profile");
  EXPECT_EQ(profile[40], "40," + core::FormatNumber(y[40], "0.000000"));

  const auto bands = debug.lines("004_FFT_(3)_収束回数=07_[OCT1～OCT9].csv");
  ASSERT_EQ(bands.size(), 41u);
  EXPECT_EQ(bands[0],
            "No, Profile, OCT-1, OCT-2, OCT-3, OCT-4, OCT-5, OCT-6, OCT-7, OCT-8, OCT-9, SUM(OCT1:OCT9), "
            "Abs(Profile-SUM)");
  // A band-table row holds the sample index, the profile, the nine bands, their sum and the
  // absolute gap between profile and sum, all with six decimals.
  std::string want = "1," + core::FormatNumber(y[1], "0.000000");
  double sum = 0.0;
  for (int k = 1; k <= 9; ++k) {
    sum += d.bands[k].Values[1];
    want += "," + core::FormatNumber(d.bands[k].Values[1], "0.000000");
  }
  want += "," + core::FormatNumber(sum, "0.000000") + "," + core::FormatNumber(std::abs(y[1] - sum), "0.000000");
  EXPECT_EQ(bands[1], want);
}

TEST(OctaveDecomposition, NoDumpsWithoutALabelOrAtDebugLevelZero) {
  struct Row {
    int level;
    int label;
  };
  // Label 0, a negative label and debug level 0 each suppress the numbered dumps, so the counter
  // keeps its 5 and at most the unnumbered padding dump may appear.
  for (const Row r : {Row{1, 0}, Row{1, -2}, Row{0, 3}}) {
    SCOPED_TRACE(testing::Message() << "level " << r.level << " label " << r.label);
    DebugFolder debug(r.level);
    int counter = 5;
    ASSERT_TRUE(decompose(roughProfile(40, 0.25), 0.25, r.label, &counter).ok);
    EXPECT_EQ(counter, 5);
    for (const std::string& name : debug.files()) EXPECT_EQ(name, "観音開きデータ.csv");
  }
}

namespace {

// The measured profile loaded as the program loads one (its band 9 empty at 0.25 m), a 20,000-sample
// random road, and a 4.5 m sinusoid, whose neighbouring bands hold only what leaks from it.
std::vector<core::typProfile> splitProfiles() {
  // Profile 0 comes from the fixture through the loader. Profiles 1 and 2 get their analysis
  // record filled by hand for a 0.1 m pitch: InvPitch 10, the point count, both FFT lengths, the
  // values and masks sized for N2.
  std::vector<core::typProfile> out(3);
  EXPECT_TRUE(analysis::LoadProfileData(testing_support::fixture("profiles/profile_1.erd"), out[0]));
  std::vector<double> sinusoid(10002, 0.0);
  for (int i = 1; i <= 10001; ++i) sinusoid[i] = 3.0 * std::sin(2 * M_PI * (i - 1) * 0.1 / 4.5);
  // Slot 0 stays null because only profiles 1 and 2 are filled from these series.
  const std::vector<double>* series[] = {nullptr, nullptr, nullptr};
  const std::vector<double> road = roughProfile(20000, 0.1);
  series[1] = &road;
  series[2] = &sinusoid;
  for (int p : {1, 2}) {
    core::typProfileAnalysis& a = out[p].Analysis;
    const int n = static_cast<int>(series[p]->size()) - 1;
    a.InvPitch = 10;
    a.PointCount = n;
    a.FFTLength = core::uNextPow2(n);
    a.FFTLength2 = core::uNextPow2(2 * n);
    a.Profile.Values = *series[p];
    a.BandGains = octaveMasks(a.FFTLength2, 0.1);
  }
  return out;
}

// The largest distance of a band from a reference band, over the reference's range (a band
// without a range, empty at the profile's pitch, must be the reference exactly).
double distanceOverRange(const std::vector<double>& band, const std::vector<long double>& reference) {
  // Range and worst gap are taken over elements 1..end. A flat reference has no range, so the
  // result is 0 only when the band matches it exactly and 1 otherwise, which exceeds every bound
  // the test uses.
  long double low = reference[1], high = reference[1], worst = 0;
  for (size_t i = 1; i < reference.size(); ++i) {
    low = std::min(low, reference[i]);
    high = std::max(high, reference[i]);
    worst = std::max(worst, std::fabs(band[i] - reference[i]));
  }
  if (high == low) return worst == 0 ? 0.0 : 1.0;
  return static_cast<double>(worst / (high - low));
}

// The largest distance of a band from a reference band, over the profile's largest magnitude.
double distanceOverProfile(const std::vector<double>& band, const std::vector<long double>& reference,
                           const std::vector<double>& profile) {
  // The scale is the largest absolute profile sample, so a small band is judged against the
  // profile's size rather than its own.
  long double largest = 0, worst = 0;
  for (size_t i = 1; i < reference.size(); ++i) {
    largest = std::max(largest, static_cast<long double>(std::fabs(profile[i])));
    worst = std::max(worst, std::fabs(band[i] - reference[i]));
  }
  return static_cast<double>(worst / largest);
}

// The split as it was made with one complex inverse transform per band: the real parts of the
// inverse transform of mask · spectrum / N2, cut out over the profile.
std::vector<long double> oneInversePerBand(const core::typProfileAnalysis& a, int band) {
  // scaledPaddedSpectrum fills a 1-based spectrum of N2 lines and returns the offset of the
  // profile inside the padded series. Each line is scaled by the band's gain, and one inverse
  // transform (sign +1) yields the band, read from the real parts at offset+1..offset+n.
  const int n = a.PointCount, N2 = a.FFTLength2;
  std::vector<core::typComplex> spectrum;
  const int offset = analysis::scaledPaddedSpectrum(n, a.FFTLength, N2, a.Profile.Values, spectrum);
  for (int e = 1; e <= N2; ++e) {
    const double gain = a.BandGains[band].Gain[e];
    spectrum[e] = {gain * spectrum[e].Re, gain * spectrum[e].Im};
  }
  analysis::FFT(N2, spectrum, +1);
  std::vector<long double> out(n + 1, 0.0L);
  for (int i = 1; i <= n; ++i) out[i] = spectrum[offset + i].Re;
  return out;
}

// A radix-2 transform of the same definition (pi the literal 3.14159265358979) in long double.
void longDoubleTransform(std::vector<std::complex<long double>>& d, int sign) {
  // Works in place on a 0-based vector whose size must be a power of two. The first loop swaps
  // elements into bit-reversed order, with j holding the reversed counterpart of i. The second
  // applies butterflies of growing span mmax with twiddle angle sign·π·m/mmax. Nothing is scaled,
  // so the caller divides by N2 before inverting.
  const int n = static_cast<int>(d.size());
  for (int i = 1, j = 0; i < n; ++i) {
    int bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(d[i], d[j]);
  }
  for (int mmax = 1; mmax < n; mmax *= 2) {
    for (int m = 0; m < mmax; ++m) {
      const long double theta = static_cast<long double>(m * sign) * 3.14159265358979L / mmax;
      const std::complex<long double> w(std::cos(theta), std::sin(theta));
      for (int i = m; i < n; i += 2 * mmax) {
        const std::complex<long double> t = d[i + mmax] * w;
        d[i + mmax] = d[i] - t;
        d[i] += t;
      }
    }
  }
}

// The split made in long double from the same padded profile.
std::vector<std::vector<long double>> longDoubleSplit(const core::typProfileAnalysis& a) {
  // The padding routine returns a 1-based padded series and the profile's offset in it. Elements
  // shift down by one into the 0-based transform, so the cut-out reads offset + i - 1. Each band
  // multiplies the forward spectrum by its gain and 1/N2 before its inverse; slot 0 stays empty.
  const int n = a.PointCount, N2 = a.FFTLength2;
  int offset = 0;
  std::vector<double> padded;
  EXPECT_TRUE(analysis::subFFT計算用_観音開き作成(n, a.FFTLength, N2, a.Profile.Values, offset, padded));
  std::vector<std::complex<long double>> spectrum(N2);
  for (int e = 1; e <= N2; ++e) spectrum[e - 1] = padded[e];
  longDoubleTransform(spectrum, -1);
  std::vector<std::vector<long double>> bands(10);
  for (int k = 1; k <= 9; ++k) {
    std::vector<std::complex<long double>> work(N2);
    for (int e = 1; e <= N2; ++e)
      work[e - 1] = spectrum[e - 1] * static_cast<long double>(a.BandGains[k].Gain[e]) / static_cast<long double>(N2);
    longDoubleTransform(work, +1);
    bands[k].assign(n + 1, 0.0L);
    for (int i = 1; i <= n; ++i) bands[k][i] = work[offset + i - 1].real();
  }
  return bands;
}

}  // namespace

// Each band comes out of a real inverse transform of half the length: it stays within 1e-12 of its
// range of the band one complex inverse transform gives (an empty band stays exactly zero), and
// within 1e-13 of the profile's largest magnitude of the split made in long double.
TEST(OctaveDecomposition, RealSplitStaysWithinItsBoundsOfOneInversePerBandAndOfLongDouble) {
  for (core::typProfile& p : splitProfiles()) {
    const core::typProfileAnalysis& a = p.Analysis;
    SCOPED_TRACE(testing::Message() << a.PointCount << " samples");
    core::typBandSeries bands;
    int counter = 0;
    ASSERT_TRUE(analysis::Cal_プロファイル分解_単体処理(0, counter, 0, a.PointCount, a.FFTLength, a.FFTLength2,
                                                        a.BandGains, a.Profile, bands));
    const std::vector<std::vector<long double>> reference = longDoubleSplit(a);
    for (int k = 1; k <= 9; ++k) {
      SCOPED_TRACE(testing::Message() << "band " << k);
      EXPECT_LE(distanceOverRange(bands[k].Values, oneInversePerBand(a, k)), 1e-12);
      EXPECT_LE(distanceOverProfile(bands[k].Values, reference[k], a.Profile.Values), 1e-13);
    }
  }
}

// A measured road profile (2,177 samples at 0.25 m, elevations near 583 mm) written as an ERD file
// and loaded as the program loads one: the record's own masks split it into nine bands that add
// back up to it.
TEST(OctaveDecomposition, MeasuredProfileSplitsWithTheLoadedMasks) {
  // Element 0 of Elevations is a placeholder so that samples from the text file start at index 1,
  // which makes NumSamples the size less one.
  core::typERDHeader header;
  header.NumChannels = 1;
  header.StorageCode = 5;
  header.Step = 0.25;
  header.Title = "profile_1";
  header.ShortName[1] = "Elev";
  header.Elevations = {0.0};
  std::istringstream rows(testing_support::readFile(testing_support::fixture("signal/profile_1.txt")));
  // Each row holds a distance and an elevation; only the elevation is kept, and reading stops at
  // the first row that fails to parse.
  for (double distance, elevation; rows >> distance >> elevation;) header.Elevations.push_back(elevation);
  header.NumSamples = static_cast<int>(header.Elevations.size()) - 1;
  ASSERT_EQ(header.NumSamples, 2177);
  testing_support::TempFolder folder;
  // Writing and then loading the file makes the loader build the FFT lengths and masks that the
  // split below uses.
  ASSERT_TRUE(core::WriteERD(folder.file("profile_1.erd"), header));
  core::typProfile p;
  ASSERT_TRUE(analysis::LoadProfileData(folder.file("profile_1.erd"), p));

  const core::typProfileAnalysis& a = p.Analysis;
  core::typBandSeries bands;
  int counter = 0;
  ASSERT_TRUE(analysis::Cal_プロファイル分解_単体処理(0, counter, 0, a.PointCount, a.FFTLength, a.FFTLength2,
                                                      a.BandGains, a.Profile, bands));
  for (int i = 1; i <= a.PointCount; ++i) {
    double sum = 0.0;
    for (int k = 1; k <= 9; ++k) sum += bands[k].Values[i];
    ASSERT_NEAR(sum, a.Profile.Values[i], 1e-9) << "sample " << i;
  }
  EXPECT_NEAR(bands[1].Stat.Mean, a.Profile.Stat.Mean, 0.5);  // the level sits in the longest band
}
