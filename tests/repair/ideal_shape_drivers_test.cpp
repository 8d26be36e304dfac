// The original-profile and ideal-shape drivers on small road profiles: the exact sum, its bands
// and IRI, the caches, the study targets' ideal shapes and the refusals.
#include "analysis/iri_test_support.h"
#include "core/calc_conditions.h"
#include "core/run_time_error.h"
#include "core/settings.h"
#include "core/statistics.h"
#include "mainwindow/pages.h"
#include "mainwindow/repair_conditions.h"
#include "repair/ideal_shape_drivers.h"
#include "repair/wave_set_computation.h"
#include "repair_test_support.h"
#include "repair_window_fixture.h"

#include <QLineEdit>
#include <QListWidget>

namespace {

using repair_test::dataOf;

class IdealShapeDrivers : public RepairWindowTest {
 protected:
  QListWidget* list() { return top->page13->lst理想形状; }

  // The wave set the drivers must give for these values: same statistics, bands and IRI block.
  core::typWaveSet expectedSet(const core::typProfileAnalysis& a, const std::vector<double>& values) {
    core::typWaveSet set;
    EXPECT_TRUE(repair::FinishWaveSet(a, values, set));
    return set;
  }

  static void expectSameSet(const core::typWaveSet& got, const core::typWaveSet& want) {
    EXPECT_EQ(dataOf(got.Wave), dataOf(want.Wave));
    EXPECT_EQ(got.Wave.Stat.Mean, want.Wave.Stat.Mean);
    EXPECT_EQ(got.Wave.MaxValue, want.Wave.Stat.Max);
    EXPECT_EQ(got.Wave.MinValue, want.Wave.Stat.Min);
    for (int b = 1; b <= 9; ++b) {
      ASSERT_EQ(got.Bands[b].Values.size(), want.Bands[b].Values.size());
      for (size_t i = 1; i < got.Bands[b].Values.size(); ++i)
        ASSERT_EQ(got.Bands[b].Values[i], want.Bands[b].Values[i]);
      EXPECT_EQ(dataOf(got.BandIRI[b]), dataOf(want.BandIRI[b]));
    }
    EXPECT_EQ(dataOf(got.IRI), dataOf(want.IRI));
    EXPECT_EQ(dataOf(got.LongSumIRI), dataOf(want.LongSumIRI));
    EXPECT_EQ(dataOf(got.ShortSumIRI), dataOf(want.LongSumIRI));
    EXPECT_EQ(got.IRIValue, want.IRIValue);
    EXPECT_TRUE(got.Wave.Valid);
  }

  // A study target of the profile whose M' is the profile's M' raised by 1 mm.
  core::typMWaveStudy& addTarget(int p, const std::string& name) {
    core::typRepairStudy& study = project().Profiles[p].Analysis.RepairStudy;
    core::typMWaveStudy t;
    t.Name = name;
    t.MDashSet.Wave = study.MDashSet.Wave;
    for (size_t i = 1; i < t.MDashSet.Wave.Values.size(); ++i) t.MDashSet.Wave.Values[i] += 1.0;
    core::typMWaveStudyList& list = study.StudyItems;
    list.Items.resize(static_cast<size_t>(list.Count) + 2);
    list.Items[static_cast<size_t>(++list.Count)] = t;
    return list.Items[static_cast<size_t>(list.Count)];
  }

