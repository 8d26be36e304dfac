#pragma once
// The repair line of the medium-wave study: the M wave straightened from top to top (M'), the
// lists of its tops and valleys, and the point range of a profile's repair-plan range. Plain
// arrays with values 1..n.
//
// A top (peak) is a point higher than both neighbours by at least 1e-9, a valley one lower than
// both by at least 1e-9; the first and last points and points on a plateau are neither.
#include "core/profile_records.h"

#include <vector>

namespace repair {

// The first and last point index of a KP range (km; -99999 = open on that side) on a profile of
// n points from startKp (km, the unset value already replaced by 0) at the pitch (m); a non-zero
// kpDirection means the KP decreases along the profile. A bound at or before the profile start
// gives 1, one at or after its end n, and one exactly on a point the point before it. iStart is
// never above iEnd. Errors show the critical box ending in "set補修計画範囲情報" and give false.
bool set補修計画範囲情報(int n, int kpDirection, double startKp, double pitch, double fromKp, double toKp, int& iStart,
                         int& iEnd);

// M' of the values m(1..n) into out (values 0..n, statistics, minimum and maximum; Valid left to
// the caller): equal to M before the first and after the last top, the straight line between
// consecutive tops in between. With rangeSwitch non-zero the line is limited to the repair-plan
// range: points before a given start and after a given end keep M, and the stretches from a
// given range end to the nearest top inside are straight lines from the M value at that end. A
// range with no top inside keeps M, or becomes the straight line between its ends when both are
// given. With DebugLevel above zero writes "補修形状_M波の直線化.csv". Errors show the critical
// box ending in "Cal_補修形状_M波の直線化" and give false.
bool Cal_補修形状_M波の直線化(int n, const std::vector<double>& m, core::typSeries& out, int rangeSwitch,
                              int kpDirection, double startKp, double pitch, double fromKp, double toKp);

// The tops (Points: index, height, flags 0) and valleys (Valleys: index, height, thickness 0,
// user adjustment -99999) of wave(1..n) in point order. Valleys before the first top are dropped,
// and so is the last valley when it lies after the last top. With rangeSwitch non-zero the top
// list becomes the range start point, the tops strictly inside the range and the range end point,
// and the valleys those strictly between the first and the last top inside; an empty range (one
// point) empties both lists. With DebugLevel above zero writes the two list files. Errors show the
// critical box ending in "Cal_補修形状_M波の山谷情報" and give false.
bool Cal_補修形状_M波の山谷情報(int n, const std::vector<double>& wave, int kpDirection, double startKp, double pitch,
                                int rangeSwitch, double fromKp, double toKp, core::typRepairAux& aux);

}  // namespace repair
