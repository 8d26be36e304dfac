#pragma once
// The repair-plan window: the M wave of one profile planned by interval linearisation. The user
// lays support points over the study target's thickness change, excludes some in the adjustment
// grid, sees the thickness-change and IRI graphs of the plan, and saves the plan as a study item
// named "[間]" + name. The window works on a copy of the project and hands it back when it closes.
#include "core/profile_records.h"
#include "core/project_records.h"
#include "graph/graph_records.h"
#include "graph/status_panels.h"
#include "mainwindow/controls.h"
#include "mainwindow/graph_picture.h"
#include "mainwindow/progress_panel.h"
#include "planning/window_relayout.h"
#include "repair/m_wave_view.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QStatusBar;
class QTabWidget;
class QTableWidget;
class QTimer;

namespace mainwindow {
class frmTop;
}

namespace planning {

// What the plan graphs show: the M-wave page's view record, with its plan fields filled from the
// study target (PlanWave the thickness change, PlanMDashWave its copy, AdjustedPlanMDashWave the
// thickness adjustment, AdjustedIRI the plan IRI).
using repair::typMWaveView;

// The hand-over: the project given to the window and taken back when it closes, and the study
// target it starts from (never written back).
extern core::typProject g補修計画入力;
extern core::typMWaveStudy g補修計画対象;
// Frames of the two graph panes of the last redraw (entries 1 and 2).
extern std::array<graph::typGraphFrame, 4> gFrame補修計画;

class frm補修計画 : public QDialog, public mainwindow::ProgressHost, public graph::StatusPanels {
 public:
  explicit frm補修計画(mainwindow::frmTop& top);
  ~frm補修計画() override;

  // ---- Controls ----
  QTabWidget* SSTab1 = nullptr;
  mainwindow::ControlArray<QFrame> pnlTab{"pnlTab"};                    // 11: the M-wave tab's panel
  mainwindow::ControlArray<QFrame> picFrame_中波長{"picFrame_中波長"};  // 1: the side panel
  mainwindow::ControlArray<QPushButton> cmdSrideer{"cmdSrideer"};       // 9
  QLabel* lbl検討対象 = nullptr;
  QListWidget* lst検討対象 = nullptr;
  mainwindow::ControlArray<QPushButton> cmd調整波長{"cmd調整波長"};  // 再描画, 保存, 新規作成, 初期化
  QCheckBox* chk等間隔調整 = nullptr;
  QLineEdit* txt_直線化間隔 = nullptr;
  mainwindow::ControlArray<QComboBox> cboFromTo{"cboFromTo"};
  mainwindow::ControlArray<QLabel> lbl_間隔{"lbl_間隔"};
  QPushButton* cmd直線化 = nullptr;
  QTabWidget* SSTab_調整波長 = nullptr;
  mainwindow::ControlArray<QFrame> pnl調整波長{"pnl調整波長"};
  mainwindow::ControlArray<QTableWidget> ss調整波長{"ss調整波長"};
  mainwindow::ControlArray<QRadioButton> optM波表示順序{"optM波表示順序"};
  mainwindow::ControlArray<QFrame> picBase{"picBase"};                 // 5
  mainwindow::ControlArray<QFrame> picPanel{"picPanel"};               // 5
  mainwindow::ControlArray<mainwindow::ScrollBar> VScroll{"VScroll"};  // 5
  mainwindow::ControlArray<mainwindow::GraphPicture> pic中波長{"pic中波長"};
  mainwindow::GraphPicture* picTemp = nullptr;
  mainwindow::ControlArray<QPushButton> cmd形状調整{"cmd形状調整"};  // "<<" closes, ">>" disabled
  QStatusBar* StatusBar = nullptr;
  QTimer* timResize = nullptr;
  mainwindow::ProgressPanel progress;

  // ---- Window state ----
  core::typProject project;
  core::typMWaveStudy currentTarget;
  core::typMWaveStudy referenceTarget;
  typMWaveView view;
  int mWaveProfile = 0;  // 1-based profile of the main window's M-wave list; 0 when none
  int idealProfile = 0;
  double nearDistance = 0.0;  // km
  std::uint32_t nearColour = 0xFFFFFF;
  bool listGuard = false;
  int pickedPoint = 0;
  std::string lastName;  // the previous answer of the name question

  // ---- Progress panel and status bar ----
  void subProgressStart(const std::string& first, const std::string& second) override;
  void subProgressValue(double percent) override;
  void subProgressExit() override;
  void setProgressLine(int line, const std::string& text) override;
  void setPanelText(int panel, const std::string& text) override;
  std::string panelText(int panel) const override;

  // ---- Commands and handlers ----
  void cmd調整波長_Click(int index);
  void lst検討対象_Click();
  void chk等間隔調整_Click();
  void cmd直線化_Click();
  void cmd形状調整_Click(int index);
  void VScroll_Change(int index);
  void pic中波長_MouseMove(int index, int button, int shift, double x, double y);
  void pic中波長_MouseDown(int index, int button, int shift, double x, double y);
  void timResize_Timer();

  // ---- Routines ----
  void setView_補修計画_初期();
  void setView_補修計画();
  void setList_検討対象();
  void getParam_直線化(int& equalInterval, double& fromKp, double& toKp, double& interval);
  void setGrid_調整波長(const core::typRepairAux& points);
  void setGrid_除外対象(const core::typRepairAux& points);
  void get除外対象(core::typMWaveStudy& target);
  bool Cal_補修計画_再計算(int n, core::typMWaveStudy& target);
  void ReDraw_補修計画();

  // The plan profile, or null when none was chosen in the main window.
  core::typProfile* planProfile();
  // The design height of pane 0 (twips), remembered at loading.
  double paneDesignHeight() const { return paneDesignHeight_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void done(int result) override;

 private:
  void build();
  void Form_Load();
  void subInit_補修計画();
  void Form_Unload();
  bool evaluatePlan();
  // Lays the plan points, fills the grid, recalculates and evaluates the plan, refreshes the view.
  bool lineariseAndEvaluate(core::typProfile& profile, int equalInterval, double fromKp, double toKp, double interval);
  void saveCurrentTarget();
  // True when each stretch end is blank or a number; otherwise warns and gives false, as a text
  // that is not a number would be read as KP 0.
  bool stretchEndsAccepted();
  void ReDraw_中波長_形状補正(typMWaveView& v);
  void drawPlanPoints(mainwindow::GraphPicture* pane, const graph::typGraphFrame& frame, const typMWaveView& v);
  void drawCursor(int index, double px, double py);

  mainwindow::frmTop& top_;
  double paneDesignHeight_ = 0.0;
  bool unloaded_ = false;
  // Layout memory of the timed re-layout (client area, twips).
  RelayoutPasses relayout_{0, 0};
  // Cursor marks drawn over the panes (pixels; negative when none).
  struct Cursor {
    double x = -1, y = -1;
    bool horizontal = false;
    double ringX = -1, ringY = -1;
  };
  std::array<Cursor, 2> cursors_;
};

// The plan point's position in a drawn pane's scale units: at (index - 1) × pitch along the
// profile, in the frame's x units, mirrored when exactly one of the frame's reversed axis and the
// view's falling KP holds.
bool planPointPosition(const graph::typGraphFrame& frame, const typMWaveView& view, int index, double height, double& x,
                       double& y);

// The shape-adjustment command of the M-wave page: hands the loaded project and the study target
// to the repair-plan window, hides the main window while it is open, and takes the project back.
void showRepairPlanWindow(mainwindow::frmTop& top, const core::typMWaveStudy& target);

}  // namespace planning
