// links: analysis core
// The quarter car over a long profile: the per-sample 4 x 4 recurrence (target: 50 M samples/s).
#include "analysis/quarter_car_iri.h"

#include <benchmark/benchmark.h>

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
    work = profile;
    int count = n;
    analysis::Cal_IRI_QuarterCar(work, count, 0.25, 0.25, 1.0, 5.0, 653, 63.3, 6.0, 0.15, 80);
    benchmark::DoNotOptimize(work.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_QuarterCar)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
