#pragma once
// The steady-state response of the reference quarter car (ASTM E1926) to a sinusoidal profile,
// worked from the car's transfer function alone: an expected value that owes nothing to the
// program's simulation, for its gain, its sign and its phase.
#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

namespace quarter_car_reference {

inline constexpr double kPi = 3.14159265358979323846;

// Response (unsprung minus sprung displacement) per unit input slope at angular frequency w (rad/s).
// From s^2 zs = (C s + K2)(zu - zs) and mu s^2 zu = (C s + K2)(zs - zu) + K1 (u - zu):
// H = K1 s^2 / ((mu s^2 + K1)(s^2 + C s + K2) + (C s + K2) s^2).
inline std::complex<double> slopeToResponse(double w, double K1 = 653, double K2 = 63.3, double C = 6.0,
                                            double mu = 0.15) {
  const std::complex<double> s(0.0, w);
  const std::complex<double> d = C * s + K2;
  return K1 * s * s / ((mu * s * s + K1) * (s * s + d) + d * s * s);
}

// The steady-state response at sample i (from 1) of the profile
// amplitude * sin(2 pi x / wavelength + phase), x = (i - 1) * pitch in m, elevations in mm, at
// 80 km/h. The input of step i is the mean slope over the 0.25 m base length from sample i,
// b = ibase * pitch: a cosine of amplitude amplitude * 2 / b * sin(k b / 2) centred at x + b / 2.
// It is held for the step at whose end the response is taken, which the response sees as the
// cosine at the step's middle, times sin(w dt / 2) / (w dt / 2): the response at sample i is that
// of the continuous car at x + b/2 + pitch/2.
inline double sineResponse(int i, double pitch, double wavelength, double amplitude, double phase = 0.0) {
  const double speed = 80.0 / 3.6;
  const double b = std::max(std::floor(0.25 / pitch + 0.5), 1.0) * pitch;
  const double k = 2 * kPi / wavelength;
  const double w = k * speed;
  const double halfStep = w * pitch / speed / 2;
  const double slope = amplitude * 2 / b * std::sin(k * b / 2) * std::sin(halfStep) / halfStep;
  const double at = (i - 1) * pitch + b / 2 + pitch / 2;
  return std::real(slopeToResponse(w) * slope * std::exp(std::complex<double>(0.0, k * at + phase)));
}

// A sinusoidal profile of the given amplitude and wavelength, sampled at the pitch from 0 (index 0 too).
inline std::vector<double> sineProfile(size_t count, double pitch, double wavelength, double amplitude) {
  std::vector<double> v(count);
  for (size_t i = 0; i < count; ++i) v[i] = amplitude * std::sin(2 * kPi * static_cast<double>(i) * pitch / wavelength);
  return v;
}

}  // namespace quarter_car_reference
