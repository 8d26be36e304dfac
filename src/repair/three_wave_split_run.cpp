/*
 * Checks and runs the three-wavelength split that the repair-study commands start with. The split
 * parameters are read from boxes on pages 10 and 12 and checked in a fixed order of warnings.
 * PubCal then checks the short-side boundary against the selected profiles' pitches, applies the
 * parameters as repair conditions, and splits every selected profile whose S wave is not valid,
 * with progress shown. SplitIntoThreeWaves writes the S, M and L waves into the profile's repair
 * study and invalidates the results built on the old S wave. Profile positions are 1-based
 * throughout, and element 0 of each position vector is unused.
 */
#include "repair/three_wave_split_run.h"

#include "analysis/three_wavelength.h"
#include "core/file_paths.h"
#include "core/logs.h"
#include "core/parallel.h"
#include "core/run_time_error.h"
#include "core/text_routines.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "pages/iri_evaluation_value.h"
#include "platform/event_loop.h"
#include "platform/message_box.h"
#include "platform/qt/form_routines.h"
#include "repair/study_conditions.h"
#include "repair/study_records.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace repair {

namespace {

// Box contents are trimmed before every test, so a box of blanks counts as empty.
std::string boxText(const QLineEdit* box) { return core::Trim(box->text().toStdString()); }

// A refused box: its warning, then the focus on it with its text selected.
bool refuse(QLineEdit* box, const std::string& message) {
  platform::msgBox(message, platform::Buttons::OK, platform::Icon::Exclamation, "警告");
  platform::uSetFocus(box);
  // Returning false lets each check end in a single return of this call.
  return false;
}

}  // namespace

// Each of the three passes runs over all boxes, so an empty third box is reported before a
// non-numeric first one. Only the first two boxes take the above-zero test; the IRI base length is
// checked only for being empty and for being a number.
bool chkDat_3波分解条件(std::initializer_list<SplitParameterBox> boxes) {
  for (const SplitParameterBox& b : boxes)
    if (boxText(b.box).empty()) return refuse(b.box, std::string(b.name) + "が指定されていません。");
  for (const SplitParameterBox& b : boxes)
    if (!core::parseNumber(boxText(b.box))) return refuse(b.box, std::string(b.name) + "は数値で指定して下さい。");
  // A boundary at or below 0 passes nothing to its wave: an M (long side) or S (short side) wave of
  // zeros.
  for (size_t k = 0; k < std::min<size_t>(boxes.size(), 2); ++k) {
    const SplitParameterBox& side = boxes.begin()[k];
    if (!(core::uCDbl(boxText(side.box)) > 0.0))
      return refuse(side.box, std::string(side.name) + "は 0 より大きい値で指定して下さい。");
  }
  // With fewer than two boxes there is no pair of boundaries to order.
  if (boxes.size() < 2) return true;
  const SplitParameterBox& longSide = *boxes.begin();
  const SplitParameterBox& shortSide = boxes.begin()[1];
  // A long-side boundary below the short-side one leaves no band between them: an M wave of zeros.
  const std::string longText = boxText(longSide.box), shortText = boxText(shortSide.box);
  // Equal boundaries pass. For example, long 5 and short 10 is refused with both texts quoted in
  // metres, while 10 and 10 is accepted.
  if (core::uCDbl(longText) < core::uCDbl(shortText))
    return refuse(longSide.box, std::string(longSide.name) + "（" + longText + " m）は" + shortSide.name + "（" +
                                    shortText + " m）以上で指定して下さい。");
  return true;
}

bool chkShortSideAgainstPitch(QLineEdit* box, const std::vector<SplitProfile>& profiles) {
  if (profiles.empty()) return true;
  const auto coarsest = std::max_element(
      profiles.begin(), profiles.end(), [](const SplitProfile& a, const SplitProfile& b) { return a.pitch < b.pitch; });
  // The bound is twice the largest pitch. With pitches of 0.1 and 0.25 m the coarsest is 0.25, so
  // least is 0.5, and a typed 0.3 is refused with the 0.25 m profile named. Among equal pitches
  // max_element keeps the first, so that profile is the one named.
  const double least = core::trimZeroValue(2 * coarsest->pitch);
  const std::string typed = boxText(box);
  // The box's own text is compared, so the value checked is what is on screen when the run starts.
  if (core::uCDbl(typed) >= least) return true;
  return refuse(box, "短波側境界値（" + typed + " m）は " + core::uFormatTrimZero(least) +
                         " m 以上で指定して下さい。\n\nプロファイル「" + coarsest->name + "」のピッチ（" +
                         core::uFormatTrimZero(coarsest->pitch) + " m）の2倍より短い波は分解できません。");
}

bool getParam_補修形状検討_3波分解(mainwindow::frmTop& top, double& longSide, double& shortSide, double& iriBaseLength,
                                   std::array<std::string, 10>& texts) {
  try {
    QLineEdit* longBox = top.page10->txt_3波長分解波長[0];
    QLineEdit* shortBox = top.page10->txt_3波長分解波長[1];
    QLineEdit* baseBox = top.page12->txt_IRI評価値_短波長;
    // The IRI base length on page 12 is checked together with the page 10 boundaries, so a bad
    // base length also stops the split.
    if (!chkDat_3波分解条件({{longBox, "長波側境界値"}, {shortBox, "短波側境界値"}, {baseBox, "IRI算出基準長"}}))
      return false;
    longSide = core::uCDbl(boxText(longBox));
    shortSide = core::uCDbl(boxText(shortBox));
    iriBaseLength = core::uCDbl(boxText(baseBox));
    // texts[0] is not written. Box k-1 goes to texts[k], so the first line box lands in texts[1].
    for (int i = 1; i <= 9; ++i) texts[i] = boxText(top.page12->txt_短波長ライン[i - 1]);
    return true;
  } catch (const std::exception&) {
    core::ShowErrorBox("getParam_補修形状検討_3波分解");
    return false;
  }
}

