#include "analysis/slope_filter.h"

#include "core/checked_math.h"
#include "core/statistics.h"

#include <cmath>
#include <utility>
#include <vector>

namespace analysis {

void SlopeFilter(core::typProfileAnalysis& analysis, int mode, double cut) {
  const int n = analysis.PointCount;
  const std::vector<double>& y = analysis.Profile.Values;
  // The slope after the last one computed is set to 0: s(n), or s(1) for a single sample.
  if (n < 1 || y.size() < static_cast<size_t>(n) + 1) core::raise(core::ErrorNumber::SubscriptOutOfRange);

  std::vector<double> s(static_cast<size_t>(n) + 1, 0.0);
  std::vector<double> values(static_cast<size_t>(n) + 1, 0.0);
  const double dx = core::checkedDiv(1.0, analysis.InvPitch);
  for (int i = 1; i <= n - 1; ++i) s[i] = dx == 0.0 ? 0.0 : core::checked((y[i + 1] - y[i]) / dx);

  if (mode == 0) {
    for (int i = 1; i <= n; ++i) values[i] = s[i];
  } else {
    for (int i = 1; i <= n; ++i) {
      if (std::abs(s[i]) >= cut) s[i] = 0.0;  // a slope exactly at the cut value goes too
    }
    values[1] = y[1];
    for (int i = 2; i <= n; ++i) values[i] = core::checked(values[i - 1] + dx * s[i - 1]);
  }

  core::typStat stat;
  core::CalcMeanStdDev(n, values, stat);
  analysis.SlopeWork.Values = std::move(values);
  analysis.SlopeWork.Stat = stat;
  analysis.SlopeWork.MinValue = stat.Min;
  analysis.SlopeWork.MaxValue = stat.Max;
}

}  // namespace analysis
