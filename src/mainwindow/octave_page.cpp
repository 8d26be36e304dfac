/*
 * Builds the controls of the octave page (page 3) and the band-reduction page (page 4). Each
 * constructor makes a condition panel and, inside it, a file list whose colour column is
 * registered on the main window. It then adds the page's own settings, a run button, an output
 * frame and a graph stack. The output options and buttons go into the window's shared optExport
 * and cmdMakeErd arrays at fixed indexes: 2–4 and 1 for the octave page, 5–7 and 2 for band
 * reduction.
 */
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"

#include <QRadioButton>

namespace mainwindow {

// Page number 3 is the one resetPage uses to clear picプロファイル分解 and check chkOct again.
OctavePage::OctavePage(frmTop& top, QWidget* tabPage) : Page(top, tabPage, 3) {
  picFrame_プロファイル分解 = makeConditionPanel(QStringLiteral("picFrame_プロファイル分解"), 0);
  QFrame* p = picFrame_プロファイル分解;
  QGroupBox* files = member(frame_プロファイル分解, 0, makeFrame(p, {}, QStringLiteral("ファイル名"), {60, 60, 4380, 3420}));
  lstプロファイル分解 = makeList(files, QStringLiteral("lstプロファイル分解"), {480, 240, 3780, kPageListHeight}, true);
  // Registered under page 3, so resetPage(3) empties lstプロファイル分解 and resets its colour buttons.
  top.colourColumns.push_back(makeColourColumn(files, QStringLiteral("OctBand"), 3, lstプロファイル分解, 10,
                                               {120, 240, 360, kPageListHeight}, cmdColor_OctBand));
  QGroupBox* bands = member(frame_プロファイル分解, 1, makeFrame(p, {}, QStringLiteral("表示オクターブ"), {60, 3540, 4380, 1500}));
  // Three rows of three: i % 3 picks the column, 1400 apart, and i / 3 the row, 380 apart; e.g. i
  // = 5 sits at left 120 + 2 * 1400 = 2920, top 280 + 380 = 660.
  for (int i = 0; i < 9; ++i)
    member(chkOct, i,
           makeCheck(bands, {}, QStringLiteral("%1 Octave").arg(i + 1), {120 + (i % 3) * 1400.0, 280 + (i / 3) * 380.0, 1350, 330}));
  cmdGo_OctBand = makeButton(p, QStringLiteral("cmdGo_OctBand"), QStringLiteral("実行"), {60, 5120, 4380, 480});
  QGroupBox* output = member(frame_プロファイル分解, 2, makeFrame(p, {}, QStringLiteral("ファイル出力"), {60, 5680, 4380, 1500}));
  // Option 2 starts checked; option 3 is built but hidden.
  member(top.optExport, 2, makeOption(output, {}, QStringLiteral("ERD形式"), {120, 280, 1300, 330}))->setChecked(true);
  member(top.optExport, 3, makeOption(output, {}, QStringLiteral("ERD形式(合算のみ全体)"), {1450, 280, 2800, 330}))->hide();
  member(top.optExport, 4, makeOption(output, {}, QStringLiteral("CSV形式"), {120, 620, 1300, 330}));
  member(top.cmdMakeErd, 1, makeButton(output, {}, QStringLiteral("ファイル出力"), {120, 960, 4140, 450}))->setEnabled(false);
  makeGraphStack(0, 60, picプロファイル分解, 11, p, 0);
}

// Page number 4 is the one resetPage uses to clear picバンド別低減.
BandReductionPage::BandReductionPage(frmTop& top, QWidget* tabPage) : Page(top, tabPage, 4) {
  picFrame_バンド低減 = makeConditionPanel(QStringLiteral("picFrame_バンド低減"), 1);
  QFrame* p = picFrame_バンド低減;
  QGroupBox* files = member(frame_バンド別低減, 0, makeFrame(p, {}, QStringLiteral("ファイル名"), {60, 60, 4380, 3420}));
  lstバンド別低減 = makeList(files, QStringLiteral("lstバンド別低減"), {480, 240, 3780, kPageListHeight}, true);
  top.colourColumns.push_back(makeColourColumn(files, QStringLiteral("バンド別低減"), 4, lstバンド別低減, 10,
                                               {120, 240, 360, kPageListHeight}, cmdColor_バンド別低減));
  // Later tops are chained from here: the run button is kBandLinesHeight + 80 below linesTop and
  // the output frame 560 below the button, so a change to the band-lines height moves both.
  const double linesTop = 3540;
  member(frame_バンド別低減, 1,
         makeBandLines(p, linesTop, lbl_バンド別低減ライン, txt_バンド別低減ライン, lbl_バンド別低減初期値));
  const double goTop = linesTop + kBandLinesHeight + 80;
  cmdGo_バンド別低減 = makeButton(p, QStringLiteral("cmdGo_バンド別低減"), QStringLiteral("実行"), {60, goTop, 4380, 480});
  cmdGo_バンド別低減->setEnabled(false);
  QGroupBox* output =
      member(frame_バンド別低減, 2, makeFrame(p, {}, QStringLiteral("ファイル出力"), {60, goTop + 560, 4380, 1500}));
  QRadioButton* allBands =
      member(top.optExport, 5, makeOption(output, {}, QStringLiteral("ERD形式"), {120, 280, 1300, 330}));
  // Option 5 starts checked, so one of the three export choices is always selected.
  allBands->setChecked(true);
  allBands->setToolTip(QStringLiteral("全オクターブと合算値を出力"));
  member(top.optExport, 6, makeOption(output, {}, QStringLiteral("ERD形式(合算)"), {1450, 280, 2000, 330}))
      ->setToolTip(QStringLiteral("合算値のみを出力"));
  member(top.optExport, 7, makeOption(output, {}, QStringLiteral("CSV形式"), {120, 620, 1300, 330}));
  member(top.cmdMakeErd, 2, makeButton(output, {}, QStringLiteral("ファイル出力"), {120, 960, 4140, 450}))->setEnabled(false);
  makeGraphStack(1, 60, picバンド別低減, 11, p, 1);
}

}  // namespace mainwindow
