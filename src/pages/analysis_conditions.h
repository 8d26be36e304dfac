#pragma once
// The conditions under which the cached analysis results were last computed. Lives for the whole
// program run: a new or opened project does not reset it.
#include <array>
#include <string>

namespace pages {

struct typAnalysisCond {
  double IRI評価値 = 0.0;                          // evaluation length (m) of the last IRI computation
  std::array<std::string, 10> バンド別低減ライン;  // reduction line texts of bands 1..9 last computed
};
extern typAnalysisCond g解析前回条件;

}  // namespace pages
