// links: verification analysis core
// The memory the accuracy-verification comparison holds at its peak: ten 20 km profiles (200,001
// samples at 0.1 m) compared whole over +-2,000 lags, the profiles themselves and their IRI-filter
// responses, on one thread so that the figure does not depend on the machine. The heap is counted
// through this program's operator new (bytes held, capacity included). Counters: "peak_MB", and
// "peak_per_sample", the peak over the samples of the compared stretches. Target: each compared
// stretch held once, with or without the IRI filter: about 39 bytes per sample, of which the
// compared series are 8 (a second copy of every stretch made it 47, 16 MB more).
#include "core/parallel.h"
#include "heap_counter.h"
#include "verification/comparison.h"
#include "verification_runs.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

void BM_ComparisonPeak(benchmark::State& state) {
  const bool filter = state.range(0) != 0;
  const bench::WholeRunsCompared compared;
  core::setParallelThreads(1);
  // A first run fills what the routines keep for later runs (the transforms' tables), which is not
  // the comparison's.
  const auto runOnce = [&] {
    verification::ComparisonResults r = compared.run(filter);
    benchmark::DoNotOptimize(r);
  };
  runOnce();
  std::int64_t peak = 0;
  for (auto _ : state) peak = bench::peakOf(runOnce);
  core::setParallelThreads(0);
  const double samples = static_cast<double>(bench::kVerificationRuns) * bench::kVerificationSamples;
  state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
  state.counters["peak_per_sample"] = static_cast<double>(peak) / samples;
}
BENCHMARK(BM_ComparisonPeak)
    ->Name("ComparisonPeak/10x200001/filter")
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ComparisonPeak)
    ->Name("ComparisonPeak/10x200001/profiles")
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
