#pragma once
// The conditions every cached repair-study result depends on (the two boundaries of the
// three-wavelength split, the study IRI base length, the nine S-wave reduction lines), and what a
// change of each of them makes stale. mainwindow::g補修形状前回条件 always holds the conditions of
// every result still marked valid: a command brings it up to date, clearing what the change makes
// stale in every profile, before any computation stores a result.
#include "core/project_records.h"
#include "mainwindow/repair_conditions.h"

#include <array>
#include <string>

namespace mainwindow {
class frmTop;
}

namespace repair {

struct RepairConditionChange {
  bool boundaries = false;  // long-side or short-side boundary
  bool baseLength = false;  // IRI base length
  bool lines = false;       // a reduction-line text (letter case and surrounding blanks ignored)
  bool any() const { return boundaries || baseLength || lines; }
};

mainwindow::typRepairCond MakeRepairConditions(double longSide, double shortSide, double iriBaseLength,
                                               const std::array<std::string, 10>& texts);

RepairConditionChange CompareRepairConditions(const mainwindow::typRepairCond& current,
                                              const mainwindow::typRepairCond& stored);

// Clears the valid flags of what depends on the changed conditions, in the profile's results and
// in the given study targets: boundaries - every wave of the split and what is made from them;
// base length - every IRI result (the original, M, M', M'' and ideal sets, the S and S' IRI, the
// targets' M'' and ideal shapes); lines - S', its IRI and the ideal shapes.
void InvalidateForChange(core::typRepairStudy& study, const RepairConditionChange& change);
void InvalidateForChange(core::typMWaveStudy& target, const RepairConditionChange& change);

// Stores `current` as the conditions of the cached results after clearing, in every profile and
// in the window's working study target, what the change makes stale. A change of the boundaries
// also deletes every profile's tops, valleys and study targets and resets the repair-study pages
// not shown; when study targets exist the user is asked first ("確認", OK and Cancel), and Cancel
// gives false with nothing changed. True when the conditions are stored (also when unchanged);
// `change` receives what changed.
bool ApplyRepairConditions(mainwindow::frmTop& top, core::typProject& project, const mainwindow::typRepairCond& current,
                           RepairConditionChange* change = nullptr);

// Clears every study IRI result, in every profile and in the window's study targets, as a new base
// length does: the study's quarter car changed.
void InvalidateStudyIri(mainwindow::frmTop& top, core::typProject& project);

// Clears the M'' and ideal-shape flags of the window's working study target and its reference copy,
// when the profiles' split waves were made stale (a change of the repair-plan range).
void InvalidateWorkingTargets(mainwindow::frmTop& top);

}  // namespace repair
