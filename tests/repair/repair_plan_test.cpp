/*
 * Tests the repair-plan step that picks plan points on a thickness-change wave, and the step that
 * lays the adjusted plan back onto the M wave and evaluates it. RepairPlanPoints builds a
 * 400-point sine over a repair-plan range given in the ERD header. Its helper planned runs the
 * point picking and returns the indices, negating those laid at the equal interval.
 * ThicknessAdjustment first splits a road profile into its three waves, because the adjustment
 * reads the M wave. It then runs the adjustment with one recording PlanWindow passed as both
 * window arguments.
 */
#include "repair/repair_plan.h"

#include "core/run_time_error.h"
#include "core/text_routines.h"
#include "repair/study_records.h"
#include "repair/three_wave_split_run.h"
#include "repair/wave_set_computation.h"
#include "repair_window_fixture.h"

#include <QCheckBox>

#include <cmath>
#include <utility>

namespace {

using core::kUnset;

// 400 points at 1 m from KP 0 (point i at KP (i - 1) / 1000); the thickness change is a sine of
// 40 points with tops at 10, 50, 90, ... and valleys at 30, 70, 110, ...
constexpr int kN = 400;

struct PlanCase {
  // With point i at KP (i - 1) / 1000, 0.2995 falls between points 300 and 301 and picks 300, just
  // as RangeStart 0.0495 picks 50. The interval is in metres.
  double rangeEnd = 0.2995;  // repair-plan range: points 50 to 300 (0.3195: to 320)
  int equalInterval = 0;
  double from = kUnset, to = kUnset, interval = 10;
};

class RepairPlanPoints : public ::testing::Test {
 protected:
  void SetUp() override {
    profile.Analysis.PointCount = kN;
    profile.ERDHeader.Step = 1.0;
    profile.ERDHeader.StartKP = 0.0;
    profile.ERDHeader.RangeStart = 0.0495;
    item.Plan.PlanWave.Values.assign(kN + 1, 0.0);
    // sin(2π i / 40) peaks at i = 10, 50, 90 and bottoms at 30, 70, 110, alternating every 20
    // points.
    for (int i = 1; i <= kN; ++i) item.Plan.PlanWave.Values[i] = 10 * std::sin(2 * 3.14159265358979 * i / 40);
  }

  // Indices of the plan points, those laid at the interval marked negative.
  std::vector<int> planned(const PlanCase& c, bool expectDone = true) {
    profile.ERDHeader.RangeEnd = c.rangeEnd;
    // ValleyCount is preset to 7 so each test can see whether the run resets it. The
    // equal-interval stretch sets it to 0, while plain picking leaves it alone.
    item.Plan.PlanPoints.ValleyCount = 7;
    EXPECT_EQ(repair::Cal_補修計画_M波直線化(1, c.equalInterval, c.from, c.to, c.interval, profile, item), expectDone);
    const core::typRepairAux& plan = item.Plan.PlanPoints;
    EXPECT_EQ(plan.Points.size(), static_cast<size_t>(plan.PointCount) + 1);
    std::vector<int> indices;
    for (int k = 1; k <= plan.PointCount; ++k) {
      const core::typPeakPoint& p = plan.Points[k];
      EXPECT_EQ(p.Height, item.Plan.PlanWave.Values[p.Index]);
      EXPECT_EQ(p.Excluded, 0);
      indices.push_back(p.Interval == 1 ? -p.Index : p.Index);
    }
    return indices;
  }

