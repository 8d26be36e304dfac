/*
 * Runs the M-wave study for one study target of the first selected profile. Cal_M波検討 first
 * refreshes the target's tops and valleys from the profile and writes the target to the grids. It
 * then computes the target through Cal_M波検討_SUB and completes its repair plan. Cal_M波検討_SUB
 * applies the page's conditions and splits the profile again when its S wave is not valid. It then
 * derives the octave bands of M', the M'' wave and its bands, and the IRI of both, advancing the
 * progress bar in steps of 20.
 */
#include "repair/m_wave_study.h"

#include "core/app_globals.h"
#include "core/calc_conditions.h"
#include "core/file_paths.h"
#include "mainwindow/main_window.h"
#include "platform/event_loop.h"
#include "repair/repair_plan.h"
#include "repair/study_conditions.h"
#include "repair/study_targets.h"
#include "repair/three_wave_split_run.h"
#include "repair/wave_set_computation.h"

#include <array>
#include <string>
#include <vector>

namespace repair {

namespace {

// The page's conditions as typed now; false after the parameter warning.
bool readConditions(mainwindow::frmTop& top, mainwindow::typRepairCond& current) {
  double longSide = 0, shortSide = 0, base = 0;
  std::array<std::string, 10> texts;
  if (!getParam_補修形状検討_3波分解(top, longSide, shortSide, base, texts)) return false;
  current = MakeRepairConditions(longSide, shortSide, base, texts);
  return true;
}

}  // namespace

bool Cal_M波検討_SUB(mainwindow::frmTop& top, QListWidget* list, core::typMWaveStudy& target) {
  core::typProject& project = top.loadedProject;
  if (project.ProfileCount < 1) return false;
  const std::vector<int> positions = SelectedProfiles(list, project);
  // positions[1] is the first selected profile, so fewer than two entries means nothing is
  // selected, which counts as done.
  if (positions.size() < 2) return true;
  mainwindow::typRepairCond current;
  if (!readConditions(top, current)) return false;
  RepairConditionChange change;
  if (!ApplyRepairConditions(top, project, current, &change)) return false;
  // Targets belong to the M wave of the boundaries they were made with; after new boundaries the
  // profile is split again (and its targets begun again) before any target is computed.
  if (change.boundaries) return false;
  // The IRI evaluation length is set even when the computation below is skipped, so later IRI work
  // uses the page's base length.
  core::g計算条件.補修IRI.EvalLength = current.IRIBaseLength;
  // The computation is skipped when M'' is already valid and the base length did not change.
  if (!change.baseLength && target.MDoubleDashSet.Wave.Valid) return true;

  const double longSide = current.LongSide;
  const double shortSide = current.ShortSide;
  // work is kept for the rest of the function, through every step below.
  mainwindow::LongWork work(top, top.SSTab1, "Ｍ波の検討処理中", "しばらくお待ちください。");
  top.subProgressValue(0);
  platform::doEvents();
  core::typProfile& p = project.Profiles[positions[1]];
  core::typProfileAnalysis& a = p.Analysis;
  top.setProgressLine(1, core::flGetFileName(p.FileName));
  platform::doEvents();
  // L and S of the profile must be those of the current boundaries.
  if (!a.RepairStudy.SSet.Wave.Valid && !SplitIntoThreeWaves(p, longSide, shortSide)) return false;

  // M'' is marked invalid before any step and valid again only at the end. A failed step therefore
  // leaves it invalid, so the next call recomputes it instead of returning early.
  target.MDoubleDashSet.Wave.Valid = false;
  const core::typIRIParam& param = core::g計算条件.補修IRI;
  if (!SplitIntoOctaves(a, target.MDashSet.Wave, target.MDashSet.Bands)) return false;
  top.subProgressValue(20);
  // M'' is the band pass, between the long and short boundaries, of the wave recombined from M'.
  if (!BandPassOfRecombined(a, target.MDashSet.Wave.Values, longSide, shortSide, target.MDoubleDashSet.Wave)) {
    return false;
  }
  top.subProgressValue(40);
  if (!SplitIntoOctaves(a, target.MDoubleDashSet.Wave, target.MDoubleDashSet.Bands)) return false;
  top.subProgressValue(60);
  ComputeWaveSetIRI(a, target.MDashSet, param);
  top.subProgressValue(80);
  ComputeWaveSetIRI(a, target.MDoubleDashSet, param);
  top.subProgressValue(100);
  top.subProgressValue(100);
  platform::doEvents();
  core::gModified = true;
  target.MDoubleDashSet.Wave.Valid = true;
  return true;
}

void Cal_M波検討(mainwindow::frmTop& top, QListWidget* list, int k) {
  core::typProject& project = top.loadedProject;
  if (project.ProfileCount < 1) return;
  const std::vector<int> positions = SelectedProfiles(list, project);
  if (positions.size() < 2) return;
  mainwindow::typRepairCond current;
  if (!readConditions(top, current)) return;
  // New boundaries release the targets (after the user's OK): there is nothing left to compute.
  if (CompareRepairConditions(current, mainwindow::g補修形状前回条件).boundaries) {
    (void)ApplyRepairConditions(top, project, current);
    return;
  }

  core::typRepairStudy& study = project.Profiles[positions[1]].Analysis.RepairStudy;
  core::typMWaveStudyList& targets = study.StudyItems;
  // k may run from 0, the no-adjustment entry, up to Count. Items is grown so that index k exists.
  if (k < 0 || k > targets.Count) return;
  if (targets.Items.size() < static_cast<size_t>(k) + 1) targets.Items.resize(static_cast<size_t>(k) + 1);
  core::typMWaveStudy& target = targets.Items[k];

  // Each step stops the chain on failure, and the plan is made whole only after the target has
  // been computed.
  TakeProfileExtremes(study.Extremes, target);
  if (!set調整波長情報(top, list, target)) return;
  if (!Cal_M波検討_SUB(top, list, target)) return;
  (void)MakePlanWhole(top, top, top.SSTab1, project.Profiles[positions[1]], target);
}

// old is copied before the overwrite because the marks must come from the target's previous lists.
// Rows are matched by entry number only, up to the shorter of the two lists.
void TakeProfileExtremes(const core::typRepairAux& profileExtremes, core::typMWaveStudy& target) {
  const core::typRepairAux old = target.Extremes;
  target.Extremes = profileExtremes;
  core::typRepairAux& lists = target.Extremes;
  for (int r = 1; r <= lists.PointCount && r <= old.PointCount; ++r) lists.Points[r].Excluded = old.Points[r].Excluded;
  for (int r = 1; r <= lists.ValleyCount && r <= old.ValleyCount; ++r) {
    lists.Valleys[r].UserAdjustment = old.Valleys[r].UserAdjustment;
  }
}

}  // namespace repair
