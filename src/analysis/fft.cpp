#include "analysis/fft.h"

#include "core/checked_math.h"
#include "core/run_time_error.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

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
using TwiddleTable = std::vector<typComplex>;

TwiddleTable buildTwiddles(int n, int sign) {
  TwiddleTable w(static_cast<std::size_t>(n));
  const int half = n / 2;
  for (int k = 0; k < half; ++k) {
    const double theta = (static_cast<double>(k * sign) * kPi) / half;
    w[half + k] = CExp(typComplex{0.0, theta});
  }
  for (int mmax = half / 2; mmax >= 1; mmax /= 2) {
    const int stride = half / mmax;
    for (int k = 0; k < mmax; ++k) w[mmax + k] = w[half + k * stride];
  }
  return w;
}

// Tables are kept for |Sign|; a negative Sign uses the conjugate factors (cos is even and sin odd,
// so conjugating is exact), which the kernels apply by negating the imaginary part. One cache
// serves every thread: the tables of the lengths in use (a profile has two), the oldest replaced.
// A transform holds its table, so a table replaced meanwhile lives on until the transform ends.
std::shared_ptr<const TwiddleTable> twiddles(int n, int sign) {
  struct Entry {
    int n = 0;
    int sign = 0;
    std::shared_ptr<const TwiddleTable> table;
  };
  static std::mutex lock;
  static std::array<Entry, 3> cache;
  static std::size_t next = 0;
  {
    const std::lock_guard<std::mutex> guard(lock);
    for (const Entry& e : cache)
      if (e.n == n && e.sign == sign) return e.table;
  }
  auto table = std::make_shared<const TwiddleTable>(buildTwiddles(n, sign));
  const std::lock_guard<std::mutex> guard(lock);
  for (const Entry& e : cache)
    if (e.n == n && e.sign == sign) return e.table;  // built by another thread meanwhile
  cache[next] = {n, sign, table};
  next = (next + 1) % cache.size();
  return table;
}

// The bits 0..bits-1 of x in reverse order.
inline unsigned reverseBits(unsigned x, int bits) {
  unsigned r = 0;
  for (int i = 0; i < bits; ++i, x >>= 1) r = (r << 1) | (x & 1);
  return r;
}

// The permutation that exchanges element i with element bit-reverse(i) (0-based), the order the
// butterflies need. For larger lengths the index is split into high, middle and low bits
// (kTileBits each at the ends): the tile of one middle value is exchanged, transposed, with the
// tile of the reversed middle value, so every pass touches whole cache lines of a few rows.
constexpr int kTileBits = 3;

void bitReverse(typComplex* d, int n) {
  const int bits = std::countr_zero(static_cast<unsigned>(n));
  if (bits < 2 * kTileBits + 1) {
    for (unsigned i = 0; i < static_cast<unsigned>(n); ++i) {
      const unsigned j = reverseBits(i, bits);
      if (i < j) std::swap(d[i], d[j]);
    }
    return;
  }
  constexpr unsigned tile = 1u << kTileBits;
  unsigned rev[tile];
  for (unsigned i = 0; i < tile; ++i) rev[i] = reverseBits(i, kTileBits);
  const int midBits = bits - 2 * kTileBits;
  const int highShift = bits - kTileBits;
  for (unsigned mid = 0; mid < (1u << midBits); ++mid) {
    const unsigned revMid = reverseBits(mid, midBits);
    if (revMid < mid) continue;
    for (unsigned hi = 0; hi < tile; ++hi) {
      for (unsigned lo = 0; lo < tile; ++lo) {
        const unsigned i = (hi << highShift) | (mid << kTileBits) | lo;
        const unsigned j = (rev[lo] << highShift) | (revMid << kTileBits) | rev[hi];
        if (revMid > mid || i < j) std::swap(d[i], d[j]);
      }
    }
  }
}

