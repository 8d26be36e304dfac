#pragma once
// The slope filter of the Filter page: the slopes between neighbouring samples, or the profile
// rebuilt with every step whose slope reaches the cut value made flat.
#include "core/profile_records.h"

namespace analysis {

// Reads InvPitch, PointCount and Profile.Values of the record; writes SlopeWork (values 0..n,
// Stat, MinValue, MaxValue; Valid untouched). Mode 0 gives the slopes in mm/m, s(n) = 0; any
// other mode zeroes the slopes with |s| >= cut and rebuilds the profile from its first sample.
// Works on profiles of any length. Traps nothing: a profile without samples raises the subscript
// error, and SlopeWork is then left unchanged.
void SlopeFilter(core::typProfileAnalysis& analysis, int mode, double cut);

}  // namespace analysis
