/*
 * Sets up the common A3 page of the report sheets and the guard that undoes a build's side
 * effects. A sheet constructs SheetBuild first, then calls beginSheetPage, and draws with
 * sheetText and the graph routines.
 */
#include "reports/sheets/sheet_page.h"

#include "graph/device_context.h"
#include "graph/graph_image_output.h"
#include "graph/picture_box.h"
#include "graph/text_placement.h"
#include "mainwindow/main_window.h"

#include <cmath>

namespace reports {

SheetBuild::SheetBuild(mainwindow::frmTop& form, graph::PictureBox* report, const std::string& title, int& dc)
    : work_(form, form.SSTab1, title, "しばらくお待ちください。", true) {
  // The font is captured at construction, so whatever a build sets is undone at exit.
  const graph::PictureFont font = report ? report->Font() : graph::PictureFont{};
  // dc is captured by reference, so the variable passed in must outlive the guard.
  work_.atExit([&dc, report, font] {
    if (dc != 0) graph::releaseHDC(dc);
    dc = 0;
    graph::gPrintMode = 0;
    if (report) report->Font() = font;
  });
}

bool beginSheetPage(int& dc, graph::PictureBox* report) {
  report->setScaleMode(graph::PictureBox::kPixels);
  // For example, a width of 840 pixels gives a height of 594.
  report->resize(report->width(), static_cast<int>(std::nearbyint(report->width() * 297.0 / 420.0)));
  report->Cls();
  report->setScaleLeft(0);
  report->setScaleWidth(420);
  // Top 297 with height -297 puts y = 0 at the bottom, so y grows upward.
  report->setScaleTop(297);
  report->setScaleHeight(-297);
  graph::gPrintPicture = report;
  return graph::BeginDrawEMF(dc, 0, 0, 420, 297, report);
}

void sheetText(int dc, const graph::PictureBox* report, const graph::PictureBox* measure, const std::string& text,
               double x, double y, int size, int orientation, int anchor) {
  std::string font = "ＭＳ ゴシック";
  int colour = 0;
  graph::typTextBox none;
  graph::DrawStringPos(dc, report, measure, text, x, y, font, size, colour, orientation, none, anchor);
}

}  // namespace reports
