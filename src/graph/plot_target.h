#pragma once
// What every plotter does around its graph: the re-entry guard with the hourglass pointer, the
// graphs' user coordinates, and the target (the window picture's device context or a page file).
#include <functional>
#include <string>

namespace graph {

class PictureBox;

// True while a plotter runs; a plot requested meanwhile returns at once.
extern bool gPlotBusy;

// The entry routine every plotter shares. On the window target (gPrintMode 0) the picture is cleared
// first, so a skipped plot leaves it blank. With no series, or while another plot runs, nothing else
// happens. Otherwise: gPlotBusy set, one yield to the event loop, the hourglass; the graphs' user
// coordinates (pixel scale first, then left 0, width 100, top 100, height -100); the device context
// of the window picture, or the page file over 0..100 by 0..100 (filled white for the report page; a
// page file that cannot start is reported and gPrintMode is 0 again); draw(dc); refresh; release, or
// finish the page file with the caption. A run-time error of draw shows the error box naming the routine. The pointer and
// gPlotBusy are restored on every way out.
void runPlotter(PictureBox* picture, int count, const std::string& caption, const char* routine,
                const std::function<void(int dc)>& draw);

// Line colours of the plot area's shading and of the grid lines.
inline constexpr int kPlotAreaColor = 253 | (244 << 8) | (230 << 16);
inline constexpr int kGridColor = 220 | (220 << 8) | (220 << 16);

}  // namespace graph
