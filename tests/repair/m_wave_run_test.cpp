#include "repair/m_wave_run.h"

#include "core/run_time_error.h"
#include "platform/qt/table_grid.h"
#include "repair/m_wave_straightening.h"
#include "repair/study_records.h"
#include "repair/wave_set_computation.h"
#include "repair_window_fixture.h"

#include <QCheckBox>
#include <QTableWidget>

namespace {

using MWaveRun = RepairWindowTest;
using core::kUnset;

TEST_F(MWaveRun, ProgressInEightStepsPerProfile) {
  addRoadProfile("a.erd");
  select(top->page11->lst中波長, {1});
  ASSERT_TRUE(repair::PubCal_補修形状検討_M波(*top, top->page11->lst中波長, 0, project()));
  // The split reports its one profile, then the run starts at 0 and counts its eight steps.
  EXPECT_EQ(top->progressValues, (std::vector<double>{100, 0, 12.5, 25, 37.5, 50, 62.5, 75, 87.5, 100}));
  EXPECT_TRUE(core::gModified);
  EXPECT_TRUE(top->SSTab1->isEnabled());
  EXPECT_FALSE(panelShown());

  addRoadProfile("b.erd", 2);
  select(top->page11->lst中波長, {1, 2});
  top->progressValues.clear();
  ASSERT_TRUE(repair::PubCal_補修形状検討_M波(*top, top->page11->lst中波長, 0, project()));
  // The first profile's results are valid and kept: the bar counts the second one's steps.
  const std::vector<double> second(top->progressValues.end() - 8, top->progressValues.end());
  EXPECT_EQ(second, (std::vector<double>{12.5, 25, 37.5, 50, 62.5, 75, 87.5, 100}));
  EXPECT_TRUE(project().Profiles[2].Analysis.RepairStudy.MSet.Wave.Valid);
}

TEST_F(MWaveRun, RefusalsAndEmptySelection) {
  EXPECT_FALSE(repair::PubCal_補修形状検討_M波(*top, top->page11->lst中波長, 0, project()));  // no profile
  addRoadProfile("a.erd");
  EXPECT_TRUE(repair::PubCal_補修形状検討_M波(*top, top->page11->lst中波長, 0, project()));  // nothing selected
  select(top->page11->lst中波長, {1});
  setParameters("", "3.2", "10");
  EXPECT_FALSE(repair::PubCal_補修形状検討_M波(*top, top->page11->lst中波長, 0, project()));
  EXPECT_EQ(messages.count(), 1u);
  EXPECT_TRUE(top->progressValues.empty());
  EXPECT_FALSE(project().Profiles[1].Analysis.RepairStudy.MSet.Wave.Valid);
}

// The M wave straightened from top to top, written out plainly: a top is a point higher than both
// neighbours (by 1e-9 or more); between two neighbouring tops the straight line joining them, before
// the first top and after the last one the wave itself.
std::vector<double> straightenedFromTopToTop(const std::vector<double>& m, int n) {
  std::vector<int> tops;
  for (int i = 2; i < n; ++i)
    if (m[i] - m[i - 1] >= 1e-9 && m[i] - m[i + 1] >= 1e-9) tops.push_back(i);
  std::vector<double> out(m.begin(), m.begin() + n + 1);
  for (size_t t = 0; t + 1 < tops.size(); ++t) {
    const int f = tops[t], l = tops[t + 1];
    for (int i = f; i <= l; ++i) out[i] = m[f] + (m[l] - m[f]) * (i - f) / (l - f);
  }
  return out;
}

// The run computes the profiles selected in the list it is given and splits those same profiles,
// so a profile chosen on another page is never computed from an empty M wave.
TEST_F(MWaveRun, ComputesAndSplitsTheProfilesOfItsOwnList) {
  addRoadProfile("a.erd");
  select(top->page13->lst理想形状, {1});  // nothing selected on the M-wave page
  core::g計算条件.補修IRI.EvalLength = 0;
  ASSERT_TRUE(repair::PubCal_補修形状検討_M波(*top, top->page13->lst理想形状, 0, project()));
  EXPECT_EQ(core::g計算条件.補修IRI.EvalLength, 10);

  core::typProfile& p = project().Profiles[1];
  const core::typRepairStudy& s = p.Analysis.RepairStudy;
  const int n = p.Analysis.PointCount;
  EXPECT_TRUE(s.SSet.Wave.Valid);
  EXPECT_TRUE(s.MSet.Wave.Valid);
  ASSERT_EQ(repair::SeriesCount(s.MSet.Wave), n);

  const std::vector<double> straight = straightenedFromTopToTop(s.MSet.Wave.Values, n);
  ASSERT_GE(s.MDashSet.Wave.Values.size(), static_cast<size_t>(n) + 1);
  for (int i = 1; i <= n; ++i) ASSERT_NEAR(s.MDashSet.Wave.Values[i], straight[i], 1e-12) << i;
  EXPECT_NE(s.MDashSet.Wave.Values, s.MSet.Wave.Values);  // the road's M wave has tops to join
  core::typSeries doubleDash;
  ASSERT_TRUE(repair::BandPassOfRecombined(p.Analysis, s.MDashSet.Wave.Values, 25.6, 3.2, doubleDash));
  EXPECT_EQ(s.MDoubleDashSet.Wave.Values, doubleDash.Values);

  ASSERT_GT(s.Extremes.ValleyCount, 0);
  for (int j = 1; j <= s.Extremes.ValleyCount; ++j) {
    const core::typValleyPoint& v = s.Extremes.Valleys[j];
    EXPECT_NEAR(v.Thickness, straight[v.Index] - s.MSet.Wave.Values[v.Index], 1e-12);
    EXPECT_GT(v.Thickness, 0);  // a valley lies below the line over it
  }
  // Every IRI series holds its own count of values, the same for one evaluation length.
  const int c = repair::SeriesCount(s.MSet.IRI);
  ASSERT_GT(c, 0);
  for (const core::typWaveSet* set : {&s.MSet, &s.MDashSet, &s.MDoubleDashSet}) {
    EXPECT_EQ(repair::SeriesCount(set->IRI), c);
    EXPECT_EQ(repair::SeriesCount(set->BandIRI[9]), c);
    EXPECT_EQ(repair::SeriesCount(set->CombinedIRI), c);
    EXPECT_EQ(repair::SeriesCount(set->ShortSumIRI), c);
    EXPECT_GT(set->IRIValue, 0);
  }
}

// An arithmetic fault in the run (an initialisation distance too long to count in samples
// overflows the quarter car of the first IRI step) ends it with the error: the window is restored
// and the M wave is not marked valid.
TEST_F(MWaveRun, AnErrorEndsTheRunWithTheWindowRestored) {
  addRoadProfile("a.erd");
  select(top->page11->lst中波長, {1});
  core::g計算条件.補修IRI.InitFilter = 1e12;
  EXPECT_THROW(repair::PubCal_補修形状検討_M波(*top, top->page11->lst中波長, 0, project()), core::RunTimeError);
  EXPECT_TRUE(top->SSTab1->isEnabled());
  EXPECT_FALSE(panelShown());
  EXPECT_FALSE(project().Profiles[1].Analysis.RepairStudy.MSet.Wave.Valid);
}

TEST_F(MWaveRun, GridsShowTheTopsAndValleysOfTheLastSelectedProfile) {
  for (int k = 1; k <= 2; ++k) {
    core::typProfile p;
    p.FileName = "p" + std::to_string(k) + ".erd";
    p.ERDHeader.Step = kPitch;
    p.ERDHeader.StartKP = 12.0;
    p.ERDHeader.KPDirection = 1;  // KP falls along the profile
    core::typRepairAux& e = p.Analysis.RepairStudy.Extremes;
    e.PointCount = 3;
    e.Points = {{}, {11, 1.0, 0, 0}, {51, 2.0, 0, 0}, {131, 3.0, 0, 0}};
    e.ValleyCount = 2;
    e.Valleys = {{}, {31, -1.0, 1.25, kUnset}, {91, -2.0, 2.0, kUnset}};
    addProfile(std::move(p));
  }
  project().Profiles[1].Analysis.RepairStudy.Extremes.PointCount = 0;
  select(top->page11->lst中波長, {1, 2});
  platform::TableGrid peaks(top->page11->ss調整波長[0]);
  platform::TableGrid valleys(top->page11->ss調整波長[1]);
  peaks.setMaxRows(10);
  valleys.setMaxRows(2);
  valleys.setText(4, 1, "5");
  top->page11->SSTab_調整波長->setCurrentIndex(1);

  repair::setGrid_山谷情報(*top, project());

  ASSERT_EQ(peaks.maxRows(), 3);
  const std::vector<std::vector<std::string>> wantPeaks = {
      {"11.9975", "-", "0.0100"}, {"11.9875", "0.0100", "0.0200"}, {"11.9675", "0.0200", "-"}};
  for (int r = 1; r <= 3; ++r) {
    SCOPED_TRACE(r);
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(peaks.text(c, r), wantPeaks[r - 1][c - 1]);
    EXPECT_EQ(peaks.cellType(4, r), platform::GridCellType::CheckBox);
    EXPECT_EQ(peaks.value(4, r), 0);
    EXPECT_EQ(peaks.isLocked(4, r), r != 2);  // the first and the last top cannot be excluded
  }
  ASSERT_EQ(valleys.maxRows(), 2);
  EXPECT_EQ(valleys.text(1, 1), "11.9925");
  EXPECT_EQ(valleys.text(2, 1), "1.3");
  EXPECT_EQ(valleys.text(3, 1), "1.3");
  EXPECT_EQ(valleys.text(4, 1), "");
  EXPECT_EQ(valleys.text(1, 2), "11.9775");
  EXPECT_EQ(valleys.text(2, 2), "2.0");
  EXPECT_EQ(top->page11->SSTab_調整波長->currentIndex(), 0);
}

}  // namespace
