#pragma once
// The Filter page: the profile current in its list drawn with its filter result, the filter-mode
// options that enable their parameter boxes and make every filter result stale, the export-format
// options, and the pointer read-out over the graph.

namespace mainwindow {
class frmTop;
}

namespace pages {

// Draws the profile current in the Filter list with its filter result as the record holds it
// (nothing is computed); clears the page's redraw flag when it has drawn.
void ReDraw_Filter(mainwindow::frmTop& top);

void optFilter_Click(mainwindow::frmTop& top, int index);
void optExport_Click(mainwindow::frmTop& top, int index);
void picFilter_MouseMove(mainwindow::frmTop& top, int button, int shift, double x, double y);

// Installs the page's redraw into the main window and connects its controls.
void installFilterPage(mainwindow::frmTop& top);

}  // namespace pages
