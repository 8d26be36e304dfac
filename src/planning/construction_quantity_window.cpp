/*
 * A modal dialog takes pavement layers from a grid (name, thickness in m, from and to KP), then
 * checks and reads them. It runs the quantity calculation on the two profiles held in the shared
 * tool-profile list and writes the total cut and per-layer fill areas into the locked result
 * columns. setConstructionQuantityInputs must fill that list, with the surface before repair as
 * item 1 and the ideal shape as item 2, before Go is pressed. The layers and results stay in the
 * window between runs.
 */
#include "planning/construction_quantity_window.h"

#include "core/app_globals.h"
#include "core/grid_routines.h"
#include "core/logs.h"
#include "core/profile_records.h"
#include "core/run_time_error.h"
#include "core/text_routines.h"
#include "mainwindow/controls.h"
#include "mainwindow/dialog_controls.h"
#include "mainwindow/twips.h"
#include "platform/message_box.h"
#include "platform/qt/form_routines.h"
#include "platform/qt/table_grid.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <stdexcept>

namespace planning {

using mainwindow::makeButton;
using mainwindow::makeFrame;
using mainwindow::makeGrid;
using mainwindow::makeLabel;

namespace {

}  // namespace

frm施工数量算出::frm施工数量算出(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frm施工数量算出"));
  setWindowTitle(QStringLiteral(" 施工数量算出機能"));
  setModal(true);
  resize(mainwindow::toPixels(9600), mainwindow::toPixels(5400));
  Frame1 = makeFrame(this, QStringLiteral("Frame1"), QStringLiteral(" 施工数量算出"), {120, 60, 9360, 4380});
  ss = makeGrid(Frame1, QStringLiteral("ss"), {120, 300, 9120, 3960});
  {
    platform::TableGrid grid(ss);
    grid.setMaxCols(kColumns);
    grid.setMaxRows(kRows);
    grid.setText(1, 0, "層名");
    grid.setText(5, 0, "切り");
    grid.setText(6, 0, "埋め");
    // The results are written only by the window.
    for (int r = 1; r <= kRows; ++r) {
      grid.setLocked(5, r, true);
      grid.setLocked(6, r, true);
    }
    grid.setLockBackColor(mainwindow::kButtonFace);
  }
  ss->horizontalHeader()->setMinimumHeight(mainwindow::toPixels(480));
  for (int c = 0; c < kColumns; ++c) ss->setColumnWidth(c, mainwindow::toPixels(c == 0 ? 1800 : 1350));
  lbl_初期値 =
      makeLabel(this, QStringLiteral("lbl_初期値"), QStringLiteral("セルをクリアする"), {120, 4560, 2400, 300});
  lbl_初期値->setCursor(Qt::PointingHandCursor);
  cmdGo = makeButton(this, QStringLiteral("cmdGo"), QStringLiteral("実行"), {6000, 4560, 1620, 480});
  cmdCancel = makeButton(this, QStringLiteral("cmdCancel"), QStringLiteral("閉じる"), {7800, 4560, 1620, 480});

  connect(cmdGo, &QPushButton::clicked, this, [this] { cmdGo_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  mainwindow::onLabelClick(lbl_初期値, [this] { lbl_初期値_Click(); });

  // Form_Load
  setGridHeader_施工数量算出();
  platform::TableGrid grid(ss);
  core::SS_ClearSheet(grid);
  platform::uFormCenter(this);
}

frm施工数量算出::~frm施工数量算出() = default;

void frm施工数量算出::setGridHeader_施工数量算出() {
  platform::TableGrid grid(ss);
  grid.setText(2, 0, "厚さ\r\n(m)");
  grid.setText(3, 0, "自\r\n(KP)");
  grid.setText(4, 0, "至\r\n(KP)");
}

bool frm施工数量算出::chkParam_施工数量算出() {
  platform::TableGrid grid(ss);
  // Selects the offending cell and returns false, so each check can simply return fail(...).
  const auto fail = [&](int col, int row, const char* message) {
    // The results of an earlier execution no longer belong to the grid.
    clearResults();
    m_ = 0;
    layers_.clear();
    results_.clear();
    grid.setActiveCell(col, row);
    platform::uSetFocus(ss);
    platform::msgBox(message, platform::Buttons::OK, platform::Icon::Exclamation, "Error");
    return false;
  };
  int counted = 0;
  for (int r = 1; r <= grid.maxRows(); ++r) {
    // The first row with an empty name ends the list, so rows after a gap are never checked;
    // getParam stops at the same row.
    if (core::Trim(grid.text(1, r)).empty()) break;
    ++counted;
    const std::string thickness = core::Trim(grid.text(2, r));
    const std::string from = core::Trim(grid.text(3, r));
    const std::string to = core::Trim(grid.text(4, r));
    if (thickness.empty()) return fail(2, r, "[厚さ]が指定されていません。");
    if (from.empty()) return fail(3, r, "[自 KP]が指定されていません。");
    if (to.empty()) return fail(4, r, "[至 KP]が指定されていません。");
    // A row that fails several checks reports only the first one, in this order.
    if (!core::parseNumber(thickness)) return fail(2, r, "[厚さ]は数値で指定してください。");
    if (!core::parseNumber(from)) return fail(3, r, "[自 KP]は数値で指定してください。");
    if (!core::parseNumber(to)) return fail(4, r, "[至 KP]は数値で指定してください。");
    // Only the thickness must be non-negative; the KPs may have any sign.
    if (*core::parseNumber(thickness) < 0) return fail(2, r, "[厚さ]は 0 以上で指定してください。");
  }
  if (counted == 0) return fail(1, 1, "データが１件も指定されていません。");
  return true;
}

void frm施工数量算出::getParam_施工数量算出() {
  platform::TableGrid grid(ss);
  // Sized for every grid row, then cut to the counted layers plus the unused element 0.
  layers_.assign(static_cast<std::size_t>(grid.maxRows()) + 1, typQuantityLayer{});
  m_ = 0;
  for (int r = 1; r <= grid.maxRows(); ++r) {
    const std::string name = core::Trim(grid.text(1, r));
    if (name.empty()) break;
    ++m_;
    typQuantityLayer& layer = layers_[static_cast<std::size_t>(m_)];
    layer.層名 = name;
    // Thickness is entered in metres and stored in millimetres, so 0.05 becomes 50.
    layer.厚さ = core::uCDbl(core::Trim(grid.text(2, r))) * 1000.0;
    layer.自KP = core::uCDbl(core::Trim(grid.text(3, r)));
    layer.至KP = core::uCDbl(core::Trim(grid.text(4, r)));
  }
  layers_.resize(static_cast<std::size_t>(m_) + 1);
}

void frm施工数量算出::clearResults() {
  platform::TableGrid grid(ss);
  core::SS_ForEachCell(grid);
  grid.clearText(5, 1, grid.maxCols(), grid.maxRows());
}

void frm施工数量算出::set施工数量算出結果() {
  clearResults();
  platform::TableGrid grid(ss);
  // With more than one layer, the single cut cell spans m_ rows, one for each fill row beside it.
  if (m_ > 1) grid.addSpan(5, 1, 1, m_);
  const int n = mainwindow::gToolProfiles.Items[1].Header.NumSamples;
  // The last point's running areas are the totals; n is read from the same item 1 that the
  // calculation used.
  grid.setText(5, 1, core::FormatNumber(results_[static_cast<std::size_t>(n)].切削面積_累加, "0.00000"));
  for (int j = 1; j <= m_; ++j)
    grid.setText(6, j, core::FormatNumber(results_[static_cast<std::size_t>(n)].埋め[j].面積_累加, "0.00000"));
}

void frm施工数量算出::cmdGo_Click() {
  try {
    if (!chkParam_施工数量算出()) return;
    getParam_施工数量算出();
    const mainwindow::typToolProfileList& inputs = mainwindow::gToolProfiles;
    // Items needs elements 0..2, with the surface before repair at 1 and the ideal shape at 2.
    if (inputs.Count < 2 || inputs.Items.size() < 3)
      throw std::invalid_argument("施工数量算出: the surface before repair and the ideal shape are not given");
    Cal_施工数量算出(inputs.Items[1], inputs.Items[2], layers_, m_, results_);
    set施工数量算出結果();
  } catch (const std::exception& e) {
    // Refused input is handled by its own box and never reaches here; this catches failures from
    // reading the inputs, computing and writing the results.
    core::ShowErrorBox("cmdGo_Click", core::errorDescription(e));
  }
}

void frm施工数量算出::cmdCancel_Click() { close(); }

void frm施工数量算出::lbl_初期値_Click() {
  platform::TableGrid grid(ss);
  core::SS_ForEachCell(grid);
  core::SS_ClearSheet(grid);
}

void setConstructionQuantityInputs(const core::typProfile& profile, const std::string& displayName,
                                   const std::string& idealName, const std::vector<double>& idealShape) {
  const core::typERDHeader& h = profile.ERDHeader;
  const int n = profile.Analysis.PointCount;
  // Both sources need elements 0..n, because n + 1 values are copied with element 0 included.
  if (static_cast<int>(idealShape.size()) <= n || static_cast<int>(h.Elevations.size()) <= n)
    throw std::invalid_argument("施工数量算出: the ideal shape is shorter than the profile");
  mainwindow::typToolProfileList& list = mainwindow::gToolProfiles;
  list.Count = 2;
  list.Items.assign(3, mainwindow::typToolProfile{});
  for (int k = 1; k <= 2; ++k) {
    mainwindow::typToolProfile& entry = list.Items[static_cast<std::size_t>(k)];
    entry.Name = k == 1 ? displayName : idealName;
    core::typERDHeader& e = entry.Header;
    e.NumChannels = 1;
    e.NumSamples = n;
    e.NumSamplesHeader = n;
    // The calculation takes the step in km, so the profile's step is divided by 1000 (for example,
    // 5 becomes 0.005).
    e.Step = h.Step / 1000.0;
    e.StartKP = core::uUnset2Zero(h.StartKP);
    e.KPDirection = h.KPDirection;
    // Both entries copy the first n + 1 values from index 0, which keeps the 1-based point
    // numbering.
    e.Elevations.assign(k == 1 ? h.Elevations.begin() : idealShape.begin(),
                        (k == 1 ? h.Elevations.begin() : idealShape.begin()) + n + 1);
  }
}

void showConstructionQuantityWindow(QWidget* owner) {
  // The dialog lives only for this call; exec blocks until it closes, and its layers and results
  // go with it.
  frm施工数量算出 window(owner);
  window.exec();
}

}  // namespace planning