// One butterfly on one value: t = CMul(b, w); b = CSub(a, t); a = CAdd(a, t), same roundings.
#if defined(__SSE2__)
inline void butterfly(typComplex* a, typComplex* b, const typComplex* w, double imSign) {
  const __m128d va = _mm_loadu_pd(&a->Re);
  const __m128d vb = _mm_loadu_pd(&b->Re);
  const __m128d vw = _mm_mul_pd(_mm_loadu_pd(&w->Re), _mm_set_pd(imSign, 1.0));
  const __m128d p1 = _mm_mul_pd(vb, _mm_unpacklo_pd(vw, vw));                         // (b.Re w.Re, b.Im w.Re)
  const __m128d p2 = _mm_mul_pd(_mm_shuffle_pd(vb, vb, 1), _mm_unpackhi_pd(vw, vw));  // (b.Im w.Im, b.Re w.Im)
  const __m128d t = _mm_add_pd(p1, _mm_xor_pd(p2, _mm_set_pd(0.0, -0.0)));            // x + (-y) is x - y
  _mm_storeu_pd(&b->Re, _mm_sub_pd(va, t));
  _mm_storeu_pd(&a->Re, _mm_add_pd(va, t));
}
#else
inline void butterfly(typComplex* a, typComplex* b, const typComplex* w, double imSign) {
  const typComplex t = CMul(*b, typComplex{w->Re, w->Im * imSign});
  *b = CSub(*a, t);
  *a = CAdd(*a, t);
}
#endif

// The first two stages (mmax 1 and 2) over d[0..len), four values at a time.
void firstTwoStages(typComplex* d, int len, const typComplex* w, double imSign) {
  for (int g = 0; g < len; g += 4) {
    butterfly(d + g, d + g + 1, w + 1, imSign);
    butterfly(d + g + 2, d + g + 3, w + 1, imSign);
    butterfly(d + g, d + g + 2, w + 2, imSign);
    butterfly(d + g + 1, d + g + 3, w + 3, imSign);
  }
}

// Four values (eight doubles) at a time for mmax >= 4. Written with vector extensions and cloned
// for AVX-512, AVX2 and the baseline; the file is compiled without floating-point contraction, so
// every clone rounds each product and sum on its own, exactly as the scalar butterfly does.
typedef double Vec8 __attribute__((vector_size(64)));

// Four values as one vector. The arrays are only 16-byte aligned, so the vector is copied in and
// out through memcpy: no compiler may then assume the 64-byte alignment of the vector type.
// Always inlined and by reference, so no vector crosses a call of the baseline ABI.
#define FFT_INLINE inline __attribute__((always_inline))
FFT_INLINE void load4(Vec8& v, const typComplex* p) { std::memcpy(&v, &p->Re, sizeof v); }
FFT_INLINE void store4(typComplex* p, const Vec8& v) { std::memcpy(&p->Re, &v, sizeof v); }

FFT_INLINE void butterfly4(Vec8& a, Vec8& b, const Vec8& w, double imSign) {
  const Vec8 wr = __builtin_shufflevector(w, w, 0, 0, 2, 2, 4, 4, 6, 6);
  const Vec8 wi = __builtin_shufflevector(w, w, 1, 1, 3, 3, 5, 5, 7, 7) * imSign;
  const Vec8 swapped = __builtin_shufflevector(b, b, 1, 0, 3, 2, 5, 4, 7, 6);
  const Vec8 t = b * wr + (swapped * wi) * Vec8{-1, 1, -1, 1, -1, 1, -1, 1};
  b = a - t;
  a = a + t;
}

#define FFT_CLONES __attribute__((target_clones("avx512f", "avx2", "default")))

// Stage mmax (>= 4) over d[0..len): pairs (g + k, g + k + mmax) with the factor w[mmax + k].
FFT_CLONES void stage(typComplex* d, int len, int mmax, const typComplex* w, double imSign) {
  const typComplex* w1 = w + mmax;
  for (int g = 0; g < len; g += 2 * mmax) {
    typComplex* p0 = d + g;
    typComplex* p1 = p0 + mmax;
    for (int k = 0; k < mmax; k += 4) {
      Vec8 a, b, f;
      load4(a, p0 + k);
      load4(b, p1 + k);
      load4(f, w1 + k);
      butterfly4(a, b, f, imSign);
      store4(p0 + k, a);
      store4(p1 + k, b);
    }
  }
}

// Stages mmax (>= 4) and 2*mmax in one pass over memory: the same butterflies as two passes.
FFT_CLONES void twoStages(typComplex* d, int len, int mmax, const typComplex* w, double imSign) {
  const typComplex* w1 = w + mmax;
  const typComplex* w2 = w + 2 * mmax;
  for (int g = 0; g < len; g += 4 * mmax) {
    typComplex* p0 = d + g;
    typComplex* p1 = p0 + mmax;
    typComplex* p2 = p1 + mmax;
    typComplex* p3 = p2 + mmax;
    for (int k = 0; k < mmax; k += 4) {
      Vec8 a0, a1, a2, a3, f1, f2, f3;
      load4(a0, p0 + k);
      load4(a1, p1 + k);
      load4(a2, p2 + k);
      load4(a3, p3 + k);
      load4(f1, w1 + k);
      butterfly4(a0, a1, f1, imSign);
      butterfly4(a2, a3, f1, imSign);
      load4(f2, w2 + k);
      load4(f3, w2 + mmax + k);
      butterfly4(a0, a2, f2, imSign);
      butterfly4(a1, a3, f3, imSign);
      store4(p0 + k, a0);
      store4(p1 + k, a1);
      store4(p2 + k, a2);
      store4(p3 + k, a3);
    }
  }
}

