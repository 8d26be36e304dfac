/*
 * Runs each plotter's drawing inside one shared frame. PlotGuard holds gPlotBusy and the wait
 * cursor. giveGraphScale sets the graphs' coordinates. openPlotDevice and closePlotDevice pick and
 * release the target by gPrintMode: the picture's registered device context when it is 0,
 * otherwise a page file begun with BeginDrawEMF. runPlotter calls these in that order around the
 * caller's draw callback, and on an exception it closes the device before showing the error box.
 */
#include "graph/plot_target.h"

#include "core/logs.h"
#include "graph/device_context.h"
#include "graph/graph_image_output.h"
#include "graph/picture_box.h"
#include "graph/shapes.h"
#include "platform/event_loop.h"

#include <QApplication>

namespace graph {

bool gPlotBusy = false;

namespace {

// gPlotBusy and the hourglass for the life of the guard (or until finish()).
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

// The flag is set before the yield, so a plot requested by an event handled during doEvents sees
// gPlotBusy and returns at once.
PlotGuard::PlotGuard() {
  gPlotBusy = true;
  platform::doEvents();
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

void PlotGuard::finish() {
  // active_ makes finish idempotent, so the destructor does not restore the override cursor a
  // second time after runPlotter's catch has already called finish.
  if (!active_) return;
  active_ = false;
  QApplication::restoreOverrideCursor();
  gPlotBusy = false;
}

// Pixel mode comes first, so the four setters start from a known state. Top 100 with height -100
// puts y = 0 at the bottom: for example, y = 25 maps to (25 - 100) * H / -100 = 0.75 H, three
// quarters of the way down.
void giveGraphScale(PictureBox& picture) {
  picture.setScaleMode(PictureBox::kPixels);
  picture.setScaleLeft(0);
  picture.setScaleWidth(100);
  picture.setScaleTop(100);
  picture.setScaleHeight(-100);
}

bool openPlotDevice(int& dc, PictureBox* picture) {
  // dc stays 0 on every failure, which closePlotDevice takes as nothing to close.
  dc = 0;
  if (gPrintMode == 0) {
    dc = regHDCPicture(picture);
    return dc != 0;
  }
  gPrintPicture = picture;
  BeginDrawEMF(dc, 0, 0, 100, 100, picture);
  if (dc == 0) return false;  // BeginDrawEMF has reported it and set the screen target again
  if (gPrintMode == 2) flBox(dc, 0, 0, 100, 100, 0, 1, 0xFFFFFF, 0xFFFFFF);
  return true;
}

void closePlotDevice(int& dc, const std::string& caption) {
  if (dc == 0) return;
  if (gPrintMode == 0)
    releaseHDC(dc);
  else
    EndDrawEMF(dc, caption, false);
  dc = 0;
}

}  // namespace

void runPlotter(PictureBox* picture, int count, const std::string& caption, const char* routine,
                const std::function<void(int dc)>& draw) {
  if (gPrintMode == 0 && picture) {
    picture->ClearPicture();
    picture->Cls();
  }
  if (count == 0 || gPlotBusy || !picture) return;
  PlotGuard guard;
  int dc = 0;
  try {
    giveGraphScale(*picture);
    // A failed open returns through the guard's destructor, which restores the cursor and clears
    // gPlotBusy.
    if (!openPlotDevice(dc, picture)) return;
    draw(dc);
    picture->Refresh();
    closePlotDevice(dc, caption);
  } catch (const std::exception&) {
    closePlotDevice(dc, caption);  // no page file stays open after an error
    // The normal pointer and a cleared gPlotBusy are in place before the error box is shown.
    guard.finish();
    core::ShowErrorBox(routine);
  }
}

}  // namespace graph
