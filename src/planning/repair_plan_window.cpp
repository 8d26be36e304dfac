/*
 * Runs the modal repair-plan window. In it, an M-wave study target of one profile is linearised
 * into plan points, points are excluded in a grid, and the thickness adjustment and its IRI are
 * recomputed and drawn. showRepairPlanWindow passes the loaded project and the target through two
 * globals, hides the main window while the dialog runs and copies the project back afterwards. The
 * window edits its own copies, project and currentTarget, and Form_Unload writes project back to
 * the global. Linearising fills the grid, Redraw reads the exclusions back and recalculates, and
 * Save stores the target as a named plan item of the profile's study list.
 */
#include "planning/repair_plan_window.h"

#include "core/app_globals.h"
#include "core/logs.h"
#include "core/run_time_error.h"
#include "core/settings.h"
#include "core/text_routines.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "mainwindow/twips.h"
#include "platform/event_loop.h"
#include "platform/message_box.h"
#include "platform/qt/form_routines.h"
#include "platform/qt/table_grid.h"
#include "profiles/position_display_options.h"
#include "repair/repair_plan.h"
#include "repair/study_target_commands.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace planning {

// Inputs read by the constructor; g補修計画入力 also carries the edited project back after the window
// unloads.
core::typProject g補修計画入力;
core::typMWaveStudy g補修計画対象;
// Entries 1 and 2 hold the frames of graph panes 0 and 1.
std::array<graph::typGraphFrame, 4> gFrame補修計画;

using namespace mainwindow;

namespace {

constexpr double kDesignWidth = 15180;   // below this width or
constexpr double kDesignHeight = 10980;  // this height the controls keep their places
// Design sizes in twips, used when the controls are built.
constexpr double kSideWidth = 4500;
constexpr double kPaneHeight = 3400;
constexpr double kScrollWidth = 255;
// Put before every name that a user gives to a new plan item.
const char* const kPrefix = "[間]";

// The 1-based number of the last selected entry of a page list, 0 when none is selected.
int lastSelected(const QListWidget* list) {
  int count = 0;
  std::vector<int> positions;
  std::vector<std::string> texts;
  platform::subGetSelectList(list, count, positions, texts);
  // Positions are 1-based, so entry count is the last selected one.
  return count > 0 ? positions[static_cast<size_t>(count)] : 0;
}

// True when a page list has exactly this profile selected, so its study-item list shows it.
bool listShowsProfile(const QListWidget* list, int profile) {
  int count = 0;
  std::vector<int> positions;
  std::vector<std::string> texts;
  platform::subGetSelectList(list, count, positions, texts);
  return count == 1 && positions[1] == profile;
}

// The first repair-plan item of the list with this name, 0 when there is none.
int findPlanItem(const core::typMWaveStudyList& items, const std::string& name) {
  for (int k = 1; k <= items.Count && k < static_cast<int>(items.Items.size()); ++k) {
    const core::typMWaveStudy& item = items.Items[static_cast<size_t>(k)];
    // Only items flagged as thickness plans count, so a plain study item with the same name is
    // never returned.
    if (item.Plan.ThicknessMode && core::uStrEqual(item.Name, name)) return k;
  }
  return 0;
}

}  // namespace

// Parentless and modal; all controls exist before Form_Load reads into them.
frm補修計画::frm補修計画(frmTop& top) : QDialog(nullptr), top_(top) {
  setObjectName(QStringLiteral("frm補修計画"));
  setWindowTitle(QStringLiteral(" 補修計画"));
  setModal(true);
  build();
  Form_Load();
}

// Form_Unload runs once, however many of the destructor, closeEvent and done call it.
frm補修計画::~frm補修計画() { Form_Unload(); }

