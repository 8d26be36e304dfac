/*
 * Declares one class per page of the main window, each derived from Page, so that each page is
 * filed as pnlTab(i) when it is built. frmTop reaches these controls through its page members, as
 * in top.page4->txt_バンド別低減ライン. Graph stacks are numbered apart from the pages, and frmTop's stacks
 * table keeps pointers to the pages' picture arrays. When a page is shown, frmTop enables only
 * that page's panel. It then runs the page's redraw routine if the page needs redrawing, and on
 * pages 7, 8, 9 and 14 it hides chkDispGrp.
 */
#pragma once
// The fifteen pages of the main window. Each page is its panel pnlTab(i) with the controls that
// stand on it; control arrays whose members stand on several pages belong to frmTop.
#include "mainwindow/page.h"

#include <QDateEdit>
#include <QTabWidget>

namespace mainwindow {

// Page 0 " プロジェクト ": the project commands.
class ProjectPage : public Page {
 public:
  ProjectPage(frmTop& top, QWidget* tabPage);
  ControlArray<QPushButton> cmdProject{"cmdProject"};
};

// Page 1 " プロファイル ": the profile list, the profile header panel, the profile graph and the
// position display options.
class ProfilePage : public Page {
 public:
  ProfilePage(frmTop& top, QWidget* tabPage);
  // When Delete is pressed in any page list, member 4 runs with that list as its target; F2 runs
  // member 3 the same way.
  ControlArray<QPushButton> cmdProfileEdit{"cmdProfileEdit"};
  ControlArray<QPushButton> cmd上下移動{"cmd上下移動"};
  // One of the twelve page lists whose Delete and F2 keys are forwarded to cmdProfileEdit.
  QListWidget* lstProfile = nullptr;
  // Member 0 is the colour column's template; the Profile page's list shows 12 rows.
  ControlArray<QPushButton> cmdColor_Prof{"cmdColor_Prof"};
  // Header panel.
  ControlArray<QGroupBox> frame_Profile情報{"frame_Profile情報"};
  // Leaving page 1 commits the header boxes; if the store refuses a value, the Profile page stays
  // shown.
  ControlArray<QLineEdit> txt緒元{"txt緒元"};
  ControlArray<QLabel> lbl緒元単位{"lbl緒元単位"};
  ControlArray<QComboBox> cbo緒元{"cbo緒元"};
  QDateEdit* dtp緒元 = nullptr;
  QGroupBox* frame_位置情報 = nullptr;
  ControlArray<QRadioButton> optKP{"optKP"};
  ControlArray<QRadioButton> opt上下{"opt上下"};
  QGroupBox* frame_補修計画範囲 = nullptr;
  QCheckBox* chk補修計画範囲 = nullptr;
  ControlArray<QLineEdit> txt補修計画範囲{"txt補修計画範囲"};
  QPushButton* cmd位置情報クリア = nullptr;
  QPushButton* cmdERD修正 = nullptr;
  QPushButton* cmdERD上書き = nullptr;
  // Graph and display options.
  QGroupBox* Frame_Profile = nullptr;
  // Redrawn by ReDraw_Profile when page 1 is shown and needs a redraw.
  GraphPicture* picProfile = nullptr;
  ControlArray<QGroupBox> Frame_表示オプション{"Frame_表示オプション"};
  ControlArray<QRadioButton> optKP位置表示{"optKP位置表示"};
  QFrame* pivMKM = nullptr;
  ControlArray<QRadioButton> optKP単位{"optKP単位"};
  QCheckBox* chkX軸反転 = nullptr;
  QFrame* pnl統計値表示 = nullptr;
  ControlArray<QCheckBox> chk統計値{"chk統計値"};
  QPushButton* cmtRubberTest = nullptr;
};

// Page 2 "フィルター".
class FilterPage : public Page {
 public:
  FilterPage(frmTop& top, QWidget* tabPage);
  // F2 here renames whatever its selection is, because this list holds at most one selection; in
  // the other lists F2 needs exactly one selected profile.
  QListWidget* lstFilter = nullptr;
  GraphPicture* picFilter = nullptr;
  QGroupBox* Frame_Filter凡例 = nullptr;
  ControlArray<QRadioButton> optフィルター計算種別{"optフィルター計算種別"};
  ControlArray<QRadioButton> optFilter{"optFilter"};
  ControlArray<QLabel> lblFilter{"lblFilter"};
  // Member 0 is the long cut-off and member 1 the short cut-off; any edit marks the filter
  // analysis of every loaded profile as invalid.
  ControlArray<QLineEdit> txtBandFilter{"txtBandFilter"};
  QPushButton* cmdGo_フィルター処理 = nullptr;
  // Only member 0 answers a click: after confirmation it reloads the default cut-offs into
  // txtBandFilter.
  ControlArray<QLabel> lbl_移動平均初期値{"lbl_移動平均初期値"};
  QLabel* lblTitle移動平均 = nullptr;
  QLineEdit* txtTitle移動平均 = nullptr;
};

// Page 3 " プロファイル分解 ": octave decomposition; graph stack 0.
class OctavePage : public Page {
 public:
  OctavePage(frmTop& top, QWidget* tabPage);
  QFrame* picFrame_プロファイル分解 = nullptr;
  ControlArray<QGroupBox> frame_プロファイル分解{"frame_プロファイル分解"};
  QListWidget* lstプロファイル分解 = nullptr;
  ControlArray<QPushButton> cmdColor_OctBand{"cmdColor_OctBand"};
  ControlArray<QCheckBox> chkOct{"chkOct"};
  QPushButton* cmdGo_OctBand = nullptr;
  // The pictures of graph stack 0; member 0 is built by makeGraphStack and later members by its
  // factory.
  ControlArray<GraphPicture> picプロファイル分解{"picプロファイル分解"};
};

// Page 4 " バンド別低減 ": band-wise reduction; graph stack 1.
class BandReductionPage : public Page {
 public:
  BandReductionPage(frmTop& top, QWidget* tabPage);
  QFrame* picFrame_バンド低減 = nullptr;
  ControlArray<QGroupBox> frame_バンド別低減{"frame_バンド別低減"};
  QListWidget* lstバンド別低減 = nullptr;
  ControlArray<QPushButton> cmdColor_バンド別低減{"cmdColor_バンド別低減"};
  // Members 0 to 8 hold bands 1 to 9 (gDefBand.Value[1..9]); any edit disables cmdMakeErd[2].
  ControlArray<QLineEdit> txt_バンド別低減ライン{"txt_バンド別低減ライン"};
  ControlArray<QLabel> lbl_バンド別低減ライン{"lbl_バンド別低減ライン"};
  // Member 0 loads the default lines after confirmation; member 1 checks the nine boxes and saves
  // them as the defaults.
  ControlArray<QLabel> lbl_バンド別低減初期値{"lbl_バンド別低減初期値"};
  QPushButton* cmdGo_バンド別低減 = nullptr;
  // The pictures of graph stack 1.
  ControlArray<GraphPicture> picバンド別低減{"picバンド別低減"};
};

// Page 5 " ＰＳＤ ".
class PsdPage : public Page {
 public:
  PsdPage(frmTop& top, QWidget* tabPage);
  QFrame* picFrame_PSD = nullptr;
  ControlArray<QGroupBox> Frame_PSD{"Frame_PSD"};
  QListWidget* lstPSD = nullptr;
  ControlArray<QPushButton> cmdColor_PSD{"cmdColor_PSD"};
  QCheckBox* chkPSD比 = nullptr;
  QCheckBox* chk平滑化 = nullptr;
  // Pressing Enter here redraws the PSD while the status panel shows a drawing message.
  QLineEdit* txt_平滑化処理 = nullptr;
  QLabel* lbl_平滑化処理 = nullptr;
  ControlArray<QRadioButton> optPsd不足処理{"optPsd不足処理"};
  ControlArray<QRadioButton> optPsdWindow{"optPsdWindow"};
  ControlArray<QRadioButton> optPsdUnit{"optPsdUnit"};
  // Each time page 5 is shown, it is redrawn if the page needs it and its legend is drawn again.
  GraphPicture* picPSD = nullptr;
  QGroupBox* Frame_PSD色分け = nullptr;
  QCheckBox* chkPSD色分け表示 = nullptr;
  QGroupBox* fra_PSD凡例 = nullptr;
  ControlArray<QLabel> lblOct凡例{"lblOct凡例"};
  ControlArray<QLabel> lblOct凡例値{"lblOct凡例値"};
};

// Page 6 " ＩＲＩ "; graph stack 2.
class IriPage : public Page {
 public:
  IriPage(frmTop& top, QWidget* tabPage);
  QFrame* picFrame_IRI = nullptr;
  ControlArray<QGroupBox> Frame_IRI{"Frame_IRI"};
  // A change of selection enables cmdGo_IRI and disables cmdMakeErd[4], unless EventStopLocal is
  // set.
  QListWidget* lstIRI = nullptr;
  ControlArray<QPushButton> cmdColor_IRI{"cmdColor_IRI"};
  QPushButton* cmdGo_IRI = nullptr;
  QLineEdit* txt_IRI評価値 = nullptr;
  // The pictures of graph stack 2.
  ControlArray<GraphPicture> picIRI{"picIRI"};
};

// Page 7 " 統計値　".
class StatisticsPage : public Page {
 public:
  StatisticsPage(frmTop& top, QWidget* tabPage);
  QFrame* picFrame_統計値 = nullptr;
  ControlArray<QGroupBox> frame_統計値{"frame_統計値"};
  QListWidget* lst統計値 = nullptr;
  ControlArray<QPushButton> cmd上下移動_統計値Disp{"cmd上下移動_統計値Disp"};
  // Switching its tab enables only the pnl_統計値 member whose index equals the new tab.
  QTabWidget* SSTab_統計値 = nullptr;
  ControlArray<QFrame> pnl_統計値{"pnl_統計値"};
  ControlArray<QFrame> base_統計値{"base_統計値"};
  QCheckBox* chk帯域_proTop = nullptr;
  ControlArray<QCheckBox> chk帯域_pro{"chk帯域_pro"};
  QCheckBox* chk統計値_proTop = nullptr;
  ControlArray<QCheckBox> chk統計値_pro{"chk統計値_pro"};
  QCheckBox* chk帯域_iriTop = nullptr;
  ControlArray<QCheckBox> chk帯域_IRI{"chk帯域_IRI"};
  QCheckBox* chk統計値_iriTop = nullptr;
  ControlArray<QCheckBox> chk統計値_IRI{"chk統計値_IRI"};
  QCheckBox* chk評価延長_iriTop = nullptr;
  ControlArray<QCheckBox> chk評価帳_IRI{"chk評価帳_IRI"};
  ControlArray<QListWidget> lst並順{"lst並順"};
  ControlArray<QPushButton> cmd上下移動_統計値Prof{"cmd上下移動_統計値Prof"};
  ControlArray<QPushButton> cmd上下移動_統計値IRI{"cmd上下移動_統計値IRI"};
  QPushButton* cmdGO統計値 = nullptr;
  QPushButton* cmdSave統計値 = nullptr;
  ControlArray<QRadioButton> opt統計値配置{"opt統計値配置"};
  QTabWidget* SSTab_統計値結果 = nullptr;
  ControlArray<QFrame> pnl_統計値結果{"pnl_統計値結果"};
  ControlArray<QTableWidget> ss統計値{"ss統計値"};
  ControlArray<QTableWidget> ss統計_DebugSort{"ss統計_DebugSort"};
  ControlArray<QTableWidget> ss統計_DebugData{"ss統計_DebugData"};
  bool StatProfOK = false;  // the profile side of the statistics conditions is complete
  bool StatIRIOK = false;   // the IRI side is complete
};

// Page 8 " 帳票　": the spreadsheet reports.
class ReportPage : public Page {
 public:
  // Showing page 8 runs Init_帳票.
  ReportPage(frmTop& top, QWidget* tabPage);
  QListWidget* lstXls = nullptr;
  QTableWidget* ssProfile情報 = nullptr;
  ControlArray<QRadioButton> optKP位置表示_Exls{"optKP位置表示_Exls"};
  QFrame* pic_Exls = nullptr;
  ControlArray<QRadioButton> optKP単位_Exls{"optKP単位_Exls"};
  QCheckBox* chk転地逆転 = nullptr;
  QPushButton* cmxExlsTest = nullptr;
  QPushButton* cmxReadExlFile = nullptr;
  QPushButton* cmxExlsCreate = nullptr;
  QTableWidget* ssExelParam = nullptr;
  // Shown only by a right click with Ctrl and Shift held on page 8's panel, together with
  // cmdDebugSPREAD(0).
  QTableWidget* ssExelData = nullptr;
  ControlArray<QPushButton> cmdDebugSPREAD{"cmdDebugSPREAD"};
};

// Page 9 " 一覧表示 ": the printed report page and its preview.
class ListPage : public Page {
 public:
  // Page 9 has no redraw routine, so showing it redraws nothing.
  ListPage(frmTop& top, QWidget* tabPage);
  QComboBox* cboPrintOut = nullptr;
  QPushButton* cmdPrintPreView = nullptr;
  QPushButton* cmdAuto = nullptr;
  QPushButton* cmdPrintOut = nullptr;
  QPushButton* cmd印刷設定ファイルの指定 = nullptr;
  QPushButton* cmdPrintTest = nullptr;
  QPushButton* cmdTestPrintInfo = nullptr;
  QPushButton* cmdTetaTest = nullptr;
  QPushButton* Command1 = nullptr;
  GraphPicture* picPreView = nullptr;
  GraphPicture* picPrint = nullptr;  // the surface report pages are drawn on (never shown)
};

// Page 10 "３波長分解"; graph stack 4.
class ThreeWavePage : public Page {
 public:
  ThreeWavePage(frmTop& top, QWidget* tabPage);
  QFrame* picFrame_3波長分解 = nullptr;
  ControlArray<QGroupBox> frame_3波長分解{"frame_3波長分解"};
  QListWidget* lst3波長分解 = nullptr;
  ControlArray<QPushButton> cmdColor_3波長分解{"cmdColor_3波長分解"};
  // Any edit disables cmdMakeErd[6] and cmdProfile登録_3波分解.
  ControlArray<QLineEdit> txt_3波長分解波長{"txt_3波長分解波長"};
  ControlArray<QLabel> lbl_3波長分解_初期値{"lbl_3波長分解_初期値"};
  QPushButton* cmdGo_3波長分解 = nullptr;
  QPushButton* cmdProfile登録_3波分解 = nullptr;
  // The pictures of graph stack 4.
  ControlArray<GraphPicture> pic3波長分解{"pic3波長分解"};
};

// Page 11 "M波"; graph stack 5. Two condition panels in one place: the M-wave conditions
// picFrame_中波長(0) and the shape adjustment picFrame_中波長(1).
class MWavePage : public Page {
 public:
  MWavePage(frmTop& top, QWidget* tabPage);
  ControlArray<QFrame> picFrame_中波長{"picFrame_中波長"};
  ControlArray<QGroupBox> frame_中波長{"frame_中波長"};
  QListWidget* lst中波長 = nullptr;
  // With cmdColor_中波長_後, this gives two colours per profile; each template takes half the colour
  // panel's width.
  ControlArray<QPushButton> cmdColor_中波長_前{"cmdColor_中波長_前"};
  ControlArray<QPushButton> cmdColor_中波長_後{"cmdColor_中波長_後"};
  ControlArray<QRadioButton> Opt中波長{"Opt中波長"};
  QPushButton* cmdGo_中波長 = nullptr;
  ControlArray<QPushButton> cmd形状調整{"cmd形状調整"};
  QPushButton* cmd補修計画 = nullptr;
  QListWidget* lst検討対象 = nullptr;
  QTabWidget* SSTab_調整波長 = nullptr;
  ControlArray<QFrame> pnl調整波長{"pnl調整波長"};
  ControlArray<QTableWidget> ss調整波長{"ss調整波長"};
  ControlArray<QPushButton> cmd調整波長{"cmd調整波長"};
  ControlArray<QRadioButton> optM波表示順序{"optM波表示順序"};
  // The pictures of graph stack 5.
  ControlArray<GraphPicture> pic中波長{"pic中波長"};
};

// Page 12 "S波"; graph stack 3.
class SWavePage : public Page {
 public:
  SWavePage(frmTop& top, QWidget* tabPage);
  QFrame* picFrame_短波長 = nullptr;
  ControlArray<QGroupBox> frame_短波長{"frame_短波長"};
  QListWidget* lst短波長 = nullptr;
  ControlArray<QPushButton> cmdColor_短波長_前{"cmdColor_短波長_前"};
  ControlArray<QPushButton> cmdColor_短波長_後{"cmdColor_短波長_後"};
  ControlArray<QRadioButton> Opt短波長{"Opt短波長"};
  // Any edit disables cmdMakeErd[5].
  ControlArray<QLineEdit> txt_短波長ライン{"txt_短波長ライン"};
  ControlArray<QLabel> lbl_短波長{"lbl_短波長"};
  ControlArray<QLabel> lbl_短波長初期値{"lbl_短波長初期値"};
  QLineEdit* txt_IRI評価値_短波長 = nullptr;
  QPushButton* cmdGo_短波長 = nullptr;
  // The pictures of graph stack 3.
  ControlArray<GraphPicture> pic短波長{"pic短波長"};
};

// Page 13 "理想形状案"; graph stack 6.
class IdealShapePage : public Page {
 public:
  IdealShapePage(frmTop& top, QWidget* tabPage);
  QFrame* picFrame_理想形状 = nullptr;
  ControlArray<QGroupBox> frame_理想形状{"frame_理想形状"};
  QListWidget* lst理想形状 = nullptr;
  ControlArray<QPushButton> cmdColor_理想形状_前{"cmdColor_理想形状_前"};
  ControlArray<QPushButton> cmdColor_理想形状_後{"cmdColor_理想形状_後"};
  ControlArray<QRadioButton> Opt理想形状{"Opt理想形状"};
  QPushButton* cmdGo_理想形状 = nullptr;
  QPushButton* cmdProfile登録_理想形状 = nullptr;
  QPushButton* cmd施工数量算出 = nullptr;
  // The pictures of graph stack 6.
  ControlArray<GraphPicture> pic理想形状{"pic理想形状"};
};

// Page 14 "精度検証": accuracy verification.
class VerificationPage : public Page {
 public:
  // Page 14 has no redraw routine; showing it hides chkDispGrp.
  VerificationPage(frmTop& top, QWidget* tabPage);
  QFrame* picFrame_相互相関 = nullptr;
  ControlArray<QGroupBox> frame_相互相関{"frame_相互相関"};
  QListWidget* lst相互相関 = nullptr;
  ControlArray<QPushButton> cmd上下移動_相互相関Disp{"cmd上下移動_相互相関Disp"};
  ControlArray<QRadioButton> opt_相互相関{"opt_相互相関"};
  // Any edit clears xcorrResultsValid on frmTop.
  ControlArray<QLineEdit> txt_相互相関{"txt_相互相関"};
  ControlArray<QCheckBox> chk相互相関_表示オプション{"chk相互相関_表示オプション"};
  QPushButton* cmdGO相互相関 = nullptr;
  QPushButton* cmdSave相互相関 = nullptr;
  QPushButton* cmd精度検証ずらし量登録 = nullptr;
  QTableWidget* ss相互相関 = nullptr;
};

}  // namespace mainwindow
