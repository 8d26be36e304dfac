#include "analysis/three_wavelength.h"

#include "analysis/debug_dump.h"
#include "analysis/fft_filter.h"
#include "core/logs.h"
#include "core/run_time_error.h"
#include "core/statistics.h"
#include "core/text_routines.h"

#include <cmath>
#include <string>

namespace analysis {

namespace {

void setStatistics(int n, core::typSeries& wave) {
  core::CalcMeanStdDev(n, wave.Values, wave.Stat);
  wave.MinValue = wave.Stat.Min;
  wave.MaxValue = wave.Stat.Max;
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

    // The three runs share one dump counter and the iteration number 1; the complements are dropped.
    int dumpCounter = 0;
    core::typSeries discarded;
    if (!Cal_FFTフィルタ_単体処理(dumpCounter, 1, n, N1, N2, dx, kHiPass, W_S, 0.0, profileValues, sWave, discarded) ||
        !Cal_FFTフィルタ_単体処理(dumpCounter, 1, n, N1, N2, dx, kLowPass, 0.0, W_L, profileValues, lWave, discarded) ||
        !Cal_FFTフィルタ_単体処理(dumpCounter, 1, n, N1, N2, dx, kBandPass, W_L, W_S, profileValues, mWave,
                                  discarded)) {
      return false;
    }
    setStatistics(n, sWave);
    setStatistics(n, mWave);
    setStatistics(n, lWave);

    if (debugDumpsOn()) {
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