// Lays every control out at its design place in twips. Only the third tab page gets content; the
// other pages stay empty and are hidden later. The control arrays use fixed indexes that the rest
// of the window relies on: pnlTab 11, picBase, picPanel and VScroll 5, cmdSrideer 9, and
// picFrame_中波長 1.
void frm補修計画::build() {
  resize(toPixels(kDesignWidth), toPixels(kDesignHeight));
  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  const char* tabs[] = {"プロファイル", "3波長分解", "Ｍ波", "Ｓ波", "理想形状案"};
  QWidget* mTab = nullptr;
  for (int i = 0; i < 5; ++i) {
    auto* page = new QWidget;
    SSTab1->addTab(page, QString::fromUtf8(tabs[i]));
    if (i == 2) mTab = page;
  }
  setGeometryTwips(SSTab1, 60, 60, kDesignWidth - 120, kDesignHeight - 420);
  QFrame* tabPanel = makePanel(mTab, QStringLiteral("pnlTab"), {60, 60, kDesignWidth - 280, kDesignHeight - 900});
  pnlTab.add(11, tabPanel);

  // The side panel: study targets, commands, linearisation and the adjustment grid.
  QFrame* side = makePanel(tabPanel, QStringLiteral("picFrame_中波長"), {60, 60, kSideWidth, 7900});
  picFrame_中波長.add(1, side);
  cmdSrideer.add(
      9, makeButton(tabPanel, QStringLiteral("cmdSrideer"), QStringLiteral("<"), {60 + kSideWidth, 3800, 150, 600}));
  lbl検討対象 = makeLabel(side, {}, QStringLiteral("M波選択(検討対象)"), {60, 60, 4380, 255});
  lst検討対象 = makeList(side, QStringLiteral("lst検討対象"), {60, 330, 4380, 1500}, false);
  const char* commands[] = {"再描画", "保存", "新規作成", "初期化"};
  for (int i = 0; i < 4; ++i) {
    // Commands 0 and 1 sit at the bottom of the side panel, and 2 and 3 near its top: command 3
    // lands at left 60 + 2220 = 2280, top 1890.
    const Twips g = i >= 2 ? Twips{60 + (i - 2) * 2220.0, 1890, 2160, 400} : Twips{60 + i * 2220.0, 7380, 2160, 400};
    member(cmd調整波長, i, makeButton(side, QStringLiteral("cmd調整波長"), QString::fromUtf8(commands[i]), g));
  }
  // Redraw and Save stay disabled until a linearisation or a redraw has succeeded.
  cmd調整波長[0]->setEnabled(false);
  cmd調整波長[1]->setEnabled(false);
  chk等間隔調整 = makeCheck(side, QStringLiteral("chk等間隔調整"), QStringLiteral("等間隔調整"), {60, 2380, 1500, 300});
  const char* labels[] = {"間隔：", "KP →", "KP で", "m毎"};
  const Twips labelPlaces[] = {
      {60, 2760, 600, 300}, {1560, 2760, 500, 300}, {3360, 2760, 500, 300}, {1560, 3160, 500, 300}};
  for (int i = 0; i < 4; ++i)
    member(lbl_間隔, i, makeLabel(side, QStringLiteral("lbl_間隔"), QString::fromUtf8(labels[i]), labelPlaces[i]));
  member(cboFromTo, 0, makeCombo(side, QStringLiteral("cboFromTo"), {660, 2720, 880, 330}));
  member(cboFromTo, 1, makeCombo(side, QStringLiteral("cboFromTo"), {2060, 2720, 1280, 330}));
  // Both stretch combos take typed KP values as well as the offered ones.
  for (int i : {0, 1}) cboFromTo[i]->setEditable(true);
  txt_直線化間隔 = makeText(side, QStringLiteral("txt_直線化間隔"), {660, 3120, 880, 330});
  txt_直線化間隔->setText(QStringLiteral("10"));
  cmd直線化 = makeButton(side, QStringLiteral("cmd直線化"), QStringLiteral("直線化"), {3060, 3100, 1380, 400});

  SSTab_調整波長 = new QTabWidget(side);
  SSTab_調整波長->setObjectName(QStringLiteral("SSTab_調整波長"));
  setGeometryTwips(SSTab_調整波長, 60, 3600, 4380, 3700);
  auto* gridTab = new QWidget;
  SSTab_調整波長->addTab(gridTab, QStringLiteral("調整点"));
  member(pnl調整波長, 0, makePanel(gridTab, QStringLiteral("pnl調整波長"), {0, 60, 4300, 3200}));
  member(ss調整波長, 0, makeGrid(pnl調整波長[0], QStringLiteral("ss調整波長"), {60, 60, 4180, 3080}));
  {
    platform::TableGrid grid(ss調整波長[0]);
    grid.setMaxCols(4);
    // The grid has no rows until a linearisation fills it; row 0 holds the headers.
    grid.setMaxRows(0);
    const char* headers[] = {"KP", "前距離", "後距離", "除外対象"};
    for (int c = 1; c <= 4; ++c) grid.setText(c, 0, headers[c - 1]);
  }
  fitColumnsToGrid(ss調整波長[0]);

  const char* orders[] = {"M波/厚変化/IRI", "M波/IRI/厚変化", "厚変化/IRI/M波"};
  for (int i = 0; i < 3; ++i)
    member(optM波表示順序, i,
           makeOption(tabPanel, QStringLiteral("optM波表示順序"), QString::fromUtf8(orders[i]),
                      {4800 + i * 1900.0, 60, 1850, 300}));
  optM波表示順序[0]->setChecked(true);

  // The graph base: a panel of two panes scrolled by a vertical bar.
  const double baseLeft = 60 + kSideWidth + 250;
  QFrame* base =
      makePanel(tabPanel, QStringLiteral("picBase"), {baseLeft, 420, kDesignWidth - 280 - baseLeft - 200, 7540});
  picBase.add(5, base);
  ScrollBar* scroll = makeVScroll(base, QStringLiteral("VScroll"),
                                  {widthOf(base) - kScrollWidth - 70, 0, kScrollWidth, heightOf(base) - 80});
  VScroll.add(5, scroll);
  scrollWithWheel(base, scroll);
  QFrame* panel = makePanel(base, QStringLiteral("picPanel"), {0, 0, widthOf(base) - kScrollWidth - 70, 7000});
  setBorderNone(panel);
  picPanel.add(5, panel);
  // Two panes 3400 twips high and 100 apart: the second starts at 100 + 3500 = 3600.
  for (int i = 0; i < 2; ++i)
    pic中波長.add(i, makePicture(panel, QStringLiteral("pic中波長"),
                                 {100, 100 + i * (kPaneHeight + 100), widthOf(panel) - 200, kPaneHeight}));
  picTemp = makePicture(this, QStringLiteral("picTemp"), {0, 0, 3000, 600});
  picTemp->hide();

  member(cmd形状調整, 0,
         makeButton(this, QStringLiteral("cmd形状調整"), QStringLiteral("<<"), {kDesignWidth - 1500, 30, 600, 330}));
  member(cmd形状調整, 1,
         makeButton(this, QStringLiteral("cmd形状調整"), QStringLiteral(">>"), {kDesignWidth - 860, 30, 600, 330}));
  // The arrow buttons lie over the tab widget's area, so they are raised above it.
  cmd形状調整[1]->setEnabled(false);
  cmd形状調整[0]->raise();
  cmd形状調整[1]->raise();

  StatusBar = new QStatusBar(this);
  StatusBar->setObjectName(QStringLiteral("StatusBar"));
  for (int i = 0; i < 3; ++i) {
    auto* label = new QLabel(StatusBar);
    label->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 1));
    StatusBar->addWidget(label, i == 2 ? 1 : 0);
  }
  setGeometryTwips(StatusBar, 0, kDesignHeight - 330, kDesignWidth, 330);

  progress.build(this);
  timResize = new QTimer(this);
  timResize->setObjectName(QStringLiteral("timResize"));
  timResize->setInterval(100);

  // Handlers.
  for (int i = 0; i < 4; ++i) connect(cmd調整波長[i], &QPushButton::clicked, this, [this, i] { cmd調整波長_Click(i); });
  connect(lst検討対象, &QListWidget::itemSelectionChanged, this, [this] { lst検討対象_Click(); });
  connect(chk等間隔調整, &QCheckBox::clicked, this, [this] { chk等間隔調整_Click(); });
  connect(cmd直線化, &QPushButton::clicked, this, [this] { cmd直線化_Click(); });
  for (int i = 0; i < 2; ++i) connect(cmd形状調整[i], &QPushButton::clicked, this, [this, i] { cmd形状調整_Click(i); });
  connect(scroll, &QScrollBar::valueChanged, this, [this] { VScroll_Change(5); });
  connect(timResize, &QTimer::timeout, this, [this] { timResize_Timer(); });
  for (int i = 0; i < 2; ++i) {
    connect(pic中波長[i], &graph::PictureBox::MouseMove, this,
            [this, i](int button, int shift, double x, double y) { pic中波長_MouseMove(i, button, shift, x, y); });
    connect(pic中波長[i], &graph::PictureBox::MouseDown, this,
            [this, i](int button, int shift, double x, double y) { pic中波長_MouseDown(i, button, shift, x, y); });
    pic中波長[i]->setMouseTracking(true);
    graph::PictureBox* pane = pic中波長[i];
    // Paints this pane's cursor over the graph: a grey vertical line, a horizontal one only on the
    // hovered pane, and a red-and-yellow ring of radius 7.5 around a picked point. A negative
    // coordinate draws nothing.
    pane->setOverlayPainter([this, i, pane](QPainter& painter) {
      const Cursor& c = cursors_[static_cast<size_t>(i)];
      const QPen grey(QColor(128, 128, 128));
      painter.setPen(grey);
      if (c.x >= 0) painter.drawLine(QPointF(c.x, 0), QPointF(c.x, pane->height()));
      if (c.horizontal && c.y >= 0) painter.drawLine(QPointF(0, c.y), QPointF(pane->width(), c.y));
      if (c.ringX >= 0) {
        painter.setPen(QPen(QColor(255, 0, 0)));
        painter.setBrush(QColor(255, 255, 0));
        painter.drawEllipse(QPointF(c.ringX, c.ringY), 7.5, 7.5);
      }
    });
  }
}

