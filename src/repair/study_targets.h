#pragma once
// The study targets of the M-wave page and its two adjustment grids: a target's lists are read
// from the profile's tops and valleys with the user's columns of the grids (exclusion marks,
// thicknesses), and written back to the grids with the target's M' recomputed.
#include "core/profile_records.h"

#include <string>

class QListWidget;

namespace mainwindow {
class frmTop;
}

namespace repair {

// Whether every thickness typed in column 4 ("入力") of the valley grid ss調整波長(1) is blank or a
// number. Otherwise a warning names the first other cell by its row and KP, the grid's "厚さ" tab
// is shown with that cell active, and the result is false.
bool chkDat_谷厚さ(mainwindow::frmTop& top);

// Names the target (surrounding blanks removed) and rebuilds its lists: one top per row of the top
// grid ss調整波長(0), the profile's top of that row with the exclusion mark 1 when column 4 is not
// 0; one valley per row of the valley grid ss調整波長(1), the profile's valley with the thickness of
// column 4 (blank: unset -99999). Rows beyond the profile's own lists are left out. A thickness that
// is no number is refused (chkDat_谷厚さ): false, the target unchanged. An unknown profile raises
// SubscriptOutOfRange.
bool get調整波長情報(mainwindow::frmTop& top, int profileNumber, const std::string& name, core::typMWaveStudy& target);

// For the profile last selected in `list` (nothing without one): writes the target's exclusion
// marks into column 4 of the top grid and its thicknesses into column 4 of the valley grid (shown
// with all their digits, so the next read gives the same value; blank when unset), recomputes the
// target's M' from the profile's M wave (a changed M' clears the target's M'' and ideal-shape
// flags), and writes M' - M at each of the profile's valleys into
// column 3 of the valley grid ("0.0"). False when the recomputation failed (it showed why).
bool set調整波長情報(mainwindow::frmTop& top, QListWidget* list, core::typMWaveStudy& target);

}  // namespace repair
