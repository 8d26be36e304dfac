#include "analysis/cross_correlation.h"

#include "core/run_time_error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

using analysis::Cal_相互相関;
using analysis::Cal_相互相関_Direct;
using analysis::typXCorrPeak;
using analysis::typXCorrResult;

std::vector<typXCorrPeak> peaksOf(const typXCorrResult& r) {
  return {r.ProductSum,  r.OverlapMean,           r.FullMean,   r.NormalizedSum,
          r.Correlation, r.WeightedNormalizedSum, r.MatchDegree};
}

// 1-based series from values.
std::vector<double> series(std::initializer_list<double> values) {
  std::vector<double> s{0.0};
  s.insert(s.end(), values);
  return s;
}

TEST(CrossCorrelation, IdenticalRampGivesTheDocumentedValues) {
  const std::vector<double> a = series({1, 2, 3, 4, 5});
  typXCorrResult result;
  result.SDRatio = 7.0;  // not the kernel's field
  result.Computed = 3;
  double ratio = -1;
  Cal_相互相関(5, a, a, 2, result, ratio);
  EXPECT_EQ(ratio, 1.0);
  // a' = (-2, -1, 0, 1, 2); P(0) = 10, sa = sb = sqrt(2.5), so item 5 = 10 / 2.5 / 5.
  EXPECT_DOUBLE_EQ(result.Correlation.Value, 0.8);
  EXPECT_EQ(result.Correlation.Lag, 0);
  EXPECT_DOUBLE_EQ(result.MatchDegree.Value, 0.8);
  EXPECT_EQ(result.ProductSum.Value, 10.0);
  EXPECT_EQ(result.OverlapMean.Value, 2.0);
  EXPECT_EQ(result.FullMean.Value, 2.0);
  EXPECT_DOUBLE_EQ(result.NormalizedSum.Value, 4.0);
  EXPECT_DOUBLE_EQ(result.WeightedNormalizedSum.Value, 4.0);
  for (const typXCorrPeak& p : peaksOf(result)) EXPECT_EQ(p.Lag, 0);
  EXPECT_EQ(result.SDRatio, 7.0);
  EXPECT_EQ(result.Computed, 3);
}

TEST(CrossCorrelation, PositiveLagMeansTheComparedFeaturesLieFurtherOn) {
  // b repeats a moved 3 samples towards higher indices: b(i + 3) = a(i).
  std::vector<double> a = series({0, 0, 1, 5, 2, -1, 0, 0, 0, 0, 0, 0});
  std::vector<double> b(a.size(), 0.0);
  for (size_t i = 1; i + 3 < a.size(); ++i) b[i + 3] = a[i];
  typXCorrResult result;
  double ratio = 0;
  Cal_相互相関(12, a, b, 5, result, ratio);
  EXPECT_EQ(result.Correlation.Lag, 3);
  EXPECT_EQ(result.MatchDegree.Lag, 3);
  EXPECT_EQ(ratio, 1.0);  // the same samples, only moved
}

TEST(CrossCorrelation, ItemsFollowTheirNormalisations) {
  std::vector<double> a = series({3, 1, 4, 1, 5, 9, 2, 6, 5, 3});
  std::vector<double> b = series({2, 7, 1, 8, 2, 8, 1, 8, 2, 8});
  typXCorrResult result;
  double ratio = 0;
  Cal_相互相関(10, a, b, 4, result, ratio);
  EXPECT_GT(ratio, 0.0);
  EXPECT_LT(ratio, 1.0);
  EXPECT_EQ(result.FullMean.Value, result.ProductSum.Value / 10.0);
  EXPECT_EQ(result.FullMean.Lag, result.ProductSum.Lag);
  EXPECT_EQ(result.Correlation.Value, result.NormalizedSum.Value / 10.0);
  EXPECT_EQ(result.WeightedNormalizedSum.Value, ratio * result.NormalizedSum.Value);
  EXPECT_EQ(result.MatchDegree.Value, ratio * result.Correlation.Value);
}

TEST(CrossCorrelation, EqualMaximaGoToTheMostNegativeLag) {
  const std::vector<double> equal = {0, 5, 5, 4};
  const std::vector<int> lags3 = {0, -1, 0, 1};
  const typXCorrPeak peak = analysis::GetSeriesPeak(3, equal, lags3);
  EXPECT_EQ(peak.Value, 5.0);
  EXPECT_EQ(peak.Lag, -1);
  EXPECT_EQ(analysis::GetSeriesPeak(0, equal, lags3).Value, 0.0);
  EXPECT_EQ(analysis::GetSeriesPeak(0, equal, lags3).Lag, 0);
}

