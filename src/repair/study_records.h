#pragma once
// Housekeeping of the repair-study results a profile keeps (core::typRepairStudy): marking its
// waves stale when the split conditions change, and deleting the results made with the old ones.
#include "core/profile_records.h"
#include "core/record_housekeeping.h"

namespace repair {

// Number of values a computed series holds (its values 1..count); 0 for an empty series. Every
// series carries its own length, so readers never depend on a count another computation set.
inline int SeriesCount(const core::typSeries& series) {
  return series.Values.empty() ? 0 : static_cast<int>(series.Values.size()) - 1;
}

// Clears the result-valid flags of the waves of SSet, SDashSet, MSet, MDashSet, MDoubleDashSet,
// IdealSet and of LWave; ProfileSet keeps its flag. The header editor's range switch uses it too.
using core::InvalidateRepairWaves;

// Empties the top and valley lists and deletes every study item (its arrays released first).
void DeleteRepairStudyItems(core::typRepairStudy& study);

}  // namespace repair
