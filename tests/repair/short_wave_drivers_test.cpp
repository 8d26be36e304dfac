#include "repair/short_wave_drivers.h"

#include "analysis/band_reduction.h"
#include "core/run_time_error.h"
#include "profiles/header_editor.h"
#include "repair/m_wave_run.h"
#include "repair/m_wave_straightening.h"
#include "repair/m_wave_study.h"
#include "repair/study_conditions.h"
#include "repair/study_records.h"
#include "repair/wave_set_computation.h"
#include "repair_window_fixture.h"
#include "support/lobe_reduction.h"

#include <cmath>
#include <functional>

namespace {

// Lines low enough to cut lobes of the short bands of the road profile.
const std::array<const char*, 9> kLines = {"", "", "", "", "0.3", "0.2", "0.1", "0.05", "0.02"};

class ShortWaveDrivers : public RepairWindowTest {
 protected:
  void SetUp() override {
    RepairWindowTest::SetUp();
    setLines(kLines);
    mainwindow::g補修形状前回条件 = currentConditions();
    list = top->page12->lst短波長;
  }

  void setLines(const std::array<const char*, 9>& lines) {
    for (int i = 0; i < 9; ++i) top->page12->txt_短波長ライン[i]->setText(QString::fromUtf8(lines[i]));
  }

  std::array<std::string, 10> lineTexts() const {
    std::array<std::string, 10> texts;
    for (int i = 1; i <= 9; ++i) texts[i] = top->page12->txt_短波長ライン[i - 1]->text().toStdString();
    return texts;
  }

  // S' of the profile's S wave with the boxes' lines, computed directly.
  core::typSeries expectedSDash(const core::typProfile& p, bool restrict = false, int first = 1, int last = 1) {
    core::typBandSeries bands;
    EXPECT_TRUE(repair::SplitIntoOctaves(p.Analysis, p.Analysis.RepairStudy.SSet.Wave, bands));
    core::typBandSeries reduced;
    core::typSeries total;
    EXPECT_TRUE(
        analysis::Cal_バンド別低減(lineTexts(), p.Analysis.PointCount, bands, reduced, total, restrict, first, last));
    return total;
  }

  bool both() { return repair::Cal_補修形状_中波長(*top, list) && repair::Cal_補修形状_IRI(*top, list); }

