/*
 * Defines the global print options and the reset that the constructor and every working-data reset
 * share.
 */
#include "core/print_option.h"

namespace core {

typPrintOption gPrintOption;

void ClearPrintoption(typPrintOption& option) {
  constexpr double kUnset = -99999.0;
  // Colours pack red in the low byte, green next and blue above, so 255 in all three is white.
  constexpr int kWhite = 255 | (255 << 8) | (255 << 16);
  option.FileName.clear();
  option.ProfileScaleMin = kUnset;
  option.ProfileScaleMax = kUnset;
  option.IRIScaleMin = kUnset;
  option.IRIScaleMax = kUnset;
  option.OctaveScaleMax.fill(kUnset);
  option.OctaveScaleMax[0] = 0.0;
  option.HeaderText.fill(std::string());
  option.ReductionLineColor = {0, 255 | (255 << 16), 255 << 8};  // magenta, green
  option.OctaveBackColor.fill(kWhite);
  option.OctaveBackColor[0] = 0;
  option.PrintStatistics = 0;
}

}  // namespace core
