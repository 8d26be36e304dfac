// links: analysis core
// The band-wise reduction of one 20 km profile at 0.1 m (200,001 samples, nine octave bands), with
// and without the repair-plan range restriction.
#include "analysis/band_reduction.h"
#include "analysis/octave_decomposition.h"
#include "bench_profiles.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

const core::typBandSeries& bands() {
  static const core::typBandSeries b = [] {
    const core::typProfileAnalysis a = bench::syntheticProfile().Analysis;
    core::typBandSeries out;
    int counter = 0;
    if (!analysis::Cal_プロファイル分解_単体処理(0, counter, 0, a.PointCount, a.FFTLength, a.FFTLength2, a.BandGains,
                                                 a.Profile, out)) {
      std::abort();
    }
    return out;
  }();
  return b;
}

void BM_BandReduction(benchmark::State& state) {
  const core::typBandSeries& b = bands();
  const bool restrict = state.range(0) != 0;
  // Lines that cut some lobes of every band and leave others.
  const std::array<std::string, 10> lines = {"", "10", "3", "1.5", "0.8", "0.4", "0.3", "0.2", "0.1", "0.05"};
  core::typBandSeries reduced;
  core::typSeries total;
  for (auto _ : state) {
    if (!analysis::Cal_バンド別低減(lines, bench::kProfilePoints, b, reduced, total, restrict, 50000, 150000)) {
      state.SkipWithError("reduction failed");
    }
    benchmark::DoNotOptimize(total.Values.data());
  }
}
BENCHMARK(BM_BandReduction)->ArgName("restrict")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
