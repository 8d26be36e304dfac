#pragma once
// The moving-average filter of the Filter page: a running mean of m samples over the profile
// extended point-symmetrically at both ends.
#include <vector>

namespace analysis {

// m: window length in samples; y: the profile values 1..n. mean(k) is the average of the
// extended samples k .. k+m-1, i.e. of the input samples k-h .. k-h+m-1 with h = (m+1)/2 rounded
// halves to even (for odd m the window is centred one sample late, on k-1); difference(k) =
// y(k) - mean(k). Both outputs get elements 0..n. Traps nothing: m = 0 raises DivisionByZero, a
// window too long for the profile the subscript error; the outputs are then left unchanged.
void sub移動平均計算用_観音開き作成(int m, int n, const std::vector<double>& y, std::vector<double>& difference,
                                    std::vector<double>& mean);

// The samples the fold adds on each side for a window of m samples: (m + 1) / 2, halves to even.
// A profile must hold more samples than that for the window.
int movingAverageFold(int m);

}  // namespace analysis
