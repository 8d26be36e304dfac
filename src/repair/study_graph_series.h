#pragma once
// Graph series of the repair-study pages built from a profile's waves: a wave over distance, the
// real part of an octave band, a continuous IRI series, and the evaluation length put into a graph
// title.
#include "core/profile_records.h"
#include "core/project_records.h"
#include "core/settings.h"
#include "graph/graph_records.h"
#include "mainwindow/controls.h"

#include <vector>

class QPushButton;

namespace mainwindow {
class frmTop;
}

namespace repair {

// The series of the selected profiles (positions 1..s) without points: entry j in the colour of
// the profile row's before-button, s + j in that of its after-button, each with the profile's KP
// and the chosen statistic lines. A row without its buttons raises SubscriptOutOfRange.
std::vector<graph::typGraphSeries> beforeAfterBases(mainwindow::frmTop& top, const core::typProject& project,
                                                    const std::vector<int>& positions,
                                                    mainwindow::ControlArray<QPushButton>& before,
                                                    mainwindow::ControlArray<QPushButton>& after);

// Values 1..count at i × pitch of the profile, over `base` (colour, KP, statistic lines).
graph::typGraphSeries waveSeries(const graph::typGraphSeries& base, const core::typProfile& p,
                                 const std::vector<double>& values, int count, double low, double high,
                                 const core::typStat& stat, double iriValue);

// A series whole: its own count, range and statistics.
graph::typGraphSeries waveSeries(const graph::typGraphSeries& base, const core::typProfile& p,
                                 const core::typSeries& wave, double iriValue);

// A continuous IRI series: value i at i × pitch + offset, as many points as the series holds.
graph::typGraphSeries iriSeries(const graph::typGraphSeries& base, const core::typProfile& p,
                                const core::typSeries& iri, double offset, double iriValue);

}  // namespace repair