  // M + L + S' of the profile with the given middle wave, point by point.
  std::vector<double> sumOf(int p, const std::vector<double>& middle) {
    const core::typRepairStudy& st = project().Profiles[p].Analysis.RepairStudy;
    std::vector<double> sum(static_cast<size_t>(kPoints) + 1, 0.0);
    for (int i = 1; i <= kPoints; ++i) sum[i] = middle[i] + st.LWave.Series.Values[i] + st.SDashSet.Wave.Values[i];
    return sum;
  }
};

TEST_F(IdealShapeDrivers, IdealShapeIsMDashPlusLPlusSDashWithItsOwnBandsAndIRI) {
  const int p = addRoadProfile("a.erd");
  addRoadProfile("b.erd", 2);
  select(list(), {p});
  ASSERT_TRUE(repair::Cal_理想形状案(*top, list()));
  ASSERT_EQ(messages.count(), 0u);
  const core::typProfileAnalysis& a = project().Profiles[p].Analysis;
  const core::typRepairStudy& st = a.RepairStudy;
  ASSERT_TRUE(st.SDashSet.Wave.Valid);
  expectSameSet(st.IdealSet, expectedSet(a, sumOf(p, st.MDashSet.Wave.Values)));
  // The reduction did change S: the sum is not the profile's own M' + L + S.
  EXPECT_NE(dataOf(st.SDashSet.Wave), dataOf(st.SSet.Wave));
  EXPECT_FALSE(project().Profiles[2].Analysis.RepairStudy.IdealSet.Wave.Valid);
  EXPECT_DOUBLE_EQ(top->progressValues.back(), 25.0);
  EXPECT_FALSE(panelShown());
  EXPECT_TRUE(top->SSTab1->isEnabled());
  EXPECT_TRUE(core::gModified);
}

TEST_F(IdealShapeDrivers, OriginalWaveSetIsCachedUntilTheBaseLengthChanges) {
  const int p = addRoadProfile("a.erd");
  select(list(), {p});
  const int iriCount = project().Profiles[p].Analysis.IRI10mCount;
  ASSERT_TRUE(repair::Cal_補修形状_オリジナル(*top, list()));
  core::typProfileAnalysis& a = project().Profiles[p].Analysis;
  expectSameSet(a.RepairStudy.ProfileSet, expectedSet(a, a.Profile.Values));
  EXPECT_DOUBLE_EQ(top->progressValues.back(), 200.0 / 3);
  EXPECT_EQ(a.IRI10mCount, iriCount);

  // Valid and unchanged: kept as it is (a mark put in shows it was not rebuilt).
  a.RepairStudy.ProfileSet.Wave.Values[1] = 12345;
  ASSERT_TRUE(repair::Cal_補修形状_オリジナル(*top, list()));
  EXPECT_EQ(a.RepairStudy.ProfileSet.Wave.Values[1], 12345);

  // A new base length rebuilds it and is stored with the boundaries as they were.
  setParameters("25.6", "3.2", "20");
  ASSERT_TRUE(repair::Cal_補修形状_オリジナル(*top, list()));
  EXPECT_EQ(a.RepairStudy.ProfileSet.Wave.Values[1], a.Profile.Values[1]);
  EXPECT_EQ(mainwindow::g補修形状前回条件.IRIBaseLength, 20);
  EXPECT_EQ(mainwindow::g補修形状前回条件.LongSide, 25.6);
  EXPECT_EQ(core::g計算条件.補修IRI.EvalLength, 20);
}

TEST_F(IdealShapeDrivers, RefusalsChangeNothing) {
  // No profile in the project: false for every driver, silently.
  core::typMWaveStudy target;
  EXPECT_FALSE(repair::Cal_補修形状_オリジナル(*top, list()));
  EXPECT_FALSE(repair::Cal_理想形状案(*top, list()));
  EXPECT_FALSE(repair::Cal_検討対象_理想形状案(*top, list(), target));
  EXPECT_FALSE(repair::Cal_検討対象_理想形状案_厚調整(*top, list(), target));
  EXPECT_EQ(messages.count(), 0u);

  // Nothing selected: true, nothing shown or stored.
  addRoadProfile("a.erd");
  setParameters("25.6", "3.2", "20");
  const double evalLength = core::g計算条件.補修IRI.EvalLength;
  EXPECT_TRUE(repair::Cal_補修形状_オリジナル(*top, list()));
  EXPECT_TRUE(repair::Cal_理想形状案(*top, list()));
  EXPECT_TRUE(top->progressValues.empty());
  EXPECT_FALSE(core::gModified);
  EXPECT_EQ(core::g計算条件.補修IRI.EvalLength, evalLength);
  EXPECT_EQ(mainwindow::g補修形状前回条件.IRIBaseLength, 10);

  // An empty boundary box: its warning, false, nothing computed.
  select(list(), {1});
  setParameters("", "3.2", "10");
  EXPECT_FALSE(repair::Cal_理想形状案(*top, list()));
  EXPECT_EQ(messages.count(), 1u);
  EXPECT_FALSE(project().Profiles[1].Analysis.RepairStudy.SSet.Wave.Valid);
  EXPECT_FALSE(core::gModified);
}

TEST_F(IdealShapeDrivers, StudyTargetIdealShapesFromItsOwnOrItsThicknessAdjustedWave) {
  const int p = addRoadProfile("a.erd");
  select(list(), {p});
  ASSERT_TRUE(repair::Cal_理想形状案(*top, list()));
  core::typMWaveStudy& target = addTarget(p, "[厚]a");
  const core::typProfileAnalysis& a = project().Profiles[p].Analysis;

  ASSERT_TRUE(repair::Cal_検討対象_理想形状案(*top, list(), target));
  expectSameSet(target.IdealSet, expectedSet(a, sumOf(p, target.MDashSet.Wave.Values)));
  EXPECT_FALSE(panelShown());

  // Valid and conditions unchanged: nothing done, the project not marked.
  core::gModified = false;
  top->progressValues.clear();
  target.IdealSet.Wave.Values[1] = 777;
  ASSERT_TRUE(repair::Cal_検討対象_理想形状案(*top, list(), target));
  EXPECT_EQ(target.IdealSet.Wave.Values[1], 777);
  EXPECT_FALSE(core::gModified);

  // The thickness-adjusted wave is used, and recomputed at every call.
  target.Plan.ThicknessAdjustedWave = a.RepairStudy.MSet.Wave;
  ASSERT_TRUE(repair::Cal_検討対象_理想形状案_厚調整(*top, list(), target));
  expectSameSet(target.IdealSet, expectedSet(a, sumOf(p, a.RepairStudy.MSet.Wave.Values)));
  for (size_t i = 1; i < target.Plan.ThicknessAdjustedWave.Values.size(); ++i)
    target.Plan.ThicknessAdjustedWave.Values[i] = 0.5;
  ASSERT_TRUE(repair::Cal_検討対象_理想形状案_厚調整(*top, list(), target));
  EXPECT_EQ(target.IdealSet.Wave.Values[1],
            0.5 + a.RepairStudy.LWave.Series.Values[1] + a.RepairStudy.SDashSet.Wave.Values[1]);
  EXPECT_DOUBLE_EQ(top->progressValues.back(), 25.0);

  // New boundaries typed: the target belongs to the old M wave and is not computed; nothing is
  // released by this driver.
  target.IdealSet.Wave.Valid = false;
  setParameters("51.2", "3.2", "10");
  EXPECT_FALSE(repair::Cal_検討対象_理想形状案(*top, list(), target));
  EXPECT_FALSE(target.IdealSet.Wave.Valid);
  EXPECT_EQ(project().Profiles[p].Analysis.RepairStudy.StudyItems.Count, 1);

  // A middle wave shorter than the profile is an error, not a read beyond it.
  core::typMWaveStudy shortTarget;
  shortTarget.MDashSet.Wave.Values = {0.0, 1.0};
  setParameters("25.6", "3.2", "10");
  EXPECT_THROW((void)repair::Cal_検討対象_理想形状案(*top, list(), shortTarget), core::RunTimeError);
  EXPECT_FALSE(panelShown());
  EXPECT_TRUE(top->SSTab1->isEnabled());
}

}  // namespace
