/*
 * Tests the routines behind a study target on the M-wave page. get調整波長情報 reads the tops and
 * valleys grids into a target, and set調整波長情報 writes a target back with its recalculated M' line.
 * Cal_M波検討_SUB computes the target's M'' wave, octave bands and IRI, and Cal_M波検討 loads a stored
 * target by number. The fixture computes one profile's M-wave results first, since the routines
 * read that profile's tops, valleys and waves. A test edits the grids, reads a target, writes it
 * back and only then computes it; the view record is tested last.
 */
#include "repair/m_wave_run.h"
#include "repair/m_wave_study.h"
#include "repair/m_wave_view.h"
#include "repair/study_page_state.h"
#include "repair/study_records.h"
#include "repair/study_targets.h"
#include "repair/study_recalculation.h"
#include "repair/wave_set_computation.h"
#include "platform/qt/table_grid.h"
#include "repair_window_fixture.h"

#include <QTableWidget>

namespace {

using core::kUnset;

// A road profile with its M-wave results (tops, valleys, grids) on the M-wave page.
class StudyTargets : public RepairWindowTest {
 protected:
  // The M-wave computation must succeed here, because the target's tops and valleys are read
  // against this profile's extremes.
  void SetUp() override {
    RepairWindowTest::SetUp();
    addRoadProfile("a.erd");
    list = top->page11->lst中波長;
    select(list, {1});
    ASSERT_TRUE(repair::PubCal_補修形状検討_M波(*top, list, 0, project()));
    // At least three tops and two valleys are needed, since the tests mark top 2, check top 3 and
    // read valleys 1 and 2.
    ASSERT_GE(own().PointCount, 3);
    ASSERT_GE(own().ValleyCount, 2);
    // Cleared so that a test sees only the progress values and the modified flag produced by its
    // own calls.
    top->progressValues.clear();
    core::gModified = false;
  }

  core::typProfile& profile() { return project().Profiles[1]; }
  // The profile's own extremes, which the target's lists are compared with and rebuilt from.
  const core::typRepairAux& own() { return profile().Analysis.RepairStudy.Extremes; }

  // A target read from the grids with top 2 left out and a thickness of 12.4 at valley 1.
  core::typMWaveStudy markedTarget() {
    // Column 4 of each grid holds the user's mark: the exclusion of a top, the thickness of a
    // valley.
    platform::TableGrid tops(top->page11->ss調整波長[0]);
    platform::TableGrid valleys(top->page11->ss調整波長[1]);
    tops.setText(4, 2, "5");  // any value but 0 leaves the top out
    valleys.setText(4, 1, "12.4");
    core::typMWaveStudy t;
    // The padded name shows that blanks around the name are trimmed from the stored name.
    repair::get調整波長情報(*top, 1, "  [厚]a  ", t);
    return t;
  }

