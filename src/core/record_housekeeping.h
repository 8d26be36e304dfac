#pragma once
// Releasing the computed data of profile records and repair-study records when profiles are
// removed or reordered or a project is reset. Plain numbers (point counts, FFT lengths, counts,
// header fields) are left as they are: callers discard or overwrite the records afterwards.
#include "core/project_records.h"

namespace core {

// Clears every profile 1..count with ClearProfileRecord, sets the count to 0 and erases the array.
void ClearProfileList(typProject& project);

// Releases the values and clears the Valid flag of every result series of the analysis record
// (band series: elements 1..10), releases band masks 1..10, clears the repair study and releases
// the ERD header's elevations.
void ClearProfileRecord(typProfile& profile);

// Releases every series of the repair study's wave sets and its other series, the arrays of its
// selection records (their flags set to 0) and the wave sets' closing values (set to 0), then
// clears every study item and empties the item list.
void ClearRepairStudy(typRepairStudy& study);

// Marks the repair study's split waves stale: clears the result-valid flags of the S, S', M, M', M''
// and ideal-shape waves and of the L wave, the S and S' IRI flags with their waves, and the M'' and
// ideal shapes of every study item (made from L and S); the profile's own wave set keeps its flag.
void InvalidateRepairWaves(typRepairStudy& study);

// Clears the M'' and ideal-shape flags of a study item, its plan's included.
void InvalidateStudyItemShapes(typMWaveStudy& item);

// Releases the computed arrays of one study item: its selection record's arrays (flag 0) and the
// series of its three wave sets (closing values 0). Name and plan block stay.
void Clear検討対象Record(typMWaveStudy& item);

}  // namespace core
