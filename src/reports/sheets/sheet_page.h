#pragma once
// The page every report sheet is drawn on: A3 landscape in millimetres, x from 0 at the left edge to
// 420, y from 0 at the bottom edge to 297, whatever paper the printer holds.
#include "graph/picture_box.h"
#include "mainwindow/progress_panel.h"

#include <string>

namespace mainwindow {
class frmTop;
}

namespace reports {

// The guard of one sheet build: shows the progress panel with the wait pointer and switches the tabs
// off; on every way out gives them back, releases the page file's device context `dc` when it is
// still open, sets the print mode back to 0 and restores the report picture's font.
class SheetBuild {
 public:
  SheetBuild(mainwindow::frmTop& form, graph::PictureBox* report, const std::string& title, int& dc);
  SheetBuild(const SheetBuild&) = delete;
  SheetBuild& operator=(const SheetBuild&) = delete;

 private:
  mainwindow::LongWork work_;
};

// Gives the report picture the page's height (its width x 297 / 420), clears it, sets the page's
// scale, makes it the picture of the page file and starts the page file of the print mode. False,
// with dc 0, when no page file could be started.
bool beginSheetPage(int& dc, graph::PictureBox* report);

// Draws a text in black "ＭＳ ゴシック" at the size, orientation and anchor, with no overlap test.
void sheetText(int dc, const graph::PictureBox* report, const graph::PictureBox* measure, const std::string& text,
               double x, double y, int size, int orientation, int anchor);

}  // namespace reports
