/*
 * Saves repair-study waves as new profiles of the project. Each command first refuses to start
 * while another study command runs. It then recomputes what it saves and names each file from the
 * profile's list text, a mark and the current time. Each file is written as an ERD file in a
 * temporary folder and registered in the project. derivedHeader builds every written header from
 * the source profile's header, so the new profiles keep its other header fields.
 */
#include "repair/wave_registration.h"

#include "core/date_time.h"
#include "core/erd_file.h"
#include "core/logs.h"
#include "core/plain_names.h"
#include "core/profile_writes.h"
#include "core/run_time_error.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "pages/octave_driver.h"
#include "platform/message_box.h"
#include "profiles/profile_registration.h"
#include "profiles/temporary_profiles.h"
#include "repair/ideal_shape_drivers.h"
#include "repair/ideal_shape_page.h"
#include "repair/m_wave_study.h"
#include "repair/study_page_state.h"
#include "repair/study_selection.h"
#include "repair/three_wave_split_run.h"

#include <QListWidget>

namespace repair {

namespace {

using mainwindow::frmTop;

// The name a saved wave takes: the profile's list text, the wave's mark and the time; empty after
// a warning when it cannot name a file.
std::string waveProfileName(const std::string& listText, const std::string& mark) {
  // The time stamp is formatted to the second, so saves of the same wave made in different seconds
  // get different names.
  const std::string name =
      listText + "_" + mark + "_" + core::formatDateTime(core::currentLocalDateTime(), "YYYYMMDDHHNNSS");
  // The test is made on the full file name with its extension, since that is the name that is
  // written.
  if (core::isPlainFileName(name + ".ERD")) return name;
  platform::msgBox("プロファイル名として使用できない名前です。\nプロファイル名：" + name + "\n\n確認してください。",
                   platform::Buttons::OK, platform::Icon::Exclamation, "警告");
  // Callers check for the empty name and stop.
  return {};
}

}  // namespace

core::typERDHeader derivedHeader(const core::typProfile& profile, const std::vector<double>& wave,
                                 const std::string& titleMark) {
  const int n = profile.Analysis.PointCount;
  // The wave is 1-based. With n = 100 it must hold at least 101 values, and elements 0..100,
  // element 0 included, become the elevations.
  if (n < 1 || wave.size() < static_cast<size_t>(n) + 1) core::raise(core::ErrorNumber::SubscriptOutOfRange);
  core::typERDHeader header = profile.ERDHeader;
  // A single channel of n samples, set in both sample counts, replaces whatever the source profile
  // had.
  header.NumChannels = 1;
  header.NumSamples = n;
  header.NumSamplesHeader = n;
  header.Elevations.assign(wave.begin(), wave.begin() + n + 1);
  // The mark is appended to the title, so a title "X" becomes "X(S)".
  header.Title = profile.ERDHeader.Title + titleMark;
  return header;
}

void cmdProfile登録_3波分解_Click(frmTop& top) {
  StudyCommand command(top);
  if (command.refused()) return;
  StudySelection taken(top, top.page10->lst3波長分解, kThreeWaveSplit);
  try {
    QListWidget* list = top.page10->lst3波長分解;
    double longSide = 0, shortSide = 0, base = 0;
    std::array<std::string, 10> texts;
    // Parameters are read and checked before anything is split; a refusal ends the command after
    // its warning.
    if (!getParam_補修形状検討_3波分解(top, longSide, shortSide, base, texts)) return;
    core::typProject& project = top.loadedProject;
    // This makes the selected profiles' waves current for these parameters before they are saved.
    if (!PubCal_補修形状検討_3波分解(top, list, longSide, shortSide, base, texts, project)) return;
    const std::vector<int> positions = SelectedProfiles(list, project);
    // Since element 0 is unused, fewer than two elements means nothing is selected.
    if (positions.size() < 2) return;

    // Every file is written first, into a folder of this command's own, and registered together.
    profiles::TemporaryProfileFolder temp("waves");
    // Element 0 stays empty so the registered paths sit at 1..N, and the count passed below is
    // size - 1. Two profiles of three waves give seven elements and a count of 6.
    std::vector<std::string> files(1);
    // A profile whose waves cannot be written, or too short to be split, is named at the end; the
    // others are registered.
    core::ProfileWrites writes;
    taken.reportTo(writes);
    for (size_t k = 1; k < positions.size(); ++k) {
      const core::typProfile& p = project.Profiles[static_cast<size_t>(positions[k])];
      const core::typRepairStudy& study = p.Analysis.RepairStudy;
      // Waves of a failed split are not saved.
      if (!study.SSet.Wave.Valid) return;
      // List rows are 0-based and profile positions 1-based, so profile k is row k - 1.
      const std::string listText = list->item(positions[k] - 1)->text().toStdString();
      const std::pair<const core::typSeries*, const char*> waves[] = {
          {&study.SSet.Wave, "S波"}, {&study.MSet.Wave, "M波"}, {&study.LWave.Series, "L波"}};
      // marks[w] belongs to waves[w], in the same S, M, L order.
      const char* marks[] = {"(S)", "(M)", "(L)"};
      std::vector<std::string> paths;
      for (const auto& wave : waves) {
        const std::string name = waveProfileName(listText, wave.second);
        // A name refused for any wave ends the command.
        if (name.empty()) return;
        paths.push_back(temp.file(name + ".ERD"));
      }
      // The three writes run under the profile's list text. Only when attemptOwnFile reports
      // success are the three paths added, so a profile is registered with all of its waves or
      // with none.
      const bool written = writes.attemptOwnFile(listText, [&] {
        for (size_t w = 0; w < paths.size(); ++w)
          core::WriteERD(paths[w], derivedHeader(p, waves[w].first->Values, marks[w]));
      });
      if (written) files.insert(files.end(), paths.begin(), paths.end());
    }
    // All written profiles are registered in one call.
    if (files.size() > 1) profiles::AddProfileList(top, static_cast<int>(files.size()) - 1, files, true);
    writes.showEnd({}, core::kNotRegisteredHeading);
  } catch (const std::exception&) {
    core::ShowErrorBox("cmdProfile登録_3波分解_Click");
  }
}

void cmdProfile登録_理想形状_Click(frmTop& top) {
  StudyCommand command(top);
  if (command.refused()) return;
  const StudySelection taken(top, top.page13->lst理想形状, kIdealShapeWork);
  try {
    QListWidget* list = top.page13->lst理想形状;
    core::typProject& project = top.loadedProject;
    const std::vector<int> positions = SelectedProfiles(list, project);
    // Nothing selected ends the command.
    if (positions.size() < 2) return;
    // The computations run in order and each must succeed: the octave split, then the original
    // shape, then the ideal-shape plan.
    if (!pages::Cal_プロファイル分解(top, list, false)) return;
    if (!Cal_補修形状_オリジナル(top, list)) return;
    if (!Cal_理想形状案(top, list)) return;
    // A k above 0 picks a study target; otherwise each profile's own ideal shape is saved.
    const int k = chosenIdealTarget(top);
    // A study target belongs to one profile: with several selected only the profiles' own shapes.
    if (k > 0 && positions.size() != 2) {
      platform::msgBox("検討対象はプロファイルを一つだけ選択して操作してください。", platform::Buttons::OK,
                       platform::Icon::Exclamation, "警告");
      return;
    }
    const core::typWaveSet* ideal = nullptr;
    if (k > 0) {
      // The M-wave study for the target runs before the target is looked up.
      Cal_M波検討(top, list, k);
      core::typMWaveStudy* target = studyTarget(project, positions[1], k);
      if (!target) return;
      if (!Cal_検討対象_理想形状案(top, list, *target)) return;
      // The thickness adjustment is an extra step, taken only when the target's plan asks for it.
      if (target->Plan.ThicknessMode && !Cal_検討対象_理想形状案_厚調整(top, list, *target)) return;
      ideal = &target->IdealSet;
      // With a target, every profile written uses this one set, which is why only a single
      // selection is allowed above.
      if (!ideal->Wave.Valid) return;
    }
    profiles::TemporaryProfileFolder temp("ideal");
    for (size_t j = 1; j < positions.size(); ++j) {
      const core::typProfile& p = project.Profiles[static_cast<size_t>(positions[j])];
      const core::typWaveSet& set = k > 0 ? *ideal : p.Analysis.RepairStudy.IdealSet;
      if (!set.Wave.Valid) return;
      const std::string name = waveProfileName(list->item(positions[j] - 1)->text().toStdString(), "理想形状案");
      if (name.empty()) return;
      const std::string path = temp.file(name + ".ERD");
      // A failed write ends the command; profiles registered before it stay registered.
      if (!core::WriteERD(path, derivedHeader(p, set.Wave.Values, "(理想形状案)"))) return;
      // Registration may add profiles: the project is read again for the next one.
      if (!profiles::AddProfileList(top, 1, {std::string(), path}, true)) return;
    }
  } catch (const std::exception&) {
    core::ShowErrorBox("cmdProfile登録_理想形状_Click");
  }
}

}  // namespace repair