// ---- Loading and unloading ----

void frm補修計画::Form_Load() {
  relayout_ = RelayoutPasses(kDesignWidth - 120, kDesignHeight - 420);
  subInit_補修計画();
  setView_補修計画_初期();
  setList_検討対象();
  ReDraw_補修計画();
}

// Copies the globals into the window, sizes it like the main window, and reads the selected
// profiles and the settings; currentTarget and referenceTarget start equal.
void frm補修計画::subInit_補修計画() {
  project = g補修計画入力;
  currentTarget = g補修計画対象;
  referenceTarget = currentTarget;
  if (top_.isMaximized()) {
    setWindowState(windowState() | Qt::WindowMaximized);
  } else {
    setGeometry(top_.geometry());
  }
  mWaveProfile = lastSelected(top_.page11->lst中波長);
  idealProfile = lastSelected(top_.page13->lst理想形状);
  // A profile number past the project leaves no plan profile, so the commands that need one do
  // nothing.
  if (mWaveProfile > project.ProfileCount) mWaveProfile = 0;
  // Only the M-wave tab is shown and selected.
  for (int i = 0; i < SSTab1->count(); ++i) SSTab1->setTabVisible(i, i == 2);
  SSTab1->setCurrentIndex(2);

  for (int i : {0, 1}) cboFromTo[i]->clear();
  if (const core::typProfile* profile = planProfile()) {
    // The profile's range start and end, when set, are offered in both stretch combos.
    for (double kp : {profile->ERDHeader.RangeStart, profile->ERDHeader.RangeEnd}) {
      if (kp == core::kUnset) continue;
      for (int i : {0, 1}) cboFromTo[i]->addItem(QString::fromStdString(core::uFormatTrimZero(kp)));
    }
  }
  for (int i : {0, 1}) {
    cboFromTo[i]->setCurrentText({});
    cboFromTo[i]->hide();
  }
  for (int i = 0; i < 4; ++i) lbl_間隔[i]->hide();
  txt_直線化間隔->setEnabled(false);

  // Near distance (km) and highlight colour of the adjustment grid: "distance, red, green, blue".
  const std::string setting = core::GetIniPath(core::settingsFilePath(), "補修計画", "距離近傍表示色");
  nearDistance = 0.0;
  nearColour = 0xFFFFFF;
  if (!setting.empty()) {
    std::vector<std::string> tokens;
    int count = 0;
    core::uToken(setting, ",", tokens, count);
    // For example, 0.05, 255, 200, 200 gives a near distance of 0.05 and the colour (255, 200,
    // 200); missing parts stay 255, and out-of-range parts are clamped to 0..255.
    nearDistance = core::uCDbl(tokens[0]);
    int parts[3] = {255, 255, 255};
    for (int k = 0; k < 3; ++k)
      if (k + 1 < count) parts[k] = std::clamp(core::uCLng(core::Trim(tokens[static_cast<size_t>(k) + 1])), 0, 255);
    nearColour = rgb(parts[0], parts[1], parts[2]);
  }

  mainwindow::setBackColor(pnlTab[11], kButtonFace);
  for (int i : pic中波長.indexes()) clearPicture(pic中波長[i]);
  lst検討対象->clear();
  mainwindow::setBackColor(pnl調整波長[0], kButtonFace);
  // Taken before any redraw resizes the panes; every redraw sizes the panes from it.
  paneDesignHeight_ = heightOf(pic中波長[0]);
  setHeight(picPanel[5], 11 * (paneDesignHeight_ + 100) + 100);
  mainwindow::setBackColor(picBase[5], kButtonFace);
  mainwindow::setBackColor(picPanel[5], kButtonFace);
  VScroll[5]->setMin(0);
  VScroll[5]->setSmallChange(200);
  VScroll[5]->setLargeChange(2000);
  chk等間隔調整->setChecked(false);
}

