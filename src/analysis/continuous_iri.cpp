#include "analysis/continuous_iri.h"

#include "analysis/debug_dump.h"
#include "analysis/quarter_car_iri.h"
#include "core/checked_math.h"
#include "core/parallel.h"
#include "core/statistics.h"
#include "core/text_routines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <vector>

namespace analysis {

namespace {

using core::checked;
using core::checkedDiv;
using core::ErrorNumber;
using core::typIRIParam;
using core::typSeries;

constexpr double kOnBoundary = 1e-6;  // m: a KP this close to a section boundary lies on it

// The quarter-car response (0..n', data in 1..n') of values 1..n of a series.
std::vector<double> responseOf(const std::vector<double>& values, int n, double dx, const typIRIParam& param,
                               int& responseCount) {
  if (n < 0 || values.size() < static_cast<std::size_t>(n) + 1) core::raise(ErrorNumber::SubscriptOutOfRange);
  std::vector<double> work(values.begin(), values.begin() + n + 1);
  work[0] = 0.0;
  responseCount = n;
  Cal_IRI_QuarterCar(work, responseCount, dx, kIRIBaseLength, kIRIUnitFactor, param.InitFilter, param.KtMs, param.KsMs,
                     param.CsMs, param.MuMs, param.Speed);
  work.resize(static_cast<std::size_t>(std::max(responseCount, 0)) + 1);
  return work;
}

template <int p>
inline double term(double v) {
  return p == 1 ? std::fabs(v) : v * v;
}

// a + b as the rounded sum and its exact rounding error (Knuth's two-sum).
inline void twoSum(double a, double b, double& sum, double& error) {
  sum = a + b;
  const double virtualB = sum - a;
  error = (a - (sum - virtualB)) + (b - virtualB);
}

// A sum carried as an unevaluated pair hi + lo with |lo| at most half an ulp of hi. A term added
// or taken off loses no rounding error, so a running window sum drifts by about 2^-106 of the
// largest sum it held per step, where a plain running sum drifts by 2^-53.
struct CompensatedSum {
  double hi = 0.0;
  double lo = 0.0;

