#pragma once
// The repair plan of one study item: support points laid over the item's thickness change (its
// tops and valleys, or points at an equal interval over a chosen KP stretch), and the evaluation
// of the thickness adjustment drawn through the points the user kept: the adjusted wave M+, its
// octave bands, its M'' wave and the plan IRI.
#include "core/calc_conditions.h"
#include "core/profile_records.h"

#include <functional>

class QWidget;

namespace mainwindow {
class frmTop;
class ProgressHost;
}  // namespace mainwindow

namespace repair {

// 1 when the main window's repair-plan range check box chk補修計画範囲 is ticked, else 0.
int RepairPlanRangeSwitch(const mainwindow::frmTop& top);

// The item's plan points (Plan.PlanPoints.Points, ascending point order, excluded flag 0): the
// tops and valleys of its thickness change Plan.PlanWave, listed with the range switch and the
// profile's repair-plan range. With equalInterval non-zero, the points of the equal-interval
// stretch (fromKp..toKp, km, -99999 = open; cut to the repair-plan range) are replaced by points
// every round(interval / pitch) points (halves to even; interval flag 1), closed by a point at the
// stretch end and the listed points beyond it unless the interval steps reach the end of the
// repair-plan range; the valley count then becomes 0. A stretch that lies outside the repair-plan
// range makes no change to the listed points. An interval that gives no whole step (below half
// the pitch) is refused with a warning titled "警告" and nothing changes. False when refused or
// when a listing failed (it showed why); run-time errors propagate.
bool Cal_補修計画_M波直線化(int rangeSwitch, int equalInterval, double fromKp, double toKp, double interval,
                            const core::typProfile& profile, core::typMWaveStudy& item);
// The same with the range switch read from the main window.
bool Cal_補修計画_M波直線化(const mainwindow::frmTop& top, int equalInterval, double fromKp, double toKp,
                            double interval, const core::typProfile& profile, core::typMWaveStudy& item);

// The item's thickness change Plan.PlanWave (and its copy Plan.PlanWaveCopy): its straight line M'
// less the M wave, points 1..n; zeros when either holds fewer than n points.
void SetPlanThicknessChange(int n, const std::vector<double>& M, core::typMWaveStudy& item);

// The item's thickness adjustment (Plan.AdjustedPlanWave, also the wave of Plan.PlanMDashSet): its
// thickness change Plan.PlanWave drawn again as straight pieces through the points of
// Plan.MarkedPlanPoints that are not excluded. False when the recalculation failed (it showed why).
bool RecalculatePlanAdjustment(int n, core::typMWaveStudy& item);

// Whether the item's repair plan is whole on the profile's present M wave: its points laid (its
// thickness change and adjustment hold every point) and the plan evaluated (M+ and the plan's M''
// computed). An item without a plan, or a profile without points, counts as whole.
bool PlanIsWhole(const core::typProfile& profile, const core::typMWaveStudy& item);

// The one step every user of a repair plan (the plan window, the M-wave and ideal-shape pages,
// registration, exports) takes before using it, so that a plan read back from a project works
// whichever of them comes first. A plan that is not whole is, on `progress`'s panel "補修計画の計算"
// with `disabled` switched off meanwhile:
// - laid again when its points are not laid on the M wave: the item's straight line M' from the
//   profile's tops and valleys with the item's own marks (when the item has none computed), its
//   thickness change M' - M, its plan points from its own linearisation settings (an interval that
//   is not positive taken as 10 m, as the plan window does), the kept exclusion marks put back row
//   by row, and the thickness adjustment through them;
// - evaluated (ComputePlanAdjustment) with the split parameters of the repair-study pages, whose
//   base length becomes the repair-study IRI evaluation length; the project is marked modified.
// A plan read from a file that did not keep its stretch is laid over the whole profile; when that
// does not give as many rows as it was saved with, its marks are not put back (they belong to
// other points) and a warning names the profile and the plan, once. False when the split
// parameters were refused (their warning), the profile's M wave is not computed, or a step failed
// (it showed why); a plan not laid stays as it was, to be laid again next time.
bool MakePlanWhole(mainwindow::frmTop& top, mainwindow::ProgressHost& progress, QWidget* disabled,
                   core::typProfile& profile, core::typMWaveStudy& item);

// Adds the item's thickness adjustment (Plan.AdjustedPlanWave) to the profile's M wave into
// Plan.ThicknessAdjustedWave (M+, with statistics), splits M+ into the bands of
// Plan.PlanMDashSet, puts the band-pass part of L + M+ + S into the wave of Plan.PlanMDoubleDashSet
// with its bands and IRI block (the plan IRI), and marks that wave valid. progress gets 20, 40,
// 60, 80 and 100 per cent. With DebugLevel above zero writes "補修計画_M+Use厚調整.csv". False when
// a computation failed (it showed why); run-time errors propagate.
bool ComputePlanAdjustment(core::typProfile& profile, core::typMWaveStudy& item, double longSide, double shortSide,
                           const core::typIRIParam& iriParam, const std::function<void(double)>& progress);

// The plan window's evaluation: reads the split parameters from the main window (false after
// their warning, nothing changed), stores the IRI base length as the repair-study IRI evaluation
// length, and runs ComputePlanAdjustment on the progress panel that the plan window has shown,
// with the window disabled; panel hidden and window enabled again on every way out. Marks the
// project modified. False when a computation failed; run-time errors propagate.
bool Cal_補修計画_厚調整(QWidget& planWindow, mainwindow::ProgressHost& planProgress, mainwindow::frmTop& top,
                         core::typProfile& profile, core::typMWaveStudy& item);

}  // namespace repair
