// The plan page of the screening window: the KP information of the first selected profile and the
// plan grid, which lists its M wave and keeps column 4 = column 2 + column 3 as the user edits.
#include "core/grid_routines.h"
#include "core/run_time_error.h"
#include "mainwindow/tool_inputs.h"
#include "planning/screening_calculation.h"
#include "planning/screening_window.h"
#include "platform/qt/table_grid.h"

#include <QHeaderView>
#include <QSignalBlocker>

namespace planning {

using namespace mainwindow;

namespace {
constexpr int kPlanColumns = 5;
constexpr int kStartRows = 500;
}  // namespace

void frmスクリーニング::setupPlanGrid() {
  const QSignalBlocker quiet(ss計画);
  platform::TableGrid grid(ss計画);
  grid.setMaxCols(kPlanColumns);
  grid.setMaxRows(kStartRows);
  const char* headers[] = {"KP", "厚さ", "計画高", "近傍のKP", "M波"};
  for (int c = 1; c <= kPlanColumns; ++c) grid.setText(c, 0, headers[c - 1]);
  ss計画->setColumnHidden(3, true);
  ss計画->setColumnHidden(4, true);
  ss計画->verticalHeader()->setDefaultSectionSize(toPixels(255));
  for (int c = 0; c < kPlanColumns; ++c) ss計画->setColumnWidth(c, toPixels(1050));
  cmdClear_Click();
}

void frmスクリーニング::cmdClear_Click() {
  const QSignalBlocker quiet(ss計画);
  platform::TableGrid grid(ss計画);
  grid.setRedraw(false);
  core::SS_ClearSheet(grid);
  grid.setRedraw(true);
}

void frmスクリーニング::showPlanDebugColumns() {
  ss計画->setColumnHidden(3, false);
  ss計画->setColumnHidden(4, false);
}

void frmスクリーニング::ShowKPInfo() {
  const std::vector<int> positions = selectedRecords();
  if (positions.size() < 2) return;
  lblKP情報->setText(QString::fromStdString(KPInfoText(gScreeningInput[static_cast<size_t>(positions[1])])));
}

void frmスクリーニング::FillPlanGrid() {
  const std::vector<int> positions = selectedRecords();
  if (positions.size() < 2) return;
  const typScreeningInput& R = gScreeningInput[static_cast<size_t>(positions[1])];
  const int n = R.PointCount;
  const bool screened = ScreeningTooShortReason(R).empty();
  if (screened && R.MiddleWave.Values.size() < static_cast<size_t>(n) + 1)
    core::raise(core::ErrorNumber::SubscriptOutOfRange);
  const QSignalBlocker quiet(ss計画);
  platform::TableGrid grid(ss計画);
  grid.setRedraw(false);
  grid.setMaxRows(n);
  for (int r = 1; r <= n; ++r)
    grid.setText(2, r, screened ? PlanGridText(R.MiddleWave.Values[static_cast<size_t>(r)]) : std::string());
  grid.setRedraw(true);
}

void frmスクリーニング::writePlanCell(int column, int row, const std::string& text) {
  const QSignalBlocker quiet(ss計画);
  platform::TableGrid(ss計画).setText(column, row, text);
}

void frmスクリーニング::ss計画_Change(int column, int row) {
  const platform::TableGrid grid(ss計画);
  const std::optional<PlanCellWrite> write = PlanGridChange(column, grid.text(2, row), grid.text(column, row));
  // The program's own write raises no change of its own, so the two columns never feed each other.
  if (write) writePlanCell(write->column, row, write->text);
}

}  // namespace planning
