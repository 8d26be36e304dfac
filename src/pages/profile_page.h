#pragma once
// The Profile page: the selected profiles drawn as one waveform graph with statistics boxes, the
// list's click handler that keeps the commands and the header panel in step with the selection,
// and the pointer read-out of the Profile and IRI graphs in the status bar.
#include "core/profile_records.h"
#include "graph/graph_records.h"

#include <array>

namespace mainwindow {
class frmTop;
}

namespace pages {

// The graph series of one profile: points (i - 1) x pitch metres against its working elevations,
// their extremes (all 0 without points), the start KP (0 when unset) and direction, the stored
// statistics and whole-profile IRI, the colour for the line and the statistics box, and the
// statistic-line flags 1..5 with the any-statistics flag.
graph::typGraphSeries profileSeries(const core::typProfile& profile, int colour, const std::array<bool, 6>& statFlags,
                                    bool anyStatistics);

// Redraws the Profile page for the profiles selected in its list; clears the page's redraw flag
// when it has drawn. Errors are shown in a critical box ending in "ReDraw_Profile".
void ReDraw_Profile(mainwindow::frmTop& top);

// The Profile page list's click handler.
void lstProfile_Click(mainwindow::frmTop& top);

// Pointer read-out of the Profile graph (not while a rectangle is being picked on it) and of IRI
// pane `index`, in status-bar panel 3.
void picProfile_MouseMove(mainwindow::frmTop& top, int button, int shift, double x, double y);
void picIRI_MouseMove(mainwindow::frmTop& top, int index, int button, int shift, double x, double y);
void pic3波長分解_MouseMove(mainwindow::frmTop& top, int index, int button, int shift, double x, double y);

// Installs the Profile page's routines into the main window and connects the page's controls and
// the profile list commands.
void installProfilePage(mainwindow::frmTop& top);

}  // namespace pages
