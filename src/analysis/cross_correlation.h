#pragma once
// Cross-correlation of two equally long, equally spaced profiles over the lags -S..+S, reduced
// to the peaks of seven differently normalised series, with the ratio of the two standard
// deviations: the kernel of the accuracy verification.
#include "core/profile_records.h"

#include <span>
#include <vector>

namespace analysis {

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

// sum(k) = sum of x(startX(k) + t) * y(startY(k) + t), t = 0..len(k) - 1, for k = 1..m; sum is
// re-dimensioned to 0..m. len, startX and startY are 1-based arrays (element 0 unused).
void Cal_相互相関_積和(int n, std::span<const double> x, std::span<const double> y, int m, std::span<const int> len,
                       std::span<const int> startX, std::span<const int> startY, std::vector<double>& sum);

// The first largest of values(1..m) and lags(k) at that position; m below 1 gives (0, 0).
typXCorrPeak GetSeriesPeak(int m, std::span<const double> values, std::span<const int> lags);

}  // namespace analysis
