#pragma once
// The working record of the M-wave page's shape-correction view: the waves, IRI series and lists
// of one profile copied out of its repair-study results, so the view can be drawn again and its
// adjusted parts replaced without touching the profile. The repair-plan window keeps one too,
// with the plan fields filled.
#include "core/profile_records.h"

namespace repair {

struct typMWaveView {
  int PointCount = 0;     // n of the profile
  int IRIPointCount = 0;  // values of the M-wave continuous IRI
  double InvPitch = 0.0;  // points per metre
  double StartKP = 0.0;   // km; an unset start KP is stored as 0
  int KPDirection = 0;
  core::typSeries MWave;              // M
  core::typSeries MDashWave;          // M' (the profile's straightened M wave)
  core::typSeries AdjustedMDashWave;  // M' of the study target being edited
  core::typSeries MWaveIRI;           // continuous IRI of M
  core::typSeries MDoubleDashIRI;     // continuous IRI of the profile's M''
  core::typSeries AdjustedIRI;        // continuous IRI of the edited target's M''
  core::typRepairAux Extremes;        // the profile's tops and valleys
  core::typSeries PlanWave;           // repair-plan window only: the plan's thickness change
  core::typSeries PlanMDashWave;
  core::typSeries AdjustedPlanMDashWave;
  core::typRepairAux PlanPoints;
};

// Fills the profile fields from its header and repair-study results: the adjusted fields start as
// copies of M' and of the M'' IRI. The IRI point count is that of the M-wave IRI series itself.
void FillMWaveView(typMWaveView& view, const core::typProfile& profile);

// Empties the values of the six series fields and both lists; the numbers stay.
void EmptyMWaveView(typMWaveView& view);

// The edited target's M' and M'' IRI into the adjusted fields.
void TakeTargetIntoView(typMWaveView& view, const core::typMWaveStudy& target);

}  // namespace repair
