/*
 * Builds and evaluates repair plans on a study target. SetPlanThicknessChange takes the plan's
 * thickness change as M' minus M. Cal_補修計画_M波直線化 picks plan points from the tops and valleys of
 * that change, or at equal intervals. RecalculatePlanAdjustment straightens the change through the
 * marked points, and ComputePlanAdjustment adds that adjustment to M and derives the bands, the
 * M'' wave and its IRI. MakePlanWhole runs whichever of these a plan lacks; a plan read back from
 * a file is laid again before it is evaluated.
 */
#include "repair/repair_plan.h"

#include "analysis/debug_dump.h"
#include "core/checked_math.h"
#include "core/file_paths.h"
#include "core/project_records.h"
#include "core/run_time_error.h"
#include "core/statistics.h"
#include "core/text_routines.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "platform/event_loop.h"
#include "platform/message_box.h"
#include "repair/m_wave_straightening.h"
#include "repair/m_wave_study.h"
#include "repair/study_recalculation.h"
#include "repair/three_wave_split_run.h"
#include "repair/wave_set_computation.h"

#include <QCheckBox>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace repair {

namespace {

void requireLength(const std::vector<double>& values, int n) {
  if (n < 1 || values.size() < static_cast<std::size_t>(n) + 1) core::raise(core::ErrorNumber::SubscriptOutOfRange);
}

// The interval in whole points, halves to even; 0 when it gives no step.
int intervalPoints(double interval, double pitch) {
  if (!(pitch > 0)) return 0;
  const double points = interval / pitch;
  if (!(points >= 0.5) || !std::isfinite(points) || points > 1e9) return 0;
  return core::toLong(points);
}

void writeAdjustmentDump(int n, const std::vector<double>& M, const std::vector<double>& adjustment,
                         const std::vector<double>& adjusted) {
  analysis::DumpWriter dump("補修計画_M+Use厚調整.csv");
  dump.reserve(static_cast<std::size_t>(n) + 1);
  dump.line("No, M波, User厚調整値, M'波(M+厚調整)");
  const auto number = [](double v) { return core::FormatNumber(v, "0.000000000000000"); };
  for (int i = 1; i <= n; ++i) {
    dump.line(std::to_string(i) + "," + number(M[i]) + "," + number(adjustment[i]) + "," + number(adjusted[i]));
  }
  dump.write();
}

// Whether the plan's points are laid on the profile's M wave: its thickness change and its
// adjustment through the marked points hold every point.
bool planLaid(int n, const core::typMWaveSub& plan) {
  // Both series must have exactly n + 1 elements. A plan with any other lengths counts as not
  // laid.
  const std::size_t need = static_cast<std::size_t>(n) + 1;
  return plan.PlanWave.Values.size() == need && plan.AdjustedPlanWave.Values.size() == need;
}

// The split boundaries of the repair-study pages (false after their warning); their IRI base length
// becomes the repair-study IRI evaluation length.
bool readSplitBoundaries(mainwindow::frmTop& top, double& longSide, double& shortSide) {
  double iriBaseLength = 0;
  std::array<std::string, 10> texts;
  if (!getParam_補修形状検討_3波分解(top, longSide, shortSide, iriBaseLength, texts)) return false;
  // Set here so that every plan evaluation uses the page's current base length.
  core::g計算条件.補修IRI.EvalLength = iriBaseLength;
  return true;
}

// The plan evaluated on a progress panel already shown, the profile's file name on its second line.
bool evaluateOnPanel(mainwindow::ProgressHost& progress, core::typProfile& profile, core::typMWaveStudy& item,
                     double longSide, double shortSide) {
  progress.subProgressValue(0);
  platform::doEvents();
  progress.setProgressLine(1, core::flGetFileName(profile.FileName));
  platform::doEvents();
  // ComputePlanAdjustment's percentages go straight to the panel. The project is marked changed
  // only when it succeeds.
  if (!ComputePlanAdjustment(profile, item, longSide, shortSide, core::g計算条件.補修IRI,
                             [&progress](double percent) { progress.subProgressValue(percent); }))
    return false;
  platform::doEvents();
  core::gModified = true;
  return true;
}

// Lays a plan whose points and waves were not made on the present M wave (one read back from a
// project file) again from what was kept (see MakePlanWhole). `asSaved` becomes false when a plan
// of unknown stretch did not give the rows it was saved with, whose marks are then left off.
bool layPlanAgain(int rangeSwitch, const core::typProfile& profile, core::typMWaveStudy& item, bool& asSaved) {
  const int n = profile.Analysis.PointCount;
  const std::size_t need = static_cast<std::size_t>(n) + 1;
  const core::typRepairStudy& study = profile.Analysis.RepairStudy;
  const std::vector<double>& M = study.MSet.Wave.Values;
  // A valid M of at least n + 1 values is required. Without one, nothing is laid and the result is
  // false.
  if (n < 1 || !study.MSet.Wave.Valid || M.size() < need) return false;
  // Laid on a copy: a step that fails leaves the item as it was, to be laid again next time.
  core::typMWaveStudy work = item;
  // An M' of the wrong length is recomputed from the profile's current tops and valleys, keeping
  // the copy's marks by entry number.
  if (work.MDashSet.Wave.Values.size() != need) {
    TakeProfileExtremes(study.Extremes, work);
    if (!Cal_補修形状_M波の再計算(n, M, work)) return false;
  }

  work.Plan.PlanWave = core::typSeries{};
  SetPlanThicknessChange(n, M, work);

  const core::typMWaveSub& plan = item.Plan;
  // An interval of 0 or less falls back to 10.
  const double interval = plan.Interval > 0.0 ? plan.Interval : 10.0;
  if (!Cal_補修計画_M波直線化(rangeSwitch, plan.EqualInterval, plan.RangeFrom, plan.RangeTo, interval, profile, work))
    return false;
  const core::typRepairAux& kept = plan.MarkedPlanPoints;
  core::typRepairAux& marked = work.Plan.MarkedPlanPoints;
  // The marked list restarts from the new plan points without valleys, then takes back the saved
  // exclusion marks row by row.
  marked = work.Plan.PlanPoints;
  marked.ValleyCount = 0;
  marked.Valleys.assign(1, {});
  // Saved marks are reused when the stretch is known, or when an unknown stretch still gives as
  // many points as were saved. Rows stop at the smallest of both counts and the number of saved
  // entries.
  const bool rowsAsSaved = !plan.StretchUnknown || kept.PointCount == marked.PointCount;
  const int rows =
      rowsAsSaved ? std::min({kept.PointCount, marked.PointCount, static_cast<int>(kept.Points.size()) - 1}) : 0;
  // Any non-zero saved mark becomes 1.
  for (int r = 1; r <= rows; ++r) marked.Points[r].Excluded = kept.Points[r].Excluded != 0 ? 1 : 0;
  work.Plan.StretchUnknown = false;
  if (!RecalculatePlanAdjustment(n, work)) return false;
  // Only a fully laid copy replaces the item.
  item = std::move(work);
  asSaved = rowsAsSaved;
  return true;
}

}  // namespace