// Writes the edited project back to g補修計画入力 and empties the view; later calls return at once.
void frm補修計画::Form_Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  timResize->stop();
  g補修計画入力 = project;
  repair::EmptyMWaveView(view);
}

void frm補修計画::closeEvent(QCloseEvent* event) {
  Form_Unload();
  QDialog::closeEvent(event);
}

void frm補修計画::done(int result) {
  Form_Unload();
  QDialog::done(result);
}

// Points into the window's own project copy; null when no profile is selected or the number is out
// of range.
core::typProfile* frm補修計画::planProfile() {
  if (mWaveProfile < 1 || mWaveProfile > project.ProfileCount) return nullptr;
  return &project.Profiles[static_cast<size_t>(mWaveProfile)];
}

// ---- The view record ----

void frm補修計画::setView_補修計画_初期() {
  // All three plan waves of the view start as the plain thickness change computed from the
  // profile's M-wave, and the plan points come with it.
  if (core::typProfile* profile = planProfile()) {
    repair::SetPlanThicknessChange(profile->Analysis.PointCount, profile->Analysis.RepairStudy.MSet.Wave.Values,
                                   currentTarget);
    const core::typSeries& change = currentTarget.Plan.PlanWave;
    repair::FillMWaveView(view, *profile);
    view.PlanWave = change;
    view.PlanMDashWave = change;
    view.AdjustedPlanMDashWave = change;
    view.PlanPoints = currentTarget.Plan.PlanPoints;
  }
  ReDraw_補修計画();
}

// Unlike the initial view, each wave and the adjusted IRI come from the target's stored results;
// nothing is redrawn here.
void frm補修計画::setView_補修計画() {
  core::typProfile* profile = planProfile();
  if (!profile) return;
  repair::FillMWaveView(view, *profile);
  view.PlanWave = currentTarget.Plan.PlanWave;
  view.PlanMDashWave = currentTarget.Plan.PlanWaveCopy;
  view.AdjustedPlanMDashWave = currentTarget.Plan.AdjustedPlanWave;
  view.PlanPoints = currentTarget.Plan.PlanPoints;
  view.AdjustedIRI = currentTarget.Plan.PlanMDoubleDashSet.IRI;
}

void frm補修計画::setList_検討対象() {
  referenceTarget = currentTarget;
  // Signals are blocked, so clearing and refilling the list does not load an item through
  // lst検討対象_Click.
  const QSignalBlocker block(lst検討対象);
  lst検討対象->clear();
  const core::typProfile* profile = planProfile();
  if (!profile) return;
  const core::typMWaveStudyList& items = profile->Analysis.RepairStudy.StudyItems;
  for (int k = 1; k <= items.Count && k < static_cast<int>(items.Items.size()); ++k) {
    const core::typMWaveStudy& item = items.Items[static_cast<size_t>(k)];
    if (item.Plan.ThicknessMode) lst検討対象->addItem(QString::fromStdString(item.Name));
  }
}

