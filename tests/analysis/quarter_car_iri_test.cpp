#include "analysis/quarter_car_iri.h"

#include "analysis/iri_filter.h"
#include "analysis/iri_test_support.h"
#include "analysis/quarter_car_reference.h"

#include "core/app_globals.h"
#include "core/run_time_error.h"
#include "support/message_recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

namespace {

using analysis::Cal_IRI_QuarterCar;
using analysis::QcMatrix;
using analysis::QcVector;

constexpr double kPi = 3.14159265358979;

// Runs the quarter car with the reference parameters on a copy; returns values 1..count'.
std::vector<double> response(std::vector<double> values, double pitch, double initLength = 0.0,
                             std::array<double, 5> params = {653, 63.3, 6.0, 0.15, 80}) {
  int count = static_cast<int>(values.size()) - 1;
  Cal_IRI_QuarterCar(values, count, pitch, 0.25, 1.0, initLength, params[0], params[1], params[2], params[3],
                     params[4]);
  values.resize(std::max(count, 0) + 1);
  return values;
}

std::vector<double> sinusoid(int n, double pitch, double wavelength, double amplitude) {
  std::vector<double> y(n + 1, 0.0);
  for (int i = 1; i <= n; ++i) y[i] = amplitude * std::sin(2 * kPi * (i - 1) * pitch / wavelength);
  return y;
}

TEST(URoundHalf, RoundsHalvesAwayFromZero) {
  const std::pair<double, int> cases[] = {{0.5, 1},    {-0.5, -1}, {1.4999, 1}, {-1.5, -2}, {2.5, 3},       {-2.5, -3},
                                          {2.4999, 2}, {0.0, 0},   {0.4, 0},    {-0.4, 0},  {0.25 / 0.1, 3}};
  for (const auto& [x, want] : cases) EXPECT_EQ(analysis::uRoundHalf(x), want) << x;
  EXPECT_THROW(analysis::uRoundHalf(3e9), core::RunTimeError);
}

TEST(QuarterCar, ResponseCountIsProfileMinusBaseLengthAndTailIsKept) {
  struct Case {
    double pitch;
    int shorter;
  };
  const Case cases[] = {{0.25, 1}, {0.1, 3}, {0.05, 5}, {0.6, 1}, {0.3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pitch);
    std::vector<double> values = sinusoid(50, c.pitch, 3.0, 2.0);
    const std::vector<double> profile = values;
    int count = 50;
    Cal_IRI_QuarterCar(values, count, c.pitch, 0.25, 1.0, 0.0, 653, 63.3, 6.0, 0.15, 80);
    EXPECT_EQ(count, 50 - c.shorter);
    for (int i = count + 1; i <= 50; ++i) EXPECT_EQ(values[i], profile[i]);
  }
}

TEST(QuarterCar, FlatProfileGivesExactlyZero) {
  for (double initLength : {0.0, 5.0, 1000.0}) {
    const std::vector<double> flat(401, 123.456);
    const std::vector<double> r = response(flat, 0.25, initLength);
    ASSERT_EQ(r.size(), 400u);
    for (int i = 1; i < 400; ++i) ASSERT_EQ(r[i], 0.0) << i;
  }
}

TEST(QuarterCar, AnyZeroParameterFallsBackToTheReferenceCar) {
  const std::vector<double> profile = sinusoid(2000, 0.1, 2.3, 1.0);
  const std::vector<double> reference = response(profile, 0.1);
  // Speed 0 with custom rates: the custom rates are replaced as well.
  EXPECT_EQ(response(profile, 0.1, 0.0, {500, 80, 4, 0.2, 0}), reference);
  EXPECT_EQ(response(profile, 0.1, 0.0, {0, 80, 4, 0.2, 60}), reference);
  EXPECT_EQ(response(profile, 0.1, 0.0, {500, 80, 4, 0.0, 60}), reference);
  // Non-zero custom values, negative ones included, are used as given.
  EXPECT_NE(response(profile, 0.1, 0.0, {500, 80, 4, 0.2, 60}), reference);
  EXPECT_NE(response(profile, 0.1, 0.0, {653, 63.3, 6.0, 0.15, -80}), reference);
}

// On a constant slope g the steady state is (g, 0, g, 0) with output 0; from c (g, 0, g, 0) the first
// response is (1 - c) g (PR3 - PR1). The initial state has c = (i0 - 1) / i0 with the divisor i0 dx, so
// relative to a start at rest (InitFilter 0, i0 = 1) the first response is 1 / i0.
TEST(QuarterCar, InitialSlopeIsDividedByI0TimesPitch) {
  const int n = 20;
  std::vector<double> ramp(n + 1, 0.0);
  for (int i = 1; i <= n; ++i) ramp[i] = 3.0 * (i - 1) * 0.25;
  const double atRest = response(ramp, 0.25, 0.0)[1];
  ASSERT_NE(atRest, 0.0);
  const std::pair<double, double> cases[] = {{0.75, 0.25}, {1.0, 0.2}, {1000.0, 1.0 / n}};
  for (const auto& [initLength, ratio] : cases) {
    EXPECT_NEAR(response(ramp, 0.25, initLength)[1] / atRest, ratio, 1e-12) << initLength;
  }
}

// Independent exp(A dt) and its integral by a long-double Taylor series with scaling and
// squaring, to check ST and PR = A^-1 (ST - I) B.
TEST(QuarterCar, TransitionMatrixAndInputResponseMatchTheMatrixExponential) {
  QcMatrix A;
  QcVector B, output;
  analysis::SetupQuarterCar(653, 63.3, 6.0, 0.15, A, B, output);
  EXPECT_EQ(output, (QcVector{0, -1, 0, 1, 0}));
  for (double pitch : {0.25, 0.05}) {
    const double dt = pitch / (80 / 3.6);
    QcMatrix ST;
    QcVector PR;
    analysis::CalcTransitionMatrix(dt, A, B, ST, PR);

    // E = exp(A h) and G = integral_0^h exp(A s) ds for h = dt / 2^k, then doubled k times:
    // E(2h) = E(h)^2, G(2h) = G(h) + E(h) G(h).
    const int squarings = 10;
    const long double h = dt / std::ldexp(1.0L, squarings);
    long double E[5][5] = {}, G[5][5] = {}, term[5][5] = {};
    for (int i = 1; i <= 4; ++i) E[i][i] = term[i][i] = 1;
    for (int i = 1; i <= 4; ++i) G[i][i] = h;
    for (int k = 1; k < 30; ++k) {
      long double next[5][5] = {};
      for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j)
          for (int l = 1; l <= 4; ++l) next[i][j] += term[i][l] * A[l][j] * h / k;
      for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) {
          term[i][j] = next[i][j];
          E[i][j] += term[i][j];
          G[i][j] += term[i][j] * h / (k + 1);
        }
    }
    for (int s = 0; s < squarings; ++s) {
      long double E2[5][5] = {}, G2[5][5] = {};
      for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) {
          G2[i][j] = G[i][j];
          for (int l = 1; l <= 4; ++l) {
            E2[i][j] += E[i][l] * E[l][j];
            G2[i][j] += E[i][l] * G[l][j];
          }
        }
      for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) E[i][j] = E2[i][j], G[i][j] = G2[i][j];
    }
    for (int i = 1; i <= 4; ++i) {
      for (int j = 1; j <= 4; ++j) EXPECT_NEAR(ST[i][j], static_cast<double>(E[i][j]), 1e-12) << i << j;
      long double pr = 0;
      for (int j = 1; j <= 4; ++j) pr += G[i][j] * B[j];
      EXPECT_NEAR(PR[i], static_cast<double>(pr), 1e-12 * std::max(1.0, std::fabs(PR[i]))) << i;
    }
  }
}

