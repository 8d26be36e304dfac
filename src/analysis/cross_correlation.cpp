#include "analysis/cross_correlation.h"

#include "analysis/fft.h"
#include "core/checked_math.h"
#include "core/statistics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace analysis {

namespace {

using core::checked;
using core::checkedDiv;
using core::ErrorNumber;

constexpr int kSeriesCount = 7;

// The lags in order k = 1..m (L = -S..S) with their overlaps: a(startA + t) pairs with b(startB + t).
struct LagTable {
  int m = 0;
  std::vector<int> lag, len, startA, startB;  // 1-based
};

LagTable makeLagTable(int n, int S) {
  const std::int64_t lagCount = 2 * static_cast<std::int64_t>(S) + 1;
  if (lagCount > std::numeric_limits<int>::max()) core::raise(ErrorNumber::Overflow);
  LagTable t;
  t.m = static_cast<int>(lagCount);
  const std::size_t size = static_cast<std::size_t>(std::max(t.m, 0)) + 1;
  t.lag.assign(size, 0);
  t.len.assign(size, 0);
  t.startA.assign(size, 0);
  t.startB.assign(size, 0);
  for (int k = 1; k <= t.m; ++k) {
    const int L = k - 1 - S;
    t.lag[k] = L;
    t.len[k] = n - std::abs(L);
    t.startA[k] = L < 0 ? -L + 1 : 1;
    t.startB[k] = L > 0 ? L + 1 : 1;
  }
  return t;
}

// The seven series values of one overlap sum P, in the order of the result items.
struct Normalisation {
  int n;
  double productOfDeviations;  // sb * sa
  double ratio;                // r
  void values(double P, int len, double out[kSeriesCount]) const {
    out[0] = P;
    out[1] = checkedDiv(P, len);
    out[2] = checkedDiv(P, static_cast<double>(n));
    out[3] = checkedDiv(P, productOfDeviations);
    out[4] = checkedDiv(out[3], static_cast<double>(n));
    out[5] = checked(ratio * out[3]);
    out[6] = checked(ratio * out[4]);
  }
};

double overlapSum(const std::vector<double>& x, const std::vector<double>& y, const LagTable& t, int k) {
  return core::xlSUMPRODUCT(t.len[k], std::span<const double>(x).subspan(t.startA[k] - 1),
                            std::span<const double>(y).subspan(t.startB[k] - 1));
}

void directPeaks(int n, const std::vector<double>& ad, const std::vector<double>& bd, const LagTable& t,
                 const Normalisation& norm, typXCorrPeak peaks[kSeriesCount]) {
  std::vector<double> P;
  Cal_相互相関_積和(n, ad, bd, t.m, t.len, t.startA, t.startB, P);
  std::vector<std::vector<double>> series(kSeriesCount, std::vector<double>(P.size(), 0.0));
  double row[kSeriesCount];
  for (int k = 1; k <= t.m; ++k) {
    norm.values(P[k], t.len[k], row);
    for (int s = 0; s < kSeriesCount; ++s) series[s][k] = row[s];
  }
  for (int s = 0; s < kSeriesCount; ++s) peaks[s] = GetSeriesPeak(t.m, series[s], t.lag);
}

// Error of an FFT convolution: a multiple of the unit round-off times log2 N times the norms.
// Measured errors on road-like profiles stay near 3e-14 |a||b| at N = 2^18 (the transform's
// twiddles use the 15-digit pi); the bound is over a hundred times that.
double convolutionErrorBound(int N, double normA, double normB) {
  const double log2N = std::log2(static_cast<double>(N));
  return 1024.0 * std::numeric_limits<double>::epsilon() * (log2N + 1.0) * normA * normB;
}

// The transform length for n values and lags -S..S: no wrap-around between the lags.
int transformLength(int n, int S) {
  int N = 4;
  while (N < n + S) N *= 2;
  return N;
}

// The transform pays off once the direct form's m * n products outnumber a few N log2 N
// butterfly operations of the transforms; it needs S <= n - 2.
bool transformPays(int n, int S) {
  if (S < 1 || S > n - 2) return false;
  const double N = std::exp2(std::ceil(std::log2(static_cast<double>(n) + S)));
  return (2.0 * S + 1.0) * n > 4.0 * N * std::log2(N);
}

// Overlap sums of every lag at once by FFT: the two centred profiles packed into one complex
// series (b scaled by a power of two to the size of a, which is exact), transformed, multiplied
// into the cross spectrum and transformed back. Returns the sums 1..m and a bound on their error.
bool approximateOverlapSums(int n, const std::vector<double>& ad, const std::vector<double>& bd, const LagTable& t,
                            std::vector<double>& approx, double& errorBound) {
  const int N = transformLength(n, (t.m - 1) / 2);
  double sumA = 0.0, sumB = 0.0;
  for (int i = 1; i <= n; ++i) {
    sumA += ad[i] * ad[i];
    sumB += bd[i] * bd[i];
  }
  const double normA = std::sqrt(sumA), normB = std::sqrt(sumB);
  if (!(normA > 0.0 && normB > 0.0 && std::isfinite(normA * normB))) return false;
  const int exponent = std::ilogb(normA) - std::ilogb(normB);
  const double scale = std::ldexp(1.0, exponent);

  std::vector<typComplex> z(static_cast<std::size_t>(N) + 1);
  for (int i = 1; i <= n; ++i) z[i] = {ad[i], bd[i] * scale};
  FFT(N, z, -1);
  std::vector<typComplex> spectrum(static_cast<std::size_t>(N) + 1);
  for (int e = 1; e <= N; ++e) {
    const typComplex& p = z[e];
    const typComplex& q = z[e == 1 ? 1 : N + 2 - e];
    // conj(A) = (conj(p) + q) / 2 and B = (p - conj(q)) / 2i, with A and B the spectra of a and b.
    const double aRe = 0.5 * (p.Re + q.Re), aIm = 0.5 * (q.Im - p.Im);
    const double bRe = 0.5 * (p.Im + q.Im), bIm = 0.5 * (q.Re - p.Re);
    spectrum[e] = {aRe * bRe - aIm * bIm, aRe * bIm + aIm * bRe};
  }
  FFT(N, spectrum, +1);
  const double unscale = 1.0 / (scale * N);
  approx.assign(static_cast<std::size_t>(t.m) + 1, 0.0);
  for (int k = 1; k <= t.m; ++k) {
    const int L = t.lag[k];
    approx[k] = spectrum[L >= 0 ? L + 1 : N + L + 1].Re * unscale;
    if (!std::isfinite(approx[k])) return false;
  }
  errorBound = convolutionErrorBound(N, normA, normB);
  return std::isfinite(errorBound);
}

// Overlap sums of every lag from two prepared spectra: the cross spectrum transformed back.
bool approximateFromSpectra(const XCorrSeries& a, const XCorrSeries& b, const LagTable& t, std::vector<double>& approx,
                            double& errorBound) {
  const int N = static_cast<int>(a.spectrum.size()) - 1;
  if (N < 4 || static_cast<int>(b.spectrum.size()) - 1 != N) return false;
  if (!(a.norm > 0.0 && b.norm > 0.0 && std::isfinite(a.norm * b.norm))) return false;
  std::vector<typComplex> z(static_cast<std::size_t>(N) + 1);
  for (int e = 1; e <= N; ++e) {
    const typComplex& p = a.spectrum[e];
    const typComplex& q = b.spectrum[e];
    z[e] = {p.Re * q.Re + p.Im * q.Im, p.Re * q.Im - p.Im * q.Re};  // conj(A) B
  }
  FFT(N, z, +1);
  const double unscale = 1.0 / N;
  approx.assign(static_cast<std::size_t>(t.m) + 1, 0.0);
  for (int k = 1; k <= t.m; ++k) {
    const int L = t.lag[k];
    approx[k] = z[L >= 0 ? L + 1 : N + L + 1].Re * unscale;
    if (!std::isfinite(approx[k])) return false;
  }
  errorBound = convolutionErrorBound(N, a.norm, b.norm);
  return std::isfinite(errorBound);
}

// Peaks from the FFT sums: only the lags that the error bound cannot rule out are summed exactly
// (the same sums as the direct form), so the peaks and values are the direct form's.
template <class Approximate>
bool fastPeaks(const std::vector<double>& ad, const std::vector<double>& bd, const LagTable& t,
               const Normalisation& norm, typXCorrPeak peaks[kSeriesCount], Approximate approximate) {
  std::vector<double> approx;
  double eps = 0.0;
  try {
    if (!approximate(approx, eps)) return false;
  } catch (const core::RunTimeError&) {
    return false;  // an overflow inside the transforms: the direct form reports its own error
  }
  double largest = -std::numeric_limits<double>::infinity(), largestAbs = 0.0;
  double bestMean = -std::numeric_limits<double>::infinity();
  for (int k = 1; k <= t.m; ++k) {
    largest = std::max(largest, approx[k]);
    largestAbs = std::max(largestAbs, std::fabs(approx[k]));
    bestMean = std::max(bestMean, (approx[k] - eps) / t.len[k]);
  }
  // A series value that might overflow somewhere: leave it to the direct form, which raises.
  if (!std::isfinite((largestAbs + eps) / norm.productOfDeviations)) return false;

  std::vector<int> candidates;  // k ascending
  std::vector<char> forSums, forMeans;
  for (int k = 1; k <= t.m; ++k) {
    // A lag left out is below the kept best by at least eps, far more than any rounding.
    const bool sums = approx[k] >= largest - 3.0 * eps;
    const bool means = (approx[k] + 2.0 * eps) / t.len[k] >= bestMean;
    if (sums || means) {
      candidates.push_back(k);
      forSums.push_back(sums);
      forMeans.push_back(means);
    }
  }
  bool found[kSeriesCount] = {};
  double row[kSeriesCount];
  for (std::size_t c = 0; c < candidates.size(); ++c) {
    const int k = candidates[c];
    norm.values(overlapSum(ad, bd, t, k), t.len[k], row);
    for (int s = 0; s < kSeriesCount; ++s) {
      if (!(s == 1 ? forMeans[c] : forSums[c])) continue;
      if (!found[s] || row[s] > peaks[s].Value) {
        peaks[s] = {row[s], t.lag[k]};
        found[s] = true;
      }
    }
  }
  return true;
}

// Values 1..n minus their mean, with their sample standard deviation.
void centre(int n, std::span<const double> values, std::vector<double>& centred, double& sd) {
  const double mean = core::xlAVERAGE(n, values);
  centred.assign(static_cast<std::size_t>(n) + 1, 0.0);
  for (int i = 1; i <= n; ++i) centred[i] = checked(values[i] - mean);
  sd = core::xlSTDEV(n, centred);
}

void storePeaks(const typXCorrPeak peaks[kSeriesCount], typXCorrResult& result) {
  result.ProductSum = peaks[0];
  result.OverlapMean = peaks[1];
  result.FullMean = peaks[2];
  result.NormalizedSum = peaks[3];
  result.Correlation = peaks[4];
  result.WeightedNormalizedSum = peaks[5];
  result.MatchDegree = peaks[6];
}

void crossCorrelate(int n, std::span<const double> a, std::span<const double> b, int S, typXCorrResult& result,
                    double& sdRatio, bool allowFft) {
  std::vector<double> ad, bd;
  double sa = 0.0, sb = 0.0;
  centre(n, a, ad, sa);
  centre(n, b, bd, sb);
  const LagTable lags = makeLagTable(n, S);
  const double ratio = checkedDiv(std::min(sa, sb), std::max(sa, sb));
  sdRatio = ratio;
  const Normalisation norm{n, sb * sa, ratio};

  typXCorrPeak peaks[kSeriesCount];
  const bool useFft = allowFft && transformPays(n, S) && norm.productOfDeviations != 0.0;
  auto packed = [&](std::vector<double>& approx, double& eps) {
    return approximateOverlapSums(n, ad, bd, lags, approx, eps);
  };
  if (!(useFft && fastPeaks(ad, bd, lags, norm, peaks, packed))) directPeaks(n, ad, bd, lags, norm, peaks);
  storePeaks(peaks, result);
}

}  // namespace

