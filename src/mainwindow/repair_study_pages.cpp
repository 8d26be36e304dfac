/*
 * Builds the condition panels and graph areas of the four repair-study tab pages: three-wavelength
 * decomposition, M-wave, S-wave and ideal shape. Each constructor passes its page number to Page,
 * fills a condition panel with a file list, view options, a run button and a file-output button,
 * then lays the graphs beside it with makeGraphStack. Widgets that other code reaches by index are
 * filed through member into window-level arrays such as top.cmdMakeErd, top.Frame_Comm and
 * top.lbl_Comm at fixed slots. Each page's colour column goes into top.colourColumns. Geometry is
 * in twips, like setGeometryTwips.
 */
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"

namespace mainwindow {
namespace {

// The command row sits at the top of the graph side of the M-wave, S-wave and ideal-shape pages;
// 60 + 420 puts its bottom at 480.
constexpr double kCommandRowTop = 60;
constexpr double kCommandRowHeight = 420;
// The graphs start at 540, leaving 60 twips between the command row's bottom (480) and the first
// graph.
constexpr double kViewportTopBelowCommands = 540;

}  // namespace

// The page has no command row, so its graph stack starts at 60 instead of
// kViewportTopBelowCommands.
ThreeWavePage::ThreeWavePage(frmTop& top, QWidget* tabPage) : Page(top, tabPage, 10) {
  picFrame_3波長分解 = makeConditionPanel(QStringLiteral("picFrame_3波長分解"), 6);
  QFrame* p = picFrame_3波長分解;
  QGroupBox* files = member(frame_3波長分解, 0, makeFrame(p, {}, QStringLiteral("ファイル名"), {60, 60, 4380, 3420}));
  lst3波長分解 = makeList(files, QStringLiteral("lst3波長分解"), {480, 240, 3780, kPageListHeight}, true);
  // The colour column spans 120..480 and the list starts at 480, so the single colour button
  // stands directly left of the file names.
  top.colourColumns.push_back(makeColourColumn(files, QStringLiteral("3波長分解"), 10, lst3波長分解, 10,
                                               {120, 240, 360, kPageListHeight}, cmdColor_3波長分解));
  // The boundary boxes start at 3540, just below the file-name frame (60 + 3420 = 3480).
  member(frame_3波長分解, 1,
         makeBoundaryBoxes(p, QStringLiteral("3波長分解波長"), 3540, txt_3波長分解波長, lbl_3波長分解_初期値));
  cmdGo_3波長分解 = makeButton(p, QStringLiteral("cmdGo_3波長分解"), QStringLiteral("実行"), {60, 5040, 4380, 480});
  // The file-output button takes slot 6 of top.cmdMakeErd and starts disabled, like the register
  // button below it.
  member(top.cmdMakeErd, 6, makeButton(p, {}, QStringLiteral("ファイル出力"), {60, 5600, 4380, 480}))->setEnabled(false);
  cmdProfile登録_3波分解 = makeButton(p, QStringLiteral("cmdProfile登録_3波分解"), QStringLiteral("選択波形を登録"),
                                     {60, 6160, 4380, 480});
  cmdProfile登録_3波分解->setEnabled(false);
  // Top 60 rather than kViewportTopBelowCommands, because this page builds no command row.
  makeGraphStack(4, 60, pic3波長分解, 6, p, 6);
}

MWavePage::MWavePage(frmTop& top, QWidget* tabPage) : Page(top, tabPage, 11) {
  // The M-wave conditions.
  QFrame* p = member(picFrame_中波長, 0, makeConditionPanel({}, 7));
  QGroupBox* files = member(frame_中波長, 0, makeFrame(p, {}, QStringLiteral("ファイル名"), {60, 60, 4380, 3420}));
  lst中波長 = makeList(files, QStringLiteral("lst中波長"), {840, 240, 3420, kPageListHeight}, true);
  // Two colour buttons (before and after) need 720 twips, so the column spans 120..840 and the
  // list starts at 840, not 480.
  top.colourColumns.push_back(makeColourColumn(files, QStringLiteral("中波長"), 11, lst中波長, 10,
                                               {120, 240, 720, kPageListHeight}, cmdColor_中波長_前,
                                               &cmdColor_中波長_後));
  QGroupBox* choice = member(frame_中波長, 1, makeFrame(p, {}, QStringLiteral("M波選択"), {60, 3540, 4380, 3000}));
  // Slot 0 of top.lst_M波選択; the ideal-shape page fills slot 1 with its own M-wave list.
  member(top.lst_M波選択, 0, makeList(choice, {}, {120, 240, 4140, 2640}, false));
  cmdGo_中波長 = makeButton(p, QStringLiteral("cmdGo_中波長"), QStringLiteral("実行"), {60, 6620, 4380, 480});
  member(top.cmdMakeErd, 7, makeButton(p, {}, QStringLiteral("ファイル出力"), {60, 7180, 4380, 480}))->setEnabled(false);

  // The shape adjustment, in the same place (the new-project reset moves it there and hides it).
  // What the slide does not switch itself stands in the study-target frame, which it hides.
  constexpr double kAdjustHeight = kPageHeight - 2 * kConditionTop;
  // Height of every button in the shape-adjustment panel; kTabsHeight also reserves 1.5 of it
  // below the tabs.
  constexpr double kCommandHeight = 420;
  // The second panel of picFrame_中波長, shown in place of the conditions panel in slot 0.
  QFrame* a = member(picFrame_中波長, 1, makeConditionPanel({}, 9));
  QGroupBox* targets = member(top.Frame_Comm, 29, makeFrame(a, {}, QStringLiteral("M波選択(検討対象)"), {60, 60, 4380, 3720}));
  member(top.lbl_Comm, 10, makeLabel(targets, {}, QStringLiteral("検討対象"), {120, 260, 2000, 300}));
  lst検討対象 = makeList(targets, QStringLiteral("lst検討対象"), {120, 580, 4140, 1500}, false);
  QGroupBox* order = makeFrame(targets, {}, QStringLiteral("表示順序"), {120, 2160, 4140, 1000});
  const char* orders[] = {"M波/厚変化/IRI", "M波/IRI/厚変化", "厚変化/IRI/M波"};
  const char* orderTips[] = {"M波・M'波⇒厚さ変化⇒IRI　の順で表示する [F6]", "M波・M'波⇒IRI⇒厚さ変化　の順で表示する [F7]",
                             "厚さ変化⇒IRI⇒M波・M'波　の順で表示する [F8]"};
  for (int i = 0; i < 3; ++i) {
    // Two options per row: i = 0 at (120, 260), i = 1 at (2120, 260), i = 2 wraps to (120, 620).
    QRadioButton* option = member(optM波表示順序, i,
                                  makeOption(order, {}, QString::fromUtf8(orders[i]), {120 + (i % 2) * 2000.0, 260 + (i / 2) * 360.0, 1950, 330}));
    option->setToolTip(QString::fromUtf8(orderTips[i]));
  }
  // The first order, M-wave, then thickness change, then IRI, is the default.
  optM波表示順序[0]->setChecked(true);
  const char* commands[] = {"再描画", "保存", "新規作成", "初期化"};
  // The index in cmd調整波長 matches the index in commands: 3 (初期化) goes inside the targets frame, 2
  // (新規作成) just below it, and 0 and 1 below the tabs.
  member(cmd調整波長, 3, makeButton(targets, {}, QString::fromUtf8(commands[3]), {120, 3220, 1300, kCommandHeight}));
  member(cmd調整波長, 2, makeButton(a, {}, QString::fromUtf8(commands[2]), {60, 3840, 1300, kCommandHeight}));
  constexpr double kTabsTop = 4340;
  // The 1.5 × 420 = 630 twips left under the tabs hold the 100-twip gap and the 420-high 再描画/保存
  // row, with 110 to spare.
  constexpr double kTabsHeight = kAdjustHeight - kTabsTop - 1.5 * kCommandHeight;
  SSTab_調整波長 = new QTabWidget(a);
  SSTab_調整波長->setObjectName(QStringLiteral("SSTab_調整波長"));
  setGeometryTwips(SSTab_調整波長, 60, kTabsTop, 4380, kTabsHeight);
  const char* tabs[] = {"頂点", "厚さ"};
  for (int i = 0; i < 2; ++i) {
    auto* holder = new QWidget;
    SSTab_調整波長->addTab(holder, QString::fromUtf8(tabs[i]));
    // Both the panel and the grid inside it leave a 60-twip margin: a grid of height h − 620 at
    // top 60 ends 60 above a panel of height h − 500, and 60 + 4120 ends 60 short of 4240.
    QFrame* panel = member(pnl調整波長, i, makePanel(holder, {}, {20, 20, 4240, kTabsHeight - 500}));
    QTableWidget* grid = member(ss調整波長, i, makeGrid(panel, {}, {60, 60, 4120, kTabsHeight - 620}));
    fitColumnsToGrid(grid);
    grid->setColumnCount(4);
    // Tab 0 (頂点) has KP, two distances and an exclusion column. Tab 1 (厚さ) blanks the middle two
    // headers with full-width spaces and keeps KP and the input column.
    grid->setHorizontalHeaderLabels(i == 0 ? QStringList{QStringLiteral("KP"), QStringLiteral("前距離"),
                                                         QStringLiteral("後距離"), QStringLiteral("除外対象")}
                                           : QStringList{QStringLiteral("KP"), QStringLiteral("　"), QStringLiteral("　"),
                                                         QStringLiteral("入力")});
  }
  // i = 0 at left 60 and i = 1 at 1420, 60 twips apart, both 100 below the tabs.
  for (int i = 0; i < 2; ++i)
    member(cmd調整波長, i, makeButton(a, {}, QString::fromUtf8(commands[i]),
                                     {60 + i * 1360.0, kTabsTop + kTabsHeight + 100, 1300, kCommandHeight}));

  // The command row above the graphs.
  member(top.lbl_Comm, 16, makeLabel(this, {}, QStringLiteral("形状調整 "), {4925, kCommandRowTop + 60, 1100, 300}));
  // The shape-adjustment buttons follow the 形状調整 label: 6075 and 6725, each 600 wide with a 50
  // gap, then the range-check button at 7375.
  member(cmd形状調整, 0, makeButton(this, {}, QStringLiteral("<<"), {6075, kCommandRowTop, 600, kCommandRowHeight}));
  member(cmd形状調整, 1, makeButton(this, {}, QStringLiteral(">>"), {6725, kCommandRowTop, 600, kCommandRowHeight}));
  // Slot 0 of top.cmd補修計画範囲確認; the S-wave and ideal-shape pages fill slots 1 and 2 at left 4925.
  member(top.cmd補修計画範囲確認, 0,
         makeButton(this, {}, QStringLiteral("補修計画範囲の確認"), {7375, kCommandRowTop, 2100, kCommandRowHeight}));
  // The graph group of the profile view stands in the command row, so that it stays in view (disabled)
  // while the shape-adjustment panel is shown.
  QGroupBox* row = member(top.Frame_Comm, 27, makeFrame(this, {}, {}, {9525, 0, 5485, 500}));
  const char* groups[] = {"プロファイル", "ＩＲＩ", "厚さ変化"};
  // Each option starts 20 twips after the previous one ends: 120 + 1480 = 1600 → 1620, 1620 + 940
  // = 2560 → 2580. The 補修計画 button at 3780 follows 2580 + 1180 = 3760.
  const double groupLefts[] = {120, 1620, 2580};
  const double groupWidths[] = {1480, 940, 1180};
  for (int i = 0; i < 3; ++i)
    member(Opt中波長, i, makeOption(row, {}, QString::fromUtf8(groups[i]), {groupLefts[i], 120, groupWidths[i], 330}));
  Opt中波長[0]->setChecked(true);
  cmd補修計画 = makeButton(row, QStringLiteral("cmd補修計画"), QStringLiteral("補修計画 >>"), {3780, 60, 1600, 375});
  // The stack is tied to the conditions panel p, not to the adjustment panel a.
  makeGraphStack(5, kViewportTopBelowCommands, pic中波長, 11, p, 7);
}

SWavePage::SWavePage(frmTop& top, QWidget* tabPage) : Page(top, tabPage, 12) {
  picFrame_短波長 = makeConditionPanel(QStringLiteral("picFrame_短波長"), 5);
  QFrame* p = picFrame_短波長;
  QGroupBox* files = member(frame_短波長, 0, makeFrame(p, {}, QStringLiteral("ファイル名"), {60, 60, 4380, 3420}));
  lst短波長 = makeList(files, QStringLiteral("lst短波長"), {840, 240, 3420, kPageListHeight}, true);
  top.colourColumns.push_back(makeColourColumn(files, QStringLiteral("短波長"), 12, lst短波長, 10,
                                               {120, 240, 720, kPageListHeight}, cmdColor_短波長_前,
                                               &cmdColor_短波長_後));
  QGroupBox* view = member(frame_短波長, 1, makeFrame(p, {}, QStringLiteral("表示"), {60, 3540, 4380, 1100}));
  member(Opt短波長, 0, makeOption(view, {}, QStringLiteral("プロファイル"), {120, 260, 1600, 330}))->setChecked(true);
  member(Opt短波長, 1, makeOption(view, {}, QStringLiteral("ＩＲＩ"), {1800, 260, 1200, 330}));
  makeLabel(view, {}, QStringLiteral("IRI算出基準長"), {120, 680, 1600, 300});
  txt_IRI評価値_短波長 = makeText(view, QStringLiteral("txt_IRI評価値_短波長"), {1800, 640, 1200, 330});
  makeLabel(view, {}, QStringLiteral("m"), {3060, 680, 400, 300});
  // Just below the view frame: 3540 + 1100 = 4640, plus a 60 gap.
  const double linesTop = 4700;
  member(frame_短波長, 2, makeBandLines(p, linesTop, lbl_短波長, txt_短波長ライン, lbl_短波長初期値));
  const double goTop = linesTop + kBandLinesHeight + 80;
  cmdGo_短波長 = makeButton(p, QStringLiteral("cmdGo_短波長"), QStringLiteral("実行"), {60, goTop, 4380, 480});
  // The S-wave run button starts disabled, unlike the run buttons of the other three pages.
  cmdGo_短波長->setEnabled(false);
  member(top.cmdMakeErd, 5, makeButton(p, {}, QStringLiteral("ファイル出力"), {60, goTop + 560, 4380, 480}))
      ->setEnabled(false);

  member(top.cmd補修計画範囲確認, 1,
         makeButton(this, {}, QStringLiteral("補修計画範囲の確認"), {4925, kCommandRowTop, 2100, kCommandRowHeight}));
  // Starts at 7075, 50 past the range-check button (4925 + 2100), and fills the row to 15010.
  member(top.Frame_Comm, 19, makeFrame(this, {}, {}, {7075, 0, 7935, 500}));
  makeGraphStack(3, kViewportTopBelowCommands, pic短波長, 10, p, 5);
}

IdealShapePage::IdealShapePage(frmTop& top, QWidget* tabPage) : Page(top, tabPage, 13) {
  picFrame_理想形状 = makeConditionPanel(QStringLiteral("picFrame_理想形状"), 8);
  QFrame* p = picFrame_理想形状;
  QGroupBox* files = member(frame_理想形状, 0, makeFrame(p, {}, QStringLiteral("ファイル名"), {60, 60, 4380, 3420}));
  lst理想形状 = makeList(files, QStringLiteral("lst理想形状"), {840, 240, 3420, kPageListHeight}, true);
  top.colourColumns.push_back(makeColourColumn(files, QStringLiteral("理想形状"), 13, lst理想形状, 10,
                                               {120, 240, 720, kPageListHeight}, cmdColor_理想形状_前,
                                               &cmdColor_理想形状_後));
  QGroupBox* view = member(frame_理想形状, 1, makeFrame(p, {}, QStringLiteral("表示"), {60, 3540, 4380, 3000}));
  member(Opt理想形状, 0, makeOption(view, {}, QStringLiteral("プロファイル"), {120, 280, 1600, 330}))->setChecked(true);
  member(Opt理想形状, 1, makeOption(view, {}, QStringLiteral("ＩＲＩ"), {1800, 280, 1200, 330}));
  // The M-wave list is nested inside the view frame here, whereas the M-wave page gives it a frame
  // of its own.
  QGroupBox* choice = makeFrame(view, {}, QStringLiteral("M波選択"), {120, 700, 4140, 2200});
  member(top.lst_M波選択, 1, makeList(choice, {}, {120, 240, 3900, 1860}, false));
  cmdGo_理想形状 = makeButton(p, QStringLiteral("cmdGo_理想形状"), QStringLiteral("実行"), {60, 6620, 4380, 480});
  member(top.cmdMakeErd, 8, makeButton(p, {}, QStringLiteral("ファイル出力"), {60, 7180, 4380, 480}))->setEnabled(false);
  // This button is 620 high, not 480, so the next button starts at 7740 + 620 + 80 = 8440.
  cmdProfile登録_理想形状 = makeButton(p, QStringLiteral("cmdProfile登録_理想形状"),
                                     QStringLiteral("選択されている理想形状案をKORVELへ登録"), {60, 7740, 4380, 620});
  cmdProfile登録_理想形状->setEnabled(false);
  cmd施工数量算出 = makeButton(p, QStringLiteral("cmd施工数量算出"), QStringLiteral("施工数量算出"), {60, 8440, 4380, 480});

  member(top.cmd補修計画範囲確認, 2,
         makeButton(this, {}, QStringLiteral("補修計画範囲の確認"), {4925, kCommandRowTop, 2100, kCommandRowHeight}));
  member(top.Frame_Comm, 28, makeFrame(this, {}, {}, {7075, 0, 7935, 500}));
  makeGraphStack(6, kViewportTopBelowCommands, pic理想形状, 10, p, 8);
}

}  // namespace mainwindow
