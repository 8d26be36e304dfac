/*
 * Builds two tab pages. ReportPage (page 8) holds the spreadsheet-export controls: a profile list,
 * export and file-choice buttons, a position-reversal check, KP display and unit options, and the
 * profile-information, parameter and data grids. ListPage (page 9) holds the print-type combo,
 * preview and print buttons, and the preview pictures. Many buttons start disabled or hidden; the
 * hidden test buttons share one rectangle at 12100.
 */
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"

#include <QHeaderView>

namespace mainwindow {

ReportPage::ReportPage(frmTop& top, QWidget* tabPage) : Page(top, tabPage, 8) {
  QGroupBox* files = makeFrame(this, {}, QStringLiteral("プロファイル"), {60, 60, 4380, 3420});
  lstXls = makeList(files, QStringLiteral("lstXls"), {120, 240, 4140, kPageListHeight}, false);
  cmxExlsTest = makeButton(this, QStringLiteral("cmxExlsTest"), QStringLiteral("エクセルへエクスポート（TEST)"),
                           {60, 3560, 4380, 480});
  // The test export starts disabled; the other two spreadsheet buttons are enabled.
  cmxExlsTest->setEnabled(false);
  cmxReadExlFile = makeButton(this, QStringLiteral("cmxReadExlFile"), QStringLiteral("出力対象のエクセルファイルの指定"),
                              {60, 4120, 4380, 480});
  cmxExlsCreate = makeButton(this, QStringLiteral("cmxExlsCreate"), QStringLiteral("エクセルファイルを作成する"),
                             {60, 4680, 4380, 480});
  chk転地逆転 = makeCheck(this, QStringLiteral("chk転地逆転"), QStringLiteral("位置を反転して出力する"), {60, 5240, 4380, 330});

  QGroupBox* options = makeFrame(this, {}, QStringLiteral("表示オプション"), {4560, 60, 6000, 720});
  member(optKP位置表示_Exls, 0, makeOption(options, {}, QStringLiteral("ＫＰ"), {120, 300, 900, 330}))->setChecked(true);
  member(optKP位置表示_Exls, 1, makeOption(options, {}, QStringLiteral("ゼロ始まり"), {1050, 300, 1500, 330}));
  // Auto-exclusive radio buttons group by parent widget. Putting the m/km options in their own
  // panel keeps them independent of the KP/zero-start pair, so one of each pair can be checked.
  pic_Exls = makePanel(options, QStringLiteral("pic_Exls"), {2600, 240, 1800, 420});
  member(optKP単位_Exls, 0, makeOption(pic_Exls, {}, QStringLiteral("m"), {80, 40, 800, 330}))->setChecked(true);
  member(optKP単位_Exls, 1, makeOption(pic_Exls, {}, QStringLiteral("km"), {900, 40, 800, 330}));

  // Profile information: two header rows fixed in the grid's design.
  ssProfile情報 = makeGrid(this, QStringLiteral("ssProfile情報"), {4560, 840, 10400, 3600});
  ssProfile情報->setColumnCount(7);
  ssProfile情報->setHorizontalHeaderLabels({QStringLiteral("プロファイル名"), QStringLiteral("データ数"),
                                           QStringLiteral("ピッチ"), QStringLiteral("距離(m)"), QStringLiteral("KP(自)"),
                                           QStringLiteral("KP(至)"), QStringLiteral("加算減算")});
  ssExelParam = makeGrid(this, QStringLiteral("ssExelParam"), {4560, 4520, 10400, 2400});
  ssExelData = makeGrid(this, QStringLiteral("ssExelData"), {4560, 7000, 10400, 2600});
  // The data grid is created hidden, with the debug button below it.
  ssExelData->hide();
  member(cmdDebugSPREAD, 0, makeButton(this, {}, QStringLiteral("Debug SPREAD (IRI)"), {60, 9000, 4380, 480}))->hide();
}

ListPage::ListPage(frmTop& top, QWidget* tabPage) : Page(top, tabPage, 9) {
  member(top.lbl_Comm, 20, makeLabel(this, {}, QStringLiteral("印刷種別"), {120, 160, 1000, 300}));
  cboPrintOut = makeCombo(this, QStringLiteral("cboPrintOut"), {1160, 120, 2400, 360});
  cmdPrintPreView = makeButton(this, QStringLiteral("cmdPrintPreView"), QStringLiteral("印刷プレビュー"), {3660, 120, 1800, 375});
  // Preview, auto-scale and print all start disabled.
  cmdPrintPreView->setEnabled(false);
  cmdAuto = makeButton(this, QStringLiteral("cmdAuto"), QStringLiteral("プレビューの自動スケール"), {5520, 120, 2600, 375});
  cmdAuto->setEnabled(false);
  cmdPrintOut = makeButton(this, QStringLiteral("cmdPrintOut"), QStringLiteral("印刷"), {8180, 120, 1200, 375});
  cmdPrintOut->setEnabled(false);
  // The print button is also hidden, so printing starts from elsewhere.
  cmdPrintOut->hide();
  cmd印刷設定ファイルの指定 = makeButton(this, QStringLiteral("cmd印刷設定ファイルの指定"),
                                       QStringLiteral("印刷設定ファイルの指定"), {9440, 120, 2600, 375});
  cmdPrintTest = makeButton(this, QStringLiteral("cmdPrintTest"), QStringLiteral("ＥＭＦ作成＆印刷テスト"), {12100, 120, 2600, 375});
  // These four test buttons share the rectangle at 12100 and are all hidden, so the overlap never
  // shows.
  cmdPrintTest->hide();
  cmdTestPrintInfo = makeButton(this, QStringLiteral("cmdTestPrintInfo"), QStringLiteral("プリンター情報（デバッグ）"),
                                {12100, 120, 2600, 375});
  cmdTestPrintInfo->hide();
  cmdTetaTest = makeButton(this, QStringLiteral("cmdTetaTest"), QStringLiteral("メタファイルの描画"), {12100, 120, 2600, 375});
  cmdTetaTest->hide();
  Command1 = makeButton(this, QStringLiteral("Command1"), QStringLiteral("Command1"), {12100, 120, 2600, 375});
  Command1->hide();
  // The preview keeps the proportion of an A3 landscape page (420 : 297).
  picPreView = makePicture(this, QStringLiteral("picPreView"), {120, 600, 12000, 12000 * 297.0 / 420.0});
  // 4200 × 2970 keeps the same 420 : 297 ratio as the preview.
  picPrint = makePicture(this, QStringLiteral("picPrint"), {120, 600, 4200, 2970});
  picPrint->hide();
}

}  // namespace mainwindow
