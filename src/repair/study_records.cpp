/*
 * Empties a profile's repair-study tops, valleys and study items, clearing each item's record
 * before the list goes.
 */
#include "repair/study_records.h"

#include "core/record_housekeeping.h"

namespace repair {

void DeleteRepairStudyItems(core::typRepairStudy& study) {
  study.Extremes.PointCount = 0;
  study.Extremes.Points.clear();
  study.Extremes.ValleyCount = 0;
  study.Extremes.Valleys.clear();
  // Bounded by both Count and the array's size; entry 0 is skipped.
  for (int k = 1; k <= study.StudyItems.Count && k < static_cast<int>(study.StudyItems.Items.size()); ++k) {
    core::Clear検討対象Record(study.StudyItems.Items[k]);
  }
  study.StudyItems.Items.clear();
  study.StudyItems.Count = 0;
}

}  // namespace repair
