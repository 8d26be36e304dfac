#pragma once
// Small screening records for the planning tests: a synthetic profile with long, middle and short
// waves, loaded as the program loads a profile (so its FFT lengths and band masks are the
// program's own) and copied into a screening record as the Tools menu copies it.
#include "core/text_routines.h"
#include "mainwindow/tool_inputs.h"
#include "repair/repair_test_support.h"

#include <cmath>
#include <string>
#include <vector>

namespace screening_test {

constexpr double kPitch = 0.25;
constexpr int kPoints = 401;  // 100 m

// 20 mm at 80 m, 5 mm at 12 m, 3 mm at 2 m and 1.5 mm at 0.9 m; `shift` moves the waves (m).
inline std::vector<double> syntheticElevations(int n = kPoints, double pitch = kPitch, double shift = 0) {
  constexpr double kTwoPi = 2 * 3.14159265358979;
  std::vector<double> e(static_cast<size_t>(n) + 1, 0.0);
  for (int i = 1; i <= n; ++i) {
    const double x = (i - 1) * pitch + shift;
    e[static_cast<size_t>(i)] = 20 * std::sin(kTwoPi * x / 80) + 5 * std::sin(kTwoPi * x / 12) +
                                3 * std::sin(kTwoPi * x / 2.0) + 1.5 * std::sin(kTwoPi * x / 0.9);
  }
  return e;
}

// A screening record of the elevations, as the Tools menu fills it (results empty).
inline mainwindow::typScreeningInput record(const std::string& fileName, const std::vector<double>& elevations,
                                            double pitch = kPitch, double startKP = core::kUnset, int kpDirection = 0) {
  mainwindow::typScreeningInput r =
      mainwindow::screeningInputOf(repair_test::loadedProfile(fileName, elevations, pitch));
  r.StartKP = startKP;
  r.KPDirection = kpDirection;
  return r;
}

// Lines 1..9 from texts of bands 1..9.
inline std::array<std::string, 10> lines(std::initializer_list<const char*> texts) {
  std::array<std::string, 10> l;
  int k = 1;
  for (const char* t : texts) l[static_cast<size_t>(k++)] = t;
  return l;
}

}  // namespace screening_test