  // The M-wave page's profile list; each routine acts on the profile selected in it.
  QListWidget* list = nullptr;
};

TEST_F(StudyTargets, GridsReadIntoATargetAndWrittenBackWithItsLine) {
  core::typMWaveStudy t = markedTarget();
  EXPECT_EQ(t.Name, "[厚]a");
  ASSERT_EQ(t.Extremes.PointCount, own().PointCount);
  ASSERT_EQ(t.Extremes.ValleyCount, own().ValleyCount);
  for (int r = 1; r <= t.Extremes.PointCount; ++r) {
    EXPECT_EQ(t.Extremes.Points[r].Index, own().Points[r].Index);
    // Only row 2 carries the exclusion; the other rows keep 0.
    EXPECT_EQ(t.Extremes.Points[r].Excluded, r == 2 ? 1 : 0) << r;
  }
  EXPECT_EQ(t.Extremes.Valleys[1].UserAdjustment, 12.4);
  // An empty thickness cell reads as kUnset, not 0, so valley 2 is no anchor, while its measured
  // Thickness is still copied from the profile.
  EXPECT_EQ(t.Extremes.Valleys[2].UserAdjustment, kUnset);
  EXPECT_EQ(t.Extremes.Valleys[2].Thickness, own().Valleys[2].Thickness);

  ASSERT_TRUE(repair::set調整波長情報(*top, list, t));
  platform::TableGrid tops(top->page11->ss調整波長[0]);
  platform::TableGrid valleys(top->page11->ss調整波長[1]);
  // The "5" typed in column 4 comes back as 1, so any exclusion is written as 1.
  EXPECT_EQ(tops.value(4, 2), 1);
  EXPECT_EQ(tops.value(4, 3), 0);
  EXPECT_EQ(valleys.text(4, 1), "12.4");  // every digit kept, so a redraw or save keeps 12.4
  // An unset thickness is written back as an empty cell.
  EXPECT_EQ(valleys.text(4, 2), "");

  // M' runs through the kept tops and the valley raised by its thickness.
  core::typMWaveStudy expected = t;
  const std::vector<double>& M = profile().Analysis.RepairStudy.MSet.Wave.Values;
  ASSERT_TRUE(repair::Cal_補修形状_M波の再計算(profile().Analysis.PointCount, M, expected));
  EXPECT_EQ(t.MDashSet.Wave.Values, expected.MDashSet.Wave.Values);
  EXPECT_TRUE(t.MDashSet.Wave.Valid);
  for (int r = 1; r <= own().ValleyCount; ++r) {
    const int i = own().Valleys[r].Index;
    // Column 3 shows the rise of M' over M at each valley, rounded to one decimal. Valley 1 is an
    // anchor at its height plus 12.4, so M' - M there is exactly 12.4, as the next check confirms.
    EXPECT_EQ(valleys.text(3, r), core::FormatNumber(t.MDashSet.Wave.Values[i] - M[i], "0.0")) << r;
  }
  EXPECT_EQ(valleys.text(3, 1), "12.4");

  core::typMWaveStudy again;
  // Reading the written grids back yields the same marks, so the round trip loses nothing.
  repair::get調整波長情報(*top, 1, "[厚]a", again);
  EXPECT_EQ(again.Extremes.Valleys[1].UserAdjustment, 12.4);
  EXPECT_EQ(again.Extremes.Points[2].Excluded, 1);

  // Without a selected profile nothing is written.
  list->clearSelection();
  valleys.setText(4, 1, "3");
  // With no selected profile the call still returns true but leaves the cell as typed.
  EXPECT_TRUE(repair::set調整波長情報(*top, list, t));
  EXPECT_EQ(valleys.text(4, 1), "3");
}

TEST_F(StudyTargets, ATargetsMDoubleDashIsTheMiddleOfLPlusItsMDashPlusS) {
  core::typMWaveStudy t = markedTarget();
  ASSERT_TRUE(repair::set調整波長情報(*top, list, t));
  profile().Analysis.IRI10mCount = 7;  // the IRI page's own count
  // The progress runs 0 to 100 in steps of 20 and ends with an extra 100, seven values in all;
  // afterwards the panel is hidden and the tab control is enabled again.
  ASSERT_TRUE(repair::Cal_M波検討_SUB(*top, list, t));
  EXPECT_EQ(top->progressValues, (std::vector<double>{0, 20, 40, 60, 80, 100, 100}));
  EXPECT_TRUE(core::gModified);
  EXPECT_FALSE(panelShown());
  EXPECT_TRUE(top->SSTab1->isEnabled());

  core::typProfileAnalysis& a = profile().Analysis;
  core::typWaveSet mDash, mDoubleDash;
  mDash.Wave = t.MDashSet.Wave;
  ASSERT_TRUE(repair::SplitIntoOctaves(a, mDash.Wave, mDash.Bands));
  // The reference M'' is built step by step from M' with the same routines, so equal values, bands
  // and IRI show that the routine follows this order.
  ASSERT_TRUE(repair::BandPassOfRecombined(a, t.MDashSet.Wave.Values, 25.6, 3.2, mDoubleDash.Wave));
  ASSERT_TRUE(repair::SplitIntoOctaves(a, mDoubleDash.Wave, mDoubleDash.Bands));
  repair::ComputeWaveSetIRI(a, mDash, iri_test::referenceParams());
  repair::ComputeWaveSetIRI(a, mDoubleDash, iri_test::referenceParams());
  EXPECT_EQ(t.MDoubleDashSet.Wave.Values, mDoubleDash.Wave.Values);
  EXPECT_TRUE(t.MDoubleDashSet.Wave.Valid);
  EXPECT_EQ(t.MDashSet.Bands[4].Values[50], mDash.Bands[4].Values[50]);
  EXPECT_EQ(t.MDoubleDashSet.Bands[6].Values[70], mDoubleDash.Bands[6].Values[70]);
  EXPECT_EQ(t.MDashSet.IRI.Values, mDash.IRI.Values);
  EXPECT_EQ(t.MDoubleDashSet.IRI.Values, mDoubleDash.IRI.Values);
  EXPECT_EQ(t.MDoubleDashSet.BandIRI[5].Values, mDoubleDash.BandIRI[5].Values);
  EXPECT_EQ(t.MDoubleDashSet.IRIValue, mDoubleDash.IRIValue);
  EXPECT_EQ(a.IRI10mCount, 7);  // left to the IRI page
  // The thickness raised the line, so M'' differs from the profile's own.
  EXPECT_NE(t.MDoubleDashSet.Wave.Values, a.RepairStudy.MDoubleDashSet.Wave.Values);

  // Unchanged conditions: nothing to do.
  top->progressValues.clear();
  const std::vector<double> before = t.MDoubleDashSet.IRI.Values;
  // A marker in the last IRI value: it survives only if nothing is recomputed, which shows that
  // unchanged conditions and a valid M'' skip the work.
  t.MDoubleDashSet.IRI.Values.back() = -1;
  ASSERT_TRUE(repair::Cal_M波検討_SUB(*top, list, t));
  EXPECT_TRUE(top->progressValues.empty());
  EXPECT_EQ(t.MDoubleDashSet.IRI.Values.back(), -1);

  // A new base length only: everything is computed again with it.
  top->page12->txt_IRI評価値_短波長->setText(QStringLiteral("20"));
  ASSERT_TRUE(repair::Cal_M波検討_SUB(*top, list, t));
  EXPECT_EQ(top->progressValues.size(), 7u);
  EXPECT_EQ(core::g計算条件.補修IRI.EvalLength, 20);
  // With evaluation length 20 the IRI series has fewer entries than before, while M'' does not
  // depend on it and still equals the reference.
  EXPECT_LT(repair::SeriesCount(t.MDoubleDashSet.IRI), static_cast<int>(before.size()) - 1);
  EXPECT_EQ(a.IRI10mCount, 7);  // left to the IRI page
  EXPECT_EQ(repair::SeriesCount(t.MDashSet.IRI), repair::SeriesCount(t.MDoubleDashSet.IRI));
  EXPECT_EQ(t.MDoubleDashSet.Wave.Values, mDoubleDash.Wave.Values);
}

TEST_F(StudyTargets, RefusedOrStaleConditionsLeaveTheTargetAlone) {
  core::typMWaveStudy t = markedTarget();
  ASSERT_TRUE(repair::set調整波長情報(*top, list, t));
  ASSERT_TRUE(repair::Cal_M波検討_SUB(*top, list, t));
  const core::typMWaveStudy computed = t;

  // An empty boundary: the parameter warning, nothing computed.
  top->page10->txt_3波長分解波長[0]->setText(QString());
  // Marked stale so the call would compute if it got past the parameter check.
  t.MDoubleDashSet.Wave.Valid = false;
  top->progressValues.clear();
  EXPECT_FALSE(repair::Cal_M波検討_SUB(*top, list, t));
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text, "長波側境界値が指定されていません。");
  EXPECT_TRUE(top->progressValues.empty());
  EXPECT_EQ(t.MDoubleDashSet.Wave.Values, computed.MDoubleDashSet.Wave.Values);

