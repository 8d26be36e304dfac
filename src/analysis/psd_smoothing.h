#pragma once
// Fractional-octave smoothing of a PSD and the ratio of two profiles' PSDs. Both return points
// as typComplex pairs used as (x, y): Re the frequency in cycles per metre, Im the value.
#include "core/profile_records.h"

#include <vector>

namespace analysis {

// Computes the PSD of y(1..n) as Cal_PSD_単体処理 does and averages its lines 1..N/2 (without the
// zero-frequency line) over bands 1/B octave wide: while the lines are sparser than the band
// grid each line is its own centre, then the centres grow by 2^(1/B) up to the Nyquist
// frequency; band starts lie at the geometric mean of neighbouring centres. Point 1 is the first
// line itself. points gets 0..count. Traps nothing: B = 0 and a band holding no line raise
// DivisionByZero. With gSwDebug writes "PSD平滑化.csv".
void Cal_PSD平滑化(int n, const std::vector<double>& y, double dx, int windowCode, int paddingFlag, int B, int& count,
                   std::vector<core::typComplex>& points);

// The amplitude ratio √(compared / reference) of two densities; the unset value (an empty point)
// when the reference is 0, so that no infinity is carried on.
double PsdRatio(double reference, double compared);

// Point k = (k/(nA·dx), PsdRatio(Pa(k+1), Pb(k+1))) for the lines up to the Nyquist frequency
// 1/(2·dx) included. Densities of different lengths give count 0 and no points, without a message.
void Cal_PSD比(int nA, const std::vector<double>& Pa, int nB, const std::vector<double>& Pb, double dx, int& count,
               std::vector<core::typComplex>& points);

}  // namespace analysis
