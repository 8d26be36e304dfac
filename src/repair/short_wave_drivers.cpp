#include "repair/short_wave_drivers.h"

#include "analysis/band_reduction.h"
#include "core/app_globals.h"
#include "core/calc_conditions.h"
#include "core/file_paths.h"
#include "core/parallel.h"
#include "core/text_routines.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "pages/iri_evaluation_value.h"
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

struct PageConditions {
  double longSide = 0;
  double shortSide = 0;
  double base = 0;
  std::array<std::string, 10> texts;
};

// The S-wave page's base length (checked against the profiles), the boundaries and the nine
// reduction lines, each refused with its own warning.
bool readPageConditions(mainwindow::frmTop& top, PageConditions& c) {
  double checked = 0;
  if (!pages::chkDat_IRI評価値(top, 2, checked)) return false;
  if (!getParam_補修形状検討_3波分解(top, c.longSide, c.shortSide, c.base, c.texts)) return false;
  return pages::getReductionLines(top.page12->txt_短波長ライン, c.texts);
}

}  // namespace

bool Cal_補修形状_中波長(mainwindow::frmTop& top, QListWidget* list) {
  core::typProject& project = top.loadedProject;
  if (project.ProfileCount < 1) return false;
  const std::vector<int> positions = SelectedProfiles(list, project);
  const int count = static_cast<int>(positions.size()) - 1;
  if (count == 0) return true;
  PageConditions c;
  if (!readPageConditions(top, c)) return false;
  core::g計算条件.補修IRI.EvalLength = c.base;
  if (!PubCal_補修形状検討_3波分解(top, list, c.longSide, c.shortSide, c.base, c.texts, project)) return false;

  mainwindow::LongWork work(top, top.SSTab1, "補修形状の中波長計算", "しばらくお待ちください。");
  platform::doEvents();
  // The profiles are reduced side by side; the first that fails ends the run.
  std::vector<char> reduced(static_cast<size_t>(count), 1);
  bool all = true;
  core::parallelForInOrder(
      count,
      [&](int i) {
        core::typProfile& p = project.Profiles[positions[i + 1]];
        core::typProfileAnalysis& a = p.Analysis;
        core::typRepairStudy& study = a.RepairStudy;
        const core::typERDHeader& h = p.ERDHeader;
        const bool restrict = h.RangeSwitch != 0;
        int first = 1, last = 1;
        bool ok = !restrict || set補修計画範囲情報(a.PointCount, h.KPDirection, core::uUnset2Zero(h.StartKP), h.Step,
                                                   h.RangeStart, h.RangeEnd, first, last);
        if (ok && !study.SDashSet.Wave.Valid) {
          study.SDashSet.IRI.Valid = false;
          ok = SplitIntoOctaves(a, study.SSet.Wave, study.SSet.Bands) &&
               analysis::Cal_バンド別低減(c.texts, a.PointCount, study.SSet.Bands, study.SSet.ReducedBands,
                                          study.SDashSet.Wave, restrict, first, last);
          if (ok) study.SDashSet.Wave.Valid = true;
        }
        reduced[static_cast<size_t>(i)] = ok;
      },
      [&](int i) {
        top.subProgressValue(static_cast<double>(i + 1) / count * 100);
        top.setProgressLine(1, core::flGetFileName(project.Profiles[positions[i + 1]].FileName));
        platform::doEvents();
        all = reduced[static_cast<size_t>(i)] != 0;
        return all;
      });
  if (!all) return false;
  core::gModified = true;
  return true;
}

bool Cal_補修形状_IRI(mainwindow::frmTop& top, QListWidget* list) {
  core::typProject& project = top.loadedProject;
  if (project.ProfileCount < 1) return false;
  PageConditions c;
  if (!readPageConditions(top, c)) return false;
  const std::vector<int> positions = SelectedProfiles(list, project);
  const int count = static_cast<int>(positions.size()) - 1;
  if (count == 0) return true;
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
  // The profiles are rated side by side, and S' with its nine reduced bands side by side within
  // a profile. The flags are set as each profile's results are taken in.
  std::vector<std::array<bool, 2>> rated(static_cast<size_t>(count), {false, false});  // S, S'
  core::parallelForInOrder(
      count,
      [&](int i) {
        core::typProfileAnalysis& a = project.Profiles[positions[i + 1]].Analysis;
        core::typRepairStudy& study = a.RepairStudy;
        if (!study.SSet.IRI.Valid) {
          ComputeWaveSetIRI(a, study.SSet, param);
          rated[static_cast<size_t>(i)][0] = true;
        }
        if (!study.SDashSet.IRI.Valid) {
          core::parallelFor(10, [&](int b) {
            if (b == 0) {
              ComputeWaveIRI(a, study.SDashSet.Wave.Values, param, study.SDashSet.IRI, study.SDashSet.IRIValue);
            } else {
              double bandValue = 0;
              ComputeWaveIRI(a, study.SSet.ReducedBands[b].Values, param, study.SDashSet.BandIRI[b], bandValue);
            }
          });
          rated[static_cast<size_t>(i)][1] = true;
        }
      },
      [&](int i) {
        core::typRepairStudy& study = project.Profiles[positions[i + 1]].Analysis.RepairStudy;
        top.setProgressLine(1, core::flGetFileName(project.Profiles[positions[i + 1]].FileName));
        if (rated[static_cast<size_t>(i)][0]) {
          study.SSet.IRI.Valid = true;
          ++runs;
        }
        if (rated[static_cast<size_t>(i)][1]) {
          study.SDashSet.IRI.Valid = true;
          runs += 10;
        }
        top.subProgressValue(static_cast<double>(runs) / count / kIRIRunsPerProfile * 100);
        platform::doEvents();
        return true;
      });
  core::gModified = true;
  return true;
}

}  // namespace repair
