#pragma once
// The drivers of the ideal-shape page: the original profile as a wave set of the repair study, the
// ideal repaired shape M' + L + S' of each selected profile, and the ideal shape of one study
// target (from its own M', or from its thickness-adjusted M wave). Each wave set keeps its
// statistics, octave bands and IRI block, and is recomputed only when not valid.
#include "core/profile_records.h"
#include "core/project_records.h"

#include <functional>
#include <vector>

class QListWidget;

namespace mainwindow {
class frmTop;
}

namespace repair {

// Puts values 1..n of `wave` into the set and finishes it: statistics and range, octave bands,
// the IRI block with the repair-study parameters; then marks it valid. stepDone runs after the
// bands and after the IRI. False when the octave split failed (it showed why; the set stays
// invalid). A wave holding fewer than n values raises SubscriptOutOfRange.
bool FinishWaveSet(const core::typProfileAnalysis& profile, std::vector<double> wave, core::typWaveSet& set,
                   const std::function<void()>& stepDone = {});

// middle(i) + L(i) + S'(i) for i = 1..n of the profile, added in that order. A source holding fewer
// than n points raises SubscriptOutOfRange.
std::vector<double> ComposeIdealShape(const core::typProfile& profile, const std::vector<double>& middle);

// The original wave set (the profile itself) of the selected profiles, where not valid. The page's
// conditions are applied first (a changed base length makes it stale), their IRI base length
// checked against the selected profiles. False with no profile, refused input or a failed
// computation; true when done or nothing is selected.
bool Cal_補修形状_オリジナル(mainwindow::frmTop& top, QListWidget* list);

// S', the study IRI and the M-wave results brought up to date, then the ideal-shape wave set
// M' + L + S' of each selected profile where not valid. False as above or when a preparatory
// driver failed.
bool Cal_理想形状案(mainwindow::frmTop& top, QListWidget* list);

// The ideal shape of the target (its own M' + L + S' of the first selected profile), unless valid.
// False when the boundaries changed since the profile's waves were made (the target belongs to
// the old M wave), on refused input or a failed computation.
bool Cal_検討対象_理想形状案(mainwindow::frmTop& top, QListWidget* list, core::typMWaveStudy& target);

// The same from the target's thickness-adjusted M wave, always recomputed, after the preparatory
// drivers of Cal_理想形状案.
bool Cal_検討対象_理想形状案_厚調整(mainwindow::frmTop& top, QListWidget* list, core::typMWaveStudy& target);

// Study target k (1..count) of profile number p, or null when the profile has no such target.
core::typMWaveStudy* studyTarget(core::typProject& project, int p, int k);

}  // namespace repair
