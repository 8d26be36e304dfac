/*
 * Descriptive statistics over 1-based arrays, where element 0 is unused and values 1..n are read.
 * Each routine first checks that the span holds n + 1 elements, raising SubscriptOutOfRange
 * otherwise. Sums are passed through checked, and divisions go through checkedDiv. Variances
 * divide by n, except in xlSTDEV, which divides by n - 1 as a spreadsheet's STDEV does.
 */
#include "core/statistics.h"

#include "core/checked_math.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace core {

namespace {

// Values 1..n must exist.
void requireLength(std::size_t size, long long n) {
  // Values 1..n need a size of at least n + 1: a size of 5 holds 1..4, so n = 5 raises. A negative
  // n skips the check.
  if (n >= 0 && static_cast<long long>(size) <= n) raise(ErrorNumber::SubscriptOutOfRange);
}

// Statistics of values first..last (1-based, inclusive) as one section.
typSectionStat sectionOf(std::span<const double> values, int first, int last) {
  double sum = 0.0;
  double maximum = -1e16;
  double minimum = 1e16;
  for (int i = first; i <= last; ++i) {
    const double v = values[i];
    sum += v;
    if (v > maximum) maximum = v;
    if (v < minimum) minimum = v;
  }
  const int k = last - first + 1;
  const double mean = checkedDiv(checked(sum), k);
  double ss = 0.0;
  for (int i = first; i <= last; ++i) ss += (values[i] - mean) * (values[i] - mean);
  typSectionStat section;
  section.Mean = mean;
  // This is the population standard deviation: the sum of squared deviations is divided by the
  // section length k.
  section.StdDev = std::sqrt(checked(ss) / k);
  section.Max = maximum;
  section.Min = minimum;
  section.Range = std::abs(checked(maximum - minimum));
  return section;
}

}  // namespace

void CalcMeanStdDev(int n, std::span<const double> values, typStat& stat) {
  requireLength(values.size(), n);
  double sum = 0.0;
  double minimum = 0.0;
  double maximum = 0.0;
  for (int i = 1; i <= n; ++i) {
    const double v = values[i];
    sum += v;
    // The first value seeds both the minimum and the maximum. With n = 0 both stay 0, and the mean
    // still goes through checkedDiv with divisor 0.
    if (i == 1) {
      minimum = v;
      maximum = v;
    } else {
      if (v < minimum) minimum = v;
      if (v > maximum) maximum = v;
    }
  }
  const double mean = checkedDiv(checked(sum), n);
  double ss = 0.0;
  for (int i = 1; i <= n; ++i) ss += (values[i] - mean) * (values[i] - mean);
  const double variance = checked(ss) / n;
  stat.Min = minimum;
  stat.Max = maximum;
  stat.Mean = mean;
  stat.StdDev = std::sqrt(variance);
}

void CalcSectionStatistics(int n, std::span<const double> values, int L, int s, int& count,
                           std::vector<typSectionStat>& sections) {
  count = 0;
  sections.assign(1, typSectionStat{});
  // A section length of 0 or less gives no sections and skips the length check.
  if (L <= 0) return;
  requireLength(values.size(), n);
  if (n < 1) return;
  auto append = [&](int first, int last) {
    sections.push_back(sectionOf(values, first, last));
    ++count;
  };
  // A first boundary beyond the last value leaves one short section of every value.
  if (s > 1) append(1, std::min(s - 1, n));
  if (s > n) return;
  int start = s > 1 ? s : 1;
  // The end of each section is computed in long long so that start + L - 1 cannot overflow int.
  for (; static_cast<long long>(start) + L - 1 <= n; start += L) append(start, start + L - 1);
  if (start <= n) append(start, n);
}

void CalcBandStatistics(int n, std::span<const typIRISection> sections, double& from, double& to, typStat& stat) {
  requireLength(sections.size(), n);
  double weighted = 0.0;
  long long total = 0;
  double minimum = 0.0;
  double maximum = 0.0;
  for (int i = 1; i <= n; ++i) {
    const typIRISection& section = sections[i];
    // The mean weights each section value by its Count, while the variance below is taken over the
    // n section values without weights.
    weighted += section.Count * section.Value;
    total += section.Count;
    if (i == 1) {
      minimum = section.Value;
      maximum = section.Value;
      // from comes from the first section and to from the last one; n < 1 leaves both as the
      // caller passed them.
      from = section.FromPos;
    } else {
      if (section.Value < minimum) minimum = section.Value;
      if (section.Value > maximum) maximum = section.Value;
    }
    to = section.ToPos;
  }
  const double mean = checkedDiv(checked(weighted), static_cast<double>(total));
  double ss = 0.0;
  for (int i = 1; i <= n; ++i) ss += (sections[i].Value - mean) * (sections[i].Value - mean);
  const double variance = checkedDiv(checked(ss), n);
  stat.Min = minimum;
  stat.Max = maximum;
  stat.Mean = mean;
  stat.StdDev = std::sqrt(variance);
}

double xlAVERAGE(int n, std::span<const double> values) {
  requireLength(values.size(), n);
  double sum = 0.0;
  for (int i = 1; i <= n; ++i) sum += values[i];
  return checkedDiv(checked(sum), n);
}

double xlSTDEV(int n, std::span<const double> values) {
  const double mean = xlAVERAGE(n, values);
  double ss = 0.0;
  for (int i = 1; i <= n; ++i) ss += (values[i] - mean) * (values[i] - mean);
  // n - 1 is the divisor of the sample standard deviation; it goes through checkedDiv, so n = 1
  // divides by 0.
  return std::sqrt(checkedDiv(checked(ss), n - 1));
}

double xlSUMPRODUCT(int n, std::span<const double> a, std::span<const double> b) {
  // n < 1 returns 0 before any length check, and the same holds for xlMIN and xlMAX.
  if (n < 1) return 0.0;
  requireLength(a.size(), n);
  requireLength(b.size(), n);
  double sum = 0.0;
  for (int i = 1; i <= n; ++i) sum += a[i] * b[i];
  return checked(sum);
}

double xlMIN(int n, std::span<const double> values) {
  if (n < 1) return 0.0;
  requireLength(values.size(), n);
  double minimum = values[1];
  for (int i = 2; i <= n; ++i)
    if (values[i] < minimum) minimum = values[i];
  return minimum;
}

double xlMAX(int n, std::span<const double> values) {
  if (n < 1) return 0.0;
  requireLength(values.size(), n);
  double maximum = values[1];
  for (int i = 2; i <= n; ++i)
    if (values[i] > maximum) maximum = values[i];
  return maximum;
}

}  // namespace core