// ---- Linearisation controls and the adjustment grid ----

void frm補修計画::chk等間隔調整_Click() {
  const bool v = chk等間隔調整->isChecked();
  for (int i = 0; i < 4; ++i) lbl_間隔[i]->setVisible(v);
  for (int i : {0, 1}) cboFromTo[i]->setVisible(v);
  txt_直線化間隔->setEnabled(v);
}

bool frm補修計画::stretchEndsAccepted() {
  for (int i : {0, 1}) {
    const std::string text = core::Trim(cboFromTo[i]->currentText().toStdString());
    // An empty end passes; only text that does not parse as a number is refused.
    if (!text.empty() && !core::parseNumber(text)) {
      platform::msgBox("KP の範囲は数値で指定してください。", platform::Buttons::OK, platform::Icon::Exclamation,
                       "警告");
      return false;
    }
  }
  return true;
}

void frm補修計画::getParam_直線化(int& equalInterval, double& fromKp, double& toKp, double& interval) {
  equalInterval = chk等間隔調整->isChecked() ? 1 : 0;
  fromKp = core::uCDblUnset(cboFromTo[0]->currentText().toStdString());
  toKp = core::uCDblUnset(cboFromTo[1]->currentText().toStdString());
  interval = core::uCDbl(txt_直線化間隔->text().toStdString());
  // A zero or negative interval becomes 10, in both the value and the box.
  if (interval <= 0.0) {
    txt_直線化間隔->setText(QStringLiteral("10"));
    interval = 10.0;
  }
}

// Fills one row per plan point: KP = (i − 1) × s + start, where s is Step / 1000, negated when the
// KP falls. With Step 0.25, start 12.5 and index 401, the KP is 12.6000. Each row shows the
// distances to its neighbours; two points 200 samples apart give 0.0500. The exclusion checkboxes
// start unchecked.
void frm補修計画::setGrid_調整波長(const core::typRepairAux& points) {
  profiles::getParam_表示オプション(top_);
  const core::typProfile* profile = planProfile();
  const double startKp = profile ? core::uUnset2Zero(profile->ERDHeader.StartKP) : 0.0;
  double s = profile ? profile->ERDHeader.Step / 1000.0 : 0.0;
  if (profile && profile->ERDHeader.KPDirection != 0) s = -s;

  QTableWidget* table = ss調整波長[0];
  platform::TableGrid grid(table);
  const int m = points.PointCount;
  grid.setRedraw(false);
  grid.setMaxRows(m);
  grid.setLockBackColor(kButtonFace);
  const auto index = [&points](int r) { return points.Points[static_cast<size_t>(r)].Index; };
  for (int r = 1; r <= m; ++r) {
    const int i = index(r);
    grid.setText(1, r, core::FormatNumber((i - 1) * s + startKp, "0.0000"));
    // 999 keeps the first row, which has no previous point, out of the near highlight.
    double before = 999.0;
    if (r == 1) {
      grid.setText(2, r, "-");
    } else {
      before = std::fabs(i * s - index(r - 1) * s);
      grid.setText(2, r, core::FormatNumber(before, "0.0000"));
    }
    grid.setText(3, r, r == m ? "-" : core::FormatNumber(std::fabs(index(r + 1) * s - i * s), "0.0000"));
    grid.setCellType(4, r, platform::GridCellType::CheckBox);
    grid.setValue(4, r, 0);
    // Columns 1 to 3 are written only here; the first and last points cannot be excluded.
    for (int c = 1; c <= 3; ++c) grid.setCellType(c, r, platform::GridCellType::StaticText);
    grid.setLocked(4, r, r == 1 || r == m);
    // A row is coloured and bordered when it lies within the near distance of the previous point.
    const bool near = before <= nearDistance;
    for (int c = 1; c <= 3; ++c) grid.setBackColor(c, r, near ? nearColour : 0xFFFFFFu);
    grid.setCellBorder(1, r, 3, r,
                       platform::kBorderLeft | platform::kBorderRight | platform::kBorderTop | platform::kBorderBottom,
                       platform::kDefaultBorderColor, near ? 1 : 0);
  }
  grid.setRedraw(true);
  grid.setGridVisible(true);
}

void frm補修計画::setGrid_除外対象(const core::typRepairAux& points) {
  platform::TableGrid grid(ss調整波長[0]);
  for (int r = 1; r <= points.PointCount && r <= grid.maxRows(); ++r)
    grid.setValue(4, r, points.Points[static_cast<size_t>(r)].Excluded != 0 ? 1 : 0);
  grid.setGridVisible(true);
}

// Copies the plan points, slot 0 included, into the marked points, and takes each Excluded flag
// from the grid's checkbox; the plan must hold at least rows + 1 entries. The valleys are reset to
// a single empty slot.
void frm補修計画::get除外対象(core::typMWaveStudy& target) {
  platform::TableGrid grid(ss調整波長[0]);
  const core::typRepairAux& plan = target.Plan.PlanPoints;
  core::typRepairAux& marked = target.Plan.MarkedPlanPoints;
  const int rows = std::min(grid.maxRows(), plan.PointCount);
  marked.PointCount = rows;
  marked.Points.assign(plan.Points.begin(), plan.Points.begin() + rows + 1);
  for (int r = 1; r <= rows; ++r) marked.Points[static_cast<size_t>(r)].Excluded = grid.value(4, r) == 0 ? 0 : 1;
  marked.ValleyCount = 0;
  marked.Valleys.assign(1, {});
}

