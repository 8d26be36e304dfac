#pragma once
// The PSD and IRI computation drivers and the PSD page's option handlers.
#include "core/calc_conditions.h"
#include "core/profile_records.h"
#include "pages/iri_evaluation_value.h"

#include <string>

class QListWidget;

namespace mainwindow {
class frmTop;
}

namespace pages {

// Why no PSD can be computed of a profile, in the words of core::tooShortReason: it is too short
// for a spectrum. Empty when it is not.
std::string psdTooShortReason(const core::typProfile& profile);

// The PSD of the profiles selected in `list` (every profile without a list) with the window and
// the padding chosen on the PSD page, recomputed at every run. A profile too short for a spectrum
// is left without one, and named with its reason in one warning when the run ends unless the
// caller names it itself (nameTooShort false). False only when the project holds no profile.
bool Cal_PSD(mainwindow::frmTop& top, QListWidget* list, bool force = false, bool nameTooShort = true);

// The continuous IRI with the per-band IRI of the profiles selected in `list` (every profile
// without a list) at the evaluation length of the IRI page's box, after their octave
// decomposition. A profile is recomputed when its IRI is not valid or was computed at another
// length. A chosen profile too short for the length gets no continuous values and is named, with
// its length and the length it needs, in one box at the end unless `nameLeftOut` is clear. False
// when the project holds no profile, the length is refused (chkDat_IRI評価値_選択: also when no
// chosen profile takes it) or the decomposition cannot run.
bool Cal_IRI(mainwindow::frmTop& top, QListWidget* list, bool nameLeftOut = true);
// The same for a run that goes on past the profiles too short for the length: they are added to
// `tooShort` with the reason and get no continuous values; an unusable length is refused, without
// a word unless `warnUser` is set.
bool Cal_IRI(mainwindow::frmTop& top, QListWidget* list, std::vector<ProfileLeftOut>& tooShort, bool warnUser);

// The IRI results of one profile at the parameters' evaluation length. A profile too short for one
// evaluation window gets no continuous values (count 0) and the IRI of its whole length.
void computeProfileIRI(core::typProfileAnalysis& analysis, const core::typIRIParam& param);

void lstPSD_Click(mainwindow::frmTop& top);
void optPsdWindow_Click(mainwindow::frmTop& top, int index);
void optPsd不足処理_Click(mainwindow::frmTop& top, int index);
void chkPSD比_Click(mainwindow::frmTop& top);
void chkPSD色分け表示_Click(mainwindow::frmTop& top);
void chk平滑化_Click(mainwindow::frmTop& top);

}  // namespace pages
