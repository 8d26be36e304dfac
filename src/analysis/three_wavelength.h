#pragma once
// The split of one profile into the short, medium and long waves (S, M and L waves) of the
// repair-shape study, by three runs of the FFT band filter.
#include "core/profile_records.h"

#include <vector>

namespace analysis {

// W_L separates the L wave from the M wave, W_S the M wave from the S wave (metres). S wave:
// high-pass below W_S; L wave: low-pass from W_L up; M wave: band-pass W_S <= λ < W_L. Each wave
// gets values 0..n, Stat, MinValue and MaxValue (Valid untouched); with W_S < W_L the three add up
// to the profile values 1..n. With DebugLevel above zero the filter runs number their dumps
// 001..009 and the split writes "３波分解：　<W_S> ～ <W_L>.csv". Returns false when a filter run
// failed (its box was shown; the waves not produced keep zeros) or when an error of its own was
// trapped (critical box "<description>\nCal_補修形状3波分解_SUB"); the caller must not mark the
// waves valid then.
[[nodiscard]] bool Cal_補修形状3波分解_SUB(double W_L, double W_S, int n, int N1, int N2, double dx,
                                           const std::vector<double>& profileValues, core::typSeries& sWave,
                                           core::typSeries& mWave, core::typSeries& lWave);

}  // namespace analysis
