#pragma once
// The three-wavelength split that every repair-study computation starts with: the split
// parameters typed on the repair-study pages, and the run that splits the selected profiles into
// their S, M and L waves, resetting the stored study results of all profiles when the parameters
// differ from those they were computed with.
#include "core/project_records.h"
#include "mainwindow/repair_conditions.h"

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;

namespace mainwindow {
class frmTop;
}

namespace repair {

// Checks the boxes of split parameters, the long-side boundary first, each named as its warnings
// name it: every box for being empty, then every box for holding no number, then the long-side
// boundary and the short-side boundary, the second box, for not being above 0 (either would leave
// its wave empty), then the long-side boundary for lying below the short-side one (an empty M
// wave). The first failure is reported in a warning titled "警告" with the focus put on its box,
// and gives false.
struct SplitParameterBox {
  QLineEdit* box;
  const char* name;  // "長波側境界値", ...
};
bool chkDat_3波分解条件(std::initializer_list<SplitParameterBox> boxes);

// A profile a split runs on: its name as the warnings give it and its sampling pitch (m).
struct SplitProfile {
  std::string name;
  double pitch;
};

// Checks the short-side boundary typed in `box` against the profiles of a run: below twice the
// largest pitch among them no wave is short enough to be sampled, and the S wave would be all
// zeros. Refused in a warning titled "警告" that names the least value and the profile of that
// pitch, with the focus put on the box; false then. True without profiles.
bool chkShortSideAgainstPitch(QLineEdit* box, const std::vector<SplitProfile>& profiles);

// Reads the long-side and short-side boundaries (txt_3波長分解波長 0 and 1), the IRI base length
// (txt_IRI評価値_短波長) and the nine S-wave line texts (txt_短波長ライン 0..8, trimmed, into
// texts 1..9), after checking the three boxes (chkDat_3波分解条件); false when one was refused.
bool getParam_補修形状検討_3波分解(mainwindow::frmTop& top, double& longSide, double& shortSide, double& iriBaseLength,
                                   std::array<std::string, 10>& texts);

// The IRI base length box checked as the S-wave page checks it, against the profiles selected in
// `list` (every profile without a selection), so that the length a driver takes computes on the
// profiles it works on; false after the box's warning.
bool chkDat_補修IRI基準長(mainwindow::frmTop& top, const QListWidget* list);

// The profile numbers of the entries selected in a page list (entry k = profile k), in list order
// from element 1 (element 0 unused). An entry beyond the project's profiles raises
// SubscriptOutOfRange.
std::vector<int> SelectedProfiles(const QListWidget* list, const core::typProject& project);

// True when the boundaries or the base length differ (exactly) or a line text 1..9 differs other
// than in letter case and surrounding blanks.
bool RepairConditionsChanged(const mainwindow::typRepairCond& current, const mainwindow::typRepairCond& stored);

// Splits the profile's working series at the two boundaries (m) into the waves of SSet and MSet
// and LWave, marks the S wave valid and clears what was made from the previous S wave (S', the S
// and S' IRI, the ideal shape). False when the split failed (it showed why); the S wave is then not
// marked.
bool SplitIntoThreeWaves(core::typProfile& profile, double longSide, double shortSide);

// Splits the profiles selected in `list` (entry k = profile k) whose S wave is not current, with
// the progress panel shown and the page tabs disabled meanwhile. First the short-side boundary box
// (txt_3波長分解波長 1) is checked against the pitches of the selected profiles
// (chkShortSideAgainstPitch), then the boundaries, base length and line texts are applied as the
// conditions of the cached results (ApplyRepairConditions: what they make stale is cleared in every
// profile; new boundaries delete the study targets after the user's OK). True when done, with no
// profile or with nothing selected; false after the box's warning, when the user kept the targets,
// after a failed split or an error (shown in a critical box ending in "PubCal_補修形状検討_3波分解").
// Panel and tabs are restored on every way out.
bool PubCal_補修形状検討_3波分解(mainwindow::frmTop& top, QListWidget* list, double longSide, double shortSide,
                                 double iriBaseLength, const std::array<std::string, 10>& texts,
                                 core::typProject& project);

}  // namespace repair