TEST(CrossCorrelation, ConstantProfileDividesByZero) {
  const std::vector<double> flat = series({2, 2, 2, 2, 2});
  const std::vector<double> ramp = series({1, 2, 3, 4, 5});
  typXCorrResult result;
  result.Correlation = {42.0, 7};
  double ratio = -1;
  EXPECT_THROW(Cal_相互相関(5, ramp, flat, 2, result, ratio), core::RunTimeError);
  EXPECT_EQ(ratio, 0.0);  // written before the items
  EXPECT_EQ(result.Correlation.Value, 42.0);
  EXPECT_EQ(result.Correlation.Lag, 7);
}

TEST(CrossCorrelation, OverlapSumsPairTheDocumentedSegments) {
  const std::vector<double> x = series({1, 2, 3, 4});
  const std::vector<double> y = series({10, 20, 30, 40});
  const std::vector<int> len = {0, 2, 4, 3};
  const std::vector<int> startX = {0, 3, 1, 1};
  const std::vector<int> startY = {0, 1, 1, 2};
  std::vector<double> sum;
  analysis::Cal_相互相関_積和(4, x, y, 3, len, startX, startY, sum);
  EXPECT_EQ(sum, (std::vector<double>{0, 3 * 10 + 4 * 20, 300, 1 * 20 + 2 * 30 + 3 * 40}));
  const std::vector<int> tooLong = {0, 5, 4, 3};
  EXPECT_THROW(analysis::Cal_相互相関_積和(4, x, y, 3, tooLong, startX, startY, sum), core::RunTimeError);
}

// A rough road-like profile: integrated noise plus a fine texture.
std::vector<double> roadProfile(int n, unsigned seed, double texture) {
  std::mt19937_64 random(seed);
  std::normal_distribution<double> normal(0.0, 1.0);
  std::vector<double> y(n + 1, 0.0);
  double level = 0.0;
  for (int i = 1; i <= n; ++i) {
    level = 0.995 * level + normal(random);
    y[i] = 40.0 + level + texture * normal(random);
  }
  return y;
}

void expectSameAsDirect(int n, const std::vector<double>& a, const std::vector<double>& b, int S) {
  typXCorrResult fast, direct;
  double fastRatio = 0, directRatio = 0;
  Cal_相互相関(n, a, b, S, fast, fastRatio);
  Cal_相互相関_Direct(n, a, b, S, direct, directRatio);
  EXPECT_EQ(fastRatio, directRatio);
  const std::vector<typXCorrPeak> f = peaksOf(fast), d = peaksOf(direct);
  for (size_t s = 0; s < f.size(); ++s) {
    SCOPED_TRACE(testing::Message() << "item " << s + 1);
    EXPECT_EQ(f[s].Lag, d[s].Lag);
    EXPECT_EQ(f[s].Value, d[s].Value);  // the peak lags are summed exactly as the direct form does
  }
  // Series prepared once for many partners give the same, with and without their spectra.
  for (bool withSpectrum : {true, false}) {
    SCOPED_TRACE(withSpectrum ? "prepared with spectra" : "prepared without spectra");
    const analysis::XCorrSeries pa = analysis::PrepareXCorrSeries(n, a, S, withSpectrum);
    const analysis::XCorrSeries pb = analysis::PrepareXCorrSeries(n, b, S, withSpectrum);
    typXCorrResult prepared;
    double preparedRatio = 0;
    analysis::Cal_相互相関_Prepared(pa, pb, prepared, preparedRatio);
    EXPECT_EQ(preparedRatio, directRatio);
    const std::vector<typXCorrPeak> p = peaksOf(prepared);
    for (size_t s = 0; s < p.size(); ++s) {
      SCOPED_TRACE(testing::Message() << "item " << s + 1);
      EXPECT_EQ(p[s].Lag, d[s].Lag);
      EXPECT_EQ(p[s].Value, d[s].Value);
    }
  }
}

