// The whole repair-study chain on a measured public profile: split, M-wave run, one study item,
// the repair plan over its thickness change and the plan's evaluation.
#include "analysis/profile_loading.h"
#include "repair/m_wave_run.h"
#include "repair/repair_plan.h"
#include "repair/study_records.h"
#include "repair/study_recalculation.h"
#include "repair_window_fixture.h"

#include <cmath>

namespace {

using RepairChain = RepairWindowTest;

// Each stage is checked against the output of the stage before it, on a profile loaded from a
// fixture file with its start KP set to 3.5.
TEST_F(RepairChain, PublicProfileFromSplitToPlan) {
  core::typProfile loaded;
  ASSERT_TRUE(analysis::LoadProfileData(testing_support::fixture("profiles/profile_1.erd"), loaded));
  loaded.FileName = "profile_1.erd";
  loaded.ERDHeader.StartKP = 3.5;
  addProfile(std::move(loaded));
  select(top->page11->lst中波長, {1});
  setParameters("51.2", "3.2", "10");
  ASSERT_TRUE(repair::PubCal_補修形状検討_M波(*top, top->page11->lst中波長, 0, project()));

  core::typProfile& p = project().Profiles[1];
  const core::typRepairStudy& s = p.Analysis.RepairStudy;
  const int n = p.Analysis.PointCount;
  ASSERT_EQ(n, 2177);
  const std::vector<double>& M = s.MSet.Wave.Values;
  // The long, M and short waves add back up to the measured profile within 1e-9 at every point.
  for (int i = 1; i <= n; ++i) {
    ASSERT_NEAR(s.LWave.Series.Values[i] + M[i] + s.SSet.Wave.Values[i], p.Analysis.Profile.Values[i], 1e-9) << i;
  }
  ASSERT_GT(s.Extremes.PointCount, 4);
  ASSERT_GT(s.Extremes.ValleyCount, 2);
  for (int j = 1; j <= s.Extremes.ValleyCount; ++j) {
    const core::typValleyPoint& v = s.Extremes.Valleys[j];
    // Each valley's thickness is exactly the straightened M' minus M at its index.
    EXPECT_EQ(v.Thickness, s.MDashSet.Wave.Values[v.Index] - M[v.Index]);
  }

  // A study item: the profile's tops and valleys with the second top left out and the second
  // valley raised by 2 mm.
  core::typMWaveStudy item;
  item.Name = "A";
  item.Extremes = s.Extremes;
  item.Extremes.Points[2].Excluded = 1;
  core::typValleyPoint& raised = item.Extremes.Valleys[2];
  raised.UserAdjustment = 2.0;
  // Recalculation draws the item's own M' from its edited tops and valleys, so the excluded top no
  // longer bends the line.
  ASSERT_TRUE(repair::Cal_補修形状_M波の再計算(n, M, item));
  const std::vector<double>& line = item.MDashSet.Wave.Values;
  EXPECT_EQ(line[raised.Index], raised.Height + 2.0);
  EXPECT_EQ(line[item.Extremes.Points[1].Index], item.Extremes.Points[1].Height);

  // The plan over the item's thickness change, straightened through every plan point.
  item.Plan.PlanWave.Values.assign(static_cast<size_t>(n) + 1, 0.0);
  // The plan wave is the thickness change that the item's line adds to M.
  for (int i = 1; i <= n; ++i) item.Plan.PlanWave.Values[i] = line[i] - M[i];
  // The equal-interval stretch is off, with open bounds and a 10 m interval, so the plan points
  // are taken from the tops and valleys of the change.
  ASSERT_TRUE(repair::Cal_補修計画_M波直線化(*top, 0, core::kUnset, core::kUnset, 10, p, item));
  const core::typRepairAux& plan = item.Plan.PlanPoints;
  ASSERT_GT(plan.PointCount, 2);
  core::typMWaveStudy marked;
  // Recalculating over the plan wave, with the plan points as tops and no valleys, draws the line
  // through every plan point, as the loop below checks.
  marked.Extremes = plan;
  marked.Extremes.ValleyCount = 0;
  ASSERT_TRUE(repair::Cal_補修形状_M波の再計算(n, item.Plan.PlanWave.Values, marked));
  item.Plan.AdjustedPlanWave = marked.MDashSet.Wave;
  for (int k = 1; k <= plan.PointCount; ++k) {
    EXPECT_EQ(item.Plan.AdjustedPlanWave.Values[plan.Points[k].Index], plan.Points[k].Height);
  }

  PlanWindow window;
  ASSERT_TRUE(repair::Cal_補修計画_厚調整(window, window, *top, p, item));
  const std::vector<double>& adjusted = item.Plan.ThicknessAdjustedWave.Values;
  for (int i = 1; i <= n; ++i) {
    // The thickness-adjusted wave is exactly the adjusted plan wave laid back onto M.
    ASSERT_EQ(adjusted[i], item.Plan.AdjustedPlanWave.Values[i] + M[i]) << i;
  }
  const core::typWaveSet& planSet = item.Plan.PlanMDoubleDashSet;
  EXPECT_TRUE(planSet.Wave.Valid);
  EXPECT_EQ(repair::SeriesCount(planSet.Wave), n);
  EXPECT_GT(repair::SeriesCount(planSet.IRI), 0);
  // The plan's IRI series must have as many values as the M set's IRI series.
  EXPECT_EQ(repair::SeriesCount(planSet.IRI), repair::SeriesCount(s.MSet.IRI));
  for (int i = 1; i <= repair::SeriesCount(planSet.IRI); ++i) ASSERT_TRUE(std::isfinite(planSet.IRI.Values[i]));
}

}  // namespace
