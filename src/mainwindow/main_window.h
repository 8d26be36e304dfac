#pragma once
// frmTop: the main window, the one window of the program that is not modal. Fifteen pages in the
// page control SSTab1, each drawn only when it is shown while stale; the progress panel; the timed
// re-layout after resizing; the sliding condition panels; per-profile colours and position display
// options; the new-project reset; menus, function keys and the question before the program ends.
#include "core/project_records.h"
#include "mainwindow/controls.h"
#include "mainwindow/graph_picture.h"
#include "mainwindow/page.h"
#include "mainwindow/progress_panel.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QLineEdit;
class QMenu;
class QStatusBar;
class QTabWidget;
class QTimer;
class QVariantAnimation;

namespace mainwindow {

class ProjectPage;
class ProfilePage;
class FilterPage;
class OctavePage;
class BandReductionPage;
class PsdPage;
class IriPage;
class StatisticsPage;
class ReportPage;
class ListPage;
class ThreeWavePage;
class MWavePage;
class SWavePage;
class IdealShapePage;
class VerificationPage;

// Routines of the page subsystems that the main window calls. Each subsystem installs its own when
// the window is created; a routine not installed does nothing.
struct PageRoutines {
  // Page redraws (they clear their page's needs-redraw flag).
  std::function<void()> ReDraw_Profile, ReDraw_Filter, ReDraw_プロファイル分解, ReDraw_バンド別低減, Redraw_PSD,
      ReDraw_IRI, ReDraw_3波長分解, ReDraw_中波長, ReDraw_短波長, ReDraw_理想形状;
  std::function<void()> Draw_PSD凡例;  // the PSD page's octave legend
  std::function<void()> Init_帳票;     // prepares the report page
  // Profile header of the Profile page.
  std::function<void(int groupMask)> chkDat_不正項目の色表示;
  std::function<void(int profile)> get緒元情報;  // stores the header fields into profile `profile` of the loaded project
  std::function<std::string()> get位置情報;
  std::function<void()> chkDat_ERD上書き;
  std::function<void()> lstProfile_Click;
  // M-wave page.
  std::function<void(int index)> cmd調整波長_Click;
  // The repair study's own records (the page's working study target) made stale with the profiles'
  // split waves when a repair-plan range changes.
  std::function<void()> repairWavesStale;
  // Every repair-study IRI result made stale by a new study quarter car.
  std::function<void()> repairIriStale;
  std::function<void(int index)> optM波表示順序_Click;
  // Reports.
  std::function<void(QWidget* preview)> PreView_Fit;
  std::function<void()> PreView_Release;
  std::function<bool()> excelRunning;  // the window holds a running Excel application
  std::function<void(const std::string& file, bool save)> ExcelClose;
  // Tool windows, by Tools-menu index 0..3, and the screening window (index 4); shown modally.
  // They read gToolProfiles and gScreeningInput (tool_inputs.h), which the Tools menu fills first.
  std::function<void(int index)> showToolWindow;
  // Menus of the project commands and the calculation conditions.
  std::function<void(int index)> mnuFileSub_Click;
  std::function<void()> mnu計算条件の設定_Click;
  // Empties the accuracy-verification result arrays held for the window.
  std::function<void()> clearVerificationResults;
  // Key presses seen by the window ahead of the focused control; KeyAscii may be changed (0 consumes).
  std::function<void(int& keyAscii)> Form_KeyPress;
};

class frmTop : public QMainWindow, public ProgressHost {
  Q_OBJECT
 public:
  static constexpr int kPageCount = 15;
  // Designed position of SSTab1 in the window's client area and of each page panel on its page.
  static constexpr double kTabLeft = 60;
  static constexpr double kTabTop = 60;
  static constexpr double kPanelLeft = 20;
  static constexpr double kPanelTop = 40;
  // Normal (restored) size of the window; below the minimum the re-layout does nothing.
  static constexpr double kNormalWidth = 15300;
  static constexpr double kNormalHeight = 11000;
  static constexpr double kMinimumLayoutWidth = 15180;
  static constexpr double kMinimumLayoutHeight = 10980;

  // The captions of the mode menu: which page set is active.
  static const QString kModeAnalysis;  // "●プロファイル分析　○補修形状検討"
  static const QString kModeRepair;    // "○プロファイル分析　●補修形状検討"

  frmTop();
  ~frmTop() override;

  PageRoutines routines;

