/*
 * Moves a study target between the project and the two adjustment grids of the M-wave page.
 * get調整波長情報 builds the target's tops and valleys from the profile's own extremes plus column 4 of
 * each grid, after rejecting non-numeric thicknesses. set調整波長情報 writes those columns back,
 * recomputes M' and fills column 3 of the valley grid. Profiles are addressed by number from 1,
 * and a bad number raises SubscriptOutOfRange.
 */
#include "repair/study_targets.h"

#include "core/run_time_error.h"
#include "core/text_routines.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "platform/message_box.h"
#include "platform/qt/form_routines.h"
#include "platform/qt/table_grid.h"
#include "repair/study_recalculation.h"

#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>

namespace repair {

namespace {

// The number must lie in 1..ProfileCount and also fit the vector; otherwise SubscriptOutOfRange is
// raised instead of indexing.
core::typProfile& profileAt(mainwindow::frmTop& top, int number) {
  core::typProject& project = top.loadedProject;
  if (number < 1 || number > project.ProfileCount || number >= static_cast<int>(project.Profiles.size()))
    core::raise(core::ErrorNumber::SubscriptOutOfRange);
  return project.Profiles[number];
}

int lastSelectedRow(const QListWidget* list) {
  int last = -1;
  // Returns the highest selected row, or -1 when none is selected.
  for (int i = 0; i < list->count(); ++i) {
    if (list->item(i)->isSelected()) last = i;
  }
  return last;
}

}  // namespace

bool chkDat_谷厚さ(mainwindow::frmTop& top) {
  QTableWidget* widget = top.page11->ss調整波長[1];
  platform::TableGrid valleys(widget);
  // Grid rows are numbered from 1, and the first bad cell stops the scan.
  for (int r = 1; r <= valleys.maxRows(); ++r) {
    const std::string text = core::Trim(valleys.text(4, r));
    if (text.empty() || core::parseNumber(text)) continue;
    top.page11->SSTab_調整波長->setCurrentIndex(1);
    valleys.setActiveCell(4, r);
    platform::uSetFocus(widget);
    platform::msgBox("厚さの入力は数値で指定して下さい。\n\n行：" + std::to_string(r) + "  KP：" +
                         core::Trim(valleys.text(1, r)) + "\nデータ：" + text,
                     platform::Buttons::OK, platform::Icon::Exclamation, "警告");
    return false;
  }
  return true;
}

bool get調整波長情報(mainwindow::frmTop& top, int profileNumber, const std::string& name, core::typMWaveStudy& target) {
  if (!chkDat_谷厚さ(top)) return false;
  const core::typRepairAux& own = profileAt(top, profileNumber).Analysis.RepairStudy.Extremes;
  platform::TableGrid tops(top.page11->ss調整波長[0]);
  platform::TableGrid valleys(top.page11->ss調整波長[1]);
  target.Name = core::Trim(name);

  core::typRepairAux& lists = target.Extremes;
  // Only rows present in both the grid and the profile's list are taken. Example: 12 grid rows and
  // 10 profile tops give 10 points.
  const int n = std::min(tops.maxRows(), own.PointCount);
  lists.PointCount = n;
  lists.Points.assign(static_cast<size_t>(n) + 1, {});
  for (int r = 1; r <= n; ++r) {
    lists.Points[r] = own.Points[r];
    // Any non-zero value in column 4 stores exclusion mark 1.
    lists.Points[r].Excluded = tops.value(4, r) == 0 ? 0 : 1;
  }
  const int m = std::min(valleys.maxRows(), own.ValleyCount);
  lists.ValleyCount = m;
  lists.Valleys.assign(static_cast<size_t>(m) + 1, {});
  for (int r = 1; r <= m; ++r) {
    lists.Valleys[r] = own.Valleys[r];
    lists.Valleys[r].UserAdjustment = core::uCDblUnset(valleys.text(4, r));
  }
  return true;
}

bool set調整波長情報(mainwindow::frmTop& top, QListWidget* list, core::typMWaveStudy& target) {
  const int row = lastSelectedRow(list);
  // With no selected profile, the grids and target are left untouched and the result is success.
  if (row < 0) return true;
  core::typProfile& profile = profileAt(top, row + 1);
  platform::TableGrid tops(top.page11->ss調整波長[0]);
  platform::TableGrid valleys(top.page11->ss調整波長[1]);
  const core::typRepairAux& lists = target.Extremes;
  for (int r = 1; r <= lists.PointCount; ++r) tops.setValue(4, r, lists.Points[r].Excluded);
  for (int r = 1; r <= lists.ValleyCount; ++r) {
    const double thickness = lists.Valleys[r].UserAdjustment;
    // The grid's plain number text keeps every digit a user can type (12.4 stays 12.4).
    if (thickness == core::kUnset)
      valleys.setText(4, r, "");
    else
      valleys.setValue(4, r, thickness);
  }

  const core::typProfileAnalysis& a = profile.Analysis;
  const std::vector<double>& M = a.RepairStudy.MSet.Wave.Values;
  // The old M' values are copied before the recomputation, so a change can be found by comparing
  // them afterwards.
  const std::vector<double> before = target.MDashSet.Wave.Values;
  if (!Cal_補修形状_M波の再計算(a.PointCount, M, target)) return false;
  // A new M' makes the target's M'' and ideal shape stale.
  if (target.MDashSet.Wave.Values != before) {
    target.MDoubleDashSet.Wave.Valid = false;
    target.IdealSet.Wave.Valid = false;
  }
  const std::vector<double>& MDash = target.MDashSet.Wave.Values;
  const core::typRepairAux& own = a.RepairStudy.Extremes;
  for (int r = 1; r <= own.ValleyCount; ++r) {
    const size_t i = static_cast<size_t>(own.Valleys[r].Index);
    // Each of the profile's valleys reads M' and M at the valley's point index, and at() throws if
    // that index is out of range. Example: M' 3.5 and M 1.2 show 2.3.
    valleys.setText(3, r, core::FormatNumber(MDash.at(i) - M.at(i), "0.0"));
  }
  return true;
}

}  // namespace repair
