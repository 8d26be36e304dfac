#pragma once
// Page 13 "理想形状案": each selected profile's original shape against its ideal repaired shape (its
// own, or that of the chosen study target), by octave band or as IRI; its lists, Go command,
// pointer read-out and the construction-quantity hand-off.
namespace mainwindow {
class frmTop;
}

namespace repair {

// Computes what the page needs and draws the graphs whose display options are present. Does
// nothing while another repair-study command runs (the page stays marked stale).
void ReDraw_理想形状(mainwindow::frmTop& top);
void cmdGo_理想形状_Click(mainwindow::frmTop& top);
// Enables the Go command, disables the outputs until the next drawing, and refills the
// study-target choice for the last selected profile (enabled for one selected profile only).
void lst理想形状_Click(mainwindow::frmTop& top);
void Opt理想形状_Click(mainwindow::frmTop& top);
void pic理想形状_MouseMove(mainwindow::frmTop& top, int index, double x, double y);

// The study target chosen in the ideal page's target list (0: none, negative counts as 0).
int chosenIdealTarget(const mainwindow::frmTop& top);

// Hands the first selected profile's original shape and its chosen ideal shape to the
// construction-quantity window. Refuses quietly without a selected profile or a valid ideal shape.
void cmd施工数量算出_Click(mainwindow::frmTop& top);

}  // namespace repair
