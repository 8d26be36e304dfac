// links: verification analysis core
// The accuracy-verification comparison of ten 20 km profiles (200,001 samples at 0.1 m): 45 pairs
// over +-2,000 lags with each profile's IRI value and mean PSD, comparing the profiles themselves
// and their IRI-filter responses. Target: under 2 s on one core.
#include "verification/comparison.h"
#include "verification_runs.h"

#include <benchmark/benchmark.h>

namespace {

void BM_Comparison(benchmark::State& state) {
  const bool filter = state.range(0) != 0;
  const bench::WholeRunsCompared compared;
  for (auto _ : state) {
    verification::ComparisonResults r = compared.run(filter);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_Comparison)->Name("Comparison/10x200001/filter")->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Comparison)->Name("Comparison/10x200001/profiles")->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