void Cal_相互相関_積和(int n, std::span<const double> x, std::span<const double> y, int m, std::span<const int> len,
                       std::span<const int> startX, std::span<const int> startY, std::vector<double>& sum) {
  (void)n;
  sum.assign(static_cast<std::size_t>(std::max(m, 0)) + 1, 0.0);
  const auto inside = [](std::span<const double> values, int start, int count) {
    return start >= 1 && static_cast<std::size_t>(start) + count <= values.size();
  };
  for (int k = 1; k <= m; ++k) {
    if (len[k] < 1) continue;  // an empty overlap sums to 0
    if (!inside(x, startX[k], len[k]) || !inside(y, startY[k], len[k])) core::raise(ErrorNumber::SubscriptOutOfRange);
    sum[k] = core::xlSUMPRODUCT(len[k], x.subspan(startX[k] - 1), y.subspan(startY[k] - 1));
  }
}

typXCorrPeak GetSeriesPeak(int m, std::span<const double> values, std::span<const int> lags) {
  if (m < 1) return {0.0, 0};
  typXCorrPeak peak{values[1], lags[1]};
  for (int k = 2; k <= m; ++k) {
    if (values[k] > peak.Value) peak = {values[k], lags[k]};
  }
  return peak;
}

void Cal_相互相関(int n, std::span<const double> a, std::span<const double> b, int S, typXCorrResult& result,
                  double& sdRatio) {
  crossCorrelate(n, a, b, S, result, sdRatio, true);
}

