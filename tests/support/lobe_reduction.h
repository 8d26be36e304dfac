#pragma once
// The band-wise reduction of one band written out plainly, as the expected values of the tests.

#include <algorithm>
#include <cmath>
#include <vector>

namespace testing_support {

// Values 1..n of the band with every lobe (a run of samples of one sign, a zero counting as
// positive) whose largest magnitude passes the line scaled down to the line.
inline std::vector<double> lobesCutToTheLine(const std::vector<double>& band, int n, double line) {
  std::vector<double> out(band.begin(), band.begin() + n + 1);
  for (int start = 1; start <= n;) {
    const bool positive = band[start] >= 0;
    int end = start;
    double largest = 0;
    while (end <= n && (band[end] >= 0) == positive) largest = std::max(largest, std::fabs(band[end++]));
    if (largest > line)
      for (int i = start; i < end; ++i) out[i] = band[i] * (line / largest);
    start = end;
  }
  return out;
}

}  // namespace testing_support
