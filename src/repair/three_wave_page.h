#pragma once
// Page 10 "３波長分解": the selected profiles split at the two boundary wavelengths into their L, M
// and S waves, drawn in up to six stacked graphs; its list, Go command and default links.
namespace mainwindow {
class frmTop;
}

namespace repair {

// Splits the selected profiles where needed and draws the graphs whose display options are
// present. Does nothing while another repair-study command runs (the page stays marked stale).
void ReDraw_3波長分解(mainwindow::frmTop& top);
void cmdGo_3波長分解_Click(mainwindow::frmTop& top);
// Enables the Go command while a profile is selected.
void lst3波長分解_Click(mainwindow::frmTop& top);
// 0 loads the boundaries' defaults into the boxes; 1 stores the boxes as the defaults (blank:
// unset; a box that holds no number is refused with its warning).
void lbl_3波長分解_初期値_Click(mainwindow::frmTop& top, int index);

}  // namespace repair
