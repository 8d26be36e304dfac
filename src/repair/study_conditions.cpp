/*
 * Compares the repair-study conditions (split boundaries, IRI base length, nine reduction-line
 * texts) with the previous ones kept in g補修形状前回条件. It clears the validity flags of whatever each
 * kind of change makes stale, in every profile, its study items, and the window's working and
 * reference targets. ApplyRepairConditions is the entry point: it asks before new boundaries wipe
 * existing study targets, invalidates, and only then stores the new conditions. New boundaries
 * also delete each profile's study items, reset both targets, and switch off the other study
 * pages' commands and clear their lists.
 */
#include "repair/study_conditions.h"

#include "core/record_housekeeping.h"
#include "core/text_routines.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "platform/message_box.h"
#include "platform/qt/form_routines.h"
#include "repair/study_page_state.h"
#include "repair/study_records.h"

#include <QListWidget>
#include <QPushButton>

#include <vector>

namespace repair {

namespace {

// Keeps the window's event handlers quiet while program code changes its lists and buttons.
class EventsStopped {
 public:
  // Restores the previous flag rather than clearing it, so nesting inside code that already
  // stopped events leaves them stopped.
  explicit EventsStopped(mainwindow::frmTop& top) : top_(top), was_(top.EventStopLocal) { top_.EventStopLocal = true; }
  ~EventsStopped() { top_.EventStopLocal = was_; }
  EventsStopped(const EventsStopped&) = delete;
  EventsStopped& operator=(const EventsStopped&) = delete;