XCorrSeries PrepareXCorrSeries(int n, std::span<const double> values, int S, bool withSpectrum) {
  XCorrSeries out;
  out.n = n;
  out.S = S;
  centre(n, values, out.centred, out.sd);
  double sum = 0.0;
  for (int i = 1; i <= n; ++i) sum += out.centred[i] * out.centred[i];
  out.norm = std::sqrt(sum);
  if (!withSpectrum || !transformPays(n, S)) return out;
  const int N = transformLength(n, S);
  out.spectrum.assign(static_cast<std::size_t>(N) + 1, typComplex{});
  for (int i = 1; i <= n; ++i) out.spectrum[i].Re = out.centred[i];
  try {
    FFT(N, out.spectrum, -1);
  } catch (const core::RunTimeError&) {
    out.spectrum.clear();  // an overflow inside the transform: the pairs are summed directly
  }
  return out;
}

void Cal_相互相関_Prepared(const XCorrSeries& a, const XCorrSeries& b, typXCorrResult& result, double& sdRatio) {
  if (a.n != b.n || a.S != b.S) core::raise(ErrorNumber::InvalidProcedureCall);
  const int n = a.n;
  const LagTable lags = makeLagTable(n, a.S);
  const double ratio = checkedDiv(std::min(a.sd, b.sd), std::max(a.sd, b.sd));
  sdRatio = ratio;
  const Normalisation norm{n, b.sd * a.sd, ratio};
  typXCorrPeak peaks[kSeriesCount];
  const bool useFft = !a.spectrum.empty() && !b.spectrum.empty() && norm.productOfDeviations != 0.0;
  auto fromSpectra = [&](std::vector<double>& approx, double& eps) {
    return approximateFromSpectra(a, b, lags, approx, eps);
  };
  if (!(useFft && fastPeaks(a.centred, b.centred, lags, norm, peaks, fromSpectra)))
    directPeaks(n, a.centred, b.centred, lags, norm, peaks);
  storePeaks(peaks, result);
}

std::size_t XCorrSpectrumBytes(int n, int S) {
  if (!transformPays(n, S)) return 0;
  return (static_cast<std::size_t>(transformLength(n, S)) + 1) * sizeof(typComplex);
}

void Cal_相互相関_Direct(int n, std::span<const double> a, std::span<const double> b, int S, typXCorrResult& result,
                         double& sdRatio) {
  crossCorrelate(n, a, b, S, result, sdRatio, false);
}

}  // namespace analysis
