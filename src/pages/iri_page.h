#pragma once
// The IRI page: the continuous IRI, the fixed 10 m, 100 m and 200 m section IRI as bars and the
// continuous IRI of each octave band of the selected profiles, stacked in scrollable graphs.
#include "core/profile_records.h"
#include "graph/graph_records.h"

#include <array>
#include <string>
#include <vector>

namespace mainwindow {
class frmTop;
}

namespace pages {

// The continuous graph series of a profile: IRI value j at j × pitch + L / 2 metres, spanning
// 0 .. (n − 1) × pitch, with the series' stored extremes and statistics. The series refers to the
// stored values, which must stay in place until it is drawn.
graph::typGraphSeries iriContinuousSeries(const core::typProfile& profile, const core::typSeries& iri, int count,
                                          double L, int colour, const std::array<bool, 6>& statFlags,
                                          bool anyStatistics);

// The bar series of one section table (10 m, 100 m or 200 m entries): one bar per set entry from
// the distance of the first drawn entry to the table's start, each as wide as its points; y range
// and statistics of the bar values (0 and 1, zeros without bars).
graph::typGraphSeries iriBarSeries(const core::typProfile& profile, const core::typSectionTable& table,
                                   const std::vector<core::typIRISection>& sections, bool skipUnset,
                                   double sectionLength, int colour, const std::array<bool, 6>& statFlags,
                                   bool anyStatistics);

// The note a fixed-section graph or export gives for the profiles whose table of groups of the
// length holds no full group: " ※<length>m の区間なし：<name>、<name>..."; empty without names.
std::string noFullGroupNote(double length, const std::vector<std::string>& names);

// Computes what is stale of the selection, then draws the page; clears the page's redraw flag only
// when it has drawn. Errors are shown in a critical box ending in "ReDraw_IRI".
void ReDraw_IRI(mainwindow::frmTop& top);

void cmdGo_IRI_Click(mainwindow::frmTop& top);
void optIRI_PW_Click(mainwindow::frmTop& top, int index);

// Installs the page's redraw into the main window and connects its controls.
void installIriPage(mainwindow::frmTop& top);

}  // namespace pages
