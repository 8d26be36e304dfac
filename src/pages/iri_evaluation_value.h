#pragma once
// The IRI evaluation length typed on the IRI page (kind 1) or on the S-wave page (kind 2), checked
// against the profiles it will be used for, and the IRI page box's Enter key.

#include <string>
#include <vector>

class QListWidget;

namespace core {
struct typProfile;
}

namespace mainwindow {
class frmTop;
}

namespace pages {

// True, with the box's value in `value`, when the box holds a number from the largest step of the
// profiles selected in `list` up to the smallest length among them that still leaves one continuous
// IRI value after the quarter car's base length (every profile of the project without a list or
// without a selection); each bound as the ten-decimal number the warning names. A profile too short
// for any length (its own bound below the largest step) is named first, whatever the box holds,
// with the least length it would need. Otherwise a "警告" warning, the focus on the box and false
// with `value` unchanged. Other kinds return true at once.
bool chkDat_IRI評価値(mainwindow::frmTop& top, int kind, double& value, const QListWidget* list);

// A profile a run goes on without: its number and why, in words the user can act on.
struct ProfileLeftOut {
  int profile = 0;
  std::string reason;
};

// The IRI page's box for a run that goes on past the profiles too short for the length: true, with
// the box's value, when it holds a number of at least the largest step of the profiles selected in
// `list`; each of them whose bound lies below that value is added to `tooShort` with the length it
// would need. Otherwise false, after the box's warning when `warnUser` is set.
bool chkDat_IRI評価値(mainwindow::frmTop& top, double& value, const QListWidget* list,
                      std::vector<ProfileLeftOut>& tooShort, bool warnUser);

// The IRI page's box for a run that computes the chosen profiles (every profile without a list or
// without a selection) that take the length and names the others: true, with the box's value, when
// it holds a number of at least the largest step of those profiles that one of them takes; each
// other chosen profile is added to `leftOut` with its length and the length it would need. When no
// chosen profile takes any length each is named, whatever the box holds; when none takes the typed
// one, the longest length one of them takes is named. After a warning ("警告") the focus is on the
// box and the result false.
bool chkDat_IRI評価値_選択(mainwindow::frmTop& top, double& value, const QListWidget* list,
                           std::vector<ProfileLeftOut>& leftOut);

// Whether the profile leaves one continuous IRI value at the evaluation length (m): the bound the
// checks above hold it to.
bool takesIriLength(const core::typProfile& profile, double evaluationLength);
// Why the profile has no IRI at that length, as the IRI page's run names it; empty when it has.
std::string iriTooShortReason(const core::typProfile& profile, double evaluationLength);

// The same against the selection of the box's own page list (lstIRI, lst短波長).
bool chkDat_IRI評価値(mainwindow::frmTop& top, int kind, double& value);

// The length (m) of the shortest profile at the pitch (m) that still gives one continuous IRI value
// over the evaluation length (m), the bound the box's check holds a profile to.
double shortestProfileForIRI(double evaluationLength, double pitch);

// Enter in the IRI page's box: runs the IRI driver for the page's selection and redraws the page
// when the typed length differs from the one held before. Ignored during long work.
void txt_IRI評価値_KeyPress(mainwindow::frmTop& top, int keyAscii);

// Connects the key and focus handlers of both evaluation-length boxes.
void installIriEvaluationBoxes(mainwindow::frmTop& top);

}  // namespace pages
