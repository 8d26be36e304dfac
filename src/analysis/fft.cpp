#include "analysis/fft.h"

#include "core/checked_math.h"
#include "core/run_time_error.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace analysis {

using core::ErrorNumber;
using core::raise;

typComplex CAdd(const typComplex& a, const typComplex& b) { return {a.Re + b.Re, a.Im + b.Im}; }

typComplex CSub(const typComplex& a, const typComplex& b) { return {a.Re - b.Re, a.Im - b.Im}; }

typComplex CMul(const typComplex& a, const typComplex& b) {
  return {a.Re * b.Re - a.Im * b.Im, a.Im * b.Re + b.Im * a.Re};
}

double CAbs(const typComplex& z) { return core::checked(std::sqrt(z.Re * z.Re + z.Im * z.Im)); }

typComplex CExp(const typComplex& z) {
  const double e = core::checked(std::exp(z.Re));
  return {core::checked(e * std::cos(z.Im)), core::checked(e * std::sin(z.Im))};
}

namespace {

constexpr double kPi = 3.14159265358979;  // the literal the transform is defined with

// Twiddle factors of every stage, laid out contiguously: w[mmax + k] is the factor of stage mmax
// at offset k (0 <= k < mmax). Only the last stage's N/2 factors are computed with cos and sin;
// an earlier stage's angle ((k*Sign)*pi)/mmax equals the last stage's angle at index k*(N/2/mmax)
// bit for bit (the two differ by exact power-of-two scalings), so they are copied from there.
struct TwiddleTable {
  int n = 0;
  int sign = 0;
  std::vector<typComplex> w;
};

const typComplex* twiddles(int n, int sign) {
  thread_local std::array<TwiddleTable, 4> cache;
  thread_local std::size_t next = 0;
  for (const TwiddleTable& t : cache)
    if (t.n == n && t.sign == sign) return t.w.data();
  TwiddleTable& t = cache[next];
  next = (next + 1) % cache.size();
  t.n = 0;
  t.w.assign(static_cast<std::size_t>(n), typComplex{});
  const int half = n / 2;
  for (int k = 0; k < half; ++k) {
    const double theta = (static_cast<double>(k * sign) * kPi) / half;
    t.w[half + k] = CExp(typComplex{0.0, theta});
  }
  for (int mmax = half / 2; mmax >= 1; mmax /= 2) {
    const int stride = half / mmax;
    for (int k = 0; k < mmax; ++k) t.w[mmax + k] = t.w[half + k * stride];
  }
  t.n = n;
  t.sign = sign;
  return t.w.data();
}

// The permutation that exchanges element i with element bit-reverse(i) (0-based).
void bitReverse(typComplex* d, int n) {
  int j = 0;
  for (int i = 0; i < n - 1; ++i) {
    if (i < j) std::swap(d[i], d[j]);
    int m = n >> 1;
    while (m >= 1 && j >= m) {
      j -= m;
      m >>= 1;
    }
    j += m;
  }
}

// One butterfly: t = CMul(b, w); b = CSub(a, t); a = CAdd(a, t), with the same roundings.
#if defined(__SSE2__)
inline __m128d cmul(__m128d b, __m128d w) {
  const __m128d wr = _mm_unpacklo_pd(w, w);                    // (w.Re, w.Re)
  const __m128d wi = _mm_unpackhi_pd(w, w);                    // (w.Im, w.Im)
  const __m128d p1 = _mm_mul_pd(b, wr);                        // (b.Re w.Re, b.Im w.Re)
  const __m128d p2 = _mm_mul_pd(_mm_shuffle_pd(b, b, 1), wi);  // (b.Im w.Im, b.Re w.Im)
  const __m128d negLow = _mm_set_pd(0.0, -0.0);
  return _mm_add_pd(p1, _mm_xor_pd(p2, negLow));  // x + (-y) is x - y exactly
}

inline void butterfly(typComplex* a, typComplex* b, const typComplex* w) {
  const __m128d va = _mm_loadu_pd(&a->Re);
  const __m128d t = cmul(_mm_loadu_pd(&b->Re), _mm_loadu_pd(&w->Re));
  _mm_storeu_pd(&b->Re, _mm_sub_pd(va, t));
  _mm_storeu_pd(&a->Re, _mm_add_pd(va, t));
}
#else
inline void butterfly(typComplex* a, typComplex* b, const typComplex* w) {
  const typComplex t = CMul(*b, *w);
  *b = CSub(*a, t);
  *a = CAdd(*a, t);
}
#endif

// Stage mmax over d[0..len): pairs (g + k, g + k + mmax) with the factor w[mmax + k].
void stage(typComplex* d, int len, int mmax, const typComplex* w) {
  const typComplex* ws = w + mmax;
  for (int g = 0; g < len; g += 2 * mmax) {
    typComplex* a = d + g;
    typComplex* b = a + mmax;
    for (int k = 0; k < mmax; ++k) butterfly(a + k, b + k, ws + k);
  }
}

// Stages mmax and 2*mmax in one pass over memory; the same butterflies as two single passes.
void twoStages(typComplex* d, int len, int mmax, const typComplex* w) {
  const typComplex* w1 = w + mmax;
  const typComplex* w2 = w + 2 * mmax;
  for (int g = 0; g < len; g += 4 * mmax) {
    typComplex* p0 = d + g;
    typComplex* p1 = p0 + mmax;
    typComplex* p2 = p1 + mmax;
    typComplex* p3 = p2 + mmax;
    for (int k = 0; k < mmax; ++k) {
      butterfly(p0 + k, p1 + k, w1 + k);
      butterfly(p2 + k, p3 + k, w1 + k);
      butterfly(p0 + k, p2 + k, w2 + k);
      butterfly(p1 + k, p3 + k, w2 + mmax + k);
    }
  }
}

// The stages are run block by block while a block of kBlock values still holds whole groups,
// so the early stages work in cache; the later ones go two at a time.
constexpr int kBlock = 1 << 12;

// Finite input never gives a NaN without an infinity first, so anything not finite is an overflow.
void checkFinite(const typComplex* d, int n) {
  bool finite = true;
  for (int i = 0; i < n; ++i) finite &= std::isfinite(d[i].Re) & std::isfinite(d[i].Im);
  if (!finite) raise(ErrorNumber::Overflow);
}

}  // namespace

void FFT(int N, typComplex* X, int Sign) {
  if (N < 1 || (N & (N - 1)) != 0) raise(ErrorNumber::InvalidProcedureCall);
  typComplex* d = X + 1;
  if (N == 1) {
    checkFinite(d, N);
    return;
  }
  bitReverse(d, N);
  const typComplex* w = twiddles(N, Sign);
  const int block = N < kBlock ? N : kBlock;
  for (int b = 0; b < N; b += block)
    for (int mmax = 1; mmax < block; mmax *= 2) stage(d + b, block, mmax, w);
  int mmax = block;
  for (; 2 * mmax < N; mmax *= 4) twoStages(d, N, mmax, w);
  if (mmax < N) stage(d, N, mmax, w);
  checkFinite(d, N);
}

void FFT(int N, std::vector<typComplex>& X, int Sign) {
  if (N >= 1 && X.size() < static_cast<std::size_t>(N) + 1) raise(ErrorNumber::SubscriptOutOfRange);
  FFT(N, X.data(), Sign);
}

}  // namespace analysis
