/*
 * Fills the profile grid of page8 with one row per loaded profile, numbered from 1, and copies the
 * KP display and unit choices of page1 onto the page's export options.
 */
#include "reports/printing/report_tab.h"

#include "core/file_paths.h"
#include "core/text_routines.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "platform/qt/table_grid.h"
#include "profiles/profile_lists.h"

namespace reports {

void Init_帳票(mainwindow::frmTop& top) {
  const core::typProject& project = profiles::loadedProject(top);
  mainwindow::ReportPage& page = *top.page8;
  platform::TableGrid grid(page.ssProfile情報);
  grid.setMaxRows(project.ProfileCount);
  grid.setRedraw(false);
  for (int k = 1; k <= project.ProfileCount; ++k) {
    const core::typProfile& profile = project.Profiles[static_cast<size_t>(k)];
    const core::typERDHeader& h = profile.ERDHeader;
    // The length is the step times the gaps between samples, and the end KP adds or subtracts a
    // thousandth of it: 101 samples of step 0.5 give 50.00 and, from start 2, an end of 2.0500
    // increasing or 1.9500 decreasing.
    const double length = (h.NumSamples - 1) * h.Step;
    const double start = core::uUnset2Zero(h.StartKP);
    const bool increasing = h.KPDirection == 0;
    grid.setText(1, k, core::flGetFileNameNonExt(profile.FileName));
    grid.setText(2, k, std::to_string(h.NumSamples));
    grid.setText(3, k, core::FormatNumber(h.Step, "0.0000"));
    grid.setText(4, k, core::FormatNumber(length, "0.00"));
    grid.setText(5, k, core::FormatNumber(start, "0.0000"));
    grid.setText(6, k, core::FormatNumber(increasing ? start + length / 1000 : start - length / 1000, "0.0000"));
    grid.setText(7, k, increasing ? "＋" : "－");
  }
  grid.setRedraw(true);

  const bool kpDisplay = top.page1->optKP位置表示[0]->isChecked();
  page.optKP位置表示_Exls[kpDisplay ? 0 : 1]->setChecked(true);
  // With the KP display chosen, the export picture and both unit options are disabled.
  for (QWidget* w : {static_cast<QWidget*>(page.pic_Exls), static_cast<QWidget*>(page.optKP単位_Exls[0]),
                     static_cast<QWidget*>(page.optKP単位_Exls[1])})
    w->setEnabled(!kpDisplay);
  page.optKP単位_Exls[top.page1->optKP単位[0]->isChecked() ? 0 : 1]->setChecked(true);
}

}  // namespace reports
