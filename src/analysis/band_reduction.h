#pragma once
// Band-wise reduction: every half-wave (lobe) of an octave-band signal whose peak rises above the
// band's reduction line is scaled down as a whole so that its peak lies on the line; the nine
// reduced bands add up to the reduced signal.
#include "core/profile_records.h"

#include <array>
#include <string>
#include <vector>

namespace analysis {

// The line value a reduction-line text stands for: 99999.0 for a blank text (the band passes
// unreduced), else the number. False for a text that is not a number or is negative.
[[nodiscard]] bool ReductionLineValue(const std::string& text, double& value);

// The first band 1..9 whose line text ReductionLineValue refuses; 0 when all are usable.
int FirstInvalidReductionLine(const std::array<std::string, 10>& lines);

// The warning for a refused line text of band 1..9.
std::string ReductionLineWarning(int band);

// Rewrites x(1..n) lobe by lobe: a lobe is a run of samples of one sign (a zero counts as
// positive); when its largest absolute value exceeds A every sample becomes A / peak × sample,
// otherwise the lobe is left as it is.
void ReduceLobes(double A, int n, std::vector<double>& x);

// Reduces bands 1..9 (values 1..n) with the line texts lines[1..9] into
// reduced[1..9] (values 0..n, statistics, MinValue and MaxValue) and their sample-wise sum into
// total. With restrict, each band keeps its unreduced values outside the stretch from the zero
// crossing before sample `first` to the zero crossing after sample `last`. Valid flags are left to
// the caller. Returns false, with nothing written, after showing the critical box ending in
// "Cal_バンド別低減" for a refused line text, a range outside 1..n or a band shorter than n.
[[nodiscard]] bool Cal_バンド別低減(const std::array<std::string, 10>& lines, int n, const core::typBandSeries& bands,
                                    core::typBandSeries& reduced, core::typSeries& total, bool restrict, int first,
                                    int last);

}  // namespace analysis
