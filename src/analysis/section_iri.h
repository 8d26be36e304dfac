#pragma once
// Fixed-section IRI tables of one continuous IRI series: one row per continuous value, the sections
// of one evaluation length from the first whole 10 m of KP, and the groups of ten and twenty of them.
#include "core/profile_records.h"

#include <span>
#include <vector>

namespace analysis {

// Rebuilds the table from the continuous values 1..c and the matching quarter-car response
// 1..responseCount (the pairs CalcIRI10mContinuous stores). The first table's sections are L long
// (m = L / dx + 0.5 points, whole part), start on a whole 10 m of KP and take the continuous value
// at their start. The "100 m" and "200 m" tables hold the sections before the first whole 100 m
// (200 m) of KP as one leading group, then groups of ten (twenty) consecutive full sections, so a
// group spans 10 L (20 L) of whole samples at any pitch; a group's IRI is the count-weighted mean
// of its sections, and it is stored at the position of its first section (the other positions hold
// the unset value -99999). Sections and groups shorter than their length at either end are computed
// (as the mean absolute response of their points) or left out by the short-section option of
// g計算条件; the response values after the last continuous one make a full section (so reduced)
// when they are m. kpDirection non-zero: the KP decreases.
void Cal_IRI固定区間(double startKp, double pitch, int kpDirection, double L, int c, std::span<const double> continuous,
                     int responseCount, std::span<const double> response, core::typSectionTable& table);

// Whether a 100 m or 200 m table holds at least one full group (one not marked short).
bool HasFullGroup(const std::vector<core::typIRISection>& groups);

}  // namespace analysis
