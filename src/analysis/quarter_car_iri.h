#pragma once
// The quarter-car model of the International Roughness Index (the reference car of ASTM E1926):
// one routine replaces a profile, in place, by the model's suspension response at every sample.
// Every roughness value of the program (continuous and fixed-section IRI, IRI filter) comes
// out of Cal_IRI_QuarterCar; the callers reduce the response.
#include <array>
#include <span>

namespace analysis {

// Reference quarter car, used for all five parameters when any one of them is 0.
inline constexpr double kReferenceKtMs = 653.0;
inline constexpr double kReferenceKsMs = 63.3;
inline constexpr double kReferenceCsMs = 6.0;
inline constexpr double kReferenceMuMs = 0.15;
inline constexpr double kReferenceSpeed = 80.0;  // km/h

// Base length of the slope input (m) and the unit factor every caller passes.
inline constexpr double kIRIBaseLength = 0.25;
inline constexpr double kIRIUnitFactor = 1.0;

// 4 x 4 matrix and 4-vector indexed from 1 (row 0 and column 0 unused).
using QcMatrix = std::array<std::array<double, 5>, 5>;
using QcVector = std::array<double, 5>;

// Rounds halves away from zero: 2.5 -> 3, -2.5 -> -3. Outside the Long range raises Overflow.
int uRoundHalf(double x);

// The base length in samples at the pitch (m): the base length over the pitch, halves away from
// zero, at least 1. A profile needs more samples than that for one response.
int IRIBaseSamples(double pitch);

// Runs the quarter car over values 1..count (elevations in mm, pitch in m). On return values
// 1..count' hold the response in mm/m and count = count' = count - ibase, ibase the base length
// in samples (at least 1); the elements above count' keep the profile's tail. A profile of
// ibase points or fewer gives count' <= 0 and no response. Raises core::RunTimeError on
// arithmetic faults and when the array holds fewer than count + 1 elements.
void Cal_IRI_QuarterCar(std::span<double> values, int& count, double pitch, double baseLength, double unitFactor,
                        double initLength, double KtMs, double KsMs, double CsMs, double MuMs, double Speed);

// The reduction of a response to one IRI value: (sum of |r(k)|^p over k = first..last, divided by
// the number of terms)^(1/p), summed in index order; p = 1 (mean of absolute values, ARS) or 2 (root
// mean square, RMS). An empty range divides by zero (raised).
double ReduceResponse(std::span<const double> response, int first, int last, int p);

// The exponent of a PowerWeighting value: 1 for 0 (ARS), 2 for any other value (RMS).
inline int PowerOf(int powerWeighting) { return powerWeighting == 0 ? 1 : 2; }

// The model matrices: A (state), B (input) and the output vector (-1, 0, 1, 0).
void SetupQuarterCar(double K1, double K2, double C, double Mu, QcMatrix& A, QcVector& B, QcVector& output);

// ST = exp(A dt) by the Taylor series summed until no element changes any more, and
// PR = A^-1 (ST - I) B, the response to a constant input over one step.
void CalcTransitionMatrix(double dt, const QcMatrix& A, const QcVector& B, QcMatrix& ST, QcVector& PR);

// Inverts the 4 x 4 matrix in place by LU decomposition with implicit partial pivoting. A row of
// zeros shows "Singular matrix" and raises InvalidProcedureCall (A is then left unchanged).
void InvertMatrix(QcMatrix& a);

}  // namespace analysis