// The plan works within the repair-plan range only while its check box is ticked.
int RepairPlanRangeSwitch(const mainwindow::frmTop& top) { return top.page1->chk補修計画範囲->isChecked() ? 1 : 0; }

// Takes the plan points of the thickness change C within the repair-plan range. Without equal
// intervals they are C's tops and valleys in point order. With equal intervals, evenly spaced
// points over the fromKp..toKp stretch replace the listed points inside it.
bool Cal_補修計画_M波直線化(int rangeSwitch, int equalInterval, double fromKp, double toKp, double interval,
                            const core::typProfile& profile, core::typMWaveStudy& item) {
  const core::typERDHeader& h = profile.ERDHeader;
  const int n = profile.Analysis.PointCount;
  const std::vector<double>& C = item.Plan.PlanWave.Values;
  requireLength(C, n);
  const double startKp = core::uUnset2Zero(h.StartKP);
  const int step = equalInterval != 0 ? intervalPoints(interval, h.Step) : 0;
  // A step below 1 shows the warning and stops before any list is changed.
  if (equalInterval != 0 && step < 1) {
    platform::msgBox("等間隔の間隔がピッチの半分より短いため、等間隔の点を置けません。\n\n確認してください。",
                     platform::Buttons::OK, platform::Icon::Exclamation, "警告");
    return false;
  }

  int iStart = 1, iEnd = n;
  // The repair-plan range comes from the profile header's RangeStart and RangeEnd. fromKp and toKp
  // only bound the equal-interval stretch.
  if (!set補修計画範囲情報(n, h.KPDirection, startKp, h.Step, h.RangeStart, h.RangeEnd, iStart, iEnd)) return false;
  core::typRepairAux listed;
  if (!Cal_補修形状_M波の山谷情報(n, C, h.KPDirection, startKp, h.Step, rangeSwitch, h.RangeStart, h.RangeEnd,
                                  listed)) {
    return false;
  }
  // Tops and valleys in one list in point order (a top and a valley never share a point).
  std::vector<core::typPeakPoint> merged;
  merged.reserve(static_cast<std::size_t>(listed.PointCount + listed.ValleyCount));
  for (int k = 1; k <= listed.PointCount; ++k)
    merged.push_back({listed.Points[k].Index, listed.Points[k].Height, 0, 0});
  for (int k = 1; k <= listed.ValleyCount; ++k)
    merged.push_back({listed.Valleys[k].Index, listed.Valleys[k].Height, 0, 0});
  // stable_sort keeps insertion order only for equal indices, and a top never shares an index with
  // a valley.
  std::stable_sort(merged.begin(), merged.end(),
                   [](const core::typPeakPoint& a, const core::typPeakPoint& b) { return a.Index < b.Index; });

  core::typRepairAux& plan = item.Plan.PlanPoints;
  std::vector<core::typPeakPoint> points(1);
  bool intervalPointsMade = false;
  if (equalInterval != 0) {
    int a = 1, b = n;
    if (!set補修計画範囲情報(n, h.KPDirection, startKp, h.Step, fromKp, toKp, a, b)) return false;
    // The stretch is clipped to the repair-plan range. An empty result, with a above b, falls back
    // to the listed points.
    a = std::max(a, iStart);
    b = std::min(b, iEnd);
    if (a <= b) {
      std::size_t k = 0;
      for (; k < merged.size() && merged[k].Index < a; ++k) points.push_back(merged[k]);
      long long i = a;
      // Example: a = 1, b = 20 and step 8 give points 1, 9 and 17, and leave i at 25.
      for (; i <= b; i += step) points.push_back({static_cast<int>(i), C[i], 0, 1});
      // Past the stretch: its end point and the listed points beyond it, unless the steps ran to
      // the end of the repair-plan range.
      if (i < iEnd) {
        if (points.back().Index < b) points.push_back({b, C[b], 0, 1});
        for (const core::typPeakPoint& p : merged) {
          if (p.Index > b) points.push_back(p);
        }
      }
      intervalPointsMade = true;
    }
  }
  if (!intervalPointsMade) points.insert(points.end(), merged.begin(), merged.end());
  plan.PointCount = static_cast<int>(points.size()) - 1;
  plan.Points = std::move(points);
  // With interval points, any kept valleys are carried in Points only, so the valley count is set
  // to 0.
  if (intervalPointsMade) plan.ValleyCount = 0;
  return true;
}