  // New boundaries while the profile keeps a target: kept on Cancel, and the target is never
  // computed from waves of other boundaries.
  profile().Analysis.RepairStudy.StudyItems.Count = 1;
  // Items is 1-based: slot 0 is unused and slot 1 holds the one stored target.
  profile().Analysis.RepairStudy.StudyItems.Items.assign(2, computed);
  top->page10->txt_3波長分解波長[0]->setText(QStringLiteral("51.2"));
  messages.clear();
  // Cancel on the confirmation keeps the stored target and the previous long-side boundary 25.6,
  // and the computation is refused.
  messages.answer(platform::Answer::Cancel);
  EXPECT_FALSE(repair::Cal_M波検討_SUB(*top, list, t));
  EXPECT_EQ(messages.last().title, "確認");
  EXPECT_EQ(profile().Analysis.RepairStudy.StudyItems.Count, 1);
  EXPECT_EQ(mainwindow::g補修形状前回条件.LongSide, 25.6);
  // OK clears the stored targets and invalidates the profile's S wave, but still computes nothing
  // for this target, which was made with the old boundaries.
  messages.answer(platform::Answer::OK);
  EXPECT_FALSE(repair::Cal_M波検討_SUB(*top, list, t));
  EXPECT_EQ(profile().Analysis.RepairStudy.StudyItems.Count, 0);
  EXPECT_FALSE(profile().Analysis.RepairStudy.SSet.Wave.Valid);
  EXPECT_TRUE(top->progressValues.empty());
  EXPECT_EQ(t.MDoubleDashSet.Wave.Values, computed.MDoubleDashSet.Wave.Values);
}