 private:
  mainwindow::frmTop& top_;
  bool was_;
};

// The commands and the list of each repair-study page that new boundaries switch off and clear,
// so nothing is saved or exported from waves of the old boundaries.
struct StudyPage {
  int page;
  std::vector<QPushButton*> commands;
  QListWidget* list;
};

void resetOtherStudyPages(mainwindow::frmTop& top) {
  EventsStopped quiet(top);
  const StudyPage pages[] = {
      {10,
       {top.page10->cmdGo_3波長分解, top.cmdMakeErd[6], top.page10->cmdProfile登録_3波分解},
       top.page10->lst3波長分解},
      {11, {top.page11->cmdGo_中波長, top.cmdMakeErd[7]}, top.page11->lst中波長},
      {12, {top.page12->cmdGo_短波長, top.cmdMakeErd[5]}, top.page12->lst短波長},
      {13,
       {top.page13->cmdGo_理想形状, top.cmdMakeErd[8], top.page13->cmdProfile登録_理想形状},
       top.page13->lst理想形状},
  };
  const int shown = top.currentPage();
  for (const StudyPage& p : pages) {
    // The page on screen keeps its commands and its selection.
    if (p.page == shown) continue;
    for (QPushButton* command : p.commands) {
      // A command that does not exist is skipped.
      if (command) command->setEnabled(false);
    }
    platform::uListClearSelect(p.list);
  }
  for (int i : {0, 1}) {
    if (top.lst_M波選択[i]) top.lst_M波選択[i]->clear();
  }
}

bool anyStudyTarget(const core::typProject& project) {
  // Profiles are 1-based; the size check keeps a count larger than the array from indexing past
  // it.
  for (int p = 1; p <= project.ProfileCount && p < static_cast<int>(project.Profiles.size()); ++p) {
    if (project.Profiles[p].Analysis.RepairStudy.StudyItems.Count > 0) return true;
  }
  return false;
}

// Clears what the change makes stale in every profile and in the window's study targets. New
// boundaries also delete every profile's study targets and start the study pages over.
void invalidateEverywhere(mainwindow::frmTop& top, core::typProject& project, const RepairConditionChange& change) {
  StudyPageState& state = studyState(top);
  for (int p = 1; p <= project.ProfileCount && p < static_cast<int>(project.Profiles.size()); ++p) {
    core::typRepairStudy& study = project.Profiles[p].Analysis.RepairStudy;
    InvalidateForChange(study, change);
    // Flags are cleared before the items are deleted.
    if (change.boundaries) DeleteRepairStudyItems(study);
  }
  if (change.boundaries) {
    // The targets were made from the old M wave: the page starts over.
    state.workingTarget = core::typMWaveStudy{};
    state.referenceTarget = core::typMWaveStudy{};
    resetOtherStudyPages(top);
  } else {
    InvalidateForChange(state.workingTarget, change);
    InvalidateForChange(state.referenceTarget, change);
  }
}

}  // namespace

mainwindow::typRepairCond MakeRepairConditions(double longSide, double shortSide, double iriBaseLength,
                                               const std::array<std::string, 10>& texts) {
  mainwindow::typRepairCond c;
  c.LongSide = longSide;
  c.ShortSide = shortSide;
  c.IRIBaseLength = iriBaseLength;
  c.Texts = texts;
  return c;
}

RepairConditionChange CompareRepairConditions(const mainwindow::typRepairCond& current,
                                              const mainwindow::typRepairCond& stored) {
  RepairConditionChange change;
  // Exact comparison: any difference, even 10.0 against 10.000001, counts as new boundaries.
  change.boundaries = current.LongSide != stored.LongSide || current.ShortSide != stored.ShortSide;
  change.baseLength = current.IRIBaseLength != stored.IRIBaseLength;
  for (int i = 1; i <= 9; ++i) {
    // Only texts 1..9 are compared; entry 0 plays no part.
    if (!core::uStrEqual(current.Texts[i], stored.Texts[i])) change.lines = true;
  }
  return change;
}

void InvalidateForChange(core::typMWaveStudy& target, const RepairConditionChange& change) {
  // Boundaries or base length invalidate every shape of the item; a change of lines alone
  // invalidates only its two ideal shapes.
  if (change.boundaries || change.baseLength) {
    core::InvalidateStudyItemShapes(target);
  } else if (change.lines) {
    target.IdealSet.Wave.Valid = false;
    target.Plan.PlanIdealSet.Wave.Valid = false;
  }
}

void InvalidateForChange(core::typRepairStudy& study, const RepairConditionChange& change) {
  // The cases are not exclusive. New boundaries plus new lines, for example, clear the repair
  // waves and also S', its IRI and the ideal wave.
  if (change.boundaries) InvalidateRepairWaves(study);
  if (change.baseLength) {
    for (core::typWaveSet* set :
         {&study.ProfileSet, &study.MSet, &study.MDashSet, &study.MDoubleDashSet, &study.IdealSet}) {
      set->Wave.Valid = false;
    }
    study.SSet.IRI.Valid = false;
    study.SDashSet.IRI.Valid = false;
  }
  if (change.lines) {
    study.SDashSet.Wave.Valid = false;
    study.SDashSet.IRI.Valid = false;
    study.IdealSet.Wave.Valid = false;
  }
  for (core::typMWaveStudy& target : study.StudyItems.Items) InvalidateForChange(target, change);
}

bool ApplyRepairConditions(mainwindow::frmTop& top, core::typProject& project, const mainwindow::typRepairCond& current,
                           RepairConditionChange* changeOut) {
  const RepairConditionChange change = CompareRepairConditions(current, mainwindow::g補修形状前回条件);
  // Reported before any question, so the caller learns of the change even when the user cancels.
  if (changeOut) *changeOut = change;
  if (!change.any()) return true;
  // Asked only when boundaries changed and some profile has study items. Cancel leaves every flag
  // and the stored conditions untouched.
  if (change.boundaries && anyStudyTarget(project)) {
    const platform::Answer answer = platform::msgBox(
        "補修形状算出の境界値が変更されました。\n\nＭ波、Ｓ波、理想形状案のデータが初期化されます。\n\nよろしいですか"
        "？",
        platform::Buttons::OKCancel, platform::Icon::Question, "確認");
    if (answer != platform::Answer::OK) return false;
  }
  invalidateEverywhere(top, project, change);
  // Stored after invalidation, so the next comparison is against these values.
  mainwindow::g補修形状前回条件 = current;
  return true;
}

void InvalidateStudyIri(mainwindow::frmTop& top, core::typProject& project) {
  // A base-length change alone: every IRI and item shape is invalidated, while S', the items and
  // the targets are kept.
  RepairConditionChange change;
  change.baseLength = true;
  invalidateEverywhere(top, project, change);
}

void InvalidateWorkingTargets(mainwindow::frmTop& top) {
  StudyPageState& state = studyState(top);
  // Only the two targets' shapes are invalidated; profiles are not touched.
  core::InvalidateStudyItemShapes(state.workingTarget);
  core::InvalidateStudyItemShapes(state.referenceTarget);
}

}  // namespace repair
