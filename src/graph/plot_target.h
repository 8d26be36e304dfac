#pragma once
// What every plotter does around its graph: the re-entry guard with the hourglass pointer, the
// graphs' user coordinates, and the target (the window picture's device context or a page file).
#include <string>

namespace graph {

class PictureBox;

// True while a plotter runs; a plot requested meanwhile returns at once.
extern bool gPlotBusy;

// Sets gPlotBusy, yields once to the event loop and shows the hourglass; finish() (or the end of the
// guard's scope) restores the pointer and clears gPlotBusy.
class PlotGuard {
 public:
  PlotGuard();
  ~PlotGuard() { finish(); }
  PlotGuard(const PlotGuard&) = delete;
  PlotGuard& operator=(const PlotGuard&) = delete;
  void finish();

 private:
  bool active_ = true;
};

// Pixel scale first, then left 0, width 100, top 100, height -100 (y upwards).
void giveGraphScale(PictureBox& picture);

// Registers the window picture (gPrintMode 0) or starts the page file over 0..100 by 0..100, filled
// white for the report page (gPrintMode 2). False, with gPrintMode -1 for a page file, when there is
// no device context.
bool openPlotDevice(int& dc, PictureBox* picture);

// Releases the window picture's device context, or finishes the page file with the caption.
void closePlotDevice(int& dc, const std::string& caption);

}  // namespace graph
