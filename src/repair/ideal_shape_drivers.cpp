#include "repair/ideal_shape_drivers.h"

#include "core/app_globals.h"
#include "core/calc_conditions.h"
#include "core/file_paths.h"
#include "core/parallel.h"
#include "core/run_time_error.h"
#include "core/statistics.h"
#include "mainwindow/main_window.h"
#include "mainwindow/progress_panel.h"
#include "mainwindow/repair_conditions.h"
#include "pages/octave_driver.h"
#include "platform/event_loop.h"
#include "repair/m_wave_run.h"
#include "repair/repair_plan.h"
#include "repair/short_wave_drivers.h"
#include "repair/study_conditions.h"
#include "repair/three_wave_split_run.h"
#include "repair/wave_set_computation.h"

#include <QCheckBox>
#include <QListWidget>

namespace repair {

namespace {

using mainwindow::frmTop;

// The page's conditions as typed now, applied to the cached results; false after a parameter
// warning (the IRI length is checked against the profiles selected in `list` before anything is
// applied) or when the user keeps the targets of the old boundaries.
bool applyPageConditions(frmTop& top, const QListWidget* list, mainwindow::typRepairCond& current,
                         RepairConditionChange& change) {
  double longSide = 0, shortSide = 0, base = 0;
  std::array<std::string, 10> texts;
  if (!getParam_補修形状検討_3波分解(top, longSide, shortSide, base, texts)) return false;
  if (!chkDat_補修IRI基準長(top, list)) return false;
  current = MakeRepairConditions(longSide, shortSide, base, texts);
  if (!ApplyRepairConditions(top, top.loadedProject, current, &change)) return false;
  core::g計算条件.補修IRI.EvalLength = current.IRIBaseLength;
  return true;
}

// The conditions applied for a study target's computation. New boundaries would release every
// target, this one included (it belongs to the old M wave): refused, nothing applied.
bool applyTargetConditions(frmTop& top, const QListWidget* list) {
  double longSide = 0, shortSide = 0, base = 0;
  std::array<std::string, 10> texts;
  if (!getParam_補修形状検討_3波分解(top, longSide, shortSide, base, texts)) return false;
  const mainwindow::typRepairCond typed = MakeRepairConditions(longSide, shortSide, base, texts);
  if (CompareRepairConditions(typed, mainwindow::g補修形状前回条件).boundaries) return false;
  mainwindow::typRepairCond current;
  RepairConditionChange change;
  return applyPageConditions(top, list, current, change);
}

// The three drivers every ideal shape is made from; false when one of them stopped.
bool prepareIdealSources(frmTop& top, QListWidget* list) {
  if (!Cal_補修形状_中波長(top, list)) return false;
  if (!Cal_補修形状_IRI(top, list)) return false;
  return PubCal_補修形状検討_M波(top, list, RepairPlanRangeSwitch(top), top.loadedProject);
}

// A study target's ideal shape from `middle` (its M' or its thickness-adjusted M wave).
bool composeTargetIdeal(frmTop& top, QListWidget* list, core::typMWaveStudy& target, const core::typSeries& middle,
                        bool showProgress) {
  core::typProject& project = top.loadedProject;
  const std::vector<int> positions = SelectedProfiles(list, project);
  core::typProfile& p = project.Profiles[positions[1]];
  mainwindow::LongWork work(top, top.SSTab1, showProgress ? "理想形状案の計算" : "検討処理中",
                            "しばらくお待ちください。");
  platform::doEvents();
  int step = 0;
  std::function<void()> progress;
  if (showProgress) {
    top.subProgressValue(0);
    top.setProgressLine(1, core::flGetFileName(p.FileName));
    platform::doEvents();
    progress = [&] { top.subProgressValue(100.0 * ++step / 8); };
  }
  target.IdealSet.Wave.Valid = false;
  if (!FinishWaveSet(p.Analysis, ComposeIdealShape(p, middle.Values), target.IdealSet, progress)) return false;
  core::gModified = true;
  return true;
}

}  // namespace

bool FinishWaveSet(const core::typProfileAnalysis& profile, std::vector<double> wave, core::typWaveSet& set,
                   const std::function<void()>& stepDone) {
  const int n = profile.PointCount;
  if (n < 1 || wave.size() < static_cast<size_t>(n) + 1) core::raise(core::ErrorNumber::SubscriptOutOfRange);
  set.Wave.Valid = false;
  set.Wave.Values = std::move(wave);
  set.Wave.Values.resize(static_cast<size_t>(n) + 1);
  core::setSeriesStatistics(n, set.Wave);
  if (!SplitIntoOctaves(profile, set.Wave, set.Bands)) return false;
  if (stepDone) stepDone();
  ComputeWaveSetIRI(profile, set, core::g計算条件.補修IRI);
  if (stepDone) stepDone();
  set.Wave.Valid = true;
  return true;
}

std::vector<double> ComposeIdealShape(const core::typProfile& profile, const std::vector<double>& middle) {
  const int n = profile.Analysis.PointCount;
  const core::typRepairStudy& study = profile.Analysis.RepairStudy;
  const std::vector<double>& L = study.LWave.Series.Values;
  const std::vector<double>& SDash = study.SDashSet.Wave.Values;
  const size_t need = static_cast<size_t>(n) + 1;
  if (n < 1 || middle.size() < need || L.size() < need || SDash.size() < need)
    core::raise(core::ErrorNumber::SubscriptOutOfRange);
  std::vector<double> ideal(need, 0.0);
  for (int i = 1; i <= n; ++i) ideal[i] = middle[i] + L[i] + SDash[i];
  return ideal;
}

core::typMWaveStudy* studyTarget(core::typProject& project, int p, int k) {
  if (p < 1 || p > project.ProfileCount || static_cast<size_t>(p) >= project.Profiles.size()) return nullptr;
  core::typMWaveStudyList& targets = project.Profiles[p].Analysis.RepairStudy.StudyItems;
  if (k < 1 || k > targets.Count || static_cast<size_t>(k) >= targets.Items.size()) return nullptr;
  return &targets.Items[static_cast<size_t>(k)];
}

namespace {

// For each selected profile whose set is not valid: the set finished from its source wave, with
// the progress at 100 × step / (divisor × profiles). The page's conditions are applied first, and
// the ideal shape's sources brought up to date when asked.
bool finishSelectedSets(frmTop& top, QListWidget* list, bool withSources, const char* caption, double divisor,
                        const std::function<core::typWaveSet&(core::typProfile&)>& setOf,
                        const std::function<std::vector<double>(const core::typProfile&)>& sourceOf) {
  core::typProject& project = top.loadedProject;
  if (project.ProfileCount < 1) return false;
  const std::vector<int> positions = SelectedProfiles(list, project);
  const int count = static_cast<int>(positions.size()) - 1;
  if (count == 0) return true;
  mainwindow::typRepairCond current;
  RepairConditionChange change;
  if (!applyPageConditions(top, list, current, change)) return false;
  if (withSources && !prepareIdealSources(top, list)) return false;

  mainwindow::LongWork work(top, top.SSTab1, caption, "しばらくお待ちください。");
  platform::doEvents();
  top.subProgressValue(0);
  int step = 0;
  // The sets are finished side by side; the first that fails ends the run.
  std::vector<int> finished(static_cast<size_t>(count), 0);  // 1 finished, -1 failed
  bool all = true;
  core::parallelForInOrder(
      count,
      [&](int i) {
        core::typProfile& p = project.Profiles[positions[i + 1]];
        core::typWaveSet& set = setOf(p);
        if (set.Wave.Valid) return;
        finished[static_cast<size_t>(i)] = FinishWaveSet(p.Analysis, sourceOf(p), set) ? 1 : -1;
      },
      [&](int i) {
        top.setProgressLine(1, core::flGetFileName(project.Profiles[positions[i + 1]].FileName));
        if (finished[static_cast<size_t>(i)] != 0) {
          step += 2;  // the split and the IRI
          top.subProgressValue(100.0 * step / (divisor * count));
        }
        platform::doEvents();
        all = finished[static_cast<size_t>(i)] >= 0;
        return all;
      });
  if (!all) return false;
  platform::doEvents();
  core::gModified = true;
  return true;
}

}  // namespace

bool Cal_補修形状_オリジナル(frmTop& top, QListWidget* list) {
  return finishSelectedSets(
      top, list, false, "オリジナルプロファイルの計算", 3.0,
      [](core::typProfile& p) -> core::typWaveSet& { return p.Analysis.RepairStudy.ProfileSet; },
      [](const core::typProfile& p) { return p.Analysis.Profile.Values; });
}

bool Cal_理想形状案(frmTop& top, QListWidget* list) {
  return finishSelectedSets(
      top, list, true, "理想形状案の計算", 8.0,
      [](core::typProfile& p) -> core::typWaveSet& { return p.Analysis.RepairStudy.IdealSet; },
      [](const core::typProfile& p) { return ComposeIdealShape(p, p.Analysis.RepairStudy.MDashSet.Wave.Values); });
}

bool Cal_検討対象_理想形状案(frmTop& top, QListWidget* list, core::typMWaveStudy& target) {
  core::typProject& project = top.loadedProject;
  if (project.ProfileCount < 1) return false;
  if (SelectedProfiles(list, project).size() < 2) return true;
  if (!applyTargetConditions(top, list)) return false;
  if (target.IdealSet.Wave.Valid) return true;
  return composeTargetIdeal(top, list, target, target.MDashSet.Wave, false);
}

bool Cal_検討対象_理想形状案_厚調整(frmTop& top, QListWidget* list, core::typMWaveStudy& target) {
  core::typProject& project = top.loadedProject;
  if (project.ProfileCount < 1) return false;
  if (SelectedProfiles(list, project).size() < 2) return true;
  if (!applyTargetConditions(top, list)) return false;
  if (!prepareIdealSources(top, list)) return false;
  return composeTargetIdeal(top, list, target, target.Plan.ThicknessAdjustedWave, true);
}

}  // namespace repair