  void add(double x) {
    double s, error;
    twoSum(hi, x, s, error);
    twoSum(s, lo + error, hi, lo);
  }
  double value() const { return hi + lo; }
};

// Continuous values 1..c: value i reduces the window of w response values from i. The window sum
// runs along the series, one term in and one out per step, within a few stretches of windows that
// each start from their first window summed afresh, so the stretches' steps overlap in the
// processor. The last stretch also takes the windows left over.
template <int p>
std::vector<double> windowSeries(const std::vector<double>& response, int c, int w) {
  std::vector<double> values(static_cast<std::size_t>(c) + 1, 0.0);
  constexpr int kStretches = 8;
  const double* r = response.data();
  const double divisor = w;
  const auto store = [&](int i, const CompensatedSum& sum) {
    const double mean = checked(sum.value()) / divisor;
    values[i] = p == 1 ? mean : std::sqrt(mean);
  };
  const auto slide = [&](int i, CompensatedSum& sum) {  // window i - 1 to window i
    sum.add(term<p>(r[i + w - 1]));
    sum.add(-term<p>(r[i - 1]));
    store(i, sum);
  };
  const int length = c / kStretches;  // windows per stretch
  const int stretches = length > 0 ? kStretches : 1;
  CompensatedSum sums[kStretches];
  for (int s = 0; s < stretches; ++s) {
    const int first = 1 + s * length;
    if (first > c) break;
    for (int k = 0; k < w; ++k) sums[s].add(term<p>(r[first + k]));
    store(first, sums[s]);
  }
  for (int step = 1; step < length; ++step)
    for (int s = 0; s < stretches; ++s) slide(1 + s * length + step, sums[s]);
  for (int i = 1 + (stretches - 1) * length + std::max(length, 1); i <= c; ++i) slide(i, sums[stretches - 1]);
  return values;
}

std::vector<double> windowSeries(const std::vector<double>& response, int c, int w, int p) {
  return p == 1 ? windowSeries<1>(response, c, w) : windowSeries<2>(response, c, w);
}

// A computed continuous series: values 0..c with their statistics and the two copies.
typSeries withStatistics(std::vector<double> values, int c) {
  typSeries s;
  s.Values = std::move(values);
  core::setSeriesStatistics(c, s);
  return s;
}

// Stores a result into a record series, leaving its Valid flag to the drivers.
void store(typSeries& target, typSeries&& result) {
  target.Values = std::move(result.Values);
  target.MinValue = result.MinValue;
  target.MaxValue = result.MaxValue;
  target.Stat = result.Stat;
}

void storeValues(typSeries& target, std::vector<double>&& values) { target.Values = std::move(values); }

std::string fifteenDecimals(double value) { return core::FormatNumber(value, "0.000000000000000"); }

void writeDumps(double L, double dx, int responseCount, const std::vector<double>& response, int c,
                const std::vector<double>& profile, const std::vector<double>& continuous) {
  const std::string length = core::FormatNumber(L, "0.00");
  DumpWriter responses("IRI_GETPI(" + length + "m).csv");
  responses.reserve(static_cast<std::size_t>(responseCount) + 1);
  responses.line("No, IRI_GETPI(*)");
  for (int i = 1; i <= responseCount; ++i) responses.line(std::to_string(i) + "," + fifteenDecimals(response[i]));
  responses.write();

  DumpWriter series("IRI(" + length + "m).csv");
  series.reserve(static_cast<std::size_t>(c) + 1);
  series.line("No, Dist, Profile, IRI(10m)");
  for (int i = 1; i <= c; ++i) {
    series.line(std::to_string(i) + "," + core::FormatNumber(i * dx, "0.000") + "," + fifteenDecimals(profile[i]) +
                "," + fifteenDecimals(continuous[i]));
  }
  series.write();
}

}  // namespace

void CalcIRI10mContinuous(core::typProfileAnalysis& analysis, const typIRIParam& param, bool withBands) {
  const double dx = checkedDiv(1.0, analysis.InvPitch);
  const int p = PowerOf(param.PowerWeighting);
  const double L = param.EvalLength;
  const int n = analysis.PointCount;

  int responseCount = 0;
  std::vector<double> response = responseOf(analysis.Profile.Values, n, dx, param, responseCount);
  if (responseCount < 0) core::raise(ErrorNumber::SubscriptOutOfRange);
  const double whole = ReduceResponse(response, 1, responseCount, p);  // n' = 0 divides by zero

  // Window length m = L / dx rounded half up. All series share c = n' - m, the number of windows
  // of m + 1 values (the bands' windows), so position i is the same profile point everywhere.
  const double windowLength = std::floor(checked((dx / 2 + L) / dx));
  if (windowLength < 1.0) core::raise(ErrorNumber::DivisionByZero);  // empty windows
  if (windowLength >= responseCount) core::raise(ErrorNumber::SubscriptOutOfRange);
  const int m = static_cast<int>(windowLength);
  const int c = responseCount - m;

  // Piece 0 is the profile's series (windows of m values); pieces 1..9 the bands, 10 and 11 the
  // long-wave and short-wave sums (windows of m + 1 values), each with its quarter car first. The
  // pieces run side by side; their faults are raised afterwards in the order the series are
  // stored, as if they had run one after the other.
  constexpr int kLong = 10, kShort = 11;
  const int pieces = withBands ? 12 : 1;
  std::array<std::vector<double>, 12> responses;
  std::array<typSeries, 12> series;
  std::array<std::exception_ptr, 12> faults;
  core::parallelFor(pieces, [&](int k) {
    try {
      if (k == 0) {
        series[0] = withStatistics(windowSeries(response, c, m, p), c);
        return;
      }
      const std::vector<double>& wave = k == kLong    ? analysis.LongWaveSum.Values
                                        : k == kShort ? analysis.ShortWaveSum.Values
                                                      : analysis.OctaveBands[k].Values;
      int count = 0;
      responses[k] = responseOf(wave, n, dx, param, count);
      series[k] = withStatistics(windowSeries(responses[k], c, m + 1, p), c);
    } catch (...) {
      faults[k] = std::current_exception();
    }
  });
  const auto raiseFault = [&](int k) {
    if (faults[k]) std::rethrow_exception(faults[k]);
  };

  raiseFault(0);
  if (debugDumpsOn()) writeDumps(L, dx, responseCount, response, c, analysis.Profile.Values, series[0].Values);

  typSeries rssSeries;
  if (withBands) {
    for (int b = 1; b <= 9; ++b) raiseFault(b);
    std::vector<double> rss(static_cast<std::size_t>(c) + 1, 0.0);
    for (int i = 1; i <= c; ++i) {
      double sum = 0.0;
      for (int b = 1; b <= 9; ++b) sum += series[b].Values[i] * series[b].Values[i];
      rss[i] = std::sqrt(checked(sum));
    }
    rssSeries = withStatistics(std::move(rss), c);
    raiseFault(kLong);
    raiseFault(kShort);
  }

  analysis.IRIResponse.Count = responseCount;
  storeValues(analysis.IRIResponse.ProfileResponse, std::move(response));
  analysis.IRIWhole = whole;
  analysis.IRI10mCount = c;
  store(analysis.IRI10m, std::move(series[0]));
  if (!withBands) return;
  for (int b = 1; b <= 9; ++b) {
    storeValues(analysis.IRIResponse.Bands[b], std::move(responses[b]));
    store(analysis.IRI10mBands[b], std::move(series[b]));
  }
  store(analysis.IRI10mBandRSS, std::move(rssSeries));
  storeValues(analysis.IRIResponse.LongWave, std::move(responses[kLong]));
  store(analysis.IRI10mLongWave, std::move(series[kLong]));
  storeValues(analysis.IRIResponse.ShortWave, std::move(responses[kShort]));
  store(analysis.IRI10mShortWave, std::move(series[kShort]));
}

void AlignKpToSection(double kp, double pitch, double sectionLength, int downward, double& alignedKp, int& index) {
  if (kp == core::kUnset) kp = 0.0;
  double x = kp * 1000.0;  // m
  const int S = core::toLong(sectionLength);
  if (S == 10 || S == 100 || S == 200) {
    const double step = S == 10 ? 10.0 : 100.0;
    // A KP within 1 µm of a boundary, on either side, lies on it: a KP made by adding or
    // subtracting steps in kilometres can miss a round boundary by a few ulps.
    const double nearest = std::nearbyint(x / step) * step;
    double v;
    if (std::fabs(nearest - x) < kOnBoundary) {
      v = nearest + 0.0;  // never -0
      x = v;
    } else {
      const double q = std::floor(x / step);
      v = downward == 0 ? (q + 1) * step : q * step;
    }
    if (S == 200) {
      // 200 m boundaries are the even hundreds of metres.
      std::int64_t h = static_cast<std::int64_t>(std::llround(v / 100.0));
      if (h % 2 != 0) h += downward == 0 ? 1 : -1;
      v = static_cast<double>(h) * 100.0;
    }
    alignedKp = v / 1000.0;
  }
  const double p0 = core::Kiriage(checkedDiv(x, pitch)) * pitch;
  index = core::toLong(checkedDiv(std::fabs(alignedKp * 1000.0 - p0), pitch) + 1.0);
}

}  // namespace analysis