bool frm補修計画::Cal_補修計画_再計算(int n, core::typMWaveStudy& target) {
  return repair::RecalculatePlanAdjustment(n, target);
}

// The thickness adjustment of the current target evaluated on the window's progress panel.
bool frm補修計画::evaluatePlan() {
  core::typProfile* profile = planProfile();
  if (!profile) return false;
  subProgressStart("補修計画の計算", "しばらくお待ちください。");
  // The panel is closed on every way out, also when the parameters were refused before the work.
  struct PanelExit {
    frm補修計画& window;
    ~PanelExit() { window.subProgressExit(); }
  } panelExit{*this};
  return repair::Cal_補修計画_厚調整(*this, *this, top_, *profile, currentTarget);
}

// Linearises the target, fills the grid from the fresh plan points and reads back their
// exclusions, all unchecked. It then recalculates and evaluates, and only after that refreshes the
// view. The first failure stops the chain and leaves the view as it was.
bool frm補修計画::lineariseAndEvaluate(core::typProfile& profile, int equalInterval, double fromKp, double toKp,
                                       double interval) {
  if (!repair::Cal_補修計画_M波直線化(top_, equalInterval, fromKp, toKp, interval, profile, currentTarget))
    return false;
  setGrid_調整波長(currentTarget.Plan.PlanPoints);
  get除外対象(currentTarget);
  if (!Cal_補修計画_再計算(profile.Analysis.PointCount, currentTarget)) return false;
  if (!evaluatePlan()) return false;
  setView_補修計画();
  return true;
}

void frm補修計画::cmd直線化_Click() {
  try {
    core::typProfile* profile = planProfile();
    if (!profile) return;
    if (!stretchEndsAccepted()) return;
    int equalInterval = 0;
    double fromKp = 0, toKp = 0, interval = 0;
    getParam_直線化(equalInterval, fromKp, toKp, interval);
    if (!lineariseAndEvaluate(*profile, equalInterval, fromKp, toKp, interval)) return;
    ReDraw_補修計画();
    cmd調整波長[0]->setEnabled(true);
    cmd調整波長[1]->setEnabled(true);
  } catch (const std::exception& e) {
    core::ShowErrorBox("cmd直線化_Click", core::errorDescription(e));
  }
}

// ---- The four commands and the list of plan items ----

void frm補修計画::cmd調整波長_Click(int index) {
  try {
    core::typProfile* profile = planProfile();
    switch (index) {
      case 3:  // 初期化
        currentTarget.Plan.ThicknessMode = false;
        setView_補修計画_初期();
        ss調整波長[0]->hide();
        break;
      // Unlike initialise, a new plan also drops the list selection, with signals blocked so that
      // no item is loaded, and makes the fresh target the reference.
      case 2:  // 新規作成
        setView_補修計画_初期();
        ss調整波長[0]->hide();
        currentTarget.Plan.ThicknessMode = false;
        referenceTarget = currentTarget;
        {
          const QSignalBlocker block(lst検討対象);
          lst検討対象->setCurrentRow(-1);
          lst検討対象->clearSelection();
        }
        break;
      case 0: {  // 再描画
        if (!profile) return;
        // The grid's exclusions go into the target before the recalculation, and the view takes
        // the adjusted wave before the IRI is evaluated.
        get除外対象(currentTarget);
        if (!Cal_補修計画_再計算(profile->Analysis.PointCount, currentTarget)) return;
        view.AdjustedPlanMDashWave = currentTarget.Plan.AdjustedPlanWave;
        if (!evaluatePlan()) return;
        view.AdjustedIRI = currentTarget.Plan.PlanMDoubleDashSet.IRI;
        ReDraw_補修計画();
        cmd調整波長[0]->setEnabled(true);
        cmd調整波長[1]->setEnabled(true);
        break;
      }
      case 1:  // 保存
        if (!profile) return;
        saveCurrentTarget();
        break;
      default:
        break;
    }
  } catch (const std::exception& e) {
    core::ShowErrorBox("cmd調整波長_Click", core::errorDescription(e));
  }
}

