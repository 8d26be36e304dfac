#pragma once
// Arithmetic that stops on the faults the old runtime raised (division by zero, overflow,
// invalid operation) instead of carrying infinity or NaN on.
#include "core/run_time_error.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace core {

// The result of a floating-point operation: an infinity raises Overflow, a NaN an invalid
// procedure call.
inline double checked(double value) {
  if (std::isfinite(value)) [[likely]] return value;
  if (std::isnan(value)) raise(ErrorNumber::InvalidProcedureCall);
  raise(ErrorNumber::Overflow);
}

// a / b; b = 0 raises DivisionByZero (0/0 too, as the runtime did).
inline double checkedDiv(double a, double b) {
  if (b == 0.0) [[unlikely]] raise(ErrorNumber::DivisionByZero);
  return checked(a / b);
}

inline double checkedSqrt(double x) {
  if (x < 0.0) [[unlikely]] raise(ErrorNumber::InvalidProcedureCall);
  return std::sqrt(x);
}

inline double checkedLog(double x) {
  if (x <= 0.0) [[unlikely]] raise(ErrorNumber::InvalidProcedureCall);
  return std::log(x);
}

// A Double converted to a 32-bit Long with halves to even; out of range raises Overflow.
inline std::int32_t toLong(double x) {
  if (!(x >= -2147483648.5 && x < 2147483647.5)) raise(ErrorNumber::Overflow);
  // Adding and taking away 1.5 x 2^52 leaves x rounded to a whole number by the default rounding
  // (halves to even), as nearbyint would, without a library call: drawing maps millions of points.
  constexpr double kRounder = 6755399441055744.0;
  return static_cast<std::int32_t>((x + kRounder) - kRounder);
}

// Integer division as the runtime's "\" operator, raising DivisionByZero.
inline std::int64_t checkedIntDiv(std::int64_t a, std::int64_t b) {
  if (b == 0) raise(ErrorNumber::DivisionByZero);
  return a / b;
}

}  // namespace core