TEST(QuarterCar, InverseTimesMatrixIsIdentity) {
  QcMatrix A;
  QcVector B, output;
  analysis::SetupQuarterCar(653, 63.3, 6.0, 0.15, A, B, output);
  QcMatrix inverse = A;
  analysis::InvertMatrix(inverse);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) {
      double sum = 0;
      for (int l = 1; l <= 4; ++l) sum += A[i][l] * inverse[l][j];
      EXPECT_NEAR(sum, i == j ? 1.0 : 0.0, 1e-12);
    }
}

TEST(QuarterCar, ZeroRowShowsSingularMatrixAndStops) {
  testing_support::MessageRecorder recorder;
  QcMatrix a{};
  a[1][1] = 2;
  a[2][2] = 3;
  a[4][4] = 5;  // row 3 all zeros
  const QcMatrix before = a;
  EXPECT_THROW(analysis::InvertMatrix(a), core::RunTimeError);
  ASSERT_EQ(recorder.count(), 1u);
  EXPECT_EQ(recorder.last().text, "Singular matrix");
  EXPECT_EQ(recorder.last().title, core::kAppTitle);
  EXPECT_EQ(recorder.last().buttons, platform::Buttons::OK);
  EXPECT_EQ(recorder.last().icon, platform::Icon::None);
  EXPECT_EQ(a, before);
}

// Steady-state gain of the continuous quarter car from slope input to output (zu - zs).
double analyticGain(double wavelength) {
  return std::abs(quarter_car_reference::slopeToResponse(2 * kPi * (80 / 3.6) / wavelength));
}

// Mean absolute steady-state response of a 1 mm sinusoid (the transient of the first 100 m left out).
double steadyStateArs(double wavelength, double pitch) {
  const int n = static_cast<int>(400.0 / pitch) + 1;
  const std::vector<double> r = response(sinusoid(n, pitch, wavelength, 1.0), pitch);
  double sum = 0;
  int terms = 0;
  for (size_t i = static_cast<size_t>(100.0 / pitch); i < r.size(); ++i, ++terms) sum += std::fabs(r[i]);
  return sum / terms;
}

// Slope amplitude of a 1 mm sinusoid after the 0.25 m base-length average.
double slopeAmplitude(double wavelength) {
  const double k = 2 * kPi / wavelength;
  return k * std::fabs(std::sin(k * 0.125) / (k * 0.125));
}

