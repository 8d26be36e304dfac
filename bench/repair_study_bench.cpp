// links: repair analysis core
// The repair-study computations on a 20 km profile at 0.1 m (200,001 samples) with two study
// items: the M-wave run of the profile (target: under 1 s on one core), the straightening alone,
// and a repair plan over one item's thickness change with its evaluation.
#include "bench_profiles.h"
#include "core/profile_records.h"
#include "repair/m_wave_run.h"
#include "repair/m_wave_straightening.h"
#include "repair/repair_plan.h"
#include "repair/study_recalculation.h"
#include "repair/three_wave_split_run.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kPoints = bench::kProfilePoints;
constexpr double kPitch = bench::kProfilePitch;
constexpr double kLongSide = 51.2;
constexpr double kShortSide = 3.2;

core::typIRIParam iriParam() { return bench::referenceQuarterCar(); }

// The synthetic profile from KP 10, split into its three waves and run once, with two study
// items made from its tops and valleys (one with a top left out, one with a raised valley).
core::typProfile& profile() {
  static core::typProfile p = [] {
    core::typProfile loaded = bench::syntheticProfile(10.0);
    if (!repair::SplitIntoThreeWaves(loaded, kLongSide, kShortSide)) std::abort();
    if (!repair::ComputeMWaveStudy(loaded, 0, kLongSide, kShortSide, iriParam(), {})) std::abort();
    core::typMWaveStudyList& items = loaded.Analysis.RepairStudy.StudyItems;
    items.Count = 2;
    items.Items.resize(3);
    for (int k = 1; k <= 2; ++k) {
      items.Items[k].Name = "item" + std::to_string(k);
      items.Items[k].Extremes = loaded.Analysis.RepairStudy.Extremes;
    }
    items.Items[1].Extremes.Points[3].Excluded = 1;
    items.Items[2].Extremes.Valleys[2].UserAdjustment = 2.0;
    return loaded;
  }();
  return p;
}

// The M-wave run of the profile and the repair lines of its two study items.
void BM_MWaveRun(benchmark::State& state) {
  core::typProfile& p = profile();
  const int n = p.Analysis.PointCount;
  for (auto _ : state) {
    if (!repair::ComputeMWaveStudy(p, 0, kLongSide, kShortSide, iriParam(), {})) state.SkipWithError("run failed");
    for (int k = 1; k <= 2; ++k) {
      core::typMWaveStudy& item = p.Analysis.RepairStudy.StudyItems.Items[k];
      if (!repair::Cal_補修形状_M波の再計算(n, p.Analysis.RepairStudy.MSet.Wave.Values, item)) {
        state.SkipWithError("recalculation failed");
      }
    }
    benchmark::DoNotOptimize(p.Analysis.RepairStudy.MDoubleDashSet.Wave.Values.data());
  }
}
BENCHMARK(BM_MWaveRun)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Straightening(benchmark::State& state) {
  const core::typProfile& p = profile();
  core::typSeries out;
  core::typRepairAux extremes;
  for (auto _ : state) {
    if (!repair::Cal_補修形状_M波の直線化(kPoints, p.Analysis.RepairStudy.MSet.Wave.Values, out, 1, 0, 10.0, kPitch,
                                          10.5, 29.5) ||
        !repair::Cal_補修形状_M波の山谷情報(kPoints, p.Analysis.RepairStudy.MSet.Wave.Values, 0, 10.0, kPitch, 1, 10.5,
                                            29.5, extremes)) {
      state.SkipWithError("straightening failed");
    }
    benchmark::DoNotOptimize(out.Values.data());
  }
}
BENCHMARK(BM_Straightening)->Unit(benchmark::kMillisecond);

// Plan points every 5 m over the middle 10 km of item 1's thickness change, the thickness
// adjustment through them and its evaluation.
void BM_RepairPlan(benchmark::State& state) {
  core::typProfile& p = profile();
  const int n = p.Analysis.PointCount;
  core::typMWaveStudy& item = p.Analysis.RepairStudy.StudyItems.Items[1];
  if (!repair::Cal_補修形状_M波の再計算(n, p.Analysis.RepairStudy.MSet.Wave.Values, item)) std::abort();
  item.Plan.PlanWave.Values.assign(n + 1, 0.0);
  for (int i = 1; i <= n; ++i) {
    item.Plan.PlanWave.Values[i] = item.MDashSet.Wave.Values[i] - p.Analysis.RepairStudy.MSet.Wave.Values[i];
  }
  for (auto _ : state) {
    if (!repair::Cal_補修計画_M波直線化(0, 1, 15.0, 25.0, 5.0, p, item)) state.SkipWithError("plan failed");
    core::typMWaveStudy marked;
    marked.Extremes = item.Plan.PlanPoints;
    marked.Extremes.ValleyCount = 0;
    if (!repair::Cal_補修形状_M波の再計算(n, item.Plan.PlanWave.Values, marked)) state.SkipWithError("line failed");
    item.Plan.AdjustedPlanWave = marked.MDashSet.Wave;
    if (!repair::ComputePlanAdjustment(p, item, kLongSide, kShortSide, iriParam(), {})) {
      state.SkipWithError("adjustment failed");
    }
    benchmark::DoNotOptimize(item.Plan.PlanMDoubleDashSet.IRI.Values.data());
  }
}
BENCHMARK(BM_RepairPlan)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
