#pragma once
// The conditions the repair-study results were last computed with; the repair-study computations
// compare the current boundaries and base length with them to know whether their results are stale.
#include <array>
#include <string>

namespace mainwindow {

struct typRepairCond {
  double IRIBaseLength = 0.0;  // repair-study IRI evaluation length (m)
  double LongSide = 0.0;       // three-wavelength long-side boundary (m)
  double ShortSide = 0.0;      // three-wavelength short-side boundary (m)
  std::array<std::string, 10> Texts;  // 1..9: the S-wave reduction-line texts; 0 not used here
};

extern typRepairCond g補修形状前回条件;

}  // namespace mainwindow
