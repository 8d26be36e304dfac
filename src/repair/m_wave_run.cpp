/*
 * Runs the M-wave stage of the repair study and fills the M-wave page's two adjustment grids.
 * PubCal_補修形状検討_M波 reads the page parameters and has the selected profiles split into their three
 * waves. It then calls ComputeMWaveStudy for each selected profile whose M wave is not valid,
 * driving the progress bar from its step callback. ComputeMWaveStudy chains octave splits,
 * straightening, band-pass and IRI blocks into the profile's RepairStudy record. After each
 * profile, setGrid_山谷情報 refills the grids from the profile last selected in the page list.
 */
#include "repair/m_wave_run.h"

#include "core/file_paths.h"
#include "core/run_time_error.h"
#include "core/text_routines.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "platform/event_loop.h"
#include "platform/qt/table_grid.h"
#include "profiles/position_display_options.h"
#include "repair/m_wave_straightening.h"
#include "repair/three_wave_split_run.h"
#include "repair/wave_set_computation.h"

#include <QListWidget>
#include <QTabWidget>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace repair {

namespace {

// Must equal the number of stepDone calls in ComputeMWaveStudy (three splits, the straightening,
// the band-pass and three IRI blocks), so the bar ends at 100% after the last pending profile.
constexpr int kStepsPerProfile = 8;

std::string kpText(double kp) { return core::FormatNumber(kp, "0.0000"); }

}  // namespace

bool ComputeMWaveStudy(core::typProfile& profile, int rangeSwitch, double longSide, double shortSide,
                       const core::typIRIParam& iriParam, const std::function<void()>& stepDone) {
  core::typProfileAnalysis& a = profile.Analysis;
  core::typRepairStudy& study = a.RepairStudy;
  const core::typERDHeader& h = profile.ERDHeader;
  const int n = a.PointCount;
  const double startKp = core::uUnset2Zero(h.StartKP);
  const auto done = [&stepDone] {
    if (stepDone) stepDone();
  };

  // Every failure returns before the M wave is marked valid, so a later run computes this profile
  // again from the start.
  if (!SplitIntoOctaves(a, study.MSet.Wave, study.MSet.Bands)) return false;
  done();
  if (!Cal_補修形状_M波の直線化(n, study.MSet.Wave.Values, study.MDashSet.Wave, rangeSwitch, h.KPDirection, startKp,
                                h.Step, h.RangeStart, h.RangeEnd)) {
    return false;
  }
  done();
  if (!SplitIntoOctaves(a, study.MDashSet.Wave, study.MDashSet.Bands)) return false;
  done();
  if (!BandPassOfRecombined(a, study.MDashSet.Wave.Values, longSide, shortSide, study.MDoubleDashSet.Wave)) {
    return false;
  }
  done();
  if (!SplitIntoOctaves(a, study.MDoubleDashSet.Wave, study.MDoubleDashSet.Bands)) return false;
  done();
  for (core::typWaveSet* set : {&study.MSet, &study.MDashSet, &study.MDoubleDashSet}) {
    ComputeWaveSetIRI(a, *set, iriParam);
    done();
  }

  if (!Cal_補修形状_M波の山谷情報(n, study.MSet.Wave.Values, h.KPDirection, startKp, h.Step, rangeSwitch, h.RangeStart,
                                  h.RangeEnd, study.Extremes)) {
    return false;
  }
  const std::vector<double>& M = study.MSet.Wave.Values;
  const std::vector<double>& MDash = study.MDashSet.Wave.Values;
  // Valleys is 1-based up to ValleyCount; a valley's thickness is M' minus M at its index.
  for (int j = 1; j <= study.Extremes.ValleyCount; ++j) {
    core::typValleyPoint& valley = study.Extremes.Valleys[j];
    valley.Thickness = MDash[valley.Index] - M[valley.Index];
  }
  // Set last because the run skips profiles with this flag, taking it to mean M', M'' and the
  // lists are all current.
  study.MSet.Wave.Valid = true;
  return true;
}

