#pragma once
// The statistics page: its condition check boxes and their check, the statistics run that lays
// out the eight result tables, the profile and order lists with their move buttons, the result
// tabs with the debug view of the tables' companion grids, and the CSV export of the shown tables.
#include "verification/statistics_computation.h"

#include <Qt>

namespace mainwindow {
class frmTop;
}

namespace verification {

// Group check boxes: each sets every member of its group to its own value.
void chk帯域_proTop_Click(mainwindow::frmTop& top);
void chk統計値_proTop_Click(mainwindow::frmTop& top);
void chk帯域_iriTop_Click(mainwindow::frmTop& top);
void chk統計値_iriTop_Click(mainwindow::frmTop& top);
void chk評価延長_iriTop_Click(mainwindow::frmTop& top);

// True when at least one side (profile or IRI) is complete; sets the page's side flags. Warns
// and moves the focus when no profile is selected or both sides are incomplete.
bool Check統計値条件(mainwindow::frmTop& top);

// Captures the page's selection: the selected profiles in list order with their positions in the
// profile list, the check-box values and the order lists.
void get統計値組合せ(mainwindow::frmTop& top, typStatSettings& settings);

// The statistics run: brings the selected profiles' analysis results up to date, computes the
// statistics of the complete sides and lays them out in the result tables.
void cmdGO統計値_Click(mainwindow::frmTop& top);

// Writes every shown result table as a CSV file into a chosen folder.
void cmdSave統計値_Click(mainwindow::frmTop& top);

// The profile list, the order lists (Index 0 profile tables, 1 IRI tables) and their move
// buttons (Index 0 up, 1 down).
void lst統計値_Click(mainwindow::frmTop& top);
void cmd上下移動_統計値Disp_Click(mainwindow::frmTop& top, int index);
void lst並順_Click(mainwindow::frmTop& top, int index);
void cmd上下移動_統計値Prof_Click(mainwindow::frmTop& top, int index);
void cmd上下移動_統計値IRI_Click(mainwindow::frmTop& top, int index);

// Enables the panel of the result tab now shown and disables the others.
void SSTab_統計値結果_Click(mainwindow::frmTop& top, int previousTab);

// A mouse button pressed on result grid `index`: the right button with Ctrl and Shift held shows
// the sort and data tables of every result tab beside its result table.
void ss統計値_MouseDown(mainwindow::frmTop& top, int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

// Installs the page's handlers on the window.
void installStatisticsPage(mainwindow::frmTop& top);

}  // namespace verification