bool chkDat_補修IRI基準長(mainwindow::frmTop& top, const QListWidget* list) {
  // The value the check produces is discarded; only whether it passes is used.
  double checked = 0;
  return pages::chkDat_IRI評価値(top, 2, checked, list);
}

std::vector<int> SelectedProfiles(const QListWidget* list, const core::typProject& project) {
  int count = 0;
  std::vector<int> positions;
  std::vector<std::string> names;
  // The vector is sized to count + 1 so that elements 1..count are the selected positions; two
  // selected entries give a size of 3.
  platform::subGetSelectList(list, count, positions, names);
  positions.resize(static_cast<size_t>(count) + 1);
  for (int k = 1; k <= count; ++k) {
    // A position outside 1..ProfileCount raises an error here, so later code never indexes past
    // project.Profiles.
    if (positions[k] < 1 || positions[k] > project.ProfileCount) core::raise(core::ErrorNumber::SubscriptOutOfRange);
  }
  return positions;
}

bool RepairConditionsChanged(const mainwindow::typRepairCond& current, const mainwindow::typRepairCond& stored) {
  return CompareRepairConditions(current, stored).any();
}

bool SplitIntoThreeWaves(core::typProfile& profile, double longSide, double shortSide) {
  core::typProfileAnalysis& a = profile.Analysis;
  core::typRepairStudy& study = a.RepairStudy;
  // The sampling interval goes in as 1/InvPitch. The three output series receive the short, band
  // and long parts in that order: S into SSet, M into MSet and L into LWave.
  if (!analysis::Cal_補修形状3波分解_SUB(longSide, shortSide, a.PointCount, a.FFTLength, a.FFTLength2, 1.0 / a.InvPitch,
                                         a.Profile.Values, study.SSet.Wave, study.MSet.Wave, study.LWave.Series)) {
    return false;
  }
  study.SSet.Wave.Valid = true;
  // What was made from the previous S wave is stale now.
  study.SSet.IRI.Valid = false;
  study.SDashSet.Wave.Valid = false;
  study.SDashSet.IRI.Valid = false;
  study.IdealSet.Wave.Valid = false;
  return true;
}

bool PubCal_補修形状検討_3波分解(mainwindow::frmTop& top, QListWidget* list, double longSide, double shortSide,
                                 double iriBaseLength, const std::array<std::string, 10>& texts,
                                 core::typProject& project) {
  try {
    // An empty project, or an empty selection below, counts as success with nothing split.
    if (project.ProfileCount < 1) return true;
    const std::vector<int> positions = SelectedProfiles(list, project);
    const int count = static_cast<int>(positions.size()) - 1;
    if (count == 0) return true;
    std::vector<SplitProfile> selected;
    for (int k = 1; k <= count; ++k) {
      const core::typProfile& p = project.Profiles[positions[k]];
      // Each selected profile contributes its file name, and its header Step as the pitch for the
      // short-side check.
      selected.push_back({core::flGetFileName(p.FileName), p.ERDHeader.Step});
    }
    // The pitch check comes before ApplyRepairConditions, so a refused boundary clears no cached
    // result.
    if (!chkShortSideAgainstPitch(top.page10->txt_3波長分解波長[1], selected)) return false;

    // The conditions are applied before anything is split, so no profile keeps waves of others.
    if (!ApplyRepairConditions(top, project, MakeRepairConditions(longSide, shortSide, iriBaseLength, texts))) {
      return false;
    }
    // The guard lives until the function returns, including the early false after a failed split.
    mainwindow::LongWork work(top, top.SSTab1, "３波長分解", "しばらくお待ちください。");
    // These doEvents calls let the panel and the progress line be painted before the splitting
    // occupies the thread.
    platform::doEvents();
    top.setProgressLine(0, "しばらくお待ちください。");
    platform::doEvents();

    // The profiles are split side by side; the first that fails ends the run.
    std::vector<char> split(static_cast<size_t>(count), 1);
    bool all = true;
    core::parallelForInOrder(
        count,
        [&](int i) {
          // The callbacks' index i is 0-based while positions is 1-based, hence i + 1.
          core::typProfile& p = project.Profiles[positions[i + 1]];
          if (!p.Analysis.RepairStudy.SSet.Wave.Valid)
            split[static_cast<size_t>(i)] = SplitIntoThreeWaves(p, longSide, shortSide);
        },
        [&](int i) {
          // Progress is the share of profiles handled so far: with 4 profiles, index 0 shows 25
          // and index 3 shows 100.
          top.subProgressValue(static_cast<double>(i + 1) / count * 100);
          top.setProgressLine(1, core::flGetFileName(project.Profiles[positions[i + 1]].FileName));
          platform::doEvents();
          // The callback returns this profile's flag; once it is false, all stays false for the
          // check below.
          all = split[static_cast<size_t>(i)] != 0;
          return all;
        });
    if (!all) return false;
    // subProgressExit is reached only when every split succeeded.
    top.subProgressExit();
    platform::doEvents();
    return true;
  } catch (const std::exception&) {
    core::ShowErrorBox("PubCal_補修形状検討_3波分解");
    return false;
  }
}

}  // namespace repair
