// links: analysis core
// The quarter car over a long profile: the per-sample 4 x 4 recurrence (target: 150 M samples/s),
// and the continuous IRI of a profile with its bands, which runs it twelve times.
#include "analysis/continuous_iri.h"
#include "bench_profiles.h"
#include "analysis/quarter_car_iri.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

std::vector<double> roughProfile(int n) {
  std::mt19937_64 random(42);
  std::normal_distribution<double> step(0.0, 0.5);
  std::vector<double> y(n + 1, 0.0);
  for (int i = 2; i <= n; ++i) y[i] = 0.999 * y[i - 1] + step(random);
  return y;
}

void BM_QuarterCar(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<double> profile = roughProfile(n);
  std::vector<double> work(profile.size());
  for (auto _ : state) {
    // The routine works in place: the profile is copied back outside the timing.
    state.PauseTiming();
    std::copy(profile.begin(), profile.end(), work.begin());
    state.ResumeTiming();
    int count = n;
    analysis::Cal_IRI_QuarterCar(work, count, 0.25, 0.25, 1.0, 5.0, 653, 63.3, 6.0, 0.15, 80);
    benchmark::DoNotOptimize(work.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_QuarterCar)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The profile, nine band waves adding up to it and the two sums; pitch and evaluation length
// from the arguments (mm).
void BM_ContinuousIRIWithBands(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const double pitch = state.range(1) / 1000.0;
  const std::vector<double> profile = roughProfile(n);
  core::typProfileAnalysis analysis;
  analysis.InvPitch = 1.0 / pitch;
  analysis.PointCount = n;
  analysis.Profile.Values = profile;
  for (int b = 1; b <= 9; ++b) analysis.OctaveBands[b].Values.assign(n + 1, 0.0);
  analysis.LongWaveSum.Values.assign(n + 1, 0.0);
  analysis.ShortWaveSum.Values.assign(n + 1, 0.0);
  for (int i = 1; i <= n; ++i) {
    for (int b = 1; b <= 9; ++b) analysis.OctaveBands[b].Values[i] = profile[i] / 9;
    analysis.LongWaveSum.Values[i] = profile[i] * 4 / 9;
    analysis.ShortWaveSum.Values[i] = profile[i] * 5 / 9;
  }
  const core::typIRIParam param = bench::referenceQuarterCar();
  for (auto _ : state) {
    analysis::CalcIRI10mContinuous(analysis, param, true);
    benchmark::DoNotOptimize(analysis.IRI10mBandRSS.Values.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
// 250 km at 0.25 m (windows of 40) and 50 km at 0.05 m (windows of 200).
BENCHMARK(BM_ContinuousIRIWithBands)
    ->Args({1'000'000, 250})
    ->Args({1'000'000, 50})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