  core::typProfile profile;
  core::typMWaveStudy item;
  testing_support::MessageRecorder messages;
};

using Indices = std::vector<int>;
// Point 50 is the range start, not a top inside it, so the first top inside is 90 and valley 70
// before it is not listed. Point 300 is the range end, where the sine is 0.
const Indices kTopsAndValleys = {50, 90, 110, 130, 150, 170, 190, 210, 230, 250, 270, 290, 300};

TEST_F(RepairPlanPoints, TopsAndValleysOfTheThicknessChangeInPointOrder) {
  EXPECT_EQ(planned({}), kTopsAndValleys);
  EXPECT_EQ(item.Plan.PlanPoints.ValleyCount, 7);  // left as it was
}

// From 0.0995 and to 0.1995 give points 100 and 200. The stretch replaces the tops and valleys
// inside it with points every 30 m (100, 130, 160, 190) and closes at 200. A 2.5 m interval steps
// 2 points and 3.5 m steps 4, closing at 106. With no stretch end, the steps run to 280 before the
// range end 300. When the next step, 310, passes the range end, neither the stretch end nor the
// points after it are listed; with the range end at 320, both are.
TEST_F(RepairPlanPoints, EqualIntervalStretch) {
  const struct {
    const char* what;
    PlanCase c;
    Indices want;
  } cases[] = {
      {"points 100 to 200 every 30 inside 50 to 300",
       {0.2995, 1, 0.0995, 0.1995, 30},
       {50, 90, -100, -130, -160, -190, -200, 210, 230, 250, 270, 290, 300}},
      {"2.5 m at 1 m: every 2 points",
       {0.2995, 1, 0.0995, 0.1055, 2.5},
       {50, 90, -100, -102, -104, -106, 110, 130, 150, 170, 190, 210, 230, 250, 270, 290, 300}},
      {"3.5 m at 1 m: every 4 points, closed at the stretch end",
       {0.2995, 1, 0.0995, 0.1055, 3.5},
       {50, 90, -100, -104, -106, 110, 130, 150, 170, 190, 210, 230, 250, 270, 290, 300}},
      {"stretch to the end of the range",
       {0.2995, 1, 0.0995, kUnset, 30},
       {50, 90, -100, -130, -160, -190, -220, -250, -280}},
      {"steps pass the range end: nothing after them",
       {0.2995, 1, 0.0995, 0.2895, 30},
       {50, 90, -100, -130, -160, -190, -220, -250, -280}},
      {"range end beyond the steps: stretch end and the points after it",
       {0.3195, 1, 0.0995, 0.2895, 30},
       {50, 90, -100, -130, -160, -190, -220, -250, -280, -290, 320}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(planned(c.c), c.want);
    EXPECT_EQ(item.Plan.PlanPoints.ValleyCount, 0);
  }
}

// The stretch 351 to 400 lies past the range end 300. The plan is therefore the plain tops and
// valleys, and ValleyCount keeps its 7.
TEST_F(RepairPlanPoints, StretchOutsideTheRangeIsNoAdjustment) {
  EXPECT_EQ(planned({0.2995, 1, 0.3505, 0.3995, 30}), kTopsAndValleys);
  EXPECT_EQ(item.Plan.PlanPoints.ValleyCount, 7);
}

// Intervals of half the pitch or less, zero and negatives included, give one warning and leave the
// plan points as they were. An interval of 0.6 m is accepted and steps one point at a time.
TEST_F(RepairPlanPoints, IntervalBelowHalfThePitchIsRefused) {
  item.Plan.PlanPoints.PointCount = 1;
  item.Plan.PlanPoints.Points = {{}, {5, 1.0, 0, 0}};
  profile.ERDHeader.RangeEnd = 0.2995;
  for (double interval : {0.5, 0.2, 0.0, -3.0}) {
    SCOPED_TRACE(interval);
    messages.clear();
    EXPECT_FALSE(repair::Cal_補修計画_M波直線化(1, 1, 0.0995, 0.1995, interval, profile, item));
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_EQ(messages.last().title, "警告");
    EXPECT_EQ(item.Plan.PlanPoints.PointCount, 1);
    EXPECT_EQ(item.Plan.PlanPoints.Points[1].Index, 5);
  }
  EXPECT_EQ(planned({0.2995, 1, 0.0995, 0.1015, 0.6}),
            (Indices{50, 90, -100, -101, -102, 110, 130, 150, 170, 190, 210, 230, 250, 270, 290, 300}));
}

class ThicknessAdjustment : public RepairWindowTest {
 protected:
  void SetUp() override {
    RepairWindowTest::SetUp();
    addRoadProfile("plan.erd");
    // The split with 25.6 and 3.2 fills the M wave that the adjustment adds to. The adjusted plan
    // starts out all zero and one-based.
    ASSERT_TRUE(repair::SplitIntoThreeWaves(profile(), 25.6, 3.2));
    const int n = profile().Analysis.PointCount;
    item.Plan.AdjustedPlanWave.Values.assign(static_cast<size_t>(n) + 1, 0.0);
  }
  core::typProfile& profile() { return project().Profiles[1]; }

  PlanWindow window;
  core::typMWaveStudy item;
};

// With a zero adjustment the adjusted wave is M itself, so the plan's M'' must equal the band-pass
// of M, and its IRI the IRI of that M''. The window records progress in five steps of 20 and shows
// the profile's file name. The evaluation length 5 comes from the parameters.
TEST_F(ThicknessAdjustment, NoAdjustmentGivesTheBandPassOfTheProfileItself) {
  setParameters("25.6", "3.2", "5");
  ASSERT_TRUE(repair::Cal_補修計画_厚調整(window, window, *top, profile(), item));
  const core::typRepairStudy& s = profile().Analysis.RepairStudy;
  EXPECT_EQ(item.Plan.ThicknessAdjustedWave.Values, s.MSet.Wave.Values);
  core::typSeries want;
  ASSERT_TRUE(repair::BandPassOfRecombined(profile().Analysis, s.MSet.Wave.Values, 25.6, 3.2, want));
  const core::typWaveSet& plan = item.Plan.PlanMDoubleDashSet;
  EXPECT_EQ(plan.Wave.Values, want.Values);
  EXPECT_TRUE(plan.Wave.Valid);
  EXPECT_GT(repair::SeriesCount(plan.IRI), 0);
  core::typSeries iri;
  double iriValue = 0;
  repair::ComputeWaveIRI(profile().Analysis, plan.Wave.Values, core::g計算条件.補修IRI, iri, iriValue);
  EXPECT_EQ(plan.IRI.Values, iri.Values);
  EXPECT_FALSE(item.Plan.PlanMDashSet.Bands[9].Values.empty());
  EXPECT_EQ(core::g計算条件.補修IRI.EvalLength, 5);
  EXPECT_EQ(window.values, (std::vector<double>{0, 20, 40, 60, 80, 100}));
  EXPECT_EQ(window.lines[1], "plan.erd");
  EXPECT_GE(window.exits, 1);
  EXPECT_TRUE(window.isEnabled());
  EXPECT_TRUE(core::gModified);
}

// The dump holds one row per point with M, the adjustment and their sum, each to 15 decimals.
// Point 1 gets 0.25 added.
TEST_F(ThicknessAdjustment, DiagnosticFileWithDebugLevel) {
  iri_test::DumpsOn dumps;
  item.Plan.AdjustedPlanWave.Values[1] = 0.25;
  ASSERT_TRUE(repair::Cal_補修計画_厚調整(window, window, *top, profile(), item));
  const double m1 = profile().Analysis.RepairStudy.MSet.Wave.Values[1];
  const std::string line = "\r\n1," + core::FormatNumber(m1, "0.000000000000000") + ",0.250000000000000," +
                           core::FormatNumber(m1 + 0.25, "0.000000000000000") + "\r\n";
  EXPECT_NE(dumps.file("補修計画_M+Use厚調整.csv").find(line), std::string::npos) << line;
}

// An empty second parameter is refused with one message before any progress is recorded. The
// adjusted wave stays empty and the window stays enabled.
TEST_F(ThicknessAdjustment, InvalidParametersChangeNothing) {
  setParameters("25.6", "", "10");
  EXPECT_FALSE(repair::Cal_補修計画_厚調整(window, window, *top, profile(), item));
  EXPECT_EQ(messages.count(), 1u);
  EXPECT_TRUE(window.values.empty());
  EXPECT_TRUE(window.isEnabled());
  EXPECT_TRUE(item.Plan.ThicknessAdjustedWave.Values.empty());
}

// An adjusted plan of 5 values, shorter than the profile, makes the run throw. The window is still
// left enabled and exited exactly once.
TEST_F(ThicknessAdjustment, AnErrorLeavesTheWindowEnabledAndThePanelHidden) {
  item.Plan.AdjustedPlanWave.Values.resize(5);
  EXPECT_THROW(repair::Cal_補修計画_厚調整(window, window, *top, profile(), item), core::RunTimeError);
  EXPECT_TRUE(window.isEnabled());
  EXPECT_EQ(window.exits, 1);
}

}  // namespace
