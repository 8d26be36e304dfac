/*
 * Copies one profile's repair-study waves, IRI series, tops and valleys into a view record,
 * empties that record, or puts an edited target's M' and M'' IRI into its adjusted fields.
 * FillMWaveView seeds the adjusted fields with the profile's own results, which TakeTargetIntoView
 * later replaces.
 */
#include "repair/m_wave_view.h"

#include "core/text_routines.h"
#include "repair/study_records.h"

namespace repair {

void FillMWaveView(typMWaveView& view, const core::typProfile& profile) {
  const core::typProfileAnalysis& a = profile.Analysis;
  const core::typRepairStudy& study = a.RepairStudy;
  view.PointCount = a.PointCount;
  // The count comes from the M-wave IRI series, not from the point count.
  view.IRIPointCount = SeriesCount(study.MSet.IRI);
  view.InvPitch = a.InvPitch;
  view.StartKP = core::uUnset2Zero(profile.ERDHeader.StartKP);
  view.KPDirection = profile.ERDHeader.KPDirection;
  view.MWave = study.MSet.Wave;
  view.MDashWave = study.MDashSet.Wave;
  view.AdjustedMDashWave = view.MDashWave;
  view.MWaveIRI = study.MSet.IRI;
  view.MDoubleDashIRI = study.MDoubleDashSet.IRI;
  view.AdjustedIRI = view.MDoubleDashIRI;
  view.Extremes = study.Extremes;
}

void EmptyMWaveView(typMWaveView& view) {
  // shrink_to_fit releases the storage as well. The four plan fields are not emptied here.
  for (core::typSeries* s : {&view.MWave, &view.MDashWave, &view.AdjustedMDashWave, &view.MWaveIRI,
                             &view.MDoubleDashIRI, &view.AdjustedIRI}) {
    s->Values.clear();
    s->Values.shrink_to_fit();
  }
  view.Extremes.Points.clear();
  view.Extremes.Valleys.clear();
  view.Extremes.PointCount = 0;
  view.Extremes.ValleyCount = 0;
}

void TakeTargetIntoView(typMWaveView& view, const core::typMWaveStudy& target) {
  view.AdjustedMDashWave = target.MDashSet.Wave;
  view.AdjustedIRI = target.MDoubleDashSet.IRI;
}

}  // namespace repair