bool Cal_補修計画_M波直線化(const mainwindow::frmTop& top, int equalInterval, double fromKp, double toKp,
                            double interval, const core::typProfile& profile, core::typMWaveStudy& item) {
  return Cal_補修計画_M波直線化(RepairPlanRangeSwitch(top), equalInterval, fromKp, toKp, interval, profile, item);
}

// When M or M' is too short, every value stays 0. PlanWaveCopy holds the same change.
void SetPlanThicknessChange(int n, const std::vector<double>& M, core::typMWaveStudy& item) {
  const std::vector<double>& line = item.MDashSet.Wave.Values;
  core::typSeries& change = item.Plan.PlanWave;
  change.Values.assign(static_cast<std::size_t>(n) + 1, 0.0);
  if (static_cast<int>(M.size()) > n && static_cast<int>(line.size()) > n)
    for (int i = 1; i <= n; ++i)
      change.Values[static_cast<std::size_t>(i)] = line[static_cast<std::size_t>(i)] - M[static_cast<std::size_t>(i)];
  item.Plan.PlanWaveCopy = change;
}

// The marked plan points, without valleys, act as the tops of a scratch target. Recalculating it
// over the thickness change gives the straightened adjustment, which is stored both as the plan's
// M' wave and as its adjusted wave.
bool RecalculatePlanAdjustment(int n, core::typMWaveStudy& item) {
  core::typMWaveStudy work;
  work.Extremes = item.Plan.MarkedPlanPoints;
  work.Extremes.ValleyCount = 0;
  work.Extremes.Valleys.assign(1, {});
  if (!Cal_補修形状_M波の再計算(n, item.Plan.PlanWave.Values, work)) return false;
  item.Plan.PlanMDashSet.Wave = work.MDashSet.Wave;
  item.Plan.AdjustedPlanWave = work.MDashSet.Wave;
  return true;
}

