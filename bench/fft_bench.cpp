// links: analysis core PkgConfig::FFTW3
// Our FFT against FFTW (the yardstick, used here only) on complex double data, 2^12 to 2^20 points,
// and its rounding error against a long-double transform.
#include "analysis/fft.h"

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cmath>
#include <complex>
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

// A radix-2 transform in long double (64-bit mantissa) with the same definition: the twiddle
// angle ((m-1) Sign) pi / mmax with pi the literal 3.14159265358979, or with pi to long double
// precision for the plain discrete Fourier transform.
std::vector<std::complex<long double>> longDoubleTransform(const std::vector<analysis::typComplex>& x, int n, int sign,
                                                           long double pi) {
  std::vector<std::complex<long double>> d(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    d[static_cast<size_t>(i)] = {x[static_cast<size_t>(i) + 1].Re, x[static_cast<size_t>(i) + 1].Im};
  for (int i = 1, j = 0; i < n; ++i) {
    int bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(d[static_cast<size_t>(i)], d[static_cast<size_t>(j)]);
  }
  for (int mmax = 1; mmax < n; mmax *= 2) {
    for (int m = 0; m < mmax; ++m) {
      const long double theta = static_cast<long double>(m * sign) * pi / mmax;
      const std::complex<long double> w(std::cos(theta), std::sin(theta));
      for (int i = m; i < n; i += 2 * mmax) {
        const std::complex<long double> t = d[static_cast<size_t>(i + mmax)] * w;
        d[static_cast<size_t>(i + mmax)] = d[static_cast<size_t>(i)] - t;
        d[static_cast<size_t>(i)] += t;
      }
    }
  }
  return d;
}

// Root-mean-square error of x(1..n) against the reference, relative to the reference's
// root-mean-square value.
double relativeError(const std::vector<analysis::typComplex>& x, const std::vector<std::complex<long double>>& ref) {
  long double error = 0, norm = 0;
  for (size_t i = 0; i < ref.size(); ++i) {
    error += std::norm(std::complex<long double>(x[i + 1].Re, x[i + 1].Im) - ref[i]);
    norm += std::norm(ref[i]);
  }
  return static_cast<double>(std::sqrt(error / norm));
}

// The forward and the inverse transform of random data against the long-double transform of the
// same data (the rounding of our transform; aim 1e-15 * log2 N), and the forward transform
// against the exact discrete Fourier transform (with the literal pi's part).
void BM_OurTransformError(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto input = randomSeries(n);
  constexpr long double kLiteralPi = 3.14159265358979L;
  const long double pi = std::acos(-1.0L);
  const auto forwardRef = longDoubleTransform(input, n, -1, kLiteralPi);
  const auto inverseRef = longDoubleTransform(input, n, +1, kLiteralPi);
  const auto exactRef = longDoubleTransform(input, n, -1, pi);
  double forward = 0, inverse = 0, exact = 0;
  for (auto _ : state) {
    auto x = input;
    analysis::FFT(n, x, -1);
    forward = relativeError(x, forwardRef);
    exact = relativeError(x, exactRef);
    x = input;
    analysis::FFT(n, x, +1);
    inverse = relativeError(x, inverseRef);
  }
  state.counters["forward_rel_error"] = forward;
  state.counters["inverse_rel_error"] = inverse;
  state.counters["vs_exact_dft"] = exact;
  state.counters["aim"] = 1e-15 * std::log2(n);
}

}  // namespace

BENCHMARK(BM_OurFFT)->RangeMultiplier(4)->Range(1 << 12, 1 << 20)->Arg(1 << 18)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FFTW)->RangeMultiplier(4)->Range(1 << 12, 1 << 20)->Arg(1 << 18)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OurTransformError)->RangeMultiplier(4)->Range(1 << 12, 1 << 20)->Iterations(1);
