/*
 * Scales each octave band's lobes down to that band's reduction line and adds the nine reduced
 * bands into a total. Cal_バンド別低減 checks n, the optional range and all nine line texts before it
 * touches any band. It then runs ReduceLobes on a copy of each band, can put back the unreduced
 * samples outside the range's lobes, and adds the results up. Everything is built in locals and
 * handed to the caller only at the end.
 */
#include "analysis/band_reduction.h"

#include "core/logs.h"
#include "core/run_time_error.h"
#include "core/statistics.h"
#include "core/text_routines.h"

#include <cmath>
#include <utility>

namespace analysis {

namespace {

constexpr int kBandCount = 9;
// Stands for a blank line text; ReduceLobes only scales a lobe whose peak exceeds the line.
constexpr double kNoLine = 99999.0;

// Zero counts as positive, so zeros join a positive lobe and the sign only flips between +1 and
// -1.
inline int signOf(double v) { return v >= 0 ? 1 : -1; }

// Gives the unreduced values back outside the lobes that hold samples `first` and `last`. The lobes
// are those of the band signal itself, so a line of 0 (which zeroes whole lobes) keeps them.
void restoreOutsideRange(int n, const std::vector<double>& band, std::vector<double>& x, int first, int last) {
  int s = signOf(band[first]);
  int j = first;
  while (j >= 1 && signOf(band[j]) == s) --j;
  if (j >= 2) {
    for (int i = 1; i <= j; ++i) x[i] = band[i];
  }
  s = signOf(band[last]);
  j = last;
  while (j <= n && signOf(band[j]) == s) ++j;
  if (j <= n - 1) {
    for (int i = j; i <= n; ++i) x[i] = band[i];
  }
}

}  // namespace

bool ReductionLineValue(const std::string& text, double& value) {
  const std::string t = core::Trim(text);
  if (t.empty()) {
    value = kNoLine;
    return true;
  }
  const std::optional<double> number = core::parseNumber(t);
  // Non-numbers and negatives are refused; 0 is accepted and zeroes every lobe that is not all
  // zeros.
  if (!number || *number < 0) return false;
  value = *number;
  return true;
}

int FirstInvalidReductionLine(const std::array<std::string, 10>& lines) {
  double value = 0;
  for (int k = 1; k <= kBandCount; ++k) {
    if (!ReductionLineValue(lines[k], value)) return k;
  }
  return 0;
}

std::string ReductionLineWarning(int band) {
  return std::to_string(band) + " Octave の低減ラインは 0 以上の数値で指定して下さい。";
}

void ReduceLobes(double A, int n, std::vector<double>& x) {
  if (n < 1) return;
  // A lobe is scaled once the walk has passed it, so the walk itself only reads unchanged values.
  const auto scale = [&](int from, int to, double peak) {
    if (!(peak > 0)) return;  // no sample above the line: the lobe stays as it is
    const double factor = A / peak;
    for (int j = from; j <= to; ++j) x[j] = factor * x[j];
  };
  int sign = signOf(x[1]);
  int begin = 1;
  double peak = 0;
  for (int i = 1; i <= n; ++i) {
    const double v = x[i];
    // The sign changed, so the finished lobe is scaled before the next one starts.
    if (signOf(v) != sign) {
      scale(begin, i - 1, peak);
      begin = i;
      peak = 0;
      sign = -sign;
    }
    const double magnitude = std::abs(v);
    // Only magnitudes above A raise the peak. For example, A = 2 and the lobe 1, 3, 2 give a peak
    // of 3 and a factor of 2/3, so the lobe becomes 0.67, 2, 1.33.
    if (magnitude > A && magnitude > peak) peak = magnitude;
  }
  scale(begin, n, peak);
}

bool Cal_バンド別低減(const std::array<std::string, 10>& lines, int n, const core::typBandSeries& bands,
                      core::typBandSeries& reduced, core::typSeries& total, bool restrict, int first, int last) {
  try {
    if (n < 1) core::raise(core::ErrorNumber::InvalidProcedureCall);
    if (restrict && (first < 1 || first > n || last < 1 || last > n))
      core::raise(core::ErrorNumber::SubscriptOutOfRange);
    // Every text is checked before any band is computed, so a bad text for band k leaves all
    // results unwritten.
    const int refused = FirstInvalidReductionLine(lines);
    if (refused != 0) core::raise(core::ErrorNumber::InvalidProcedureCall, ReductionLineWarning(refused));

    std::array<core::typSeries, kBandCount + 1> out;
    core::typSeries sum;
    sum.Values.assign(static_cast<std::size_t>(n) + 1, 0.0);
    for (int k = 1; k <= kBandCount; ++k) {
      const std::vector<double>& band = bands[k].Values;
      if (band.size() < static_cast<std::size_t>(n) + 1) core::raise(core::ErrorNumber::SubscriptOutOfRange);
      double A = 0;
      (void)ReductionLineValue(lines[k], A);
      std::vector<double>& x = out[k].Values;
      x.assign(band.begin(), band.begin() + n + 1);
      // Slot 0 is not a sample and is set to 0 in every reduced band.
      x[0] = 0.0;
      ReduceLobes(A, n, x);
      if (restrict) restoreOutsideRange(n, band, x, first, last);
      core::setSeriesStatistics(n, out[k]);
      // The total adds up the reduced values after any restoring.
      for (int i = 1; i <= n; ++i) sum.Values[i] += x[i];
    }
    core::setSeriesStatistics(n, sum);

    // This point is reached only when every band has succeeded, so the caller's series change here
    // and nowhere earlier.
    for (int k = 1; k <= kBandCount; ++k) {
      reduced[k].Values = std::move(out[k].Values);
      reduced[k].Stat = out[k].Stat;
      reduced[k].MinValue = out[k].MinValue;
      reduced[k].MaxValue = out[k].MaxValue;
    }
    total.Values = std::move(sum.Values);
    total.Stat = sum.Stat;
    total.MinValue = sum.MinValue;
    total.MaxValue = sum.MaxValue;
    return true;
  } catch (const std::exception&) {
    // Errors raised above end up here, and the box names this routine.
    core::ShowErrorBox("Cal_バンド別低減");
    return false;
  }
}

}  // namespace analysis