bool ComputePlanAdjustment(core::typProfile& profile, core::typMWaveStudy& item, double longSide, double shortSide,
                           const core::typIRIParam& iriParam, const std::function<void(double)>& progress) {
  core::typProfileAnalysis& a = profile.Analysis;
  const int n = a.PointCount;
  const std::vector<double>& M = a.RepairStudy.MSet.Wave.Values;
  const std::vector<double>& adjustment = item.Plan.AdjustedPlanWave.Values;
  requireLength(M, n);
  requireLength(adjustment, n);
  // An empty progress callback is simply skipped.
  const auto report = [&progress](double percent) {
    if (progress) progress(percent);
  };

  core::typSeries& adjusted = item.Plan.ThicknessAdjustedWave;
  adjusted.Values.assign(static_cast<std::size_t>(n) + 1, 0.0);
  // Example: M of 1.2 and an adjustment of -0.3 at a point give 0.9.
  for (int i = 1; i <= n; ++i) adjusted.Values[i] = adjustment[i] + M[i];
  core::setSeriesStatistics(n, adjusted);
  if (analysis::debugDumpsOn()) writeAdjustmentDump(n, M, adjustment, adjusted.Values);

  if (!SplitIntoOctaves(a, adjusted, item.Plan.PlanMDashSet.Bands)) return false;
  report(20);
  core::typWaveSet& plan = item.Plan.PlanMDoubleDashSet;
  if (!BandPassOfRecombined(a, adjusted.Values, longSide, shortSide, plan.Wave)) return false;
  report(40);
  if (!SplitIntoOctaves(a, plan.Wave, plan.Bands)) return false;
  report(60);
  ComputeWaveSetIRI(a, plan, iriParam);
  report(80);
  report(100);
  // The plan's M'' is marked valid only after every step has succeeded; any failure returns before
  // this line.
  plan.Wave.Valid = true;
  return true;
}

bool Cal_補修計画_厚調整(QWidget& planWindow, mainwindow::ProgressHost& planProgress, mainwindow::frmTop& top,
                         core::typProfile& profile, core::typMWaveStudy& item) {
  double longSide = 0, shortSide = 0;
  if (!readSplitBoundaries(top, longSide, shortSide)) return false;
  // Runs on the plan window's own progress panel, with the plan window passed where MakePlanWhole
  // passes the widget to disable.
  mainwindow::LongWork work(planProgress, &planWindow);
  return evaluateOnPanel(planProgress, profile, item, longSide, shortSide);
}

bool PlanIsWhole(const core::typProfile& profile, const core::typMWaveStudy& item) {
  const int n = profile.Analysis.PointCount;
  const core::typMWaveSub& plan = item.Plan;
  // A plan not in thickness mode, or a profile without points, needs nothing more.
  if (!plan.ThicknessMode || n < 1) return true;
  return planLaid(n, plan) && plan.ThicknessAdjustedWave.Values.size() == static_cast<std::size_t>(n) + 1 &&
         plan.PlanMDoubleDashSet.Wave.Valid;
}

bool MakePlanWhole(mainwindow::frmTop& top, mainwindow::ProgressHost& progress, QWidget* disabled,
                   core::typProfile& profile, core::typMWaveStudy& item) {
  if (PlanIsWhole(profile, item)) return true;
  double longSide = 0, shortSide = 0;
  if (!readSplitBoundaries(top, longSide, shortSide)) return false;
  bool asSaved = true;
  bool whole = false;
  {
    mainwindow::LongWork work(progress, disabled, "補修計画の計算", "しばらくお待ちください。");
    // A plan that is already laid goes straight to evaluation; otherwise it is laid again first. A
    // failure in either step skips evaluation.
    whole = (planLaid(profile.Analysis.PointCount, item.Plan) ||
             layPlanAgain(RepairPlanRangeSwitch(top), profile, item, asSaved)) &&
            evaluateOnPanel(progress, profile, item, longSide, shortSide);
  }
  // Warns when a saved plan of unknown stretch could not get its marks back. The result is still
  // returned as computed.
  if (!asSaved) {
    platform::msgBox(
        "次の補修計画は、直線化の範囲を保存していない以前のバージョンのプロジェクトから読み込んだため、"
        "保存したときの調整点を再現できません。\nプロファイル全体で直線化し、除外対象の指定は外しました。"
        "\n\nプロファイル：" +
            core::flGetFileName(profile.FileName) + "\n補修計画：" + item.Name + "\n\n確認してください。",
        platform::Buttons::OK, platform::Icon::Exclamation, "警告");
  }
  return whole;
}

}  // namespace repair
