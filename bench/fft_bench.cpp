// links: analysis core PkgConfig::FFTW3
// Our FFT against FFTW (the yardstick, used here only) on complex double data, 2^12 to 2^20 points.
#include "analysis/fft.h"

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

std::vector<analysis::typComplex> randomSeries(int n) {
  std::mt19937_64 gen(42);
  std::uniform_real_distribution<double> dist(-1.0, 1.0);
  std::vector<analysis::typComplex> x(n + 1);
  for (int i = 1; i <= n; ++i) x[i] = {dist(gen), dist(gen)};
  return x;
}

void BM_OurFFT(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto x = randomSeries(n);
  analysis::FFT(n, x, -1);  // builds the twiddle table outside the timing
  for (auto _ : state) {
    analysis::FFT(n, x, -1);
    analysis::FFT(n, x, +1);
    benchmark::ClobberMemory();
    state.PauseTiming();
    for (int i = 1; i <= n; ++i) x[i] = {x[i].Re / n, x[i].Im / n};  // keeps the values bounded
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 2);
  state.SetLabel("forward+inverse");
}

void BM_FFTW(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto* in = fftw_alloc_complex(n);
  auto* out = fftw_alloc_complex(n);
  fftw_plan forward = fftw_plan_dft_1d(n, in, out, FFTW_FORWARD, FFTW_MEASURE);
  fftw_plan inverse = fftw_plan_dft_1d(n, out, in, FFTW_BACKWARD, FFTW_MEASURE);
  const auto x = randomSeries(n);
  for (int i = 0; i < n; ++i) {
    in[i][0] = x[i + 1].Re;
    in[i][1] = x[i + 1].Im;
  }
  for (auto _ : state) {
    fftw_execute(forward);
    fftw_execute(inverse);
    benchmark::ClobberMemory();
    state.PauseTiming();
    for (int i = 0; i < n; ++i) {
      in[i][0] /= n;
      in[i][1] /= n;
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 2);
  state.SetLabel("forward+inverse, FFTW_MEASURE");
  fftw_destroy_plan(forward);
  fftw_destroy_plan(inverse);
  fftw_free(in);
  fftw_free(out);
}

// Relative round-trip error max|x - inverse(forward(x))/N| / max|x|, reported as a counter
// together with the aim 1e-15 * log2 N.
void BM_OurRoundTripError(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto input = randomSeries(n);
  double error = 0;
  for (auto _ : state) {
    auto x = input;
    analysis::FFT(n, x, -1);
    analysis::FFT(n, x, +1);
    double worst = 0, scale = 0;
    for (int i = 1; i <= n; ++i) {
      worst = std::max(worst, std::hypot(x[i].Re / n - input[i].Re, x[i].Im / n - input[i].Im));
      scale = std::max(scale, std::hypot(input[i].Re, input[i].Im));
    }
    error = worst / scale;
  }
  state.counters["rel_error"] = error;
  state.counters["aim"] = 1e-15 * std::log2(n);
}

}  // namespace

BENCHMARK(BM_OurFFT)->RangeMultiplier(4)->Range(1 << 12, 1 << 20)->Arg(1 << 18)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FFTW)->RangeMultiplier(4)->Range(1 << 12, 1 << 20)->Arg(1 << 18)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OurRoundTripError)->RangeMultiplier(4)->Range(1 << 12, 1 << 20)->Iterations(1);
