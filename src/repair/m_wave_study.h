#pragma once
// The waves of one M-wave study target: the octave bands and IRI of its straightened wave M', and
// its M'' wave (L + M' + S of the profile split again, the middle range kept) with its bands and
// IRI, computed for the first profile selected in a page list.
#include "core/profile_records.h"

class QListWidget;

namespace mainwindow {
class frmTop;
}

namespace repair {

// Computes the target for the first profile selected in `list`, with the boundaries and the base
// length of the repair-study pages (their warning when refused: false, the target unchanged). The
// conditions are applied first: new boundaries make the profiles' waves and targets stale (after
// the user's OK when targets exist) and the target is not computed (false). Nothing is done when
// the target's M'' is valid and neither the boundaries nor the base length changed. Otherwise, with
// the progress panel "Ｍ波の検討処理中" and the tabs disabled: bands of M', M'' with its bands, and
// the IRI blocks of both (each series keeps its own count); M'' is marked valid only
// when all of it was computed. True with no selection or when done. Run-time errors propagate.
bool Cal_M波検討_SUB(mainwindow::frmTop& top, QListWidget* list, core::typMWaveStudy& target);

// Brings study target k of the first selected profile (0: the no-adjustment entry) up to date with
// the profile's current tops and valleys (TakeProfileExtremes), writes it to the grids with its M'
// recomputed (set調整波長情報) and computes it (Cal_M波検討_SUB). A repair plan is then made whole
// (MakePlanWhole) on the main window's progress panel. Nothing without a selected profile, for a
// target number the profile does not have, or when the page's values are refused or the user keeps
// the targets of the old boundaries.
void Cal_M波検討(mainwindow::frmTop& top, QListWidget* list, int k);

// The profile's tops and valleys taken into the target, keeping the target's exclusion marks and
// thicknesses by entry number (entries beyond its old lists get none).
void TakeProfileExtremes(const core::typRepairAux& profileExtremes, core::typMWaveStudy& target);

}  // namespace repair
