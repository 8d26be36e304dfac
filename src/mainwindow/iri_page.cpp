/*
 * Builds the IRI page (page 6): a profile file list with its colour column, a read-only view of
 * the IRI analysis parameters, the run and CSV-export buttons, and the graph pictures. Several
 * controls are entered into arrays the window shares across pages at fixed indexes, so handlers
 * elsewhere reach them through top's arrays.
 */
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"

namespace mainwindow {

IriPage::IriPage(frmTop& top, QWidget* tabPage) : Page(top, tabPage, 6) {
  picFrame_IRI = makeConditionPanel(QStringLiteral("picFrame_IRI"), 3);
  QFrame* p = picFrame_IRI;
  QGroupBox* files = member(Frame_IRI, 0, makeFrame(p, {}, QStringLiteral("ファイル名"), {60, 60, 4380, 3420}));
  lstIRI = makeList(files, QStringLiteral("lstIRI"), {480, 240, 3780, kPageListHeight}, true);
  top.colourColumns.push_back(
      makeColourColumn(files, QStringLiteral("IRI"), 6, lstIRI, 10, {120, 240, 360, kPageListHeight}, cmdColor_IRI));

  // The IRI parameters of the calculation conditions, shown for reading (they are edited in the
  // calculation-conditions dialog).
  QGroupBox* parameters = member(Frame_IRI, 1, makeFrame(p, {}, QStringLiteral("IRI解析パラメータ"), {60, 3540, 4380, 4260}));
  const char* names[] = {"Speed", "Ks/Ms", "Cs/Ms", "Mu/Ms", "Kt/Ms", "Initialization distance"};
  // Rows are 380 twips apart; row 5 puts its label at 2200 and its box at 2160.
  for (int i = 0; i < 6; ++i) {
    makeLabel(parameters, {}, QString::fromUtf8(names[i]), {120, 300 + i * 380.0, 2300, 300});
    QLineEdit* box = member(top.txt_IRI, i, makeText(parameters, {}, {2460, 260 + i * 380.0, 1780, 330}));
    box->setReadOnly(true);
  }
  QFrame* weighting = makePanel(parameters, {}, {120, 2560, 4140, 420});
  setBorderNone(weighting);
  member(top.optIRI_PW, 0, makeOption(weighting, {}, QStringLiteral("ARS"), {0, 40, 1200, 330}))->setChecked(true);
  member(top.optIRI_PW, 1, makeOption(weighting, {}, QStringLiteral("RMS"), {1300, 40, 1200, 330}));
  // Disabled so the weighting shows the setting without being changed here; ARS starts chosen.
  weighting->setEnabled(false);
  makeLabel(parameters, {}, QStringLiteral("IRI算出基準長"), {120, 3100, 2300, 300});
  txt_IRI評価値 = makeText(parameters, QStringLiteral("txt_IRI評価値"), {2460, 3060, 1200, 330});
  makeLabel(parameters, {}, QStringLiteral("m"), {3720, 3100, 400, 300});
  QGroupBox* kind = member(top.Frame_Comm, 31, makeFrame(parameters, {}, {}, {120, 3460, 4140, 700}));
  // Indexes 21 and 22 of optIRI_PW and 21 of txt_IRI keep the kind controls apart from the
  // weighting options 0 and 1 and the parameter boxes 0 to 5 held in the same arrays.
  member(top.optIRI_PW, 21, makeOption(kind, {}, QStringLiteral("IRI"), {120, 260, 900, 330}))->setChecked(true);
  member(top.optIRI_PW, 22, makeOption(kind, {}, QStringLiteral("IRI(M)"), {1050, 260, 1100, 330}));
  member(top.txt_IRI, 21, makeText(kind, {}, {2200, 220, 1200, 330}));
  member(top.lbl_Comm, 13, makeLabel(kind, {}, QStringLiteral("m"), {3460, 260, 400, 300}));

  cmdGo_IRI = makeButton(p, QStringLiteral("cmdGo_IRI"), QStringLiteral("実行"), {60, 7880, 4380, 480});
  member(top.cmdMakeErd, 4, makeButton(p, {}, QStringLiteral("CSV形式でファイル出力"), {60, 8440, 4380, 480}))->setEnabled(false);
  makeGraphStack(2, 60, picIRI, 13, p, 3);
}

}  // namespace mainwindow
