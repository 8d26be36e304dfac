/*
 * Handlers for the Filter page. ReDraw_Filter draws the profile selected in lstFilter with the
 * filter result its record already holds, unless group display is on. It then stores the drawn
 * frame so the mouse-move handler can turn pointer positions into data coordinates. The
 * filter-mode options enable the parameter boxes of the chosen mode and mark every profile's
 * filter result invalid, which disables export and registration until the next filter run.
 * installFilterPage stores the redraw routine in the window and connects the radio buttons and the
 * picture's mouse move.
 */
#include "pages/filter_page.h"

#include "core/logs.h"
#include "core/settings.h"
#include "graph/graph_records.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "pages/driver_support.h"
#include "pages/graph_stack.h"
#include "pages/result_graphs.h"
#include "platform/qt/form_routines.h"
#include "profiles/position_display_options.h"

#include <QListWidget>

namespace pages {

using mainwindow::frmTop;

void ReDraw_Filter(frmTop& top) {
  mainwindow::FilterPage& page = *top.page2;
  try {
    // Group display only clears the picture; the return skips clearing the page's redraw flag.
    if (top.chkDispGrp->isChecked()) {
      mainwindow::clearPicture(page.picFilter);
      return;
    }
    // List rows count from 0 and profile numbers from 1, so row 0 is profile 1; with no selection
    // currentRow() is −1, giving 0. A null profile ends the redraw without drawing.
    const core::typProfile* profile = profileAt(top, page.lstFilter->currentRow() + 1);
    if (!profile) return;
    core::typGraphOption& option = core::g表示オプション.FilterOption;
    // The graph is drawn also without the key, with the captions read last (empty at first).
    core::Get表示オプション("フィルター_表示オプション", "Profile", option);
    profiles::getParam_表示オプション(top);
    page.picFilter->show();
    graph::gMarkerCount = 0;
    DrawHigtpassFillter(top, *profile, option);
    // The pointer handler reads coordinates against this copy, so it must be taken after
    // DrawHigtpassFillter has set the current frame.
    graph::gFrameFilter = graph::gCurFrame;
    // Reached only after a successful draw; an exception leaves the page flagged for redraw.
    top.setNeedsRedraw(2, false);
  } catch (const std::exception&) {
    core::ShowErrorBox("ReDraw_Filter");
  }
}

// Index 0 enables only the long-wave boxes, 1 only the short-wave ones, and 2 and 3 both; 4 and 5
// change only txtBandFilter[2]. Every index, unknown ones included, still invalidates the results
// below.
void optFilter_Click(frmTop& top, int index) {
  mainwindow::FilterPage& page = *top.page2;
  const auto enableLong = [&](bool on) {
    page.lblFilter[0]->setEnabled(on);
    page.lblFilter[1]->setEnabled(on);
    page.txtBandFilter[0]->setEnabled(on);
  };
  const auto enableShort = [&](bool on) {
    page.lblFilter[2]->setEnabled(on);
    page.lblFilter[3]->setEnabled(on);
    page.txtBandFilter[1]->setEnabled(on);
  };
  switch (index) {
    case 0:
      enableLong(true), enableShort(false);
      break;
    case 1:
      enableLong(false), enableShort(true);
      break;
    case 2:
    case 3:
      enableLong(true), enableShort(true);
      break;
    case 4:
      page.txtBandFilter[2]->setEnabled(false);
      break;
    case 5:
      page.txtBandFilter[2]->setEnabled(true);
      break;
    default:
      break;
  }
  // Results of the previous mode must not be written or registered until the next filter run.
  top.cmdMakeErd[0]->setEnabled(false);
  top.cmdProfile登録[0]->setEnabled(false);
  top.cmdProfile登録[1]->setEnabled(false);
  // Profile numbers run 1..ProfileCount; a number with no profile is skipped.
  for (int k = 1; k <= top.loadedProject.ProfileCount; ++k)
    if (core::typProfile* p = profileAt(top, k)) p->Analysis.Filter.Valid = false;
}

void optExport_Click(frmTop& top, int index) {
  mainwindow::FilterPage& page = *top.page2;
  // Index 0 enables the title box and moves the focus into it; index 1 disables it; other indexes
  // change nothing.
  if (index == 0) {
    page.lblTitle移動平均->setEnabled(true);
    page.txtTitle移動平均->setEnabled(true);
    platform::uSetFocus(page.txtTitle移動平均);
  } else if (index == 1) {
    page.lblTitle移動平均->setEnabled(false);
    page.txtTitle移動平均->setEnabled(false);
  }
}

void picFilter_MouseMove(frmTop& top, int, int, double x, double y) { showPointer(top, x, y, graph::gFrameFilter); }

void installFilterPage(frmTop& top) {
  // The lambdas capture this pointer, and each connection uses the window as its context object,
  // so Qt drops them with the window.
  frmTop* window = &top;
  top.routines.ReDraw_Filter = [window] { ReDraw_Filter(*window); };
  mainwindow::FilterPage& page = *top.page2;
  for (int i : page.optFilter.indexes())
    QObject::connect(page.optFilter[i], &QRadioButton::clicked, &top, [window, i] { optFilter_Click(*window, i); });
  for (int i : top.optExport.indexes())
    QObject::connect(top.optExport[i], &QRadioButton::clicked, &top, [window, i] { optExport_Click(*window, i); });
  QObject::connect(
      page.picFilter, &graph::PictureBox::MouseMove, &top,
      [window](int button, int shift, double x, double y) { picFilter_MouseMove(*window, button, shift, x, y); });
}

}  // namespace pages
