#pragma once
// The drivers of the S-wave results: the band-wise reduced short wave S' of each selected profile
// (octave split of its S wave, then reduction to the S-wave page's lines) and the study IRI of S,
// of S' and of every reduced band. Both cache their results per profile and recompute only what
// is not valid.
class QListWidget;

namespace mainwindow {
class frmTop;
}

namespace repair {

// S' of the profiles selected in `list`: checks the IRI base length (against those profiles), the
// boundaries and the nine line texts (a negative or non-numeric line is refused on its box), runs
// the three-wavelength split (which applies the conditions), then for each profile whose S' is not
// valid splits S into octave bands and reduces them, limited to the profile's repair-plan range
// when its switch is on. Progress "補修形状の中波長計算", tabs disabled, both restored on every way
// out. False when refused or a computation failed (nothing of that profile marked valid); true when
// done or nothing is selected. Run-time errors propagate.
bool Cal_補修形状_中波長(mainwindow::frmTop& top, QListWidget* list);

// The study IRI of the profiles selected in `list`, with the page's base length as the repair-study
// evaluation length: of the S wave with its bands, unless valid; of S' and of each of its nine
// reduced bands, unless valid. S' is brought up to date first when the page's conditions or a
// profile's S' are not current. Progress "ＩＲＩ計算" (r / n / 11 per run). False when refused;
// true when done or nothing is selected. Run-time errors propagate.
bool Cal_補修形状_IRI(mainwindow::frmTop& top, QListWidget* list);

}  // namespace repair
