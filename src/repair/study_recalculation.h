#pragma once
// A study item's repair line rebuilt from the user's choices: straight pieces through the points
// the user kept (tops not excluded, or plan points) and through the valleys given an adjustment.
#include "core/profile_records.h"

#include <vector>

namespace repair {

// Writes the line into the wave of the item's first wave set (MDashSet.Wave: values 0..n,
// statistics, Valid set). Anchors: every entry of Extremes.Points whose excluded flag is 0, at its
// height, and every valley whose user adjustment is not -99999, at its height plus the adjustment;
// sorted by point index (equal indexes keep their list order). The line equals v(1..n) outside the
// first and last anchor and runs straight between consecutive anchors; two anchors on the same
// point start no piece. Fewer than two anchors leave a copy of v. An anchor off the profile or
// any other error shows the critical box ending in "Cal_補修形状_M波の再計算" and gives false,
// with the item unchanged.
bool Cal_補修形状_M波の再計算(int n, const std::vector<double>& v, core::typMWaveStudy& item);

}  // namespace repair