bool PubCal_補修形状検討_M波(mainwindow::frmTop& top, QListWidget* list, int rangeSwitch, core::typProject& project) {
  if (project.ProfileCount < 1) return false;
  const std::vector<int> positions = SelectedProfiles(list, project);
  // positions has an unused slot 0, hence the minus one.
  const int count = static_cast<int>(positions.size()) - 1;
  if (count == 0) return true;

  double longSide = 0, shortSide = 0, iriBaseLength = 0;
  std::array<std::string, 10> texts;
  if (!getParam_補修形状検討_3波分解(top, longSide, shortSide, iriBaseLength, texts)) return false;
  if (!chkDat_補修IRI基準長(top, list)) return false;
  core::g計算条件.補修IRI.EvalLength = iriBaseLength;
  // The profiles computed here are the ones split, so none reaches the run without its waves.
  if (!PubCal_補修形状検討_3波分解(top, list, longSide, shortSide, iriBaseLength, texts, project)) return false;

  mainwindow::LongWork work(top, top.SSTab1, "Ｍ波の計算", "しばらくお待ちください。");
  platform::doEvents();
  top.subProgressValue(0);
  top.setProgressLine(0, "Ｍ波の計算");
  platform::doEvents();
  // Profiles whose M wave is valid are kept; the bar counts the steps of the others.
  int pending = 0;
  for (int k = 1; k <= count; ++k)
    if (!project.Profiles[positions[k]].Analysis.RepairStudy.MSet.Wave.Valid) ++pending;
  int step = 0;
  const auto stepDone = [&] {
    ++step;
    top.subProgressValue(static_cast<double>(step) / pending / kStepsPerProfile * 100);
  };
  for (int k = 1; k <= count; ++k) {
    core::typProfile& p = project.Profiles[positions[k]];
    top.setProgressLine(1, core::flGetFileName(p.FileName));
    platform::doEvents();
    // M is marked valid last: a valid M has its M', M'' and lists of the current conditions.
    if (!p.Analysis.RepairStudy.MSet.Wave.Valid &&
        !ComputeMWaveStudy(p, rangeSwitch, longSide, shortSide, core::g計算条件.補修IRI, stepDone))
      return false;
    // Runs after every profile, valid or not, and always shows the profile last selected in
    // lst中波長, not necessarily p.
    setGrid_山谷情報(top, project);
  }
  top.subProgressExit();
  platform::doEvents();
  core::gModified = true;
  return true;
}

void setGrid_山谷情報(mainwindow::frmTop& top, const core::typProject& project) {
  QListWidget* list = top.page11->lst中波長;
  int selected = 0, profileNumber = 0;
  // The last selected row wins; row i holds profile i+1.
  for (int i = 0; i < list->count(); ++i) {
    if (list->item(i)->isSelected()) {
      ++selected;
      profileNumber = i + 1;
    }
  }
  if (selected == 0 || profileNumber > project.ProfileCount) return;
  profiles::getParam_表示オプション(top);

  const core::typProfile& p = project.Profiles[profileNumber];
  const core::typRepairAux& extremes = p.Analysis.RepairStudy.Extremes;
  const double startKp = core::uUnset2Zero(p.ERDHeader.StartKP);
  // Step / 1000 is the KP change per point, negated when KPDirection is nonzero. Example: StartKP
  // 10, Step 5, nonzero direction: index 3 gives 10 + 2 × (−0.005) = 9.9900.
  const double s = p.ERDHeader.KPDirection != 0 ? -p.ERDHeader.Step / 1000 : p.ERDHeader.Step / 1000;
  const auto kpOf = [&](int index) { return kpText(startKp + (index - 1) * s); };

  platform::TableGrid peaks(top.page11->ss調整波長[0]);
  peaks.setRedraw(false);
  const int rows = extremes.PointCount;
  peaks.setMaxRows(rows);
  for (int r = 1; r <= rows; ++r) {
    const int x = extremes.Points[r].Index;
    peaks.setText(1, r, kpOf(x));
    // Columns 2 and 3 hold the absolute KP distance to the previous and next top; the first and
    // last rows have no neighbour and show a dash.
    peaks.setText(2, r, r == 1 ? "-" : kpText(std::abs(x * s - extremes.Points[r - 1].Index * s)));
    peaks.setText(3, r, r == rows ? "-" : kpText(std::abs(extremes.Points[r + 1].Index * s - x * s)));
    peaks.setCellType(4, r, platform::GridCellType::CheckBox);
    // Every exclusion box starts unchecked.
    peaks.setValue(4, r, 0);
    // The range ends (first and last rows) always carry the line; they cannot be excluded.
    peaks.setLocked(4, r, r == 1 || r == rows);
  }
  peaks.setRedraw(true);

  platform::TableGrid valleys(top.page11->ss調整波長[1]);
  valleys.setRedraw(false);
  valleys.setMaxRows(extremes.ValleyCount);
  for (int r = 1; r <= extremes.ValleyCount; ++r) {
    const core::typValleyPoint& v = extremes.Valleys[r];
    valleys.setText(1, r, kpOf(v.Index));
    valleys.setText(2, r, core::FormatNumber(v.Thickness, "0.0"));
    // Columns 2 and 3 both start at the computed thickness, and column 4 starts empty.
    valleys.setText(3, r, core::FormatNumber(v.Thickness, "0.0"));
    valleys.setText(4, r, "");
  }
  valleys.setRedraw(true);
  top.page11->SSTab_調整波長->setCurrentIndex(0);
}

}  // namespace repair