  QListWidget* list = nullptr;
};

TEST_F(ShortWaveDrivers, SDashAndTheStudyIRIOfEveryReducedBand) {
  addRoadProfile("a.erd");
  select(list, {1});
  ASSERT_TRUE(repair::Cal_補修形状_中波長(*top, list));
  EXPECT_TRUE(core::gModified);
  core::typProfile& p = project().Profiles[1];
  core::typProfileAnalysis& a = p.Analysis;
  const core::typRepairStudy& s = a.RepairStudy;
  ASSERT_TRUE(s.SDashSet.Wave.Valid);
  const core::typSeries expected = expectedSDash(p);
  EXPECT_EQ(s.SDashSet.Wave.Values, expected.Values);
  EXPECT_EQ(s.SDashSet.Wave.Stat.StdDev, expected.Stat.StdDev);
  EXPECT_NE(s.SDashSet.Wave.Values, s.SSet.Wave.Values);  // the lines cut something
  for (int b = 1; b <= 4; ++b) {
    for (int i = 1; i <= a.PointCount; ++i) ASSERT_EQ(s.SSet.ReducedBands[b].Values[i], s.SSet.Bands[b].Values[i]);
  }

  top->progressValues.clear();
  a.IRI10mCount = 7;  // the IRI page's own count
  ASSERT_TRUE(repair::Cal_補修形状_IRI(*top, list));
  std::vector<double> progress{0};
  for (int r = 1; r <= 11; ++r) progress.push_back(r / 1.0 / 11 * 100);
  EXPECT_EQ(top->progressValues, progress);
  EXPECT_TRUE(s.SSet.IRI.Valid);
  EXPECT_TRUE(s.SDashSet.IRI.Valid);

  const core::typIRIParam param = iri_test::referenceParams();
  core::typ3WaveSet sSet = s.SSet;
  repair::ComputeWaveSetIRI(a, sSet, param);
  EXPECT_EQ(s.SSet.IRI.Values, sSet.IRI.Values);
  EXPECT_EQ(s.SSet.BandIRI[7].Values, sSet.BandIRI[7].Values);
  EXPECT_EQ(s.SSet.CombinedIRI.Values, sSet.CombinedIRI.Values);
  EXPECT_EQ(s.SSet.IRIValue, sSet.IRIValue);
  core::typSeries iri;
  double value = 0;
  repair::ComputeWaveIRI(a, s.SDashSet.Wave.Values, param, iri, value);
  EXPECT_EQ(s.SDashSet.IRI.Values, iri.Values);
  EXPECT_EQ(s.SDashSet.IRIValue, value);
  EXPECT_LT(value, s.SSet.IRIValue);
  for (int b : {1, 5, 9}) {
    repair::ComputeWaveIRI(a, s.SSet.ReducedBands[b].Values, param, iri, value);
    EXPECT_EQ(s.SDashSet.BandIRI[b].Values, iri.Values) << b;
    EXPECT_EQ(s.SDashSet.BandIRI[b].Stat.Mean, iri.Stat.Mean) << b;
  }
  // Every series keeps its own length; the IRI page's count is not overwritten.
  EXPECT_EQ(a.IRI10mCount, 7);
  EXPECT_EQ(repair::SeriesCount(s.SDashSet.BandIRI[9]), repair::SeriesCount(s.SDashSet.IRI));
  EXPECT_GT(repair::SeriesCount(s.SSet.IRI), 7);

  // A second run finds everything valid: no split, no IRI run.
  top->progressValues.clear();
  ASSERT_TRUE(both());
  EXPECT_EQ(top->progressValues, (std::vector<double>{100, 100, 0}));
}

TEST_F(ShortWaveDrivers, RefusalsComputeNothing) {
  EXPECT_FALSE(repair::Cal_補修形状_中波長(*top, list));  // no profile
  EXPECT_FALSE(repair::Cal_補修形状_IRI(*top, list));
  addRoadProfile("a.erd");
  EXPECT_TRUE(both());  // nothing selected
  EXPECT_TRUE(top->progressValues.empty());
  EXPECT_EQ(messages.count(), 0u);
  select(list, {1});

  struct Row {
    const char* what;
    std::function<void()> edit;
    std::string message;
  };
  const Row rows[] = {
      {"empty base length", [&] { setParameters("25.6", "3.2", ""); }, "IRIの評価値が指定されていません。"},
      {"empty boundary", [&] { setParameters("", "3.2", "10"); }, "長波側境界値が指定されていません。"},
      {"negative line", [&] { top->page12->txt_短波長ライン[6]->setText(QStringLiteral("-0.1")); },
       "7 Octave の低減ラインは 0 以上の数値で指定して下さい。"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    setParameters("25.6", "3.2", "10");
    setLines(kLines);
    r.edit();
    for (auto driver : {&repair::Cal_補修形状_中波長, &repair::Cal_補修形状_IRI}) {
      messages.clear();
      EXPECT_FALSE(driver(*top, list));
      ASSERT_EQ(messages.count(), 1u);
      EXPECT_EQ(messages.last().text, r.message);
      EXPECT_EQ(messages.last().title, "警告");
    }
    EXPECT_TRUE(top->progressValues.empty());
    EXPECT_FALSE(project().Profiles[1].Analysis.RepairStudy.SSet.Wave.Valid);
  }
  EXPECT_TRUE(top->SSTab1->isEnabled());
}

TEST_F(ShortWaveDrivers, ReductionKeptToTheRepairPlanRangeUntilTheSwitchIsClicked) {
  addRoadProfile("a.erd");
  core::typProfile& p = project().Profiles[1];
  p.ERDHeader.RangeSwitch = 1;
  p.ERDHeader.RangeStart = 0.030;  // km: 30 m to 60 m of the 100 m profile
  p.ERDHeader.RangeEnd = 0.060;
  select(list, {1});
  ASSERT_TRUE(both());
  int first = 0, last = 0;
  ASSERT_TRUE(repair::set補修計画範囲情報(p.Analysis.PointCount, 0, 0, kPitch, 0.030, 0.060, first, last));
  const core::typRepairStudy& s = p.Analysis.RepairStudy;
  EXPECT_EQ(s.SDashSet.Wave.Values, expectedSDash(p, true, first, last).Values);
  EXPECT_NE(s.SDashSet.Wave.Values, expectedSDash(p).Values);
  EXPECT_NEAR(s.SDashSet.Wave.Values[1], s.SSet.Wave.Values[1], 1e-9);  // outside the range: unreduced

  // The switch is clicked off: S' and its IRI are stale in every profile.
  p.ERDHeader.RangeSwitch = 0;
  profiles::chk補修計画範囲_Click(*top);
  EXPECT_FALSE(s.SDashSet.Wave.Valid);
  EXPECT_FALSE(s.SDashSet.IRI.Valid);
  EXPECT_FALSE(s.SSet.IRI.Valid);
  ASSERT_TRUE(both());
  EXPECT_EQ(s.SDashSet.Wave.Values, expectedSDash(p).Values);
}

// One new line text: every study target stays, the S wave and its IRI are kept, and only S' with
// its IRI and the ideal shapes are computed again.
TEST_F(ShortWaveDrivers, ANewLineTextKeepsTheTargetsAndRecomputesOnlyWhatDependsOnIt) {
  addRoadProfile("a.erd");
  select(list, {1});
  select(top->page11->lst中波長, {1});
  ASSERT_TRUE(both());
  ASSERT_TRUE(repair::PubCal_補修形状検討_M波(*top, top->page11->lst中波長, 0, project()));
  core::typRepairStudy& s = project().Profiles[1].Analysis.RepairStudy;
  s.StudyItems.Count = 1;
  s.StudyItems.Items.assign(2, {});
  s.StudyItems.Items[1].Name = "[厚]a";
  repair::Cal_M波検討(*top, top->page11->lst中波長, 1);
  const core::typMWaveStudy& target = s.StudyItems.Items[1];
  ASSERT_TRUE(target.MDoubleDashSet.Wave.Valid);
  s.IdealSet.Wave.Valid = s.StudyItems.Items[1].IdealSet.Wave.Valid = true;
  const core::typRepairStudy before = s;

  top->page12->txt_短波長ライン[6]->setText(QStringLiteral("0.05"));
  messages.clear();
  top->progressValues.clear();
  ASSERT_TRUE(both());
  EXPECT_EQ(messages.count(), 0u);
  // The split found its S wave valid; S' was reduced again; ten IRI runs of eleven (not S).
  std::vector<double> progress{100, 100, 0};
  for (int r = 1; r <= 10; ++r) progress.push_back(r / 1.0 / 11 * 100);
  EXPECT_EQ(top->progressValues, progress);
  EXPECT_EQ(s.StudyItems.Count, 1);
  EXPECT_EQ(target.Name, "[厚]a");
  EXPECT_TRUE(target.MDoubleDashSet.Wave.Valid);
  EXPECT_EQ(target.MDoubleDashSet.IRI.Values, before.StudyItems.Items[1].MDoubleDashSet.IRI.Values);
  EXPECT_FALSE(target.IdealSet.Wave.Valid);
  EXPECT_FALSE(s.IdealSet.Wave.Valid);
  EXPECT_TRUE(s.MSet.Wave.Valid);
  EXPECT_EQ(s.Extremes.PointCount, before.Extremes.PointCount);
  EXPECT_EQ(s.SSet.Wave.Values, before.SSet.Wave.Values);
  EXPECT_EQ(s.SSet.IRI.Values, before.SSet.IRI.Values);
  // S' is the sum of the S wave's nine octave bands, each with its lobes cut to its line, band 7 now
  // to 0.05 mm; the bands without a line pass whole.
  const double lines[10] = {0, 99999, 99999, 99999, 99999, 0.3, 0.2, 0.05, 0.05, 0.02};
  const int n = project().Profiles[1].Analysis.PointCount;
  std::vector<double> sDash(static_cast<size_t>(n) + 1, 0.0);
  for (int b = 1; b <= 9; ++b) {
    ASSERT_GE(s.SSet.Bands[b].Values.size(), static_cast<size_t>(n) + 1);
    const std::vector<double> cut = testing_support::lobesCutToTheLine(s.SSet.Bands[b].Values, n, lines[b]);
    for (int i = 1; i <= n; ++i) sDash[i] += cut[i];
  }
  ASSERT_GE(s.SDashSet.Wave.Values.size(), static_cast<size_t>(n) + 1);
  for (int i = 1; i <= n; ++i) ASSERT_NEAR(s.SDashSet.Wave.Values[i], sDash[i], 1e-12) << i;
  EXPECT_NE(s.SDashSet.Wave.Values, before.SDashSet.Wave.Values);
  EXPECT_NE(s.SDashSet.BandIRI[7].Values, before.SDashSet.BandIRI[7].Values);
  EXPECT_EQ(s.SDashSet.BandIRI[9].Values, before.SDashSet.BandIRI[9].Values);
  EXPECT_EQ(mainwindow::g補修形状前回条件.Texts[7], "0.05");
}

// The IRI driver alone (as the export calls it) never rates an S' of other conditions.
TEST_F(ShortWaveDrivers, TheIRIDriverBringsSDashUpToDateFirst) {
  addRoadProfile("a.erd");
  select(list, {1});
  ASSERT_TRUE(both());
  top->page12->txt_短波長ライン[8]->setText(QStringLiteral("0.01"));
  ASSERT_TRUE(repair::Cal_補修形状_IRI(*top, list));
  const core::typProfile& p = project().Profiles[1];
  EXPECT_EQ(p.Analysis.RepairStudy.SDashSet.Wave.Values, expectedSDash(p).Values);
  core::typSeries iri;
  double value = 0;
  core::typProfileAnalysis a = p.Analysis;
  repair::ComputeWaveIRI(a, p.Analysis.RepairStudy.SDashSet.Wave.Values, iri_test::referenceParams(), iri, value);
  EXPECT_EQ(p.Analysis.RepairStudy.SDashSet.IRI.Values, iri.Values);
}

}  // namespace

namespace {

// An arithmetic fault in the quarter car (a value that is not a number in S') ends the run with
// the error: the window is restored and nothing after the fault is marked valid.
TEST_F(ShortWaveDrivers, AnErrorEndsTheRunWithTheWindowRestored) {
  addRoadProfile("a.erd");
  select(list, {1});
  ASSERT_TRUE(repair::Cal_補修形状_中波長(*top, list));
  core::typRepairStudy& s = project().Profiles[1].Analysis.RepairStudy;
  s.SDashSet.Wave.Values[40] = std::nan("");
  EXPECT_THROW(repair::Cal_補修形状_IRI(*top, list), core::RunTimeError);
  EXPECT_TRUE(top->SSTab1->isEnabled());
  EXPECT_FALSE(panelShown());
  EXPECT_TRUE(s.SSet.IRI.Valid);
  EXPECT_FALSE(s.SDashSet.IRI.Valid);
}

}  // namespace
