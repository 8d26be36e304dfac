#pragma once
// The split of one profile into the nine octave wavelength bands "1-OCT" .. "9-OCT" with the
// band masks of its analysis record; the nine band series add back up to the profile.
#include "core/profile_records.h"

namespace analysis {

// Pads profile values 1..n to N2 (through N1), transforms forward once, and for band k = 1..9
// takes the real part of mask_k · spectrum / N2 transformed back, cut out over the profile's
// stretch into bands[k]: Values 0..n, Stat, MinValue and MaxValue. That real part is the inverse
// transform of the conjugate-symmetric part of mask_k · spectrum / N2, made by a real inverse
// transform of half the length (RealInverseTransform). Elements 0 and 10 and every Valid flag are untouched.
// With DebugLevel and dumpLabel above zero writes two dumps, advancing dumpCounter by two. Traps
// every error: shows the critical box "<description>\nCal_プロファイル分解_単体処理" and returns
// false with bands unchanged, so the caller does not mark a failed decomposition valid. True when
// all nine bands were written.
[[nodiscard]] bool Cal_プロファイル分解_単体処理(int dumpLabel, int& dumpCounter, int iteration, int n, int N1, int N2,
                                                 const core::typBandGains& masks, const core::typSeries& profile,
                                                 core::typBandSeries& bands);

}  // namespace analysis
