// The repair-study page exports: each brings its page's results up to date, asks for the folder
// and writes per profile a profile table and an IRI table under names that never collide.
#include "export/study_exports.h"

#include <QListWidget>

#include <functional>

#include "core/calc_conditions.h"
#include "core/profile_records.h"
#include "core/save_folder.h"
#include "export/export_command.h"
#include "export/study_tables.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "pages/octave_driver.h"
#include "platform/message_box.h"
#include "repair/ideal_shape_drivers.h"
#include "repair/m_wave_run.h"
#include "repair/m_wave_study.h"
#include "repair/short_wave_drivers.h"
#include "repair/study_selection.h"
#include "repair/study_target_commands.h"
#include "repair/three_wave_split_run.h"
#include "repair/wave_set_computation.h"

namespace exporting {

namespace {

constexpr const char* kKindToken = "$(出力種別)$";

// Asks for the folder, then writes the profile table and the IRI table of every profile
// (table(kind, i) builds those of profile i) and reports where. "$(出力種別)$" of the template
// becomes "Profile" or "IRI"; the default name is the profile name, the page's mark with the kind,
// "_" and the time stamp, so the two tables of a profile never share a default name, and the run's
// name registry keeps a template without the kind token from letting one table replace the other.
// A table for which `cannotMake(kind, i)` gives a reason is not made: it is named with its profile
// and the reason under "次の表は書き出せませんでした。", and the profile's other table is written.
template <class Table>
void writeStudyTables(ExportRun& run, const std::vector<ChosenProfile>& chosen, const std::string& mark, Table table,
                      const std::function<std::string(StudyTableKind, size_t)>& cannotMake = {}) {
  if (!run.chooseFolder(OutputForm::Csv)) return;
  const auto kindName = [](StudyTableKind kind) { return kind == StudyTableKind::Profile ? "Profile" : "IRI"; };
  for (size_t i = 0; i < chosen.size(); ++i) {
    const std::string& name = chosen[i].name;
    std::vector<StudyTableKind> kinds;
    for (const StudyTableKind kind : {StudyTableKind::Profile, StudyTableKind::IRI}) {
      const std::string reason = cannotMake ? cannotMake(kind, i) : std::string();
      if (reason.empty())
        kinds.push_back(kind);
      else
        run.writes.leaveOut(name, "表：" + mark + "(" + kindName(kind) + ")\n" + reason);
    }
    if (kinds.empty()) continue;
    run.writes.attempt(name, [&] {
      for (const StudyTableKind kind : kinds)
        run.writeCsv(run.baseName(name, kKindToken, kindName(kind),
                                  name + "_" + mark + "(" + kindName(kind) + ")_" + timeStamp()),
                     table(kind, i));
    });
  }
  if (cannotMake)
    run.writes.showEnd(core::savedMessage("CSV", run.folder), "次の表は書き出せませんでした。");
  else
    run.showCompleted(OutputForm::Csv);
}

// The study item chosen in the page's item list lst_M波選択(listIndex), by name: "" for the first
// entry (no item) or no selection.
std::string chosenItemName(mainwindow::frmTop& top, int listIndex) {
  const QListWidget* list = top.lst_M波選択[listIndex];
  if (!list || list->currentRow() < 1 || !list->currentItem()) return {};
  return list->currentItem()->text().toStdString();
}

// The items of that name of every exported profile, looked up in each profile's own list. An
// empty name gives no items (the profiles' own results). False, after a warning, when a profile
// has no item of that name: its tables would otherwise show another item's waves or none.
bool itemsByName(const std::vector<ChosenProfile>& chosen, const std::string& name,
                 std::vector<const core::typMWaveStudy*>& items) {
  items.assign(chosen.size(), nullptr);
  if (name.empty()) return true;
  for (size_t i = 0; i < chosen.size(); ++i) {
    const core::typMWaveStudyList& targets = chosen[i].profile->Analysis.RepairStudy.StudyItems;
    const int k = repair::findStudyTarget(targets, name);
    if (k == 0) {
      platform::msgBox(
          "選択された検討対象が見つかりません。\n\n検討対象名：" + name + "\nプロファイル名：" + chosen[i].name,
          platform::Buttons::OK, platform::Icon::Exclamation, "警告");
      return false;
    }
    items[i] = &targets.Items[static_cast<size_t>(k)];
  }
  return true;
}

// Number of the item of that name in the first selected profile's list, 0 when none.
int itemNumber(const std::vector<ChosenProfile>& chosen, const std::string& name) {
  if (chosen.empty() || name.empty()) return 0;
  return repair::findStudyTarget(chosen.front().profile->Analysis.RepairStudy.StudyItems, name);
}

}  // namespace

void exportShortWave(ExportRun& run) {
  mainwindow::frmTop& top = run.top;
  QListWidget* list = top.page12->lst短波長;
  run.readTemplate();
  repair::StudySelection taken(top, list, repair::kSWaveWork);
  const std::vector<ChosenProfile> chosen = selectedProfiles(top, list);
  if (chosen.empty()) return;
  taken.reportTo(run.writes);
  if (!repair::Cal_補修形状_中波長(top, list)) return;
  if (!repair::Cal_補修形状_IRI(top, list)) return;
  const double evalLength = core::g計算条件.補修IRI.EvalLength;
  writeStudyTables(run, chosen, "S波", [&](StudyTableKind kind, size_t i) {
    return ShortWaveTable(kind, *chosen[i].profile, positionOptionsOf(top), evalLength);
  });
}

void exportThreeWave(ExportRun& run) {
  mainwindow::frmTop& top = run.top;
  QListWidget* list = top.page10->lst3波長分解;
  run.readTemplate();
  // A profile that can be split has its waves written; its IRI table only when it is long enough
  // for the IRI at the study's length.
  repair::StudySelection taken(top, list, repair::kThreeWaveSplit);
  const std::vector<ChosenProfile> chosen = selectedProfiles(top, list);
  if (chosen.empty()) return;
  taken.reportTo(run.writes);
  double longSide = 0, shortSide = 0, evalLength = 0;
  std::array<std::string, 10> lineTexts;
  if (!repair::getParam_補修形状検討_3波分解(top, longSide, shortSide, evalLength, lineTexts)) return;
  if (!repair::PubCal_補修形状検討_3波分解(top, list, longSide, shortSide, evalLength, lineTexts, top.loadedProject))
    return;
  const auto cannotMake = [&](StudyTableKind kind, size_t i) {
    return kind == StudyTableKind::IRI ? repair::studyTooShortReason(top, repair::kThreeWaveTables, *chosen[i].profile)
                                       : std::string();
  };
  writeStudyTables(
      run, chosen, "3波分解",
      [&](StudyTableKind kind, size_t i) {
        const core::typProfile& profile = *chosen[i].profile;
        if (kind == StudyTableKind::Profile)
          return ThreeWaveTable(kind, profile, positionOptionsOf(top), evalLength, {});
        // The IRI of each wave with the page's base length; the profile's own results stay untouched.
        core::g計算条件.補修IRI.EvalLength = evalLength;
        const core::typRepairStudy& study = profile.Analysis.RepairStudy;
        std::array<core::typSeries, 3> iri;
        double whole = 0;
        const std::array<const std::vector<double>*, 3> waves{&study.LWave.Series.Values, &study.MSet.Wave.Values,
                                                              &study.SSet.Wave.Values};
        for (size_t w = 0; w < 3; ++w)
          repair::ComputeWaveIRI(profile.Analysis, *waves[w], core::g計算条件.補修IRI, iri[w], whole);
        return ThreeWaveTable(kind, profile, positionOptionsOf(top), evalLength, {&iri[0], &iri[1], &iri[2]});
      },
      cannotMake);
}

void exportMWave(ExportRun& run) {
  mainwindow::frmTop& top = run.top;
  QListWidget* list = top.page11->lst中波長;
  run.readTemplate();
  repair::StudySelection taken(top, list, repair::kMWaveWork);
  const std::vector<ChosenProfile> chosen = selectedProfiles(top, list);
  if (chosen.empty()) return;
  taken.reportTo(run.writes);
  const int rangeSwitch = top.page1->chk補修計画範囲->isChecked() ? 1 : 0;
  if (!repair::PubCal_補修形状検討_M波(top, list, rangeSwitch, top.loadedProject)) return;
  const double evalLength = core::g計算条件.補修IRI.EvalLength;
  const std::string itemName = chosenItemName(top, 0);
  if (const int k = itemNumber(chosen, itemName); k > 0) repair::Cal_M波検討(top, list, k);
  std::vector<const core::typMWaveStudy*> items;
  if (!itemsByName(chosen, itemName, items)) return;
  writeStudyTables(run, chosen, "M波", [&](StudyTableKind kind, size_t i) {
    return MWaveTable(kind, *chosen[i].profile, positionOptionsOf(top), evalLength, items[i]);
  });
}

void exportIdealShape(ExportRun& run) {
  mainwindow::frmTop& top = run.top;
  QListWidget* list = top.page13->lst理想形状;
  repair::StudySelection taken(top, list, repair::kIdealShapeWork);
  const std::vector<ChosenProfile> chosen = selectedProfiles(top, list);
  if (chosen.empty()) return;
  taken.reportTo(run.writes);
  if (!pages::Cal_プロファイル分解(top, list, false)) return;
  if (!repair::Cal_補修形状_オリジナル(top, list)) return;
  if (!repair::Cal_理想形状案(top, list)) return;
  run.readTemplate();
  if (!repair::Cal_補修形状_オリジナル(top, list)) return;
  const double evalLength = core::g計算条件.補修IRI.EvalLength;
  const std::string itemName = chosenItemName(top, 1);
  if (const int k = itemNumber(chosen, itemName); k > 0) {
    repair::Cal_M波検討(top, list, k);
    // Each step looks the item up again by name; their failures are not fatal: the tables show
    // what the item holds.
    core::typMWaveStudyList& items = chosen.front().profile->Analysis.RepairStudy.StudyItems;
    if (const int j = itemNumber(chosen, itemName); j > 0)
      repair::Cal_検討対象_理想形状案(top, list, items.Items[static_cast<size_t>(j)]);
    if (const int j = itemNumber(chosen, itemName); j > 0 && items.Items[static_cast<size_t>(j)].Plan.ThicknessMode)
      repair::Cal_検討対象_理想形状案_厚調整(top, list, items.Items[static_cast<size_t>(j)]);
  }
  std::vector<const core::typMWaveStudy*> items;
  if (!itemsByName(chosen, itemName, items)) return;
  writeStudyTables(run, chosen, "理想形状", [&](StudyTableKind kind, size_t i) {
    return IdealShapeTable(kind, *chosen[i].profile, positionOptionsOf(top), evalLength, items[i]);
  });
}

}  // namespace exporting
