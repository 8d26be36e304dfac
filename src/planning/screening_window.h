#pragma once
// frmスクリーニング: the modal window in which several profiles of the project are screened at once.
// On the left a two-page settings area (boundary wavelengths, the nine reduction lines, the file
// list with its colours; the plan page), on the right the stack of the four screening graphs. It
// works on the screening records of mainwindow::gScreeningInput, which the Tools menu fills.
#include "core/profile_writes.h"
#include "graph/graph_records.h"
#include "mainwindow/controls.h"
#include "mainwindow/graph_picture.h"
#include "mainwindow/progress_panel.h"
#include "planning/window_relayout.h"

#include <QDialog>

#include <string>
#include <vector>

class QStatusBar;
class QTabWidget;
class QTimer;

namespace mainwindow {
class frmTop;
}

namespace planning {

class frmスクリーニング : public QDialog, public mainwindow::ProgressHost {
 public:
  // Normal size of the window's client area; below the minimum the re-layout does nothing.
  static constexpr double kNormalWidth = 15300;
  static constexpr double kNormalHeight = 11000;
  static constexpr double kMinimumLayoutWidth = 15180;
  static constexpr double kMinimumLayoutHeight = 10980;
  // Series colours of the graphs: the first quantity of every profile red, the second blue.
  static constexpr int kFirstColour = 0x0000FF;
  static constexpr int kSecondColour = 0xFF0000;

  // Builds the window and runs its load: the start state, the boxes from the calculation
  // conditions, the file list from the main window's profile list.
  explicit frmスクリーニング(mainwindow::frmTop& top, QWidget* parent = nullptr);
  ~frmスクリーニング() override;

  // ---- Controls
  QFrame* pnlBase = nullptr;
  QTabWidget* SSTab1 = nullptr;
  mainwindow::ControlArray<QFrame> pnlTab{"pnlTab"};
  mainwindow::ControlArray<QLineEdit> txt_3波長分解波長{"txt_3波長分解波長"};     // 0 long side, 1 short side
  mainwindow::ControlArray<QLabel> lbl_3波長分解_初期値{"lbl_3波長分解_初期値"};  // 0 load, 1 save defaults
  mainwindow::ControlArray<QLineEdit> txt_低減ライン{"txt_低減ライン"};           // bands 1..9 in 0..8
  mainwindow::ControlArray<QLabel> lbl_短波長{"lbl_短波長"};
  mainwindow::ControlArray<QLabel> lbl_短波長初期値{"lbl_短波長初期値"};  // 0 load, 1 save defaults
  QPushButton* cmdGo_低減実行 = nullptr;
  QListWidget* lst_ファイル名 = nullptr;
  mainwindow::ControlArray<QPushButton> cmdColor_ファイル名{"cmdColor_ファイル名"};
  QFrame* picColorPanel = nullptr;  // holds the colour buttons, one per list row
  // Plan page.
  QGroupBox* fra計画 = nullptr;
  QTableWidget* ss計画 = nullptr;
  QLabel* lblKP情報 = nullptr;
  QPushButton* cmdGo_計画 = nullptr;
  QPushButton* cmdClear = nullptr;
  QPushButton* cmdProfile登録 = nullptr;
  // Graph area.
  mainwindow::ControlArray<QFrame> picBase{"picBase"};
  mainwindow::ControlArray<QFrame> picPanel{"picPanel"};
  mainwindow::ControlArray<mainwindow::GraphPicture> picDraw{"picDraw"};
  mainwindow::ControlArray<mainwindow::ScrollBar> VScroll{"VScroll"};
  mainwindow::GraphPicture* picTemp = nullptr;
  // Progress panel.
  mainwindow::ProgressPanel progress;
  mainwindow::ControlArray<QFrame>& picProgress = progress.picProgress;
  mainwindow::ControlArray<QLabel>& lblProgress = progress.lblProgress;
  QStatusBar* StatusBar = nullptr;
  QTimer* timResize = nullptr;

  // ---- Progress panel
  void subProgressStart(const std::string& title, const std::string& message) override;
  void subProgressValue(double percent) override;
  void subProgressExit() override;
  void setProgressLine(int line, const std::string& text) override;

  // ---- Window
  void Form_Load();
  // The delayed re-layout: waits while the left button is held, then lays the window out from its
  // client area and redraws the graphs when the size changed enough.
  void timResize_Timer();
  void lst_ファイル名_Click();
  void cmdColor_ファイル名_Click(int index);
  void lbl_3波長分解_初期値_Click(int index);
  void lbl_短波長初期値_Click(int index);
  void SSTab1_Click(int previousTab);
  void VScroll_Change(int index);

  // ---- Screening
  // What one calculation did: the records it computed (1-based positions into gScreeningInput,
  // element 0 unused) and the selected profiles it left out, each with the reason.
  struct ScreeningRun {
    std::vector<int> positions{0};
    core::ProfileWrites leftOut;
  };
  // Checks the boxes and computes every selected profile long enough to be screened; a shorter one
  // is left out and named in run.leftOut. False when an input was refused or a profile could not be
  // computed (nothing is to be drawn then).
  bool CalcScreening(ScreeningRun& run);
  // The same, naming the profiles left out in one box at its end.
  bool CalcScreening();
  // Computes and draws the four graphs of the selected profiles.
  void ReDraw_スクリーニング処理();

  // ---- Plan page
  void ShowKPInfo();
  // Lists the M wave of the first selected profile; the column stays empty for a profile too short
  // to be screened, so that no other profile's wave stands under its KP information.
  void FillPlanGrid();
  void cmdClear_Click();
  // The user changed cell (column, row) of the plan grid.
  void ss計画_Change(int column, int row);
  // The hidden columns 4 and 5 shown (the grid's debug gesture: right button with Ctrl and Shift).
  void showPlanDebugColumns();

  // The graph pane height H, and the scrolling panel's height for m graphs.
  double graphHeight() const;
  static double panelHeightFor(double graphHeight, int graphs) { return (graphHeight + 100) * graphs + 100; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Refused while a calculation or redraw runs: the records it works on live as long as the window.
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The redraw's steps: the panes cleared, the calculation, the present graphs of the profiles it
  // computed drawn.
  void drawScreening(ScreeningRun& run);
  void buildControls();
  void buildSettingsPage(QFrame* page);
  void buildPlanPage(QFrame* page);
  void buildGraphArea();
  void connectEvents();
  void prepareStartState();
  void fillFileList();
  void fillBoxesFromConditions();
  void setupPlanGrid();
  void layoutPlanPage();
  void relayout();
  void placeScrollBar();
  // The screening records of the rows selected in the file list (1-based positions into
  // mainwindow::gScreeningInput, elements 1..count); an entry beyond the records raises.
  std::vector<int> selectedRecords() const;
  // Writes a plan-grid cell without raising the grid's change handler.
  void writePlanCell(int column, int row, const std::string& text);

  mainwindow::frmTop& top_;
  RelayoutPasses passes_{kMinimumLayoutWidth, kMinimumLayoutHeight};
  int currentTab_ = 0;
  bool busy_ = false;  // a calculation or redraw runs and lets events through meanwhile
};

// The series of screening graph `graph` (1..4) for the records at positions[1..count]: for graphs
// 1 to 3, series 1..count the first quantity (red) and count+1..2·count the second (blue); for
// graph 4 series 1..count the reduced profile (red). Element 0 stays empty.
std::vector<graph::typGraphSeries> ScreeningGraphSeries(int graph, const std::vector<int>& positions, int count);

}  // namespace planning
