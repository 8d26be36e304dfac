/*
 * Tests the in-place, 1-based complex FFT together with its helpers. It compares the FFT bit for
 * bit with a reference radix-2 version built from the same CExp, CMul, CSub and CAdd. It measures
 * accuracy against a long-double direct DFT, checks the round trip, small lengths and symmetries,
 * and checks the error numbers raised for bad lengths, short arrays and overflow. It also covers
 * the half-length real inverse transform. Data sits in elements 1..n with element 0 untouched;
 * sign -1 is forward and +1 is the unscaled inverse.
 */
#include "analysis/fft.h"

#include "core/run_time_error.h"

#include "support/run_time_errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

using namespace analysis;
using core::ErrorNumber;
using core::RunTimeError;

using testing_support::raisedError;

namespace {

// The transform exactly as it is defined: a fresh CExp twiddle per stage and offset, every
// butterfly through CMul/CSub/CAdd. Ours must agree with it bit for bit.
void referenceFFT(int n, std::vector<typComplex>& x, int sign) {
  // Bit-reversal permutation: j follows the reversed index of i, and the swap happens only when i
  // < j, so each pair is swapped once. For n = 8, element 2 pairs with element 5.
  int j = 1;
  for (int i = 1; i <= n; ++i) {
    if (i < j) std::swap(x[i], x[j]);
    int m = n / 2;
    while (j > m && m >= 2) {
      j -= m;
      m /= 2;
    }
    j += m;
  }
  // Butterfly stages with half-span mmax = 1, 2, 4, ..., each group covering istep elements.
  for (int mmax = 1; mmax < n; mmax *= 2) {
    const int istep = 2 * mmax;
    for (int m = 1; m <= mmax; ++m) {
      // Uses the fourteen-decimal pi literal, so the accuracy test below can only expect agreement
      // within that literal's error.
      const double theta = (static_cast<double>((m - 1) * sign) * 3.14159265358979) / mmax;
      // The twiddle is computed fresh through CExp for each offset m rather than by a recurrence,
      // so its rounding is fixed.
      const typComplex w = CExp({0.0, theta});
      for (int i = m; i <= n; i += istep) {
        const int k = i + mmax;
        const typComplex t = CMul(x[k], w);
        x[k] = CSub(x[i], t);
        x[i] = CAdd(x[i], t);
      }
    }
  }
}

// The result is 1-based with element 0 left at zero; the seed makes it repeatable, and real gives
// zero imaginary parts.
std::vector<typComplex> randomSeries(int n, unsigned seed, bool real = false) {
  std::mt19937_64 gen(seed);
  std::uniform_real_distribution<double> dist(-100.0, 100.0);
  std::vector<typComplex> x(n + 1);
  for (int i = 1; i <= n; ++i) x[i] = {dist(gen), real ? 0.0 : dist(gen)};
  return x;
}

// A byte comparison, stricter than ==: it tells -0.0 from 0.0.
bool bitEqual(const typComplex& a, const typComplex& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

TEST(FFT, AgreesBitForBitWithTheDefiningAlgorithm) {
  // Lengths below and above the cache block, with one and with two stages left after it.
  for (int log2n = 0; log2n <= 15; ++log2n) {
    for (int sign : {-1, 1}) {
      // Covers lengths 1 through 32768.
      const int n = 1 << log2n;
      SCOPED_TRACE(testing::Message() << "N=" << n << " sign=" << sign);
      auto ours = randomSeries(n, 100 + log2n);
      auto ref = ours;
      FFT(n, ours, sign);
      referenceFFT(n, ref, sign);
      // Counts the mismatches instead of stopping at the first, so a failure reports how many bins
      // differ.
      int mismatches = 0;
      for (int i = 1; i <= n; ++i) mismatches += !bitEqual(ours[i], ref[i]);
      EXPECT_EQ(mismatches, 0);
    }
  }
}

TEST(FFT, MatchesADirectDftAndRoundTrips) {
  for (int n : {2, 16, 512, 4096, 16384}) {
    SCOPED_TRACE(n);
    const auto input = randomSeries(n, n);
    auto x = input;
    FFT(n, x, -1);
    // Direct DFT in long double with exactly reduced angles.
    long double errorNorm = 0, refNorm = 0;
    // Up to 512, every bin is checked; above that, 64 bins are sampled with stride 7919 modulo n.
    const int probes = n <= 512 ? n : 64;
    for (int p = 0; p < probes; ++p) {
      const int k = n <= 512 ? p : (p * 7919) % n;
      std::complex<long double> sum = 0;
      for (int t = 0; t < n; ++t) {
        // The product t·k is reduced modulo n in 64-bit integers before scaling, so the angle
        // stays below 2π and loses no precision.
        const long double angle = -2.0L * 3.141592653589793238462643383279502884L * ((1LL * t * k) % n) / n;
        sum += std::complex<long double>(input[t + 1].Re, input[t + 1].Im) *
               std::complex<long double>(std::cos(angle), std::sin(angle));
      }
      errorNorm += std::norm(sum - std::complex<long double>(x[k + 1].Re, x[k + 1].Im));
      refNorm += std::norm(sum);
    }
    // The documented pi literal differs from pi by ~3.2e-15, which bounds the agreement.
    EXPECT_LT(std::sqrt(errorNorm / refNorm), 1e-12);

    // The inverse is unscaled, so each sample is divided by n before comparing with the input.
    FFT(n, x, +1);
    double worst = 0;
    for (int i = 1; i <= n; ++i)
      worst = std::max(worst, std::abs(std::complex<double>(x[i].Re / n - input[i].Re, x[i].Im / n - input[i].Im)));
    EXPECT_LT(worst, 1e-11);
  }
}

TEST(FFT, SmallLengthsAndSymmetries) {
  std::vector<typComplex> one{{7, 7}, {1.5, -2}};
  // A length of 1 leaves the value as it is, and element 0 keeps its {7, 7}.
  FFT(1, one, -1);
  EXPECT_TRUE(bitEqual(one[1], {1.5, -2}));
  EXPECT_TRUE(bitEqual(one[0], {7, 7}));  // element 0 is left alone

  std::vector<typComplex> two{{0, 0}, {3, 1}, {5, -2}};
  // For n = 2 the outputs are a + b = (8, -1) and a - b = (-2, 3), exact in binary.
  FFT(2, two, -1);
  EXPECT_EQ(two[1].Re, 8);
  EXPECT_EQ(two[1].Im, -1);
  EXPECT_EQ(two[2].Re, -2);
  EXPECT_EQ(two[2].Im, 3);

  const int n = 64;
  // A constant 2.5 puts all its energy in bin 1, 64 × 2.5 = 160, and zero elsewhere.
  std::vector<typComplex> c(n + 1, {2.5, 0});
  FFT(n, c, -1);
  EXPECT_NEAR(c[1].Re, n * 2.5, 1e-12);
  for (int i = 2; i <= n; ++i) EXPECT_NEAR(std::hypot(c[i].Re, c[i].Im), 0, 1e-12) << i;
  // The unscaled inverse of that spike gives n × 2.5 at every sample.
  FFT(n, c, +1);
  for (int i = 1; i <= n; ++i) EXPECT_NEAR(c[i].Re, n * 2.5, 1e-12) << i;

  // A real input gives a conjugate-symmetric spectrum: X[n + 2 - e] is the conjugate of X[e].
  auto r = randomSeries(n, 5, true);
  FFT(n, r, -1);
  for (int e = 2; e <= n; ++e) {
    EXPECT_NEAR(r[n + 2 - e].Re, r[e].Re, 1e-11) << e;
    EXPECT_NEAR(r[n + 2 - e].Im, -r[e].Im, 1e-11) << e;
  }
}

TEST(FFT, RefusesBadLengthsAndArithmeticFaults) {
  // 13 elements leave room for lengths up to 12, so 12 (not a power of two) and 0 are refused as
  // invalid calls, while 16 runs past the end.
  std::vector<typComplex> x(13);
  EXPECT_EQ(raisedError([&] { FFT(12, x, -1); }), ErrorNumber::InvalidProcedureCall);
  EXPECT_EQ(raisedError([&] { FFT(0, x, -1); }), ErrorNumber::InvalidProcedureCall);
  EXPECT_EQ(raisedError([&] { FFT(16, x, -1); }), ErrorNumber::SubscriptOutOfRange);
  // Sums of 1e308 overflow to infinity, which must be reported as an error number.
  std::vector<typComplex> big(5, {1e308, 1e308});
  EXPECT_EQ(raisedError([&] { FFT(4, big, -1); }), ErrorNumber::Overflow);
  // Raises Overflow even though the magnitude itself, about 1.4e300, fits in a double.
  EXPECT_EQ(raisedError([] { CAbs({1e300, 1e300}); }), ErrorNumber::Overflow);
  EXPECT_EQ(raisedError([] { CExp({1000, 0}); }), ErrorNumber::Overflow);
}

// The inverse transform of a conjugate-symmetric spectrum through a transform of half the length:
// the same real samples as the full inverse transform, packed two to an element.
TEST(FFT, RealInverseGivesTheRealPartOfTheFullInverse) {
  // Includes n = 1, where the Nyquist bin and bin 1 are the same element.
  for (int n : {1, 2, 4, 8, 64, 4096}) {
    SCOPED_TRACE(n);
    std::vector<typComplex> x = randomSeries(n, 7u + static_cast<unsigned>(n), true);
    FFT(n, x, -1);  // the spectrum of a real series
    // Averages each bin with the conjugate of its mirror so the spectrum is exactly
    // conjugate-symmetric, then zeroes the imaginary part of bin 1 and of the Nyquist bin.
    for (int e = 2; e <= n; ++e) x[e] = {(x[e].Re + x[n + 2 - e].Re) / 2, (x[e].Im - x[n + 2 - e].Im) / 2};
    x[1].Im = 0.0;
    // For n = 1, n/2 + 1 is bin 1, already zeroed.
    if (n > 1) x[n / 2 + 1].Im = 0.0;
    std::vector<typComplex> full = x;
    FFT(n, full, +1);
    RealInverseFFT(n, x);
    double largest = 0.0;
    for (int i = 1; i <= n; ++i) largest = std::max(largest, std::fabs(full[i].Re));
    // Sample j (0-based) is packed into element j/2 + 1, even j in Re and odd j in Im; for
    // example, j = 3 is in x[2].Im.
    for (int j = 0; j < n; ++j) {
      const typComplex& packed = x[j / 2 + 1];
      ASSERT_NEAR(j % 2 == 0 ? packed.Re : packed.Im, full[j + 1].Re, 1e-13 * largest) << "sample " << j + 1;
    }
  }
  // Length 6 is not a power of two; a length-8 transform does not fit this 5-element array.
  std::vector<typComplex> x(5);
  EXPECT_EQ(raisedError([&] { RealInverseFFT(6, x); }), ErrorNumber::InvalidProcedureCall);
  EXPECT_EQ(raisedError([&] { RealInverseFFT(8, x); }), ErrorNumber::SubscriptOutOfRange);
}

TEST(FFT, ComplexArithmetic) {
  const typComplex a{1.5, -2}, b{-3, 0.25};
  EXPECT_TRUE(bitEqual(CAdd(a, b), {-1.5, -1.75}));
  EXPECT_TRUE(bitEqual(CSub(a, b), {4.5, -2.25}));
  EXPECT_TRUE(bitEqual(CMul(a, b), {1.5 * -3 - -2 * 0.25, -2 * -3 + 0.25 * 1.5}));
  EXPECT_EQ(CAbs({3, -4}), 5.0);
  // The literal's π/2 makes the cosine tiny but nonzero, so Re is compared with the same
  // expression rather than with zero.
  const typComplex e = CExp({1, 3.14159265358979 / 2});
  EXPECT_DOUBLE_EQ(e.Re, std::exp(1.0) * std::cos(3.14159265358979 / 2));
  EXPECT_DOUBLE_EQ(e.Im, std::exp(1.0));
}
