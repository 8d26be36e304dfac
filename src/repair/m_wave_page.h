#pragma once
// Page 11 "M波": the profile view (M against M' or M'', by octave band, as IRI or as thickness
// change), the shape-correction view (M with its tops, the thickness change with its valleys, the
// IRI of the adjusted wave), the page's dispatcher and Go command, and its pointer and grid
// handlers.
#include "repair/m_wave_view.h"

namespace mainwindow {
class frmTop;
}

namespace repair {

// Lowest height (twips) of a graph pane of the page, so a small window still shows readable graphs.
inline constexpr double kMinimumPaneHeight = 1500;

// Draws the page in the view of its mode (the shape-correction panel shown or not). Does nothing
// while another repair-study command runs (the page stays marked stale).
void ReDraw_中波長(mainwindow::frmTop& top);
void ReDraw_中波長_プロファイル(mainwindow::frmTop& top);
void ReDraw_中波長_形状補正(mainwindow::frmTop& top, const typMWaveView& view);
// Redraws, then enables ">>" (and disables "<<") exactly when one profile is selected.
void cmdGo_中波長_Click(mainwindow::frmTop& top);

// The pane (1..3) that shows graph kind 1 (M wave), 2 (thickness change) or 3 (IRI) in the
// display order chosen on the page.
int paneOfKind(const mainwindow::frmTop& top, int kind);

// Pointer read-out; on the shape-correction view also the cursor and the top or valley within
// 5 pixels picked for the next click.
void pic中波長_MouseMove(mainwindow::frmTop& top, int index, double x, double y);
// Jumps to the grid row of the picked top or valley.
void pic中波長_MouseDown(mainwindow::frmTop& top, int index);
// An edited adjustment cell makes the working target's waves stale.
void ss調整波長_Change(mainwindow::frmTop& top);

}  // namespace repair
