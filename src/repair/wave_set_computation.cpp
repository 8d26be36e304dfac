/*
 * Computes repair-study wave-set results by running the analysis routines on scratch
 * profile-analysis records built from a wave. computeIRI serves both wave-set types. It fills a
 * work record with the set's wave, lends it the set's octave bands, and moves the IRI series back
 * into the set. BandPassOfRecombined adds L, a middle wave and S point by point, then splits the
 * sum again at the two boundaries.
 */
#include "repair/wave_set_computation.h"

#include "analysis/continuous_iri.h"
#include "analysis/octave_decomposition.h"
#include "analysis/three_wavelength.h"
#include "core/run_time_error.h"

#include <utility>

namespace repair {

namespace {

void requireLength(const std::vector<double>& values, int n) {
  // Series are 1-based with element 0 present, so n points need n + 1 elements; n = 50 needs 51.
  if (n < 1 || values.size() < static_cast<std::size_t>(n) + 1) core::raise(core::ErrorNumber::SubscriptOutOfRange);
}

// Lends the set's bands to the work record for the computation and takes them back on every way out.
class LentBands {
 public:
  LentBands(core::typBandSeries& owner, core::typBandSeries& borrower) : owner_(owner), borrower_(borrower) {
    // After the swap the work record holds the set's bands and the set holds the work record's.
    // The destructor swaps them back, so the set gets its bands back even when the IRI routine
    // throws.
    std::swap(owner_, borrower_);
  }
  ~LentBands() { std::swap(owner_, borrower_); }
  LentBands(const LentBands&) = delete;
  LentBands& operator=(const LentBands&) = delete;

 private:
  core::typBandSeries& owner_;
  core::typBandSeries& borrower_;
};

template <class Set>
void computeIRI(const core::typProfileAnalysis& profile, Set& set, const core::typIRIParam& param) {
  const int n = profile.PointCount;
  requireLength(set.Wave.Values, n);
  // Only what the IRI routine reads: pitch, count, the three series and the bands.
  core::typProfileAnalysis work;
  work.InvPitch = profile.InvPitch;
  work.PointCount = n;
  // All three series get the same whole wave, so the long-sum and short-sum IRIs come from the
  // same wave as the main IRI.
  work.Profile.Values = set.Wave.Values;
  work.LongWaveSum.Values = set.Wave.Values;
  work.ShortWaveSum.Values = set.Wave.Values;
  {
    LentBands lent(set.Bands, work.OctaveBands);
    analysis::CalcIRI10mContinuous(work, param, true);
  }
  // Results are moved only after the routine returns, so an exception leaves the set's IRI fields
  // as they were.
  set.IRI = std::move(work.IRI10m);
  // Bands 1..9 only; element 0 of BandIRI is not touched.
  for (int b = 1; b <= 9; ++b) set.BandIRI[b] = std::move(work.IRI10mBands[b]);
  set.CombinedIRI = std::move(work.IRI10mBandRSS);
  set.LongSumIRI = std::move(work.IRI10mLongWave);
  set.ShortSumIRI = std::move(work.IRI10mShortWave);
  set.IRIValue = work.IRIWhole;
}

}  // namespace

bool SplitIntoOctaves(const core::typProfileAnalysis& profile, const core::typSeries& wave,
                      core::typBandSeries& bands) {
  int dumpCounter = 0;
  return analysis::Cal_プロファイル分解_単体処理(0, dumpCounter, 1, profile.PointCount, profile.FFTLength,
                                                 profile.FFTLength2, profile.BandGains, wave, bands);
}

void ComputeWaveSetIRI(const core::typProfileAnalysis& profile, core::typWaveSet& set, const core::typIRIParam& param) {
  computeIRI(profile, set, param);
}

void ComputeWaveSetIRI(const core::typProfileAnalysis& profile, core::typ3WaveSet& set,
                       const core::typIRIParam& param) {
  computeIRI(profile, set, param);
}

void ComputeWaveIRI(const core::typProfileAnalysis& profile, const std::vector<double>& wave,
                    const core::typIRIParam& param, core::typSeries& iri, double& iriValue) {
  const int n = profile.PointCount;
  requireLength(wave, n);
  core::typProfileAnalysis work;
  work.InvPitch = profile.InvPitch;
  work.PointCount = n;
  // Only elements 0..n are copied, so a wave longer than the profile is cut to the profile's
  // length.
  work.Profile.Values.assign(wave.begin(), wave.begin() + n + 1);
  analysis::CalcIRI10mContinuous(work, param, false);
  iri = std::move(work.IRI10m);
  iriValue = work.IRIWhole;
}

bool BandPassOfRecombined(const core::typProfileAnalysis& profile, const std::vector<double>& middle, double longSide,
                          double shortSide, core::typSeries& out) {
  const int n = profile.PointCount;
  const std::vector<double>& L = profile.RepairStudy.LWave.Series.Values;
  const std::vector<double>& S = profile.RepairStudy.SSet.Wave.Values;
  requireLength(L, n);
  requireLength(S, n);
  requireLength(middle, n);
  // T[0] stays 0. At a point with L = 1.0, middle = 2.0 and S = 0.5, T is 3.5.
  std::vector<double> T(static_cast<std::size_t>(n) + 1, 0.0);
  for (int i = 1; i <= n; ++i) T[i] = L[i] + middle[i] + S[i];
  core::typSeries high, low, band;
  // Of the three outputs only the middle band is kept; the high and low parts are discarded.
  if (!analysis::Cal_補修形状3波分解_SUB(longSide, shortSide, n, profile.FFTLength, profile.FFTLength2,
                                         1.0 / profile.InvPitch, T, high, band, low)) {
    return false;
  }
  out.Values = std::move(band.Values);
  out.Stat = band.Stat;
  out.MinValue = band.MinValue;
  out.MaxValue = band.MaxValue;
  return true;
}

}  // namespace repair