TEST_F(StudyTargets, AStoredTargetKeepsItsMarksByEntryNumber) {
  core::typMWaveStudy stored = markedTarget();
  // The stored lists hold one top and one valley more than the profile's lists now.
  stored.Extremes.PointCount += 1;
  stored.Extremes.Points.push_back({7, 0.0, 1, 0});
  stored.Extremes.ValleyCount += 1;
  stored.Extremes.Valleys.push_back({9, 0.0, 0.0, 3.0});
  // A stale index in entry 1: loading takes the index from the profile and keeps only the marks.
  stored.Extremes.Points[1].Index = 99999;  // replaced by the profile's entry
  core::typMWaveStudyList& targets = profile().Analysis.RepairStudy.StudyItems;
  targets.Count = 1;
  targets.Items.assign(2, {});
  targets.Items[1] = stored;

  // Target 1 is loaded, its lists are cut to the profile's length with the marks kept by entry
  // number, and it is then computed and shown in the grids.
  repair::Cal_M波検討(*top, list, 1);
  const core::typMWaveStudy& t = targets.Items[1];
  ASSERT_EQ(t.Extremes.PointCount, own().PointCount);
  ASSERT_EQ(t.Extremes.ValleyCount, own().ValleyCount);
  EXPECT_EQ(t.Extremes.Points[1].Index, own().Points[1].Index);
  EXPECT_EQ(t.Extremes.Points[2].Excluded, 1);
  EXPECT_EQ(t.Extremes.Points[3].Excluded, 0);
  EXPECT_EQ(t.Extremes.Valleys[1].UserAdjustment, 12.4);
  EXPECT_EQ(t.Extremes.Valleys[2].UserAdjustment, kUnset);
  EXPECT_TRUE(t.MDoubleDashSet.Wave.Valid);
  EXPECT_EQ(platform::TableGrid(top->page11->ss調整波長[1]).text(4, 1), "12.4");

  // A target number the profile does not have, or no selected profile: nothing happens.
  top->progressValues.clear();
  // Number 2 exceeds Count 1, and the following call has no selected profile; neither computes nor
  // removes anything.
  repair::Cal_M波検討(*top, list, 2);
  list->clearSelection();
  repair::Cal_M波検討(*top, list, 1);
  EXPECT_TRUE(top->progressValues.empty());
  EXPECT_EQ(targets.Count, 1);
}

TEST_F(StudyTargets, ShapeCorrectionRecordFilledAndEmptied) {
  profile().ERDHeader.KPDirection = 1;
  repair::typMWaveView& view = repair::studyState(*top).view;
  // KPDirection is set to 1 first, so its copy into the view can be checked.
  repair::FillMWaveView(view, profile());
  const core::typRepairStudy& s = profile().Analysis.RepairStudy;
  EXPECT_EQ(view.PointCount, kPoints);
  EXPECT_EQ(view.IRIPointCount, repair::SeriesCount(s.MSet.IRI));
  EXPECT_EQ(view.InvPitch, 1 / kPitch);
  EXPECT_EQ(view.StartKP, 0);  // unset start KP
  EXPECT_EQ(view.KPDirection, 1);
  EXPECT_EQ(view.MWave.Values, s.MSet.Wave.Values);
  // Before any target is taken in, the adjusted M' and IRI are the profile's own M' and M'' IRI.
  EXPECT_EQ(view.AdjustedMDashWave.Values, view.MDashWave.Values);
  EXPECT_EQ(view.AdjustedIRI.Values, view.MDoubleDashIRI.Values);
  EXPECT_EQ(view.MDoubleDashIRI.Values, s.MDoubleDashSet.IRI.Values);
  EXPECT_EQ(view.Extremes.ValleyCount, s.Extremes.ValleyCount);

  core::typMWaveStudy t = markedTarget();
  ASSERT_TRUE(repair::set調整波長情報(*top, list, t));
  ASSERT_TRUE(repair::Cal_M波検討_SUB(*top, list, t));
  // Taking the computed target in replaces only the adjusted series.
  repair::TakeTargetIntoView(view, t);
  EXPECT_EQ(view.AdjustedMDashWave.Values, t.MDashSet.Wave.Values);
  EXPECT_EQ(view.AdjustedIRI.Values, t.MDoubleDashSet.IRI.Values);

  // Emptying releases the series and extremes lists checked below, while PointCount and
  // KPDirection stay.
  repair::EmptyMWaveView(view);
  EXPECT_EQ(view.PointCount, kPoints);
  EXPECT_EQ(view.KPDirection, 1);
  EXPECT_TRUE(view.MWave.Values.empty());
  EXPECT_TRUE(view.AdjustedIRI.Values.empty());
  EXPECT_TRUE(view.Extremes.Points.empty());
  EXPECT_TRUE(view.Extremes.Valleys.empty());
}

}  // namespace
