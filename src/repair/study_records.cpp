#include "repair/study_records.h"

#include "core/record_housekeeping.h"

namespace repair {

void InvalidateRepairWaves(core::typRepairStudy& study) {
  for (core::typSeries* wave : {&study.SSet.Wave, &study.SDashSet.Wave, &study.MSet.Wave, &study.MDashSet.Wave,
                                &study.MDoubleDashSet.Wave, &study.IdealSet.Wave, &study.LWave.Series}) {
    wave->Valid = false;
  }
}

void DeleteRepairStudyItems(core::typRepairStudy& study) {
  study.Extremes.PointCount = 0;
  study.Extremes.Points.clear();
  study.Extremes.ValleyCount = 0;
  study.Extremes.Valleys.clear();
  for (int k = 1; k <= study.StudyItems.Count && k < static_cast<int>(study.StudyItems.Items.size()); ++k) {
    core::Clear検討対象Record(study.StudyItems.Items[k]);
  }
  study.StudyItems.Items.clear();
  study.StudyItems.Count = 0;
}

}  // namespace repair
