#pragma once
// Fixed-section IRI tables of one continuous IRI series: one row per continuous value and three
// tables of sections whose boundaries lie on whole 10 m, 100 m and 200 m of KP.
#include "core/profile_records.h"

#include <span>

namespace analysis {

// Rebuilds the table from the continuous values 1..c and the matching quarter-car response
// 1..responseCount (the pairs CalcIRI10mContinuous stores). The first table's sections are L long
// (m = L / dx + 0.5 points, whole part) and take the continuous value at their start; the 100 m
// and 200 m sections are count-weighted means of ten and twenty of them, stored at the position
// of their first section (the other positions hold the unset value -99999). Sections shorter
// than their length at either end are computed (as the mean absolute response of their points)
// or left out by the short-section option of g計算条件. kpDirection non-zero: the KP decreases.
void Cal_IRI固定区間(double startKp, double pitch, int kpDirection, double L, int c, std::span<const double> continuous,
                     int responseCount, std::span<const double> response, core::typSectionTable& table);

}  // namespace analysis
