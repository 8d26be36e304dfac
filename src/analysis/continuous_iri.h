#pragma once
// The IRI results of a loaded profile: the quarter-car response, the IRI of the whole profile and
// the continuous IRI series (each value the IRI over one evaluation length from a profile point),
// optionally also of the nine octave bands and the long-wave and short-wave sums; and the
// alignment of a KP to the fixed 10 m, 100 m and 200 m section boundaries.
#include "core/calc_conditions.h"
#include "core/profile_records.h"

namespace analysis {

// Fills IRIResponse (Count, ProfileResponse), IRIWhole, IRI10mCount and IRI10m of the record from
// its Profile; with bands also IRIResponse.Bands/LongWave/ShortWave, IRI10mBands (1..9),
// IRI10mBandRSS, IRI10mLongWave and IRI10mShortWave from OctaveBands, LongWaveSum and
// ShortWaveSum. PowerWeighting 0 reduces by the mean of absolute values (ARS), any other value
// by the root mean square (RMS). Every continuous series gets the same count c = n' - m (n'
// response values, m = L / dx rounded half up): the windows of m + 1 values that the bands use
// all fit, and value i belongs to profile point i. The Valid flags are left to the callers.
// Raises core::RunTimeError (nothing of the record changed) on a profile too short for one
// window, a missing band series or an arithmetic fault.
void CalcIRI10mContinuous(core::typProfileAnalysis& analysis, const core::typIRIParam& param, bool withBands);

// The fixed-section boundary next to a KP (km) and its 1-based sample index counted from the
// first pitch-grid point at or after the KP. Section lengths 10, 100 and 200 m (rounded) align
// to whole 10 m, 100 m and even 100 m of KP: downward 0 takes the boundary at or above the KP,
// non-zero the one at or below it; a KP within 1 µm of a boundary, on either side, is on it and is
// counted from there. Other lengths leave alignedKp as passed in. The unset KP -99999 counts as 0.
void AlignKpToSection(double kp, double pitch, double sectionLength, int downward, double& alignedKp, int& index);

}  // namespace analysis