  // ---- State of the window
  bool EventStopLocal = false;           // True while program code fills the window's controls
  QListWidget* m解除対象リスト = nullptr;    // the list the remove command acts on
  QListWidget* mリネーム対象リスト = nullptr;  // the list the rename command acts on
  double standardGraphHeight = 0;        // twips: height of the first graph of the octave page
  double listRowHeight = 0;              // twips: height of one row of the page lists
  bool saveRerun = false;                // the cross-correlation save is re-running the comparison
  bool xcorrResultsValid = false;        // the stored cross-correlation results match the page
  core::typProject loadedProject;        // the loaded project (profile k in element k)
  core::typProject savedProject;         // as last saved or opened: change check, closing question

  // ---- Needs-redraw flags, one per page
  bool needsRedraw(int page) const;
  void setNeedsRedraw(int page, bool value = true);
  void markPages(std::initializer_list<int> pages);
  void markAllPages();

  // ---- Controls of the window
  QTabWidget* SSTab1 = nullptr;
  ControlArray<QFrame> pnlTab{"pnlTab"};
  QCheckBox* chkDispGrp = nullptr;
  QStatusBar* StatusBar = nullptr;
  GraphPicture* picTemp = nullptr;  // scratch picture the plotters measure texts on
  QTimer* timResize = nullptr;
  QTimer* timImport = nullptr;
  ProgressPanel progress;
  ControlArray<QFrame>& picProgress = progress.picProgress;
  ControlArray<QLabel>& lblProgress = progress.lblProgress;
  QProgressBar*& ProgressBar2 = progress.ProgressBar2;

  // Menus.
  QMenu* mnuFile = nullptr;
  ControlArray<QAction> mnuFileSub{"mnuFileSub"};
  QAction* mnu計算条件の設定 = nullptr;
  QMenu* mnuTool = nullptr;
  ControlArray<QAction> mnuToolSub{"mnuToolSub"};
  QAction* mnuSp01 = nullptr;
  QAction* mnuBunseki = nullptr;
  QAction* mnuAbout = nullptr;

  // Control arrays whose members stand on several pages.
  ControlArray<QPushButton> cmdMakeErd{"cmdMakeErd"};
  ControlArray<QPushButton> cmdSrideer{"cmdSrideer"};
  ControlArray<QFrame> picBase{"picBase"};
  ControlArray<QFrame> picPanel{"picPanel"};
  ControlArray<ScrollBar> VScroll{"VScroll"};
  ControlArray<QGroupBox> Frame_Comm{"Frame_Comm"};
  ControlArray<QLabel> lbl_Comm{"lbl_Comm"};
  ControlArray<QRadioButton> optExport{"optExport"};
  ControlArray<QRadioButton> optIRI_PW{"optIRI_PW"};
  ControlArray<QLineEdit> txt_IRI{"txt_IRI"};
  ControlArray<QPushButton> cmdProfile登録{"cmdProfile登録"};
  ControlArray<QPushButton> cmd補修計画範囲確認{"cmd補修計画範囲確認"};
  ControlArray<QListWidget> lst_M波選択{"lst_M波選択"};

  // The pages, pnlTab(0) .. pnlTab(14).
  ProjectPage* page0 = nullptr;
  ProfilePage* page1 = nullptr;
  FilterPage* page2 = nullptr;
  OctavePage* page3 = nullptr;
  BandReductionPage* page4 = nullptr;
  PsdPage* page5 = nullptr;
  IriPage* page6 = nullptr;
  StatisticsPage* page7 = nullptr;
  ReportPage* page8 = nullptr;
  ListPage* page9 = nullptr;
  ThreeWavePage* page10 = nullptr;
  MWavePage* page11 = nullptr;
  SWavePage* page12 = nullptr;
  IdealShapePage* page13 = nullptr;
  VerificationPage* page14 = nullptr;

  // The colour columns of the pages that show profile colours (pages 1, 3, 4, 5, 6, 10, 11, 12, 13).
  std::vector<ColourColumn> colourColumns;
  // The scrolled graph stacks k = 0..6: page, graph pictures and the graphs counted for the panel height.
  struct GraphStack {
    int page = 0;
    ControlArray<GraphPicture>* pictures = nullptr;
    int graphs = 0;
    QFrame* slideFrame = nullptr;
    int slideButton = 0;
  };
  std::array<GraphStack, 7> stacks{};

  // ---- Life cycle and menus
  void Form_Load();
  // Stores the header panel, then asks the closing question, naming the profiles that only the work
  // folder holds; false when the user keeps the window open.
  bool Form_QueryUnload();
  void Form_Unload();
  void mnuBunseki_Click();
  void mnuToolSub_Click(int index);
  void mnuAbout_Click();
  void Form_KeyDown(int keyCode, int shift);
  // The current mode: true while the repair-study page set is active.
  bool repairStudyMode() const;

