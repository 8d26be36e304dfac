/*
 * Turns one profile's PSD into fractional-octave band averages, and two equal-length PSDs into a
 * ratio per line. Both functions fill a vector of (frequency, value) points from index 1, with a
 * count. The smoothing runs in a fixed order: it flags lines sparser than the band ratio, builds
 * centres from those flags, places band starts between centres, finds each band's first line by
 * binary search, then averages the lines of each band.
 */
#include "analysis/psd_smoothing.h"

#include "analysis/debug_dump.h"
#include "analysis/psd.h"
#include "core/app_globals.h"
#include "core/checked_math.h"
#include "core/run_time_error.h"
#include "core/text_routines.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace analysis {

using core::typComplex;

void Cal_PSD平滑化(int n, const std::vector<double>& y, double dx, int windowCode, int paddingFlag, int B, int& count,
                   std::vector<typComplex>& points) {
  // Cleared before anything can raise, so a raise leaves count 0 and only the empty point 0.
  count = 0;
  points.assign(1, typComplex{});
  const double r = std::pow(2.0, core::checkedDiv(1.0, B));  // band ratio
  // This comes to 1/(2·dx); for example, dx = 0.1 gives 5 cycles per metre.
  const double nyquist = core::checkedDiv(core::checkedDiv(1.0, n), dx) * n / 2;

  const int N = core::uNextPow2(n);
  const int M = N / 2;
  std::vector<typComplex> L(static_cast<size_t>(M) + 1);  // (k·df, psd(k+1)), k = 1..M
  {
    std::vector<double> psd;
    Cal_PSD_単体処理(n, y, dx, windowCode, paddingFlag, psd);
    const double df = core::checkedDiv(1.0, N * dx);
    // psd(1) is the zero-frequency line, so L(k) takes psd(k+1); the frequencies k·df rise
    // strictly, which the upper_bound below relies on.
    for (int k = 1; k <= M; ++k) L[k] = typComplex{k * df, psd[k + 1]};
  }

  // Spacing ratios and line flags: a line farther from its neighbour than the band ratio is its own centre.
  std::vector<double> q(static_cast<size_t>(M) + 1, 0.0);
  std::vector<int> g(static_cast<size_t>(M) + 1, 0);
  if (M >= 1) g[1] = 1;
  for (int k = 2; k <= M; ++k) {
    q[k] = core::checkedDiv(L[k].Re, L[k - 1].Re);
    g[k] = q[k] > r ? 1 : 0;
  }

  // Centres up to the first one beyond the Nyquist frequency (which only closes the band before it).
  std::vector<double> c(static_cast<size_t>(M) + 1, 0.0);
  int centres = 0;
  if (M >= 1) {
    c[1] = L[1].Re;
    centres = 1;
    for (int k = 2; k <= M; ++k) {
      // The test looks at the previous centre, so the first centre beyond the Nyquist frequency is
      // still stored and counted.
      if (c[k - 1] > nyquist) break;
      ++centres;
      c[k] = g[k] == 1 ? L[k].Re : core::checked(r * c[k - 1]);
    }
  }
  std::vector<double> s(static_cast<size_t>(centres) + 1, 0.0);  // band starts
  std::vector<int> j(static_cast<size_t>(centres) + 1, 0);       // first line of each band
  if (centres >= 1) j[1] = 1;
  for (int k = 2; k <= centres; ++k) {
    // s(k) = √(c(k-1)·c(k)); with df = 1 and B = 3, centres 4 and 5.04 give a start of 4.49.
    s[k] = c[k - 1] * core::uSqr(core::checkedDiv(c[k], c[k - 1]));
    // The lines' frequencies rise with k: the first one strictly above s(k), or M + 1.
    const auto above = std::upper_bound(L.begin() + 1, L.end(), s[k],
                                        [](double start, const typComplex& line) { return start < line.Re; });
    j[k] = static_cast<int>(above - L.begin());
  }

  std::vector<typComplex> smoothed(static_cast<size_t>(std::max(centres, 1)), typComplex{});
  if (centres >= 2) smoothed[1] = typComplex{c[1], L[1].Im};
  for (int k = 2; k <= centres - 1; ++k) {
    double sum = 0.0;
    int lines = 0;
    // Band k holds lines j(k)..j(k+1)-1; with no line in it, lines stays 0 and checkedDiv raises.
    for (int i = j[k]; i <= j[k + 1] - 1; ++i) {
      sum += L[i].Im;
      ++lines;
    }
    smoothed[k] = typComplex{c[k], core::checkedDiv(sum, lines)};
  }
  // The last centre only bounds the band before it, so it gets no point.
  const int final = std::max(centres - 1, 0);

  if (core::gSwDebug) {
    constexpr const char* kExp = "0.0000000000E+00";
    DumpWriter dump("PSD平滑化.csv");
    dump.reserve(static_cast<size_t>(M) + 1);
    dump.line("No, WN, PSD, WN比, WN比判定, 平滑化WN(X軸), B-Start, 自至内最小行, 平滑化PSD(Y軸)");
    for (int k = 1; k <= M; ++k) {
      std::string text = std::to_string(k) + "," + core::FormatNumber(L[k].Re, kExp) + "," +
                         core::FormatNumber(L[k].Im, kExp) + "," + core::FormatNumber(q[k], kExp) + "," +
                         std::to_string(g[k]) + ",";
      if (k <= final) {
        text += core::FormatNumber(c[k], kExp) + "," + core::FormatNumber(s[k], kExp) + "," + std::to_string(j[k]) +
                "," + core::FormatNumber(smoothed[k].Im, kExp);
      } else {
        // Rows beyond the last point leave their four band fields empty.
        text += ",,,";
      }
      dump.line(std::move(text));
    }
    dump.write();
  }

  smoothed.resize(static_cast<size_t>(final) + 1);
  points = std::move(smoothed);
  count = final;
}

double PsdRatio(double reference, double compared) {
  // Tested before the division, so a zero reference never reaches checkedDiv.
  if (reference == 0) return core::kUnset;
  return core::uSqr(core::checkedDiv(compared, reference));
}

void Cal_PSD比(int nA, const std::vector<double>& Pa, int nB, const std::vector<double>& Pb, double dx, int& count,
               std::vector<typComplex>& points) {
  count = 0;
  points.assign(1, typComplex{});
  if (nA != nB) return;
  if (nA >= 2 && (Pa.size() < static_cast<size_t>(nA) + 1 || Pb.size() < static_cast<size_t>(nA) + 1)) {
    core::raise(core::ErrorNumber::SubscriptOutOfRange);
  }
  const double nyquist = core::checkedDiv(1.0, 2 * dx);
  std::vector<typComplex> ratio(static_cast<size_t>(std::max(nA, 1)), typComplex{});
  int stored = 0;
  for (int i = 2; i <= nA; ++i) {
    const int k = i - 1;
    const double f = core::checkedDiv(k, nA * dx);
    // For nA = 8 and dx = 0.1, the Nyquist frequency is 5; k = 4 (f = 5) is kept and k = 5 (6.25)
    // stops the loop.
    if (f > nyquist) break;
    ratio[k] = typComplex{f, PsdRatio(Pa[i], Pb[i])};
    stored = k;
  }
  ratio.resize(static_cast<size_t>(stored) + 1);
  points = std::move(ratio);
  count = stored;
}

}  // namespace analysis
