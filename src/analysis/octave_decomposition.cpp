#include "analysis/octave_decomposition.h"

#include "analysis/debug_dump.h"
#include "analysis/fft.h"
#include "analysis/fft_filter.h"
#include "core/checked_math.h"
#include "core/logs.h"
#include "core/run_time_error.h"
#include "core/statistics.h"
#include "core/text_routines.h"

#include <array>
#include <cmath>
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

}  // namespace

bool Cal_プロファイル分解_単体処理(int dumpLabel, int& dumpCounter, int iteration, int n, int N1, int N2,
                                   const core::typBandGains& masks, const core::typSeries& profile,
                                   core::typBandSeriesEx& bands) {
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

    // The bands are built aside and handed over only when all nine are done.
    std::array<core::typSeriesEx, kBandCount + 1> done;
    std::vector<typComplex> work(static_cast<size_t>(N2) + 1);
    std::vector<double> realParts(static_cast<size_t>(n) + 1, 0.0);
    for (int k = 1; k <= kBandCount; ++k) {
      const std::vector<std::uint8_t>& mask = masks[k].Gain;
      if (mask.size() < static_cast<size_t>(N2) + 1) core::raise(core::ErrorNumber::SubscriptOutOfRange);
      for (int i = 1; i <= N2; ++i) {
        const double gain = mask[i];
        work[i].Re = gain * spectrum[i].Re;
        work[i].Im = gain * spectrum[i].Im;
      }
      FFT(N2, work, +1);

      core::typSeriesEx& band = done[k];
      band.Values.assign(static_cast<size_t>(n) + 1, typComplex{});
      for (int i = 1; i <= n; ++i) band.Values[i] = work[offset + i];
      typComplex smallest = band.Values[1];
      typComplex largest = band.Values[1];
      for (int i = 2; i <= n; ++i) {
        const typComplex& v = band.Values[i];
        if (v.Re < smallest.Re) smallest.Re = v.Re;
        if (v.Im < smallest.Im) smallest.Im = v.Im;
        if (v.Re > largest.Re) largest.Re = v.Re;
        if (v.Im > largest.Im) largest.Im = v.Im;
      }
      band.MinValue = smallest;
      band.MaxValue = largest;
      for (int i = 1; i <= n; ++i) realParts[i] = band.Values[i].Re;
      core::CalcMeanStdDev(n, realParts, band.Stat);
    }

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
          const double value = done[k].Values[i].Re;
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
