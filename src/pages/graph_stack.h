#pragma once
// The stacked graph panes of the result pages: a column of graph pictures in a panel that scrolls
// inside its base, and the pointer read-out of a drawn pane.
#include "core/profile_records.h"
#include "graph/graph_records.h"
#include "mainwindow/controls.h"
#include "mainwindow/graph_picture.h"

namespace mainwindow {
class frmTop;
}

namespace pages {

// Loads panes 1..count − 1 as copies of pane 0 where missing, then clears and hides every pane.
void resetPanes(mainwindow::ControlArray<mainwindow::GraphPicture>& panes, int count);

// Puts the stack's panel back at the top of its base and its scroll bar at 0.
void scrollStackToTop(mainwindow::frmTop& top, int stack);

// Sizes the stack's panel for `graphs` panes of `paneHeight` twips with 100 twips between them and
// below the last, and sets the scroll bar beside it: its range half the overhang, shown only when
// there is any.
void sizeStackPanel(mainwindow::frmTop& top, int stack, double paneHeight, int graphs);

// Places a pane at `nextTop` (twips), shows it, and moves `nextTop` below it.
void placePane(mainwindow::GraphPicture* pane, double paneHeight, double& nextTop);

// A graph series of a profile without points: its colour for the line and the statistics box, its
// start KP (0 when unset) and direction, its whole-profile IRI (unset while the IRI is not computed), the statistic lines, and the x
// span of the profile, 0 .. (n − 1) × pitch metres.
graph::typGraphSeries profileGraphSeries(const core::typProfile& profile, int colour,
                                         const std::array<bool, 6>& statFlags, bool anyStatistics);

// Writes the data coordinates under the pointer into status-bar panel 3 (empty outside the
// plotted ranges; unchanged before the frame's first drawing).
void showPointer(mainwindow::frmTop& top, double x, double y, const graph::typGraphFrame& frame);

}  // namespace pages
