#pragma once
// The in-place radix-2 FFT every spectral computation runs through, and the complex arithmetic
// that goes with it. Arrays are 1-based: X(1..N) hold the lines 0..N-1, element 0 is left alone.
#include "core/profile_records.h"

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

// The inverse transform (Sign +1, no scaling) of a conjugate-symmetric X(1..N), whose result x is
// real, through one transform of N/2 points: afterwards X(m + 1) holds (x(2m + 1), x(2m + 2)) for
// m = 0..N/2-1 (for N = 1, X(1).Re is x(1)). The even and odd samples are the inverse transforms
// of (X(k) + X(k + N/2)) and of (X(k) - X(k + N/2)) times the factor of angle k pi / (N/2), taken
// from the table FFT uses. N must be a power of two; errors as FFT.
void RealInverseFFT(int N, std::vector<typComplex>& X);

typComplex CAdd(const typComplex& a, const typComplex& b);
typComplex CSub(const typComplex& a, const typComplex& b);
typComplex CMul(const typComplex& a, const typComplex& b);
double CAbs(const typComplex& z);      // sqrt(Re^2 + Im^2), computed directly; overflow raises
typComplex CExp(const typComplex& z);  // (e^Re cos Im, e^Re sin Im); overflow raises

}  // namespace analysis
