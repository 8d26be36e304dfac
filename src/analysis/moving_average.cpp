/*
 * Computes a moving average over a point-symmetric extension: the profile gets
 * movingAverageFold(m) extra samples on each side, and a window of m samples slides across, giving
 * each k = 1..n a mean and y(k) minus it.
 */
#include "analysis/moving_average.h"

#include "analysis/mirror_padding.h"
#include "core/checked_math.h"

#include <utility>

namespace analysis {

int movingAverageFold(int m) { return core::toLong((static_cast<double>(m) + 1) / 2); }

void sub移動平均計算用_観音開き作成(int m, int n, const std::vector<double>& y, std::vector<double>& difference,
                                    std::vector<double>& mean) {
  const int h = movingAverageFold(m);
  std::vector<double> extension;
  int count = 0;
  sub観音開き作成(1, h, n, y, count, extension, "観音開きデータ(移動平均フィルター).csv");

  std::vector<double> newDifference(static_cast<size_t>(n) + 1, 0.0);
  std::vector<double> newMean(static_cast<size_t>(n) + 1, 0.0);
  // One addition and one subtraction per sample, whatever the window length.
  double sum = 0.0;
  int taken = 0;
  int k = 0;
  for (int i = 1; i <= count && k < n; ++i) {
    ++taken;
    sum += extension[i];
    // For m = 3, at i = 3 the sum holds extended samples 1..3 and gives k = 1; extension[1] then
    // leaves, so at i = 4 the sum covers samples 2..4.
    if (taken >= m) {
      ++k;
      newMean[k] = core::checkedDiv(sum, m);
      newDifference[k] = core::checked(y[k] - newMean[k]);
      sum -= extension[k];
    }
  }
  difference = std::move(newDifference);
  mean = std::move(newMean);
}

}  // namespace analysis