TEST(CrossCorrelation, LargeProblemsGiveTheDirectFormsPeaksExactly) {
  struct Case {
    int n, S, shift;
    double texture, bScale;
  };
  const Case cases[] = {
      {20000, 300, 37, 0.5, 1.0},     // b lags a by 37 samples
      {30000, 500, -211, 2.0, 1e-4},  // b far smaller than a
      {12345, 1000, 0, 0.0, 3e3},     // no texture: a smooth, wide peak
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "n=" << c.n << " S=" << c.S);
    const std::vector<double> base = roadProfile(c.n + 2 * std::abs(c.shift), 7, c.texture);
    std::vector<double> a(c.n + 1), b(c.n + 1);
    const std::vector<double> noise = roadProfile(c.n, 11, 1.0);
    for (int i = 1; i <= c.n; ++i) {
      a[i] = base[i + std::abs(c.shift)];
      b[i] = c.bScale * (base[i + std::abs(c.shift) - c.shift] + 0.1 * noise[i]);
    }
    expectSameAsDirect(c.n, a, b, c.S);
  }
}

TEST(CrossCorrelation, ExactTiesAmongManyLagsGoToTheMostNegativeOneAsInTheDirectForm) {
  // A zero-mean pattern repeated: every lag that is a multiple of the period has the same mean
  // product over its overlap (exactly, the sums are whole numbers), so item 2 ties across lags.
  const int n = 8000;
  const double pattern[] = {3, -1, -2, 0};
  std::vector<double> a(n + 1);
  for (int i = 1; i <= n; ++i) a[i] = pattern[(i - 1) % 4];
  expectSameAsDirect(n, a, a, 1200);
  typXCorrResult result;
  double ratio = 0;
  Cal_相互相関(n, a, a, 1200, result, ratio);
  EXPECT_EQ(result.OverlapMean.Lag, -1200);
  EXPECT_EQ(result.OverlapMean.Value, 3.5);
  EXPECT_EQ(result.ProductSum.Lag, 0);
}

TEST(CrossCorrelation, SumsThatTieExactlyAtThePeakGoToTheMostNegativeLagAsInTheDirectForm) {
  // a holds a pattern once and b holds it eight times, far apart, zeros elsewhere: the product sums
  // of the eight lags that align them add the same products in the same order, so they tie
  // exactly (and so do the overlap means of -1400 and 1400). The transform gives them within
  // rounding of each other, in no particular order: only the exact sums may choose.
  const int n = 4000, S = 1500, p = 2000;
  for (unsigned seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> uniform(-10.0, 10.0);
    std::vector<double> pattern(60);
    double sum = 0;
    for (size_t i = 0; i + 1 < pattern.size(); ++i) sum += pattern[i] = uniform(random);
    pattern.back() = -sum;  // the values add up to exactly 0, so centring changes none of them
    std::vector<double> a(n + 1, 0.0), b(n + 1, 0.0);
    for (size_t i = 0; i < pattern.size(); ++i) a[p + i] = pattern[i];
    for (int lag : {-1400, -1000, -600, -200, 200, 600, 1000, 1400})
      for (size_t i = 0; i < pattern.size(); ++i) b[p + lag + static_cast<int>(i)] = pattern[i];
    typXCorrResult result;
    double ratio = 0;
    Cal_相互相関(n, a, b, S, result, ratio);
    EXPECT_EQ(result.ProductSum.Lag, -1400);
    EXPECT_EQ(result.OverlapMean.Lag, -1400);
    EXPECT_EQ(result.Correlation.Lag, -1400);
    expectSameAsDirect(n, a, b, S);
  }
}

