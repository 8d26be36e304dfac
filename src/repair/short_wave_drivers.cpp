/*
 * Computes, for the profiles selected in a list, the band-wise reduced short wave S' and then the
 * repair-study IRI of S, of S' and of the nine reduced bands. Both drivers first read the S-wave
 * page's conditions and store the base length as the repair-study IRI evaluation length. Each
 * skips any profile whose result is already marked valid. The IRI driver runs the S' driver again
 * first when the page's conditions differ from the stored ones or a selected profile lacks a valid
 * S or S'. Selected profiles come from SelectedProfiles as a vector whose element 0 is not a
 * profile.
 */
#include "repair/short_wave_drivers.h"

#include "analysis/band_reduction.h"
#include "core/app_globals.h"
#include "core/calc_conditions.h"
#include "core/file_paths.h"
#include "core/text_routines.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "pages/reduction_lines.h"
#include "platform/event_loop.h"
#include "repair/m_wave_straightening.h"
#include "repair/study_conditions.h"
#include "repair/three_wave_split_run.h"
#include "repair/wave_set_computation.h"

#include <array>
#include <string>
#include <vector>

namespace repair {

namespace {

// IRI runs per profile: S with its bands, S', and the nine reduced bands.
constexpr int kIRIRunsPerProfile = 11;

// What readPageConditions fills: the split boundaries, the IRI base length, and the reduction-line
// texts that the split and the band reduction take.
struct PageConditions {
  double longSide = 0;
  double shortSide = 0;
  double base = 0;
  std::array<std::string, 10> texts;
};

// The S-wave page's base length (checked against the profiles selected in `list`), the boundaries
// and the nine reduction lines, each refused with its own warning.
bool readPageConditions(mainwindow::frmTop& top, const QListWidget* list, PageConditions& c) {
  // The checks run in this order and stop at the first refusal, so only one warning is shown per
  // call.
  if (!chkDat_補修IRI基準長(top, list)) return false;
  if (!getParam_補修形状検討_3波分解(top, c.longSide, c.shortSide, c.base, c.texts)) return false;
  return pages::getReductionLines(top.page12->txt_短波長ライン, c.texts);
}

}  // namespace

bool Cal_補修形状_中波長(mainwindow::frmTop& top, QListWidget* list) {
  core::typProject& project = top.loadedProject;
  if (project.ProfileCount < 1) return false;
  const std::vector<int> positions = SelectedProfiles(list, project);
  // Element 0 of positions is not a profile, hence the minus one. An empty selection gives 0 and
  // returns true before any condition is read or checked.
  const int count = static_cast<int>(positions.size()) - 1;
  if (count == 0) return true;
  PageConditions c;
  if (!readPageConditions(top, list, c)) return false;
  // Stored before the split, so Cal_補修形状_IRI, which reads g計算条件.補修IRI, rates with this page's base
  // length.
  core::g計算条件.補修IRI.EvalLength = c.base;
  if (!PubCal_補修形状検討_3波分解(top, list, c.longSide, c.shortSide, c.base, c.texts, project)) return false;

  mainwindow::LongWork work(top, top.SSTab1, "補修形状の中波長計算", "しばらくお待ちください。");
  platform::doEvents();
  for (int k = 1; k <= count; ++k) {
    core::typProfile& p = project.Profiles[positions[k]];
    core::typProfileAnalysis& a = p.Analysis;
    core::typRepairStudy& study = a.RepairStudy;
    const core::typERDHeader& h = p.ERDHeader;
    // Reported before the profile is skipped or computed; with 3 profiles the bar reads 33.3, 66.7
    // and 100.
    top.subProgressValue(static_cast<double>(k) / count * 100);
    const bool restrict = h.RangeSwitch != 0;
    int first = 1, last = 1;
    // first and last stay 1 unless the range switch is on. A failed range lookup ends the whole
    // run, while profiles already done keep their valid S'.
    if (restrict && !set補修計画範囲情報(a.PointCount, h.KPDirection, core::uUnset2Zero(h.StartKP), h.Step,
                                         h.RangeStart, h.RangeEnd, first, last)) {
      return false;
    }
    top.setProgressLine(1, core::flGetFileName(p.FileName));
    platform::doEvents();
    // A valid S' is kept as it is, and so is its IRI flag.
    if (study.SDashSet.Wave.Valid) continue;
    // Cleared before recomputing, so a failure below leaves neither S' nor its IRI marked valid.
    study.SDashSet.IRI.Valid = false;
    if (!SplitIntoOctaves(a, study.SSet.Wave, study.SSet.Bands)) return false;
    if (!analysis::Cal_バンド別低減(c.texts, a.PointCount, study.SSet.Bands, study.SSet.ReducedBands,
                                    study.SDashSet.Wave, restrict, first, last)) {
      return false;
    }
    // Marked only after the octave split and the reduction both succeeded.
    study.SDashSet.Wave.Valid = true;
  }
  core::gModified = true;
  return true;
}

bool Cal_補修形状_IRI(mainwindow::frmTop& top, QListWidget* list) {
  core::typProject& project = top.loadedProject;
  if (project.ProfileCount < 1) return false;
  // Nothing selected is nothing to rate: the base length is not checked against profiles not chosen.
  const std::vector<int> positions = SelectedProfiles(list, project);
  const int count = static_cast<int>(positions.size()) - 1;
  if (count == 0) return true;
  PageConditions c;
  if (!readPageConditions(top, list, c)) return false;
  core::g計算条件.補修IRI.EvalLength = c.base;

  // The IRI is only rated on S and S' of the page's conditions.
  bool stale = CompareRepairConditions(MakeRepairConditions(c.longSide, c.shortSide, c.base, c.texts),
                                       mainwindow::g補修形状前回条件)
                   .any();
  for (int k = 1; k <= count; ++k) {
    const core::typRepairStudy& study = project.Profiles[positions[k]].Analysis.RepairStudy;
    if (!study.SSet.Wave.Valid || !study.SDashSet.Wave.Valid) stale = true;
  }
  if (stale && !Cal_補修形状_中波長(top, list)) return false;

  const core::typIRIParam& param = core::g計算条件.補修IRI;
  mainwindow::LongWork work(top, top.SSTab1, "ＩＲＩ計算", "しばらくお待ちください。");
  top.setProgressLine(0, "ＩＲＩ計算");
  platform::doEvents();
  top.subProgressValue(0);
  int runs = 0;
  // Each run moves the bar by 100 / count / 11; with 2 profiles that is about 4.55 per cent per
  // run. Runs skipped as valid are not counted, so the bar may stop short of 100.
  const auto runDone = [&] {
    ++runs;
    top.subProgressValue(static_cast<double>(runs) / count / kIRIRunsPerProfile * 100);
  };
  for (int k = 1; k <= count; ++k) {
    core::typProfile& p = project.Profiles[positions[k]];
    core::typProfileAnalysis& a = p.Analysis;
    core::typRepairStudy& study = a.RepairStudy;
    top.setProgressLine(1, core::flGetFileName(p.FileName));
    platform::doEvents();
    if (!study.SSet.IRI.Valid) {
      // S with its bands counts as one of the eleven runs.
      ComputeWaveSetIRI(a, study.SSet, param);
      study.SSet.IRI.Valid = true;
      runDone();
    }
    if (!study.SDashSet.IRI.Valid) {
      ComputeWaveIRI(a, study.SDashSet.Wave.Values, param, study.SDashSet.IRI, study.SDashSet.IRIValue);
      runDone();
      for (int b = 1; b <= 9; ++b) {
        double bandValue = 0;
        // Only the band's series is kept; the scalar bandValue is dropped.
        ComputeWaveIRI(a, study.SSet.ReducedBands[b].Values, param, study.SDashSet.BandIRI[b], bandValue);
        runDone();
      }
      // Marked valid only after S' and all nine bands have been rated.
      study.SDashSet.IRI.Valid = true;
    }
  }
  core::gModified = true;
  return true;
}

}  // namespace repair
