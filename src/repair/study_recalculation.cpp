/*
 * Rebuilds a study item's repair line: anchors are gathered from its kept tops and adjusted
 * valleys, then sorted by point index, and the line runs straight between consecutive anchors over
 * a copy of the profile values.
 */
#include "repair/study_recalculation.h"

#include "core/logs.h"
#include "core/run_time_error.h"
#include "core/statistics.h"
#include "core/text_routines.h"

#include <algorithm>

namespace repair {

namespace {

struct Anchor {
  int index;
  double height;
};

}  // namespace

bool Cal_補修形状_M波の再計算(int n, const std::vector<double>& v, core::typMWaveStudy& item) {
  try {
    // v holds values 0..n, so it needs n + 1 entries.
    if (n < 1 || v.size() < static_cast<std::size_t>(n) + 1) core::raise(core::ErrorNumber::SubscriptOutOfRange);
    const core::typRepairAux& aux = item.Extremes;
    std::vector<Anchor> anchors;
    for (int k = 1; k <= aux.PointCount; ++k) {
      const core::typPeakPoint& p = aux.Points.at(k);
      if (p.Excluded == 0) anchors.push_back({p.Index, p.Height});
    }
    for (int k = 1; k <= aux.ValleyCount; ++k) {
      const core::typValleyPoint& p = aux.Valleys.at(k);
      if (p.UserAdjustment != core::kUnset) anchors.push_back({p.Index, p.Height + p.UserAdjustment});
    }
    for (const Anchor& a : anchors) {
      if (a.index < 1 || a.index > n) core::raise(core::ErrorNumber::SubscriptOutOfRange);
    }
    // Stable, as the neighbour-exchanging sort the points were ordered by.
    std::stable_sort(anchors.begin(), anchors.end(),
                     [](const Anchor& a, const Anchor& b) { return a.index < b.index; });

    core::typSeries line;
    // The copy is the base: points before the first anchor and after the last keep v.
    line.Values.assign(v.begin(), v.begin() + n + 1);
    line.Values[0] = 0.0;
    for (std::size_t k = 1; k < anchors.size(); ++k) {
      const Anchor& a = anchors[k - 1];
      const Anchor& b = anchors[k];
      // Skipping equal indexes avoids a division by zero; the later anchor starts the next piece.
      if (a.index == b.index) continue;
      for (int i = a.index; i <= b.index; ++i) {
        // With a at point 10, height 2, and b at 14, height 4, point 12 gets 2 + 2 × 2 / 4 = 3.
        line.Values[i] = a.height + (i - a.index) * (b.height - a.height) / (b.index - a.index);
      }
    }
    core::setSeriesStatistics(n, line);
    line.Valid = true;
    // The item is written only after every check has passed, so an error leaves its previous wave.
    item.MDashSet.Wave = std::move(line);
    return true;
  } catch (const std::exception&) {
    core::ShowErrorBox("Cal_補修形状_M波の再計算");
    return false;
  }
}

}  // namespace repair
