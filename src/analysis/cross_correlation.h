#pragma once
// Cross-correlation of two equally long, equally spaced profiles over the lags -S..+S, reduced
// to the peaks of seven differently normalised series, with the ratio of the two standard
// deviations: the kernel of the accuracy verification.
#include "core/profile_records.h"

#include <cstddef>

#include <span>
#include <vector>

namespace analysis {

using core::typComplex;
using core::typXCorrPeak;
using core::typXCorrResult;

// Cross-correlates a(1..n) (the reference) and b(1..n) over the lags L = -S..+S (a(i) paired with
// b(i + L)) and writes the seven peaks of result (ProductSum .. MatchDegree; nothing else of the
// record) and sdRatio = min(sa, sb) / max(sa, sb) of the sample standard deviations. Ties go to
// the most negative lag. Large problems go through an FFT; the peaks and their values are exactly
// those of the direct definition. A constant profile raises DivisionByZero (sdRatio is written
// before the seven items are formed). S is meant to lie in 1..n - 2.
void Cal_相互相関(int n, std::span<const double> a, std::span<const double> b, int S, typXCorrResult& result,
                  double& sdRatio);

// The same by the direct definition only: every overlap sum formed on its own (m * n products).
// The reference that Cal_相互相関 is tested against.
void Cal_相互相関_Direct(int n, std::span<const double> a, std::span<const double> b, int S, typXCorrResult& result,
                         double& sdRatio);

// One series made ready to be cross-correlated with several partners of the same length: its values
// minus their mean, their sample standard deviation and, where the transform pays for the lag
// range S, its spectrum. A pair of prepared series then costs one inverse transform.
struct XCorrSeries {
  int n = 0;
  int S = 0;
  std::vector<double> centred;       // 1..n
  double sd = 0.0;                   // sample standard deviation (n - 1)
  double norm = 0.0;                 // square root of the sum of the squared centred values
  std::vector<typComplex> spectrum;  // 1..N; empty when the pairs are summed directly
};

// Prepares values 1..n for lags -S..S; withSpectrum false keeps to the direct sums (no memory
// for a spectrum). Arithmetic faults raise as in Cal_相互相関.
XCorrSeries PrepareXCorrSeries(int n, std::span<const double> values, int S, bool withSpectrum = true);

// Cal_相互相関 of two series prepared with the same n and S: the same peaks, values and ratio.
void Cal_相互相関_Prepared(const XCorrSeries& a, const XCorrSeries& b, typXCorrResult& result, double& sdRatio);

// The bytes the spectrum of one prepared series takes for n values and lags -S..S (0 when the
// direct sums serve).
std::size_t XCorrSpectrumBytes(int n, int S);

// sum(k) = sum of x(startX(k) + t) * y(startY(k) + t), t = 0..len(k) - 1, for k = 1..m; sum is
// re-dimensioned to 0..m. len, startX and startY are 1-based arrays (element 0 unused).
void Cal_相互相関_積和(int n, std::span<const double> x, std::span<const double> y, int m, std::span<const int> len,
                       std::span<const int> startX, std::span<const int> startY, std::vector<double>& sum);

// The first largest of values(1..m) and lags(k) at that position; m below 1 gives (0, 0).
typXCorrPeak GetSeriesPeak(int m, std::span<const double> values, std::span<const int> lags);

}  // namespace analysis
