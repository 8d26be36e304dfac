#pragma once
// The octave decomposition driver: the listed profiles split into the nine octave bands with their
// long-wave and short-wave sums, in one pass or by the converging split that peels the outer bands
// off pair by pair, each profile's result cached with its decomposition mark.
#include "core/profile_records.h"

#include <string>
#include <vector>

class QListWidget;

namespace mainwindow {
class frmTop;
}

namespace pages {

// Why a profile cannot be split into octave bands, in the words of core::tooShortReason: too short
// for the padding of its transform. Empty when it can be split.
std::string octaveTooShortReason(const core::typProfile& profile);

// Decomposes the profiles selected in `list` (every profile without a list) whose decomposition
// mark (OctaveBands[1].Valid) is not set, or all of them when forced; the page's "FFT収束演算" box
// chooses the converging split. A profile is marked, and its IRI results made stale, only when its
// split succeeded. A profile too short to be split is left unmarked, and named with its reason in
// one warning when the run ends unless the caller names it itself (nameTooShort false). False when
// the project holds no profile or the convergence limits allow no pass (after a warning); true
// otherwise. Sets the project-modified flag whenever it returns true.
bool Cal_プロファイル分解(mainwindow::frmTop& top, QListWidget* list, bool force, bool nameTooShort = true);

// Takes the profiles whose decomposition mark is not set out of `numbers` (profile numbers).
void leaveUndecomposedOut(mainwindow::frmTop& top, std::vector<int>& numbers);

// The converging split of one profile: bands 1..9, their extremes and statistics, and the two sums.
// Shows its failures itself and returns false, leaving the profile's bands and sums as they were.
bool Cal_プロファイル分解_収束計算(mainwindow::frmTop& top, core::typProfileAnalysis& analysis);

// The long-wave and short-wave sums (samples 0..n) of the bands named in the settings' two octave
// lists, with their statistics and extremes. A band listed twice counts once; an empty list gives
// zeros.
void formWaveSums(core::typProfileAnalysis& analysis);

// The band-wise reduction page's calculate command.
void cmdGo_バンド別低減_Click(mainwindow::frmTop& top);

}  // namespace pages
