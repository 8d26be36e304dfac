#pragma once
// What every repair-study wave set is computed with: the octave split of a wave, its IRI block,
// and the band-pass part of a profile put together again from its L and S waves and a new
// middle wave (M'' of a straightened or adjusted M wave).
#include "core/calc_conditions.h"
#include "core/profile_records.h"

#include <vector>

namespace repair {

// Octave split of the wave (values 1..n of the profile) into bands 1..9 with the profile's band
// masks. False when the split failed (it showed why); the bands are then unchanged.
[[nodiscard]] bool SplitIntoOctaves(const core::typProfileAnalysis& profile, const core::typSeries& wave,
                                    core::typBandSeries& bands);

// The IRI block of a wave set with the given parameters and per-band IRI: the continuous IRI
// routine runs on a work record of the profile whose working, long-wave and short-wave sum series
// hold the set's wave and whose octave bands are the set's bands; IRI, BandIRI 1..9, CombinedIRI,
// LongSumIRI, ShortSumIRI and IRIValue are taken from it, each series sized to its own count. The
// profile's IRI10mCount (the IRI page's count) is left alone. Run-time errors propagate with the
// set unchanged.
void ComputeWaveSetIRI(const core::typProfileAnalysis& profile, core::typWaveSet& set, const core::typIRIParam& param);
void ComputeWaveSetIRI(const core::typProfileAnalysis& profile, core::typ3WaveSet& set, const core::typIRIParam& param);

// The continuous IRI of one wave (values 1..n of the profile) without bands: the series (sized to
// its own count, Valid left to the caller) and the whole-wave value. Run-time errors propagate
// with nothing changed.
void ComputeWaveIRI(const core::typProfileAnalysis& profile, const std::vector<double>& wave,
                    const core::typIRIParam& param, core::typSeries& iri, double& iriValue);

// The band-pass part between the two boundaries (m) of L + middle + S, with L and S the waves of
// the profile's repair study, into out (values 0..n with statistics; Valid untouched). False when
// the split failed (it showed why). L, S or middle shorter than the profile raise
// SubscriptOutOfRange.
[[nodiscard]] bool BandPassOfRecombined(const core::typProfileAnalysis& profile, const std::vector<double>& middle,
                                        double longSide, double shortSide, core::typSeries& out);

}  // namespace repair
