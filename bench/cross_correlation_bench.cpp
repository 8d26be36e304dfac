// links: analysis core
// Cross-correlation of two 200,000-sample profiles over +-2,000 lags: the kernel (FFT with the
// peak lags summed exactly) against the direct definition (8 * 10^8 products).
#include "analysis/cross_correlation.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

struct Pair {
  std::vector<double> a, b;
};

Pair profilePair(int n, int shift) {
  std::mt19937_64 random(3);
  std::normal_distribution<double> normal(0.0, 1.0);
  std::vector<double> base(n + shift + 1, 0.0);
  double level = 0.0;
  for (auto& v : base) v = (level = 0.995 * level + normal(random)) + 0.3 * normal(random);
  Pair p{std::vector<double>(n + 1, 0.0), std::vector<double>(n + 1, 0.0)};
  for (int i = 1; i <= n; ++i) {
    p.a[i] = base[i + shift];
    p.b[i] = base[i] + 0.2 * normal(random);
  }
  return p;
}

template <void (*Kernel)(int, std::span<const double>, std::span<const double>, int, analysis::typXCorrResult&,
                         double&)>
void BM_CrossCorrelation(benchmark::State& state) {
  const int n = 200'000, S = static_cast<int>(state.range(0));
  const Pair p = profilePair(n, 123);
  for (auto _ : state) {
    analysis::typXCorrResult result;
    double ratio = 0.0;
    Kernel(n, p.a, p.b, S, result, ratio);
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(2 * S + 1) * n);  // products of the definition
}
// +-2,000 lags, and a few lags where the kernel keeps to the direct sums.
BENCHMARK(BM_CrossCorrelation<analysis::Cal_相互相関>)
    ->Name("CrossCorrelation/kernel")
    ->Arg(2'000)
    ->Arg(20)
    ->Arg(60)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrossCorrelation<analysis::Cal_相互相関_Direct>)
    ->Name("CrossCorrelation/direct")
    ->Arg(2'000)
    ->Arg(20)
    ->Arg(60)
    ->Unit(benchmark::kMillisecond);

}  // namespace
