// links: verification analysis core
// The accuracy-verification comparison of ten 20 km profiles (200,001 samples at 0.1 m): 45 pairs
// over +-2,000 lags with each profile's IRI value and mean PSD, comparing the profiles themselves
// and their IRI-filter responses. Target: under 2 s on one core.
#include "core/calc_conditions.h"
#include "verification/comparison.h"
#include "verification_runs.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_Comparison(benchmark::State& state) {
  const bool filter = state.range(0) != 0;
  const std::vector<core::typProfile> runs = bench::runsOfOneRoad();
  const verification::ComparisonConditions c = bench::wholeRunsCompared();
  const std::vector<const core::typProfile*> profiles = bench::comparedRuns(runs);
  for (auto _ : state) {
    verification::ComparisonResults r = verification::runComparison(profiles, c, filter, true, core::gDefIRI);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_Comparison)->Name("Comparison/10x200001/filter")->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Comparison)->Name("Comparison/10x200001/profiles")->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
