/*
 * Builds the graph series of the repair-study pages. beforeAfterBases makes one empty base per
 * selected profile and button colour, and waveSeries and iriSeries copy a base and fill its points
 * from a profile's wave or IRI series. Entry 0 of the bases and points is left default, matching
 * the 1-based values. The waveSeries overload taking a typSeries reads count, range and statistics
 * from the series itself.
 */
#include "repair/study_graph_series.h"

#include "core/checked_math.h"
#include "core/text_routines.h"
#include "graph/graph_frame.h"
#include "graph/waveform_graphs.h"
#include "mainwindow/main_window.h"
#include "mainwindow/twips.h"
#include "pages/graph_stack.h"
#include "core/run_time_error.h"
#include "repair/study_records.h"

namespace repair {

std::vector<graph::typGraphSeries> beforeAfterBases(mainwindow::frmTop& top, const core::typProject& project,
                                                    const std::vector<int>& positions,
                                                    mainwindow::ControlArray<QPushButton>& before,
                                                    mainwindow::ControlArray<QPushButton>& after) {
  // positions holds the selected profiles from index 1, entry 0 unused: a size of 4 gives s = 3
  // and 7 bases, 1..3 before, 4..6 after.
  const int s = static_cast<int>(positions.size()) - 1;
  std::vector<graph::typGraphSeries> bases(static_cast<size_t>(2 * s) + 1);
  for (int j = 1; j <= s; ++j) {
    const int k = positions[j];
    // The button arrays are indexed from 0 while profile k is 1-based, so profile k uses button k
    // - 1.
    QPushButton* first = before[k - 1];
    QPushButton* second = after[k - 1];
    if (!first || !second) core::raise(core::ErrorNumber::SubscriptOutOfRange);
    const core::typProfile& p = project.Profiles[static_cast<size_t>(k)];
    std::array<bool, 6> flags{};
    // The window fills the six statistic flags, and its result is passed on as `any`.
    const bool any = top.set統計値設定情報(flags);
    bases[j] = pages::profileGraphSeries(p, static_cast<int>(mainwindow::backColor(first)), flags, any);
    bases[s + j] = pages::profileGraphSeries(p, static_cast<int>(mainwindow::backColor(second)), flags, any);
  }
  return bases;
}

graph::typGraphSeries waveSeries(const graph::typGraphSeries& base, const core::typProfile& p,
                                 const std::vector<double>& values, int count, double low, double high,
                                 const core::typStat& stat, double iriValue) {
  // The copy keeps the base's colour, KP and statistic lines; SetGraphSeries adds the points.
  graph::typGraphSeries s = base;
  graph::SetGraphSeries(count, p.Analysis.InvPitch, values, low, high, stat, iriValue, s);
  return s;
}

graph::typGraphSeries waveSeries(const graph::typGraphSeries& base, const core::typProfile& p,
                                 const core::typSeries& wave, double iriValue) {
  return waveSeries(base, p, wave.Values, SeriesCount(wave), wave.MinValue, wave.MaxValue, wave.Stat, iriValue);
}

graph::typGraphSeries iriSeries(const graph::typGraphSeries& base, const core::typProfile& p,
                                const core::typSeries& iri, double offset, double iriValue) {
  graph::typGraphSeries s = base;
  const int m = SeriesCount(iri);
  // An InvPitch of 4 gives a pitch of 0.25, so with offset 10 point 3 sits at 10.75.
  const double pitch = core::checkedDiv(1.0, p.Analysis.InvPitch);
  s.PointCount = m;
  // Points 0..m with entry 0 default; an empty series gives one default point and a PointCount of
  // 0.
  s.Points.assign(static_cast<size_t>(m) + 1, {});
  for (int i = 1; i <= m; ++i) {
    s.Points[i].X = i * pitch + offset;
    s.Points[i].Y = iri.Values[i];
  }
  s.YMin = iri.MinValue;
  s.YMax = iri.MaxValue;
  s.Stat = iri.Stat;
  s.IRIValue = iriValue;
  return s;
}

}  // namespace repair
