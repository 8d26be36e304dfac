#pragma once
// The calculation conditions of the open project (g計算条件) and the ten parameter groups of
// "Default.ini" that supply their defaults.
#include <array>

namespace core {

// Parameters of the quarter-car IRI simulation.
struct typIRIParam {
  double Speed = 0.0;        // km/h
  double KsMs = 0.0;         // suspension spring constant / sprung mass
  double CsMs = 0.0;         // damping constant / sprung mass
  double MuMs = 0.0;         // unsprung mass / sprung mass
  double KtMs = 0.0;         // tyre spring constant / sprung mass
  double InitFilter = 0.0;   // initialisation distance (m)
  int PowerWeighting = 0;    // 0 = ARS, otherwise RMS
  double EvalLength = 10.0;  // evaluation length (m); 10.0 after every reset, kept in no file
};

// Band-wise reduction lines of the nine octave bands ("1-Oct" .. "9-Oct"); element 0 holds nothing.
struct typBandLine {
  std::array<double, 10> Value{};  // -99999.0 = no line for that band
  std::array<int, 10> Color{};     // display colour of the band
};

// The open project's calculation conditions, fields in record order.
struct typCalcCond {
  int LongCutOff = 0;        // long-wave cut-off wavelength (m)
  int ShortCutOff = 0;       // short-wave cut-off wavelength (m)
  typIRIParam IRI;           // IRI parameters of the analysis pages
  typIRIParam 補修IRI;       // IRI parameters of the repair study
  typBandLine Band;          // reduction lines of the analysis pages
  int BandLineColor = 0;     // colour of the reduction-line values (analysis)
  int BandAppliedColor = 0;  // colour of the graph after the reduction (analysis)
  typBandLine 補修Band;      // reduction lines of the repair study
  int 補修BandLineColor = 0;
  int 補修BandAppliedColor = 0;
  double 補修3波長Long = 0.0;   // long-wave boundary of the three-wavelength split (m)
  double 補修3波長Short = 0.0;  // short-wave boundary (m)
  typBandLine ScreeningBand;    // reduction lines of the screening window
  double Screening3波長Long = 0.0;
  double Screening3波長Short = 0.0;
  int IRI短区間 = 0;  // 0 = the short sections at both ends get a fixed-section IRI ("する"), 1 = not
};
extern typCalcCond g計算条件;

// Default records of the ten groups of "Default.ini".
struct typDefCutOff {
  int LongCutOff = 50;
  int ShortCutOff = 10;
};
struct typDefBandColor {
  int LineColor = 0;     // "低減ライン値の表示色"
  int AppliedColor = 0;  // "低減ライン値適用後のグラフ表示色"
};
struct typDef3波長 {
  double LongSide = 51.2;  // "長波側境界値"
  double ShortSide = 6.4;  // "短波側境界値"
};

extern typDefCutOff gDefCutOff;            // group 1
extern typIRIParam gDefIRI;                // group 2
extern typBandLine gDefBand;               // group 3
extern typDefBandColor gDefBandColor;      // group 4
extern typBandLine gDef補修Band;           // group 5
extern typDefBandColor gDef補修BandColor;  // group 6
extern typDef3波長 gDef補修3波長;          // group 7
extern typIRIParam gDef補修IRI;            // group 8
extern typBandLine gDefScreeningBand;      // group 9
extern typDef3波長 gDefScreening3波長;     // group 10

// Reads one group (1..10) of "Default.ini" into its default record: the group's built-in
// defaults first, then what the file holds. Other numbers do nothing. Never raises.
void Read規定値(int group);
// Writes the default record of group 3, 4, 5, 6, 7, 9 or 10 into "Default.ini" (group 9 in the
// layout of group 3, group 10 in that of group 7). Other numbers write nothing.
void Write規定値(int group);

// Reads every group and fills g計算条件 from the default records (the reset of a new project):
// evaluation lengths 10.0, short-section option 0.
void InitCalcCond();

}  // namespace core