TEST(QuarterCar, SinusoidResponseFollowsTheQuarterCarGain) {
  for (double wavelength : {0.5, 1.0, 2.3, 5.0, 15.8, 50.0}) {
    SCOPED_TRACE(wavelength);
    // The mean of |sin| is 2 / pi.
    const double expected = 2 / kPi * slopeAmplitude(wavelength) * analyticGain(wavelength);
    EXPECT_NEAR(steadyStateArs(wavelength, 0.01), expected, 0.01 * expected);
  }
  // A 1 mm sinusoid of 2.3 m is far rougher than one of 0.5 m or 50 m.
  const double at2_3 = steadyStateArs(2.3, 0.05);
  EXPECT_GT(at2_3, 3 * steadyStateArs(0.5, 0.05));
  EXPECT_GT(at2_3, 3 * steadyStateArs(50.0, 0.05));
  // The gain per unit slope peaks near the wheel-hop (2.3 m) and body-bounce (15.8 m) wavelengths.
  const auto gain = [](double wavelength) {
    return steadyStateArs(wavelength, 0.05) / (2 / kPi * slopeAmplitude(wavelength));
  };
  EXPECT_GT(gain(2.3), gain(1.8));
  EXPECT_GT(gain(2.3), gain(3.0));
  EXPECT_GT(gain(15.8), gain(11.0));
  EXPECT_GT(gain(15.8), gain(23.0));
}

// The response itself, not only its size: a 5 mm sinusoid's steady-state response sample by sample
// against the car's transfer function. Across these wavelengths its phase runs through all four
// quadrants (about 163, 64, -5 and -65 degrees), so a response of the wrong sign, of another state
// or a sample out of step fails. The IRI filter series is that same response.
TEST(QuarterCar, SinusoidResponseHasTheSignAndPhaseOfTheQuarterCar) {
  struct Case {
    double pitch, wavelength, tolerance;  // tolerance: of the response's amplitude
  };
  for (const Case& c : {Case{0.25, 50, 0.002}, Case{0.25, 15.8, 0.002}, Case{0.25, 5, 0.002}, Case{0.25, 2.3, 0.003},
                        Case{0.05, 2.3, 0.001}, Case{0.05, 1.0, 0.001}}) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " wavelength " << c.wavelength);
    const int n = static_cast<int>(400.0 / c.pitch) + 1;
    const std::vector<double> profile = sinusoid(n, c.pitch, c.wavelength, 5.0);
    const std::vector<double> r = response(profile, c.pitch);
    core::typProfileAnalysis a = iri_test::analysisOf(profile, c.pitch, false);
    core::typIRIParam param = iri_test::referenceParams();
    param.InitFilter = 0;
    analysis::Cal_IRI_Filter(a, param);
    ASSERT_EQ(a.IRIFilterCount, static_cast<int>(r.size()) - 1);

    double amplitude = 0;
    for (int i = 1; i <= 1000; ++i)
      amplitude = std::max(amplitude, std::fabs(quarter_car_reference::sineResponse(i, c.pitch, c.wavelength, 5.0)));
    // From 200 m on the start has died away.
    for (int i = static_cast<int>(200.0 / c.pitch); i < static_cast<int>(r.size()); ++i) {
      const double expected = quarter_car_reference::sineResponse(i, c.pitch, c.wavelength, 5.0);
      ASSERT_NEAR(r[static_cast<size_t>(i)], expected, c.tolerance * amplitude) << i;
      ASSERT_NEAR(a.IRIFilter.Values[static_cast<size_t>(i)], expected, c.tolerance * amplitude) << i;
    }
  }
}

TEST(QuarterCar, ShortProfileGivesNoResponse) {
  std::vector<double> values = {0, 1, 2, 3};
  int count = 3;
  Cal_IRI_QuarterCar(values, count, 0.1, 0.25, 1.0, 0.0, 653, 63.3, 6.0, 0.15, 80);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(values, (std::vector<double>{0, 1, 2, 3}));
}

TEST(QuarterCar, FaultsRaiseRunTimeErrors) {
  std::vector<double> huge(101, 0.0);
  for (int i = 1; i <= 100; ++i) huge[i] = (i % 2 ? 1.0 : -1.0) * 1e307;
  int count = 100;
  EXPECT_THROW(Cal_IRI_QuarterCar(huge, count, 0.25, 0.25, 1.0, 0.0, 653, 63.3, 6.0, 0.15, 80), core::RunTimeError);

  std::vector<double> shortArray(10, 1.0);
  count = 10;  // needs 11 elements
  EXPECT_THROW(Cal_IRI_QuarterCar(shortArray, count, 0.25, 0.25, 1.0, 0.0, 653, 63.3, 6.0, 0.15, 80),
               core::RunTimeError);
  count = 9;
  EXPECT_THROW(Cal_IRI_QuarterCar(shortArray, count, 0.0, 0.25, 1.0, 0.0, 653, 63.3, 6.0, 0.15, 80),
               core::RunTimeError);  // pitch 0
}

}  // namespace