// Needs a plan profile, which its caller checks. With a plan item selected in the list, the target
// replaces that item after recalculation; otherwise it becomes a new item under a name the user
// gives.
void frm補修計画::saveCurrentTarget() {
  core::typProfile& profile = *planProfile();
  core::typMWaveStudyList& items = profile.Analysis.RepairStudy.StudyItems;
  const int n = profile.Analysis.PointCount;

  if (QListWidgetItem* selected = lst検討対象->currentItem(); selected && selected->isSelected()) {
    const int k = findPlanItem(items, core::Trim(selected->text().toStdString()));
    if (k == 0) return;
    get除外対象(currentTarget);
    referenceTarget = currentTarget;
    if (!Cal_補修計画_再計算(n, currentTarget)) return;
    if (!evaluatePlan()) return;
    // The item is overwritten only after recalculation and evaluation succeed, so a failed save
    // leaves it unchanged.
    currentTarget.Plan.ThicknessMode = true;
    items.Items[static_cast<size_t>(k)] = currentTarget;
    return;
  }

  // A new plan item: its stretch ends are stored, so they are checked before the name is asked;
  // its name must not be that of any study item of the profile.
  if (!stretchEndsAccepted()) return;
  const std::string answer = repair::askTargetName(
      lastName, kPrefix, [&items](const std::string& name) { return repair::findStudyTarget(items, name) != 0; });
  // An empty answer cancels the save.
  if (answer.empty()) return;
  lastName = answer;
  const std::string name = kPrefix + answer;
  currentTarget.Name = name;
  currentTarget.Plan.EqualInterval = chk等間隔調整->isChecked() ? 1 : 0;
  currentTarget.Plan.Interval = core::uCDbl(txt_直線化間隔->text().toStdString());
  currentTarget.Plan.RangeFrom = core::uCDblUnset(cboFromTo[0]->currentText().toStdString());
  currentTarget.Plan.RangeTo = core::uCDblUnset(cboFromTo[1]->currentText().toStdString());
  currentTarget.Plan.StretchUnknown = false;
  get除外対象(currentTarget);
  referenceTarget = currentTarget;
  if (!Cal_補修計画_再計算(n, currentTarget)) return;
  if (!evaluatePlan()) return;

  currentTarget.Plan.ThicknessMode = true;
  lst検討対象->addItem(QString::fromStdString(name));
  // Items is cut to Count + 1 slots before the push, so the new item lands at index Count + 1 and
  // any slots past Count are dropped: with Count 3 and six slots, it becomes item 4 of five.
  items.Items.resize(static_cast<size_t>(items.Count) + 1);
  items.Items.push_back(currentTarget);
  items.Count += 1;
  // listGuard keeps the selection change from loading the item that was just saved.
  listGuard = true;
  lst検討対象->setCurrentRow(lst検討対象->count() - 1);
  listGuard = false;
  // The main window's study-item lists get the name only where they show this profile.
  if (listShowsProfile(top_.page11->lst中波長, mWaveProfile))
    top_.lst_M波選択[0]->addItem(QString::fromStdString(name));
  if (listShowsProfile(top_.page13->lst理想形状, mWaveProfile))
    top_.lst_M波選択[1]->addItem(QString::fromStdString(name));
}

// Loads a stored plan item: makes it whole, copies it into the target, restores the linearisation
// controls from it, linearises again, and finally reapplies the stored exclusions with a redraw.
void frm補修計画::lst検討対象_Click() {
  if (listGuard) return;
  try {
    core::typProfile* profile = planProfile();
    QListWidgetItem* selected = lst検討対象->currentItem();
    if (!profile || !selected || !selected->isSelected()) return;
    const std::string name = core::Trim(selected->text().toStdString());
    core::typMWaveStudyList& items = profile->Analysis.RepairStudy.StudyItems;
    const int found = findPlanItem(items, name);
    if (found == 0) return;
    // A plan read back from a project file is made whole in the project before it is loaded, so
    // that the pages find it whole too.
    core::typMWaveStudy& item = items.Items[static_cast<size_t>(found)];
    // When the item cannot be made whole, nothing is loaded.
    if (!repair::MakePlanWhole(top_, *this, this, *profile, item)) return;
    currentTarget = item;
    referenceTarget = currentTarget;
    const core::typMWaveSub& plan = currentTarget.Plan;
    chk等間隔調整->setChecked(plan.EqualInterval != 0);
    chk等間隔調整_Click();
    txt_直線化間隔->setText(QString::fromStdString(core::uFormatTrimZero(plan.Interval)));
    cboFromTo[0]->setCurrentText(
        plan.RangeFrom == core::kUnset ? QString() : QString::fromStdString(core::uFormatTrimZero(plan.RangeFrom)));
    cboFromTo[1]->setCurrentText(
        plan.RangeTo == core::kUnset ? QString() : QString::fromStdString(core::uFormatTrimZero(plan.RangeTo)));
    // Kept aside because the linearisation rebuilds the grid unchecked and overwrites the marked
    // points.
    const core::typRepairAux kept = plan.MarkedPlanPoints;

    int equalInterval = 0;
    double fromKp = 0, toKp = 0, interval = 0;
    getParam_直線化(equalInterval, fromKp, toKp, interval);
    if (!lineariseAndEvaluate(*profile, equalInterval, fromKp, toKp, interval)) return;

    currentTarget.Plan.MarkedPlanPoints = kept;
    setGrid_除外対象(kept);
    // Command 0 reads the restored checkboxes back and recomputes the adjustment with them.
    cmd調整波長_Click(0);
  } catch (const std::exception& e) {
    core::ShowErrorBox("lst検討対象_Click", core::errorDescription(e));
  }
}

// ---- Frame: progress panel, status bar, re-layout, scrolling and closing ----

void frm補修計画::subProgressStart(const std::string& first, const std::string& second) {
  progress.start(first, second);
}
void frm補修計画::subProgressValue(double percent) { progress.value(percent); }
void frm補修計画::subProgressExit() { progress.exit(); }
void frm補修計画::setProgressLine(int line, const std::string& text) {
  if (QLabel* label = progress.lblProgress[line]) label->setText(QString::fromStdString(text));
}

