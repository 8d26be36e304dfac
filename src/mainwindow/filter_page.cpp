/*
 * Builds the filter page at its designed twip geometry: the file list, the calculation kind, the
 * cut-off and slope conditions, the run button, the output frame and the graph with its legend.
 * Controls that shared code reaches by index go into control arrays. Some arrays belong to the
 * page; others belong to the main window (Frame_Comm members 5 and 30, optExport, cmdMakeErd,
 * cmdProfile登録) and are reached through top. The constructor only sets starting states and
 * connects no events.
 */
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"

#include <QPainter>

namespace mainwindow {
namespace {

// A short coloured line drawn beside a legend caption.
class LegendLine : public QWidget {
 public:
  LegendLine(QWidget* parent, QColor colour) : QWidget(parent), colour_(colour) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(QPen(colour_, 2));
    // The line crosses the whole widget at half its height, 2 pixels thick.
    p.drawLine(0, height() / 2, width(), height() / 2);
  }

 private:
  QColor colour_;
};

}  // namespace

FilterPage::FilterPage(frmTop& top, QWidget* tabPage) : Page(top, tabPage, 2) {
  constexpr double kConditionsHeight = 2760;
  QGroupBox* files = makeFrame(this, {}, QStringLiteral("ファイル名"), {60, 0, 3900, kConditionsHeight});
  // The list starts 240 twips down and ends 120 twips above the frame's bottom.
  lstFilter = makeList(files, QStringLiteral("lstFilter"), {120, 240, 3660, kConditionsHeight - 360}, false);

  // Filter kind.
  QGroupBox* kind = makeFrame(this, {}, QStringLiteral("計算種別"), {4020, 0, 1800, 1800});
  const char* kinds[] = {"移動平均", "フーリエ変換", "IRI", "Slope"};
  // The four kinds stack 360 twips apart; the last starts at 1360 and ends at 1690, inside the
  // 1800-twip frame.
  for (int i = 0; i < 4; ++i)
    member(optフィルター計算種別, i, makeOption(kind, {}, QString::fromUtf8(kinds[i]), {120, 280 + i * 360.0, 1600, 330}));
  optフィルター計算種別[0]->setChecked(true);

  // Cut-off options of the moving-average and Fourier kinds, and the slope options in the same place.
  QGroupBox* band = member(top.Frame_Comm, 5, makeFrame(this, {}, QStringLiteral("フィルター条件"), {5880, 0, 4200, 1800}));
  const char* modes[] = {"HighPass", "LowPass", "BandPass", "BandCut"};
  for (int i = 0; i < 4; ++i)
    member(optFilter, i, makeOption(band, {}, QString::fromUtf8(modes[i]), {120 + (i % 2) * 1380.0, 280 + (i / 2) * 360.0, 1300, 330}));
  optFilter[0]->setChecked(true);
  member(lblFilter, 0, makeLabel(band, {}, QStringLiteral("Long CutOff"), {120, 1040, 1400, 300}));
  member(txtBandFilter, 0, makeText(band, {}, {1560, 1000, 1200, 330}));
  member(lblFilter, 1, makeLabel(band, {}, QStringLiteral("(m)"), {2800, 1040, 500, 300}));
  // The Short CutOff label, box and unit start disabled, while the Long CutOff row starts enabled.
  member(lblFilter, 2, makeLabel(band, {}, QStringLiteral("Short CutOff"), {120, 1400, 1400, 300}))->setEnabled(false);
  member(txtBandFilter, 1, makeText(band, {}, {1560, 1360, 1200, 330}))->setEnabled(false);
  member(lblFilter, 3, makeLabel(band, {}, QStringLiteral("(m)"), {2800, 1400, 500, 300}))->setEnabled(false);
  member(lbl_移動平均初期値, 0, makeLabel(band, {}, QStringLiteral("初期値に戻す"), {2900, 280, 1200, 300}));

  QGroupBox* slope = member(top.Frame_Comm, 30, makeFrame(this, {}, QStringLiteral("Slope条件"), {5880, 1860, 4200, 900}));
  // Qt makes radio buttons exclusive per parent widget, so optFilter 4 and 5 form a group apart
  // from 0–3, and optFilter[0] and optFilter[4] are both checked.
  member(optFilter, 4, makeOption(slope, {}, QStringLiteral("Slopeプロファイル"), {120, 280, 2000, 330}))->setChecked(true);
  member(optFilter, 5, makeOption(slope, {}, QStringLiteral("Slope ≧"), {120, 560, 1100, 330}));
  member(txtBandFilter, 2, makeText(slope, {}, {1260, 520, 900, 330}))->setEnabled(false);
  member(lblFilter, 4, makeLabel(slope, {}, QStringLiteral("mm/m Cutプロファイル"), {2200, 560, 1950, 300}));

  cmdGo_フィルター処理 = makeButton(this, QStringLiteral("cmdGo_フィルター処理"), QStringLiteral("実行"), {4020, 1900, 1800, 480});
  chk_FFT収束演算 = makeCheck(this, QStringLiteral("chk_FFT収束演算"), QStringLiteral("FFT収束演算"), {4020, 2420, 1800, 330});

  // Title and output of the filtered profiles.
  QGroupBox* output = makeFrame(this, {}, QStringLiteral("ファイル出力"), {10140, 0, 4820, kConditionsHeight});
  lblTitle移動平均 = makeLabel(output, QStringLiteral("lblTitle移動平均"), QStringLiteral("TITLE"), {120, 300, 700, 300});
  txtTitle移動平均 = makeText(output, QStringLiteral("txtTitle移動平均"), {840, 260, 3860, 330});
  member(top.optExport, 0, makeOption(output, {}, QStringLiteral("ERD形式"), {120, 700, 1400, 330}))->setChecked(true);
  member(top.optExport, 1, makeOption(output, {}, QStringLiteral("CSV形式"), {1600, 700, 1400, 330}));
  // Both export options are created hidden, with ERD left as the checked choice.
  top.optExport[0]->hide();
  top.optExport[1]->hide();
  // The file output and both registration buttons start disabled.
  member(top.cmdMakeErd, 0, makeButton(output, {}, QStringLiteral("ファイル出力"), {120, 1100, 4580, 450}))->setEnabled(false);
  member(top.cmdProfile登録, 0, makeButton(output, {}, QStringLiteral("KORVELへ登録(選択)"), {120, 1650, 2250, 450}))
      ->setEnabled(false);
  member(top.cmdProfile登録, 1, makeButton(output, {}, QStringLiteral("KORVELへ登録(全て)"), {2450, 1650, 2250, 450}))
      ->setEnabled(false);

  // The graph and its legend.
  constexpr double kLegendHeight = 500;
  const double graphTop = kConditionsHeight + 60;
  // The graph fills the page width less 60 twips on each side and takes the height left below the
  // conditions after the legend and a 100-twip gap.
  picFilter = makePicture(this, QStringLiteral("picFilter"),
                          {60, graphTop, kPageWidth - 120, kPageHeight - graphTop - kLegendHeight - 100});
  Frame_Filter凡例 = makeFrame(this, QStringLiteral("Frame_Filter凡例"), {},
                               {60, bottomOf(picFilter) + 100, widthOf(picFilter), kLegendHeight});
  (new LegendLine(Frame_Filter凡例, Qt::red))->setGeometry(toPixels(200), toPixels(200), toPixels(600), toPixels(200));
  makeLabel(Frame_Filter凡例, {}, QStringLiteral("オリジナルプロファイル"), {900, 150, 2800, 300});
  (new LegendLine(Frame_Filter凡例, Qt::blue))->setGeometry(toPixels(3900), toPixels(200), toPixels(600), toPixels(200));
  makeLabel(Frame_Filter凡例, {}, QStringLiteral("フィルター後のプロファイル"), {4600, 150, 3000, 300});
}

}  // namespace mainwindow
