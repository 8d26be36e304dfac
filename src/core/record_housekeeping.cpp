/*
 * Frees the memory held by a project's computed analysis and marks its series invalid.
 * ClearProfileList clears each listed profile through ClearProfileRecord, which clears the
 * analysis series and bands, the repair study through ClearRepairStudy, and the profile's ERD
 * copy. InvalidateRepairWaves and InvalidateStudyItemShapes only reset Valid flags, keeping the
 * values and their storage.
 */
#include "core/record_housekeeping.h"

#include "core/erd_file.h"

#include <type_traits>
#include <vector>

namespace core {

namespace {

template <class T>
void release(std::vector<T>& values) {
  // Swapping with an empty vector gives up the storage itself; clear() would empty the vector but
  // may keep its capacity.
  std::vector<T>().swap(values);
}

void clearSeries(typSeries& series) {
  release(series.Values);
  series.Valid = false;
}

void clearSeries(typSeriesEx& series) {
  release(series.Values);
  series.Valid = false;
}

template <class Bands>
void clearBands(Bands& bands) {
  // Only bands 1..10 are cleared, so a Bands type needs at least 11 entries; entry 0 stays as it
  // is.
  for (size_t k = 1; k <= 10; ++k) clearSeries(bands[k]);
}

// typWaveSet, and typ3WaveSet with its reduced bands.
template <class WaveSet>
void clearWaveSet(WaveSet& set) {
  clearSeries(set.Wave);
  clearBands(set.Bands);
  // Only typ3WaveSet has ReducedBands; if constexpr keeps this line from being compiled for
  // typWaveSet.
  if constexpr (std::is_same_v<WaveSet, typ3WaveSet>) clearBands(set.ReducedBands);
  clearSeries(set.IRI);
  clearBands(set.BandIRI);
  clearSeries(set.CombinedIRI);
  clearSeries(set.LongSumIRI);
  clearSeries(set.ShortSumIRI);
  set.IRIValue = 0.0;
}

void clearAux(typRepairAux& aux) {
  release(aux.Points);
  release(aux.Valleys);
  aux.Flag = 0;
}

}  // namespace

void ClearProfileList(typProject& project) {
  // Bounded by both ProfileCount and the vector's size, so a count larger than the vector never
  // indexes past its end.
  for (int i = 1; i <= project.ProfileCount && i < static_cast<int>(project.Profiles.size()); ++i)
    ClearProfileRecord(project.Profiles[static_cast<size_t>(i)]);
  project.ProfileCount = 0;
  // Element 0, which holds no profile, goes with the rest when the vector is released.
  release(project.Profiles);
}

void ClearProfileRecord(typProfile& profile) {
  typProfileAnalysis& a = profile.Analysis;
  clearSeries(a.Profile);
  clearSeries(a.Filter);
  clearSeries(a.FilterEx);
  clearSeries(a.PSD);
  clearBands(a.OctaveBands);
  clearSeries(a.LongWaveSum);
  clearSeries(a.ShortWaveSum);
  clearBands(a.BandReduction);
  clearSeries(a.BandReductionSum);
  for (size_t k = 1; k <= 10; ++k) release(a.BandGains[k].Gain);
  clearSeries(a.IRIResponse.ProfileResponse);
  clearBands(a.IRIResponse.Bands);
  clearSeries(a.IRIResponse.LongWave);
  clearSeries(a.IRIResponse.ShortWave);
  clearSeries(a.IRI10m);
  clearBands(a.IRI10mBands);
  clearSeries(a.IRI10mBandRSS);
  clearSeries(a.IRI10mLongWave);
  clearSeries(a.IRI10mShortWave);
  clearSeries(a.IRIFilter);
  clearSeries(a.SlopeWork);
  ClearRepairStudy(a.RepairStudy);
  EraseERDArray(profile.ERDHeader);
}

void ClearRepairStudy(typRepairStudy& study) {
  clearWaveSet(study.ProfileSet);
  clearWaveSet(study.SSet);
  clearWaveSet(study.SDashSet);
  clearWaveSet(study.MSet);
  clearWaveSet(study.MDashSet);
  clearWaveSet(study.MDoubleDashSet);
  clearSeries(study.LWave.Series);
  clearWaveSet(study.IdealSet);
  clearAux(study.Extremes);
  clearSeries(study.WorkSeries1);
  clearSeries(study.WorkSeries2);
  clearAux(study.WorkAux);
  typMWaveStudyList& items = study.StudyItems;
  // Study items are numbered from 1 like the profiles, with the same double bound on Count and
  // size.
  for (int k = 1; k <= items.Count && k < static_cast<int>(items.Items.size()); ++k)
    Clear検討対象Record(items.Items[static_cast<size_t>(k)]);
  release(items.Items);
  items.Count = 0;
}

void InvalidateRepairWaves(typRepairStudy& study) {
  for (typSeries* wave :
       {&study.SSet.Wave, &study.SDashSet.Wave, &study.MSet.Wave, &study.MDashSet.Wave, &study.MDoubleDashSet.Wave,
        &study.IdealSet.Wave, &study.LWave.Series, &study.SSet.IRI, &study.SDashSet.IRI})
    wave->Valid = false;
  // Unlike ClearRepairStudy, this visits every element of Items, including element 0 and any
  // beyond Count.
  for (typMWaveStudy& item : study.StudyItems.Items) InvalidateStudyItemShapes(item);
}

void InvalidateStudyItemShapes(typMWaveStudy& item) {
  for (typWaveSet* set : {&item.MDoubleDashSet, &item.IdealSet, &item.Plan.PlanMDoubleDashSet, &item.Plan.PlanIdealSet})
    set->Wave.Valid = false;
}

void Clear検討対象Record(typMWaveStudy& item) {
  clearAux(item.Extremes);
  clearWaveSet(item.MDashSet);
  clearWaveSet(item.MDoubleDashSet);
  clearWaveSet(item.IdealSet);
}

}  // namespace core