// Stages mmax .. limit-1 (doubling) over d[0..len): two at a time, a last odd one alone.
void stagesUpTo(typComplex* d, int len, int mmax, int limit, const typComplex* w, double imSign) {
  for (; 2 * mmax < limit; mmax *= 4) twoStages(d, len, mmax, w, imSign);
  if (mmax < limit) stage(d, len, mmax, w, imSign);
}

// The stages are run block by block while a block of 2^10 or 2^11 values still holds whole
// groups, so the early stages work in cache; the later ones go two at a time over the whole array.
// The block's size is chosen so that both parts have an even number of stages where possible.
int blockSize(int n) {
  const int bits = std::countr_zero(static_cast<unsigned>(n));
  if (bits <= 11) return n;
  return bits % 2 == 0 ? 1 << 10 : 1 << 11;
}

// Finite input never gives a NaN without an infinity first, so anything not finite is an overflow.
// x * 0 is 0 for every finite x and NaN otherwise; the sum stays 0 unless a value is not finite.
FFT_CLONES bool allFinite(const typComplex* d, int n) {
  Vec8 sum{};
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    Vec8 v;
    load4(v, d + i);
    sum += v * 0.0;
  }
  double rest = 0.0;
  for (; i < n; ++i) rest += d[i].Re * 0.0 + d[i].Im * 0.0;
  for (int k = 0; k < 8; ++k) rest += sum[k];
  return rest == 0.0;
}

void checkFinite(const typComplex* d, int n) {
  if (!allFinite(d, n)) raise(ErrorNumber::Overflow);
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
  const std::shared_ptr<const TwiddleTable> table = twiddles(N, Sign < 0 ? -Sign : Sign);
  const typComplex* w = table->data();
  const double imSign = Sign < 0 ? -1.0 : 1.0;
  if (N == 2) {
    butterfly(d, d + 1, w + 1, imSign);
  } else if (N == 4) {
    firstTwoStages(d, N, w, imSign);
  } else {
    const int block = blockSize(N);
    for (int b = 0; b < N; b += block) {
      firstTwoStages(d + b, block, w, imSign);
      stagesUpTo(d + b, block, 4, block, w, imSign);
    }
    stagesUpTo(d, N, block, N, w, imSign);
  }
  checkFinite(d, N);
}

void FFT(int N, std::vector<typComplex>& X, int Sign) {
  if (N >= 1 && X.size() < static_cast<std::size_t>(N) + 1) raise(ErrorNumber::SubscriptOutOfRange);
  FFT(N, X.data(), Sign);
}

RealInverseTransform::RealInverseTransform(int N) : half_(N / 2) {
  if (N < 2 || (N & (N - 1)) != 0) raise(ErrorNumber::InvalidProcedureCall);
  table_ = twiddles(N, 1);
  factors_ = table_->data() + half_;  // factor k: angle k pi / half
}

typComplex RealInverseTransform::pack(int k, const typComplex& a, const typComplex& b) const {
  const typComplex even{a.Re + b.Re, a.Im + b.Im};
  const typComplex odd = CMul(typComplex{a.Re - b.Re, a.Im - b.Im}, factors_[k]);
  return {even.Re - odd.Im, even.Im + odd.Re};  // even + i odd
}

void RealInverseTransform::transform(std::vector<typComplex>& packed) const { FFT(half_, packed, +1); }

void RealInverseFFT(int N, std::vector<typComplex>& X) {
  if (N < 1 || (N & (N - 1)) != 0) raise(ErrorNumber::InvalidProcedureCall);
  if (X.size() < static_cast<std::size_t>(N) + 1) raise(ErrorNumber::SubscriptOutOfRange);
  if (N == 1) {
    X[1].Im = 0.0;
    checkFinite(X.data() + 1, 1);
    return;
  }
  const RealInverseTransform inverse(N);
  // Element k + 1 is written after it and element k + N/2 + 1 (never written) are read.
  const int half = N / 2;
  for (int k = 0; k < half; ++k) X[k + 1] = inverse.pack(k, X[k + 1], X[k + half + 1]);
  inverse.transform(X);
}

}  // namespace analysis
