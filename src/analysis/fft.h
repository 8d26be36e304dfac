#pragma once
// The in-place radix-2 FFT every spectral computation runs through, and the complex arithmetic
// that goes with it. Arrays are 1-based: X(1..N) hold the lines 0..N-1, element 0 is left alone.
#include "core/profile_records.h"

#include <memory>
#include <vector>

namespace analysis {

using core::typComplex;

// Transforms X(1..N) in place; Sign -1 forward, +1 inverse, no scaling (forward then inverse
// gives N times the input). N must be a power of two (1 or more). Each butterfly computes
// exactly what CMul/CSub/CAdd give with the twiddle CExp((0, ((m-1)*Sign)*3.14159265358979/mmax)),
// the twiddles taken from a table built once per length. A length that is not a power of two or
// an array shorter than N+1 raises InvalidProcedureCall / SubscriptOutOfRange; a result that is
// not finite raises Overflow.
void FFT(int N, std::vector<typComplex>& X, int Sign);
// The same over a raw array whose element 0 is X[0] (elements 1..N are transformed).
void FFT(int N, typComplex* X, int Sign);

typComplex CAdd(const typComplex& a, const typComplex& b);
typComplex CSub(const typComplex& a, const typComplex& b);
typComplex CMul(const typComplex& a, const typComplex& b);
double CAbs(const typComplex& z);      // sqrt(Re^2 + Im^2), computed directly; overflow raises
typComplex CExp(const typComplex& z);  // (e^Re cos Im, e^Re sin Im); overflow raises

// The inverse transform (Sign +1, no scaling) of a conjugate-symmetric spectrum X(1..N), whose
// result x is real, through one transform of N/2 points. The even samples are the inverse
// transform of X(k) + X(k + N/2), the odd ones that of (X(k) - X(k + N/2)) times the factor of
// angle k pi / (N/2) (from the table FFT uses); both are real, so one transform makes both:
// element k + 1 (k = 0..N/2-1) of an array of N/2 + 1 takes pack(k, X(k + 1), X(k + N/2 + 1)), and
// transform() leaves (x(2k + 1), x(2k + 2)) there. N must be a power of two, 2 or more.
class RealInverseTransform {
 public:
  explicit RealInverseTransform(int N);
  typComplex pack(int k, const typComplex& a, const typComplex& b) const;
  void transform(std::vector<typComplex>& packed) const;

 private:
  int half_;
  std::shared_ptr<const std::vector<typComplex>> table_;
  const typComplex* factors_;
};

// The same in place on X(1..N): afterwards X(k + 1) holds (x(2k + 1), x(2k + 2)); for N = 1, X(1).Re
// is x(1). N must be a power of two; errors as FFT.
void RealInverseFFT(int N, std::vector<typComplex>& X);

}  // namespace analysis
