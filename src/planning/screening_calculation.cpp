/*
 * Checks that a screening record is long enough, then runs its three steps in a fixed order: the
 * three-wave split, the octave split of the S wave, and the band-wise reduction. It also sums the
 * reduced profile and formats the KP information and the plan-grid cells. ReducedProfile reads
 * LongWave, PlanMiddle and ReducedShort, and raises a subscript error when ComputeScreening left
 * any of them short.
 */
#include "planning/screening_calculation.h"

#include "analysis/band_reduction.h"
#include "analysis/mirror_padding.h"
#include "analysis/octave_decomposition.h"
#include "analysis/three_wavelength.h"
#include "core/profile_writes.h"
#include "core/run_time_error.h"
#include "core/text_routines.h"

namespace planning {

std::string ScreeningTooShortReason(const mainwindow::typScreeningInput& R) {
  // The padded split needs at least kLeastPaddedSamples points. A record with that many gets an
  // empty reason.
  if (R.PointCount >= analysis::kLeastPaddedSamples) return {};
  return core::tooShortReason("3波長の分解とバンド別低減を計算", "3波長の分解",
                              core::profileLength(analysis::kLeastPaddedSamples, R.Pitch),
                              core::profileLength(R.PointCount, R.Pitch));
}

bool ComputeScreening(mainwindow::typScreeningInput& R, double longSide, double shortSide,
                      const std::array<std::string, 10>& lines) {
  const int n = R.PointCount;
  if (!analysis::Cal_補修形状3波分解_SUB(longSide, shortSide, n, R.FftLength, R.FftLength2, R.Pitch, R.Profile.Values,
                                         R.ShortWave, R.MiddleWave, R.LongWave))
    return false;
  // PlanMiddle starts as an exact copy of the M wave. The reduced profile reads PlanMiddle, not
  // MiddleWave.
  R.PlanMiddle = R.MiddleWave;
  // Pass 1, no diagnostic label: the octave split writes no dumps here.
  int dumpCounter = 0;
  if (!analysis::Cal_プロファイル分解_単体処理(0, dumpCounter, 1, n, R.FftLength, R.FftLength2, R.BandGains,
                                               R.ShortWave, R.ShortBands))
    return false;
  return analysis::Cal_バンド別低減(lines, n, R.ShortBands, R.ReducedBands, R.ReducedShort, false, 0, 0);
}

void ReducedProfile(const mainwindow::typScreeningInput& R, std::vector<double>& values, core::typStat& stat) {
  const int n = R.PointCount;
  // Series are 1-based, so n samples need n + 1 elements. Element 0 stays 0.
  const size_t size = static_cast<size_t>(n) + 1;
  if (n < 1 || R.LongWave.Values.size() < size || R.PlanMiddle.Values.size() < size ||
      R.ReducedShort.Values.size() < size)
    core::raise(core::ErrorNumber::SubscriptOutOfRange);
  values.assign(size, 0.0);
  for (int i = 1; i <= n; ++i) values[i] = R.LongWave.Values[i] + R.PlanMiddle.Values[i] + R.ReducedShort.Values[i];
  core::CalcMeanStdDev(n, values, stat);
}

std::string KPInfoText(const mainwindow::typScreeningInput& R) {
  const double start = core::uUnset2Zero(R.StartKP);
  double step = R.Pitch / 1000;  // kilometres per sample
  // A nonzero KPDirection means the KP falls. For example, start 10, pitch 0.25 m and 5 points
  // give an end of 10 − 4 × 0.00025 = 9.999 and DX=-0.2500.
  if (R.KPDirection != 0) step = -step;
  const double end = start + (R.PointCount - 1) * step;
  return "KP情報：" + core::FormatNumber(start, "0.0000") + "～" + core::FormatNumber(end, "0.0000") +
         " DX=" + core::FormatNumber(step * 1000, "0.0000");
}

std::string PlanGridText(double value) { return core::FormatNumber(value, "0.0"); }

std::optional<PlanCellWrite> PlanGridChange(int column, const std::string& column2Text,
                                            const std::string& changedText) {
  const double m = core::uCDbl(column2Text);
  const double v = core::uCDbl(changedText);
  // For example, with column 2 at "12.0", typing "-2.5" in column 3 writes "9.5" to column 4.
  // Typing "9.5" in column 4 writes "-2.5" back to column 3.
  if (column == 3) return PlanCellWrite{4, PlanGridText(m + v)};
  if (column == 4) return PlanCellWrite{3, PlanGridText(v - m)};
  return std::nullopt;
}

}  // namespace planning
