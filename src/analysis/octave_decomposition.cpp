#include "analysis/octave_decomposition.h"

#include "analysis/debug_dump.h"
#include "analysis/fft.h"
#include "analysis/fft_filter.h"
#include "core/checked_math.h"
#include "core/logs.h"
#include "core/parallel.h"
#include "core/run_time_error.h"
#include "core/statistics.h"
#include "core/text_routines.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

namespace analysis {

using core::typComplex;

namespace {

constexpr int kBandCount = 9;

std::string dumpName(int counter, int label, int iteration, const char* suffix) {
  return core::FormatNumber(counter, "000") + "_FFT_(" + std::to_string(label) +
         ")_収束回数=" + core::FormatNumber(iteration, "00") + suffix;
}

// The conjugate-symmetric part of mask · X at element e (its mirror m: N2 + 2 - e, element 1 its
// own): (mask(e) X(e) + conj(mask(m) X(m))) / 2. Its inverse transform is real: the real part of
// the inverse transform of mask · X.
inline typComplex symmetricPart(const std::vector<typComplex>& X, const std::uint8_t* mask, int e, int m) {
  const double g = mask[e], gm = mask[m];
  return {(g * X[e].Re + gm * X[m].Re) / 2, (g * X[e].Im - gm * X[m].Im) / 2};
}

// One band: the real inverse transform of the symmetric part of mask · spectrum, its values 1..n
// cut out from element offset + 1 on (sample j of the transform sits in element j / 2 + 1, the
// real part for even j), with their statistics and extremes. A band holds few of the lines: the
// packed elements whose four lines all lie outside it stay zero.
void splitBand(const RealInverseTransform& inverse, const std::vector<typComplex>& spectrum, const std::uint8_t* mask,
               int N2, int offset, int n, core::typSeries& band) {
  const int half = N2 / 2;
  std::vector<typComplex> packed(static_cast<size_t>(half) + 1);
  for (int k = 0; k < half; ++k) {
    const int e = k + 1, f = k + half + 1;  // f is never 1
    const int eMirror = e == 1 ? 1 : N2 + 2 - e, fMirror = N2 + 2 - f;
    if ((mask[e] | mask[eMirror] | mask[f] | mask[fMirror]) == 0) continue;
    packed[static_cast<size_t>(k) + 1] =
        inverse.pack(k, symmetricPart(spectrum, mask, e, eMirror), symmetricPart(spectrum, mask, f, fMirror));
  }
  inverse.transform(packed);
  band.Values.assign(static_cast<size_t>(n) + 1, 0.0);
  for (int i = 1; i <= n; ++i) {
    const int j = offset + i - 1;
    const typComplex& pair = packed[static_cast<size_t>(j / 2) + 1];
    band.Values[i] = j % 2 == 0 ? pair.Re : pair.Im;
  }
  core::setSeriesStatistics(n, band);
}

}  // namespace

bool Cal_プロファイル分解_単体処理(int dumpLabel, int& dumpCounter, int iteration, int n, int N1, int N2,
                                   const core::typBandGains& masks, const core::typSeries& profile,
                                   core::typBandSeries& bands) {
  try {
    const std::vector<double>& y = profile.Values;
    const bool dumps = debugDumpsOn() && dumpLabel > 0;
    if (n < 0 || y.size() < static_cast<size_t>(n) + 1) core::raise(core::ErrorNumber::SubscriptOutOfRange);

    if (dumps) {
      ++dumpCounter;
      writeProfileDump(dumpName(dumpCounter, dumpLabel, iteration, "_Profile.csv"), n, y);
    }

    std::vector<typComplex> spectrum;
    const int offset = scaledPaddedSpectrum(n, N1, N2, y, spectrum);
    if (n < 1) core::raise(core::ErrorNumber::SubscriptOutOfRange);  // the extremes start from value 1
    for (int k = 1; k <= kBandCount; ++k)
      if (masks[k].Gain.size() < static_cast<size_t>(N2) + 1) core::raise(core::ErrorNumber::SubscriptOutOfRange);

    // The bands are built aside and handed over only when all nine are done; their transforms are
    // independent and run side by side.
    std::array<core::typSeries, kBandCount + 1> done;
    const RealInverseTransform inverse(N2);
    core::parallelFor(
        kBandCount, [&](int b) { splitBand(inverse, spectrum, masks[b + 1].Gain.data(), N2, offset, n, done[b + 1]); });

    if (dumps) {
      ++dumpCounter;
      DumpWriter dump(dumpName(dumpCounter, dumpLabel, iteration, "_[OCT1～OCT9].csv"));
      dump.reserve(static_cast<size_t>(n) + 1);
      dump.line(
          "No, Profile, OCT-1, OCT-2, OCT-3, OCT-4, OCT-5, OCT-6, OCT-7, OCT-8, OCT-9, SUM(OCT1:OCT9), "
          "Abs(Profile-SUM)");
      for (int i = 1; i <= n; ++i) {
        std::string text = std::to_string(i) + "," + core::FormatNumber(y[i], "0.000000");
        double sum = 0.0;
        for (int k = 1; k <= kBandCount; ++k) {
          const double value = done[k].Values[i];
          sum += value;
          text += "," + core::FormatNumber(value, "0.000000");
        }
        text += "," + core::FormatNumber(sum, "0.000000") + "," + core::FormatNumber(std::abs(y[i] - sum), "0.000000");
        dump.line(std::move(text));
      }
      dump.write();
    }

    for (int k = 1; k <= kBandCount; ++k) {
      bands[k].Values = std::move(done[k].Values);
      bands[k].MinValue = done[k].MinValue;
      bands[k].MaxValue = done[k].MaxValue;
      bands[k].Stat = done[k].Stat;
    }
    return true;
  } catch (const std::exception&) {
    core::ShowErrorBox("Cal_プロファイル分解_単体処理");
    return false;
  }
}

}  // namespace analysis