// The seven peaks and the standard-deviation ratio by their definitions, written out plainly: means
// and sample deviations over all n values, every overlap summed on its own, the first largest value
// of each series from lag -S upwards.
struct Reference {
  std::vector<typXCorrPeak> peaks;
  double ratio;
};
Reference plainCrossCorrelation(int n, const std::vector<double>& a, const std::vector<double>& b, int S) {
  double meanA = 0, meanB = 0;
  for (int i = 1; i <= n; ++i) {
    meanA += a[i];
    meanB += b[i];
  }
  meanA /= n;
  meanB /= n;
  std::vector<double> x(n + 1), y(n + 1);
  double xx = 0, yy = 0;
  for (int i = 1; i <= n; ++i) {
    x[i] = a[i] - meanA;
    y[i] = b[i] - meanB;
    xx += x[i] * x[i];
    yy += y[i] * y[i];
  }
  const double sa = std::sqrt(xx / (n - 1)), sb = std::sqrt(yy / (n - 1));
  const double r = std::min(sa, sb) / std::max(sa, sb);
  Reference out{std::vector<typXCorrPeak>(7), r};
  for (int L = -S; L <= S; ++L) {
    double P = 0;
    for (int i = std::max(1, 1 - L); i <= std::min(n, n - L); ++i) P += x[i] * y[i + L];
    const double len = n - std::abs(L);
    const double values[7] = {P,
                              P / len,
                              P / n,
                              P / (sa * sb),
                              P / (sa * sb) / n,
                              r * P / (sa * sb),
                              r * P / (sa * sb) / n};
    for (int s = 0; s < 7; ++s)
      if (L == -S || values[s] > out.peaks[s].Value) out.peaks[s] = {values[s], L};
  }
  return out;
}

// Two unrelated road profiles have only weak, broad correlation peaks, anywhere in the lag range.
// With n + S above a power of two (by 1 to 400) the transform must reach the next one up, or the
// sums of the lags near +-S wrap round into each other; the widest lag ranges put the peaks of the
// overlap means there. Both the one-pair form and the prepared series (the comparison page's form)
// must give the plain definition's peaks for every item.
TEST(CrossCorrelation, UnrelatedProfilesWhoseLagRangeJustPassesAPowerOfTwo) {
  struct Case {
    int n, S;
  };
  const Case cases[] = {{3000, 1100}, {2500, 1597}, {2731, 1366}, {6000, 2193},
                        {2100, 2000}, {1100, 1000}, {2500, 2000}, {4500, 3700}};
  for (const Case& c : cases) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE(testing::Message() << "n=" << c.n << " S=" << c.S << " seed " << seed);
      ASSERT_GT(analysis::XCorrSpectrumBytes(c.n, c.S), 0u);  // the transform serves these sizes
      const std::vector<double> a = roadProfile(c.n, 100 + seed, 0.3);
      const std::vector<double> b = roadProfile(c.n, 200 + seed, 0.3);
      const Reference expected = plainCrossCorrelation(c.n, a, b, c.S);

      typXCorrResult fast;
      double fastRatio = 0;
      Cal_相互相関(c.n, a, b, c.S, fast, fastRatio);
      const analysis::XCorrSeries pa = analysis::PrepareXCorrSeries(c.n, a, c.S);
      const analysis::XCorrSeries pb = analysis::PrepareXCorrSeries(c.n, b, c.S);
      typXCorrResult prepared;
      double preparedRatio = 0;
      analysis::Cal_相互相関_Prepared(pa, pb, prepared, preparedRatio);
      EXPECT_NEAR(fastRatio, expected.ratio, 1e-12);
      EXPECT_NEAR(preparedRatio, expected.ratio, 1e-12);
      const std::vector<typXCorrPeak> f = peaksOf(fast), p = peaksOf(prepared);
      for (size_t s = 0; s < 7; ++s) {
        SCOPED_TRACE(testing::Message() << "item " << s + 1);
        const double tolerance = 1e-9 * std::fabs(expected.peaks[s].Value);
        EXPECT_EQ(f[s].Lag, expected.peaks[s].Lag);
        EXPECT_NEAR(f[s].Value, expected.peaks[s].Value, tolerance);
        EXPECT_EQ(p[s].Lag, expected.peaks[s].Lag);
        EXPECT_NEAR(p[s].Value, expected.peaks[s].Value, tolerance);
      }
    }
  }
}

TEST(CrossCorrelation, NoSixteenBitLimitOnTheLagRange) {
  // 32801 lags; the only feature of b lies 16390 samples after that of a.
  const int n = 16500, S = 16400;
  std::vector<double> a(n + 1, 0.0), b(n + 1, 0.0);
  const double bump[] = {1, 4, 9, 4, 1};
  for (int t = 0; t < 5; ++t) {
    a[10 + t] = bump[t];
    b[16400 + t] = bump[t];
  }
  typXCorrResult result;
  double ratio = 0;
  Cal_相互相関(n, a, b, S, result, ratio);
  EXPECT_EQ(result.ProductSum.Lag, 16390);
  EXPECT_EQ(result.Correlation.Lag, 16390);
  expectSameAsDirect(n, a, b, S);
}

}  // namespace
