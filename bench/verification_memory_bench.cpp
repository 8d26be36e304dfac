// links: verification analysis core
// The memory the accuracy-verification comparison holds at its peak: ten 20 km profiles (200,001
// samples at 0.1 m) compared whole over +-2,000 lags, the profiles themselves and their IRI-filter
// responses, on one thread so that the figure does not depend on the machine. The heap is counted
// through this program's operator new (bytes held, capacity included). Counters: "peak_MB", and
// "peak_per_sample", the peak over the samples of the compared stretches. Target: each compared
// stretch held once, with or without the IRI filter: about 39 bytes per sample, of which the
// compared series are 8 (a second copy of every stretch made it 47, 16 MB more).
#include "core/calc_conditions.h"
#include "core/parallel.h"
#include "verification/comparison.h"
#include "verification_runs.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

std::atomic<std::int64_t> gHeld{0};
std::atomic<std::int64_t> gPeak{0};

void count(std::int64_t bytes) {
  const std::int64_t held = gHeld.fetch_add(bytes, std::memory_order_relaxed) + bytes;
  std::int64_t peak = gPeak.load(std::memory_order_relaxed);
  while (held > peak && !gPeak.compare_exchange_weak(peak, held, std::memory_order_relaxed)) {
  }
}

}  // namespace

// Every allocation of the program through operator new (and new[], which comes here) is counted
// by the size the allocator gives it.
void* operator new(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  count(static_cast<std::int64_t>(malloc_usable_size(p)));
  return p;
}
void operator delete(void* p) noexcept {
  if (!p) return;
  count(-static_cast<std::int64_t>(malloc_usable_size(p)));
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

void BM_ComparisonPeak(benchmark::State& state) {
  const bool filter = state.range(0) != 0;
  const std::vector<core::typProfile> runs = bench::runsOfOneRoad();
  const verification::ComparisonConditions c = bench::wholeRunsCompared();
  const std::vector<const core::typProfile*> profiles = bench::comparedRuns(runs);
  core::setParallelThreads(1);
  // A first run fills what the routines keep for later runs (the transforms' tables), which is not
  // the comparison's.
  benchmark::DoNotOptimize(verification::runComparison(profiles, c, filter, true, core::gDefIRI));
  std::int64_t peak = 0;
  for (auto _ : state) {
    const std::int64_t before = gHeld.load();
    gPeak.store(before);
    verification::ComparisonResults r = verification::runComparison(profiles, c, filter, true, core::gDefIRI);
    benchmark::DoNotOptimize(r);
    peak = gPeak.load() - before;
  }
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
