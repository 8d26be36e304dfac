#include "analysis/three_wavelength.h"

#include "analysis/debug_dump.h"
#include "analysis/fft_filter.h"
#include "core/logs.h"
#include "core/parallel.h"
#include "core/run_time_error.h"
#include "core/statistics.h"
#include "core/text_routines.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace analysis {

namespace {

struct FilterRun {
  int mode;
  double longCutoff;
  double shortCutoff;
  core::typSeries& wave;
};

// The three filter runs without their dumps: they share one padded spectrum and skip the
// complements the split discards, so four transforms give the waves the three runs would give,
// to the bit, in place of nine; the three inverse transforms run side by side. A failure is
// reported as the filter reports it.
bool filterWithoutDumps(int n, int N1, int N2, double dx, const std::vector<double>& profileValues,
                        const std::array<FilterRun, 3>& runs) {
  try {
    std::vector<core::typComplex> spectrum;
    const int offset = scaledPaddedSpectrum(n, N1, N2, profileValues, spectrum);
    std::array<core::typSeries, 3> waves;
    core::parallelFor(3, [&](int r) {
      const FilterRun& run = runs[static_cast<size_t>(r)];
      std::vector<std::uint8_t> mask;
      std::vector<core::typComplex> work;
      filterModeMask(run.mode, N2, dx, run.longCutoff, run.shortCutoff, mask);
      maskedInverse(n, N2, offset, spectrum, mask, work, waves[static_cast<size_t>(r)]);
    });
    for (size_t r = 0; r < runs.size(); ++r) {
      runs[r].wave.Values = std::move(waves[r].Values);
      runs[r].wave.Stat = waves[r].Stat;
      runs[r].wave.MinValue = waves[r].MinValue;
      runs[r].wave.MaxValue = waves[r].MaxValue;
    }
    return true;
  } catch (const std::exception&) {
    core::ShowErrorBox("Cal_FFTフィルタ_単体処理");
    return false;
  }
}

}  // namespace

bool Cal_補修形状3波分解_SUB(double W_L, double W_S, int n, int N1, int N2, double dx,
                             const std::vector<double>& profileValues, core::typSeries& sWave, core::typSeries& mWave,
                             core::typSeries& lWave) {
  try {
    if (n < 0 || profileValues.size() < static_cast<size_t>(n) + 1) core::raise(core::ErrorNumber::SubscriptOutOfRange);
    sWave.Values.assign(static_cast<size_t>(n) + 1, 0.0);
    mWave.Values.assign(static_cast<size_t>(n) + 1, 0.0);
    lWave.Values.assign(static_cast<size_t>(n) + 1, 0.0);

    // S wave: high-pass below W_S; L wave: low-pass from W_L up; M wave: band-pass between them.
    const std::array<FilterRun, 3> runs{FilterRun{kHiPass, W_S, 0.0, sWave}, FilterRun{kLowPass, 0.0, W_L, lWave},
                                        FilterRun{kBandPass, W_L, W_S, mWave}};
    const bool dumps = debugDumpsOn();
    if (dumps) {
      // The runs write their own dumps, numbered by one shared counter, all with iteration number 1.
      int dumpCounter = 0;
      core::typSeries discarded;
      for (const FilterRun& run : runs) {
        if (!Cal_FFTフィルタ_単体処理(dumpCounter, 1, n, N1, N2, dx, run.mode, run.longCutoff, run.shortCutoff,
                                      profileValues, run.wave, discarded)) {
          return false;
        }
      }
    } else if (!filterWithoutDumps(n, N1, N2, dx, profileValues, runs)) {
      return false;
    }
    core::setSeriesStatistics(n, sWave);
    core::setSeriesStatistics(n, mWave);
    core::setSeriesStatistics(n, lWave);

    if (dumps) {
      DumpWriter dump("３波分解：　" + core::FormatNumber(W_S, "0.0000") + " ～ " + core::FormatNumber(W_L, "0.0000") +
                      ".csv");
      dump.reserve(static_cast<size_t>(n) + 1);
      dump.line("No, Profile, 長波長, 中波長, 短波長, SUM(短中長), ABS(Prof-SUM)");
      for (int i = 1; i <= n; ++i) {
        const double p = profileValues[i];
        const double sum = sWave.Values[i] + mWave.Values[i] + lWave.Values[i];
        std::string text = std::to_string(i) + ",";
        for (double value : {p, lWave.Values[i], mWave.Values[i], sWave.Values[i], sum, std::abs(p - sum)}) {
          text += core::FormatNumber(value, "0.000000") + ",";
        }
        dump.line(std::move(text));
      }
      dump.write();
    }
    return true;
  } catch (const std::exception&) {
    core::ShowErrorBox("Cal_補修形状3波分解_SUB");
    return false;
  }
}

}  // namespace analysis
