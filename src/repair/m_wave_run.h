#pragma once
// The M-wave run of the repair study: for each selected profile the octave bands and IRI of the M
// wave, the straightened M' wave, the M'' wave (M' put back between the L and S waves and split
// again), the tops and valleys of the M wave with the repair thickness at every valley; and the
// fill of the M-wave page's two adjustment grids.
#include "core/calc_conditions.h"
#include "core/project_records.h"

#include <functional>

class QListWidget;

namespace mainwindow {
class frmTop;
}

namespace repair {

// Computes the M-wave results of one profile whose S, M and L waves are current: bands and IRI
// block of MSet; MDashSet (M straightened with the range switch and the profile's repair-plan
// range) with its bands and IRI block; MDoubleDashSet (band-pass part of L + M' + S between the
// boundaries) with its bands and IRI block; Extremes (tops and valleys of M, each valley's
// thickness M' - M); then marks the M wave valid. stepDone runs after each of the eight
// computations (three octave splits, the straightening, the split, three IRI blocks). False when a
// computation failed and showed why; run-time errors propagate.
bool ComputeMWaveStudy(core::typProfile& profile, int rangeSwitch, double longSide, double shortSide,
                       const core::typIRIParam& iriParam, const std::function<void()>& stepDone);

// Runs ComputeMWaveStudy for the profiles selected in `list` (entry k = profile k) whose M wave is
// not valid (a valid M has its M', M'' and lists of the current conditions), after reading
// the page parameters and checking the IRI base length against the selected profiles (their
// warning on failure), storing the IRI base length as the repair-study IRI evaluation length and
// splitting the same selected profiles where their waves are not current. Progress panel
// "Ｍ波の計算" and disabled page tabs meanwhile, restored on every way out. Fills the adjustment
// grids after each profile and marks the project modified. False with no profile, invalid
// parameters or a failed computation; true when done or nothing is selected.
// Run-time errors propagate to the calling command.
bool PubCal_補修形状検討_M波(mainwindow::frmTop& top, QListWidget* list, int rangeSwitch, core::typProject& project);

// Fills the peaks grid ss調整波長(0) and the valleys grid ss調整波長(1) from the top and valley
// lists of the profile last selected in lst中波長, and shows the first adjustment tab. Nothing
// when no profile is selected there.
void setGrid_山谷情報(mainwindow::frmTop& top, const core::typProject& project);

}  // namespace repair