void frm補修計画::setPanelText(int panel, const std::string& text) {
  // Status panels are found by name and numbered 1 to 3; an unknown number is ignored.
  if (auto* label = StatusBar->findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(panel)))
    label->setText(QString::fromStdString(text));
}
std::string frm補修計画::panelText(int panel) const {
  auto* label = StatusBar->findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(panel));
  return label ? label->text().toStdString() : std::string();
}

void frm補修計画::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Every resize restarts the 100 ms timer, so the layout runs once resizing pauses.
  timResize->start(100);  // Form_Resize
}

void frm補修計画::timResize_Timer() {
  if (QGuiApplication::mouseButtons() & Qt::LeftButton) return;  // still dragging: try again later
  timResize->stop();
  try {
    // Measured from the client area: not every platform reports the outer frame.
    const double width = toTwips(this->width());
    const double height = toTwips(this->height());
    const WindowState state = isMinimized()   ? WindowState::Minimised
                              : isMaximized() ? WindowState::Maximised
                                              : WindowState::Normal;
    // relayout_ decides whether this size and state call for a new layout.
    if (!relayout_.pass(width, height, state)) return;

    const double statusHeight = heightOf(StatusBar);
    setGeometryTwips(StatusBar, 0, height - statusHeight, width, statusHeight);
    const double tabLeft = leftOf(SSTab1), tabTop = topOf(SSTab1);
    setGeometryTwips(SSTab1, tabLeft, tabTop, width - 2 * tabLeft, height - statusHeight - 2 * tabTop);
    QFrame* page = pnlTab[11];
    setHeight(page, heightOf(SSTab1) - topOf(page) - 100 - 400);
    setWidth(page, widthOf(SSTab1) - 160);
    QFrame* side = picFrame_中波長[1];
    setHeight(side, heightOf(page) - 2 * topOf(side));
    // Keeps the slider button centred on the side panel's height.
    setTop(cmdSrideer[9], (heightOf(side) - heightOf(cmdSrideer[9])) / 2);
    QFrame* base = picBase[5];
    setLeft(base, leftOf(side) + widthOf(side) + 250);
    setHeight(base, heightOf(page) - topOf(base) - 50);
    setWidth(base, widthOf(page) - widthOf(side) - 450);
    ScrollBar* scroll = VScroll[5];
    setGeometryTwips(scroll, widthOf(base) - widthOf(scroll) - 70, 0, widthOf(scroll), heightOf(base) - 80);
    // The same scroll range that a redraw computes.
    scroll->setMax(static_cast<int>((heightOf(picPanel[5]) - heightOf(base) + 100) / 2));
    setGeometryTwips(picPanel[5], 0, 0, widthOf(base) - widthOf(scroll) - 70, heightOf(picPanel[5]));
    for (int i : pic中波長.indexes()) setWidth(pic中波長[i], widthOf(picPanel[5]) - 2 * leftOf(pic中波長[i]));
    QTabWidget* tab = SSTab_調整波長;
    // The adjustment tab ends one and a half button heights above the side panel's bottom, leaving
    // room for Redraw and Save below it.
    setHeight(tab, heightOf(side) - topOf(tab) - 1.5 * heightOf(cmd調整波長[0]));
    setHeight(pnl調整波長[0], heightOf(tab) - topOf(pnl調整波長[0]) - 400);
    setHeight(ss調整波長[0], heightOf(pnl調整波長[0]) - 2 * topOf(ss調整波長[0]));
    for (int i : {0, 1}) setTop(cmd調整波長[i], topOf(tab) + heightOf(tab) + 100);
    setLeft(cmd形状調整[0], width - 1500);
    setLeft(cmd形状調整[1], width - 860);
    // The pane widths changed, so the graphs are drawn again.
    ReDraw_補修計画();
  } catch (const std::exception& e) {
    core::ShowErrorBox("frm補修計画⇒Form_Resize", core::errorDescription(e));
  }
}

void frm補修計画::VScroll_Change(int index) {
  QFrame* panel = picPanel[index];
  if (!panel) return;
  // The panel moves up by twice the bar's value: a value of 500 puts its top at −1000 twips.
  moveTo(panel, 0, -2.0 * VScroll[index]->value());
}

// Both arrow buttons close the window.
void frm補修計画::cmd形状調整_Click(int) { close(); }

// ---- Hand-over from the M-wave page ----

void showRepairPlanWindow(frmTop& top, const core::typMWaveStudy& target) {
  g補修計画入力 = top.loadedProject;
  g補修計画対象 = target;
  {
    // The inner scope destroys the window, whose unload writes the edited project into g補修計画入力,
    // before that project is copied back to the main window.
    frm補修計画 window(top);
    top.hide();
    // Shows the main window again even when exec throws.
    struct ShowAgain {
      frmTop& top;
      ~ShowAgain() { top.show(); }
    } showAgain{top};
    window.exec();
  }
  // The main window gets the project as the window left it, saved plan items included.
  top.loadedProject = g補修計画入力;
}

}  // namespace planning