  // ---- Status bar panels 1..3
  void setStatusPanel(int panel, const QString& text);
  QString statusPanel(int panel) const;

  // ---- Statistic-line choice as stored in the last-used values ("1,0,0,0,1")
  void applyStatisticsChoice(const std::string& stored);
  std::string statisticsChoice() const;

  // ---- Page tabs
  void SSTab1_Click(int previousTab);
  void SSTab_統計値_Click(int previousTab);
  void pnlTab_MouseDown(int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  int currentPage() const;
  void setCurrentPage(int page);
  bool pageVisible(int page) const;
  void setPageVisible(int page, bool visible);

  // ---- Progress panel
  void subProgressStart(const std::string& title, const std::string& message) override;
  void subProgressValue(double percent) override;
  void subProgressExit() override;
  void setProgressLine(int line, const std::string& text) override;

  // ---- Graph colours and position display options
  std::uint32_t SelectColor(std::uint32_t initial);
  void SetProfileColor(int index, std::uint32_t colour);
  void SetProfileColor_後(int index, std::uint32_t colour);
  void cmdColor_Click(ControlArray<QPushButton>& buttons, int index);
  void chkX軸反転_Click();
  void optKP位置表示_Click(int index);
  void optKP単位_Click(int index);
  void optKP_Click(int index);
  void opt上下_Click(int index);
  // The statistic-line choice as flags 1..5; true when any is on.
  bool set統計値設定情報(std::array<bool, 6>& flags) const;
  // A statistic line ticked or unticked: the Profile graph is drawn again at once, the other
  // graph pages when next shown.
  void chk統計値_Click(int index);

  // ---- Header panel
  // Stores the header panel into the current profile (when one is current). Every path that takes
  // the panel into the record runs it: leaving the Profile page, choosing another profile in its
  // list, and every project and profile list command first. A number box (start KP, the two range
  // ends) holding text that is neither blank nor a number is refused: its field, the position and
  // range texts keep their values, the box is marked, and a warning names the first such box.
  // False after a refusal.
  bool commitProfileHeader();
  // Whether a header number box holds what the record can take: blank (no value) or a number.
  static bool headerNumberAccepted(const QLineEdit* box);

  // ---- New-project reset
  void Init_新規作成画面();
  void Clear緒元入力();
  void set計算条件表示();

  // ---- Re-layout and scrolling
  void timResize_Timer();
  // Lays out one page's controls by its page rules (part of the re-layout pass).
  void layoutPage(int page);
  void VScroll_Change(int index);
  void VScroll_Scroll(int index);
  // The window size the re-layout works with, in twips (the client area with the menu bar).
  double windowWidthTwips() const;
  double windowHeightTwips() const;

  // ---- Sliding condition panels
  // Slides the condition panel of row `index` (0..10) shut or open. The width is animated while the
  // event loop runs; at the end the panel's controls are switched, the graph area laid out again
  // and the page redrawn. Clicks while a slide runs are ignored.
  void cmdSrideer_Click(int index);
  // The slide that is running, or null.
  QVariantAnimation* slideAnimation() const { return slide_; }
  // How long one slide takes; 0 ends the slide within the click.
  int slideMilliseconds = 275;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildMenus();
  void buildPages();
  void connectEvents();
  void redrawPage(int page);
  void layoutStack(int k);
  void placeStack(int k, const QWidget* conditionPanel);
  void layoutStatisticsResults(double conditionRight);
  // One row of the slide: the condition panel, the control whose visibility is the panel's state,
  // the condition frames (shown before the panel opens) and the other controls (shown after).
  struct SlideRow {
    int page = 0;
    QFrame* panel = nullptr;
    QWidget* state = nullptr;
    std::vector<QWidget*> frames;
    std::vector<QWidget*> others;
    int stack = -1;  // graph stack to the right, -1 for the PSD, statistics and verification pages
  };
  void buildSlideRows();
  void finishSlide(int index, bool shut);
  void resetColourColumn(const ColourColumn& column);
  void resetPage(int page);
  void resetProjectRecords();
  void resetCurrentProfile();
  QWidget* tabPage(int page) const;
  QObject* keyReceiver() const;

  std::vector<bool> redrawFlags_;
  std::array<QLabel*, 3> statusPanels_{};
  int currentStatisticsTab_ = 0;
  int currentTab_ = 0;
  double lastWidth_ = 0;
  double lastHeight_ = 0;
  std::vector<SlideRow> slideRows_;  // by slide-button index, built at the first slide
  QVariantAnimation* slide_ = nullptr;  // the slide that runs
};

}  // namespace mainwindow
