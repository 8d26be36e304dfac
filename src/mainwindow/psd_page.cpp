/*
 * Builds the PSD page. A condition panel on the left holds the file list with its colour column,
 * the ratio and smoothing switches, the padding, window-function and horizontal-unit choices, and
 * a file-output button. Right of it sit the graph and, below, an octave colour-coding strip with a
 * nine-item legend. The file-output button is stored in the main window's cmdMakeErd at index 3
 * and starts disabled. layoutPage's case 5 later recomputes the panel height and graph geometry
 * with the same formulas used here.
 */
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"

namespace mainwindow {

PsdPage::PsdPage(frmTop& top, QWidget* tabPage) : Page(top, tabPage, 5) {
  constexpr double kBandFrameHeight = 1300;
  picFrame_PSD = makeConditionPanel(QStringLiteral("picFrame_PSD"), 2, kPageHeight - 2 * kConditionTop + 50);
  QFrame* p = picFrame_PSD;
  QGroupBox* files = member(Frame_PSD, 0, makeFrame(p, {}, QStringLiteral("ファイル名"), {60, 60, 4380, 3420}));
  lstPSD = makeList(files, QStringLiteral("lstPSD"), {480, 240, 3780, kPageListHeight}, true);
  // The colour column spans 120 to 480, ending where the list begins, with the list's height.
  top.colourColumns.push_back(
      makeColourColumn(files, QStringLiteral("PSD"), 5, lstPSD, 10, {120, 240, 360, kPageListHeight}, cmdColor_PSD));

  QGroupBox* ratio = member(Frame_PSD, 1, makeFrame(p, {}, QStringLiteral("PSD比"), {60, 3540, 1600, 700}));
  chkPSD比 = makeCheck(ratio, QStringLiteral("chkPSD比"), QStringLiteral("適用"), {120, 280, 1300, 330});
  QGroupBox* smoothing = member(Frame_PSD, 2, makeFrame(p, {}, QStringLiteral("平滑化処理"), {1720, 3540, 2720, 700}));
  // The check box has no caption; the BandsPerOctave label beside it serves as one.
  chk平滑化 = makeCheck(smoothing, QStringLiteral("chk平滑化"), {}, {120, 300, 300, 330});
  lbl_平滑化処理 = makeLabel(smoothing, QStringLiteral("lbl_平滑化処理"), QStringLiteral("BandsPerOctave"), {440, 320, 1400, 300});
  lbl_平滑化処理->setEnabled(false);
  txt_平滑化処理 = makeText(smoothing, QStringLiteral("txt_平滑化処理"), {1880, 280, 700, 330});
  txt_平滑化処理->setText(QStringLiteral("12"));
  // The label and the box, which holds 12, start disabled.
  txt_平滑化処理->setEnabled(false);

  QGroupBox* conditions = member(Frame_PSD, 3, makeFrame(p, {}, QStringLiteral("計算条件"), {60, 4300, 4380, 3500}));
  QGroupBox* padding = makeFrame(conditions, {}, QStringLiteral("不足データの処理"), {120, 240, 4140, 700});
  // The defaults are 折り返し反転 padding, the Hanning window and wavelength on the horizontal axis.
  member(optPsd不足処理, 0, makeOption(padding, {}, QStringLiteral("折り返し反転"), {120, 280, 1800, 330}))->setChecked(true);
  member(optPsd不足処理, 1, makeOption(padding, {}, QStringLiteral("ゼロ埋め"), {2000, 280, 1800, 330}));
  QGroupBox* window = makeFrame(conditions, {}, QStringLiteral("窓関数の適用"), {120, 1000, 4140, 1350});
  member(optPsdWindow, 0, makeOption(window, {}, QStringLiteral("適用しない"), {120, 260, 3900, 330}));
  member(optPsdWindow, 1, makeOption(window, {}, QStringLiteral("ハニング窓 0.5-0.5*Cos(2πn/N-1)"), {120, 600, 3900, 330}))
      ->setChecked(true);
  member(optPsdWindow, 2, makeOption(window, {}, QStringLiteral("ハミング窓 0.54-0.46*Cos(2πn/N-1)"), {120, 940, 3900, 330}));
  QGroupBox* unit = makeFrame(conditions, {}, QStringLiteral("横軸の単位"), {120, 2410, 4140, 1000});
  member(optPsdUnit, 0, makeOption(unit, {}, QStringLiteral("波数（cycle/m）"), {120, 260, 3900, 330}));
  member(optPsdUnit, 1, makeOption(unit, {}, QStringLiteral("波長（m/cycle）"), {120, 600, 3900, 330}))->setChecked(true);

  member(top.cmdMakeErd, 3, makeButton(p, {}, QStringLiteral("ファイル出力"), {120, 7900, 4275, 1035}))->setEnabled(false);

  // The graph, and below it the octave colour coding with its legend.
  const double graphLeft = rightOf(p) + 50;
  // The graph takes the page width less the panel and twice the panel's top margin.
  const double graphWidth = kPageWidth - widthOf(p) - 2 * topOf(p);
  // The graph's height leaves 1300 twips at the bottom for the colour-coding strip, whose top is
  // the graph's bottom.
  picPSD = makePicture(this, QStringLiteral("picPSD"), {graphLeft, 60, graphWidth, kPageHeight - kBandFrameHeight - 60});
  Frame_PSD色分け = makeFrame(this, QStringLiteral("Frame_PSD色分け"), {},
                              {4920, bottomOf(picPSD), graphWidth, kBandFrameHeight});
  chkPSD色分け表示 = makeCheck(Frame_PSD色分け, QStringLiteral("chkPSD色分け表示"), QStringLiteral("オクターブ色分け表示"),
                            {120, 240, 2600, 330});
  fra_PSD凡例 = makeFrame(Frame_PSD色分け, QStringLiteral("fra_PSD凡例"), QStringLiteral("凡例"), {2800, 60, 9000, 1180});
  for (int i = 0; i < 9; ++i) {
    // Legend item i sits at 120 + 980·i, captioned 1-OCT to 9-OCT, with an empty value label
    // beneath it.
    member(lblOct凡例, i, makeLabel(fra_PSD凡例, {}, QStringLiteral("%1-OCT").arg(i + 1), {120 + i * 980.0, 280, 920, 300}));
    lblOct凡例[i]->setAlignment(Qt::AlignCenter);
    member(lblOct凡例値, i, makeLabel(fra_PSD凡例, {}, {}, {120 + i * 980.0, 620, 920, 480}));
  }
  // The legend starts hidden.
  fra_PSD凡例->hide();
}

}  // namespace mainwindow
