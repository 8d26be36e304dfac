#pragma once
// The octave decomposition page: the selected profiles, the sum of the checked octave bands and
// each checked band, stacked in scrollable panes with one line per profile.
#include "core/profile_records.h"
#include "graph/graph_records.h"

#include <array>

namespace mainwindow {
class frmTop;
}

namespace pages {

// The graph series of band `band` (1..9) of a decomposed profile: points at (i − 1) × pitch with
// the real part of the band, its stored extremes and statistics. A profile without that band's
// samples gives a series without points.
graph::typGraphSeries octaveBandSeries(const core::typProfile& profile, int band, int colour,
                                       const std::array<bool, 6>& statFlags, bool anyStatistics);

// The sum of the given bands (flags 1..9) as a graph series, with statistics computed from the sum.
graph::typGraphSeries octaveSumSeries(const core::typProfile& profile, const std::array<bool, 10>& bands, int colour,
                                      const std::array<bool, 6>& statFlags, bool anyStatistics);

// Decomposes what is stale of the selection, then draws the page; clears the page's redraw flag
// only when it has drawn. Errors are shown in a critical box ending in "ReDraw_プロファイル分解".
void ReDraw_プロファイル分解(mainwindow::frmTop& top);

void chkOct_Click(mainwindow::frmTop& top, int index);
void cmdGo_OctBand_Click(mainwindow::frmTop& top);
void picプロファイル分解_MouseMove(mainwindow::frmTop& top, int index, int button, int shift, double x, double y);

// Installs the page's redraw into the main window and connects its controls.
void installOctavePage(mainwindow::frmTop& top);

}  // namespace pages
