#pragma once
// The print options of the report page: fixed axis ranges, header texts, the colours of the
// reduction lines and of the octave graph backgrounds, and whether the statistics are printed.
#include <array>
#include <string>

namespace core {

struct typPrintOption;
// Gives the record its initial values (the values of every working-data reset).
void ClearPrintoption(typPrintOption& option);

struct typPrintOption {
  std::string FileName;                   // the print-option file last read or saved; not stored in it
  double ProfileScaleMin = -99999.0;      // -99999.0: the report page chooses the range itself
  double ProfileScaleMax = -99999.0;
  double IRIScaleMin = -99999.0;
  double IRIScaleMax = -99999.0;
  std::array<double, 10> OctaveScaleMax;  // bands 1..9; element 0 not used
  std::array<std::string, 5> HeaderText;  // 1..4: left, centre, right top, right bottom
  std::array<int, 3> ReductionLineColor;  // 1: reduction-line values, 2: the graph after reduction
  std::array<int, 10> OctaveBackColor;    // bands 1..9
  int PrintStatistics = 0;                // 1: statistics printed right of the graphs

  typPrintOption() { ClearPrintoption(*this); }
};

extern typPrintOption gPrintOption;

}  // namespace core
