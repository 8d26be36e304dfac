#include "repair/three_wave_split_run.h"

#include "analysis/three_wavelength.h"
#include "core/file_paths.h"
#include "core/logs.h"
#include "core/run_time_error.h"
#include "core/text_routines.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "platform/event_loop.h"
#include "platform/message_box.h"
#include "platform/qt/form_routines.h"
#include "repair/study_records.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <vector>

namespace repair {

namespace {

std::string boxText(const QLineEdit* box) { return core::Trim(box->text().toStdString()); }

// Keeps the window's event handlers quiet while program code changes its lists and buttons.
class EventsStopped {
 public:
  explicit EventsStopped(mainwindow::frmTop& top) : top_(top) { top_.EventStopLocal = true; }
  ~EventsStopped() { top_.EventStopLocal = false; }
  EventsStopped(const EventsStopped&) = delete;
  EventsStopped& operator=(const EventsStopped&) = delete;

 private:
  mainwindow::frmTop& top_;
};

// The commands and the list of each repair-study page that the reset switches off and clears.
struct StudyPage {
  int page;
  std::vector<QPushButton*> commands;
  QListWidget* list;
};

void resetOtherStudyPages(mainwindow::frmTop& top) {
  EventsStopped quiet(top);
  const StudyPage pages[] = {
      {10,
       {top.page10->cmdGo_3波長分解, top.cmdMakeErd[6], top.page10->cmdProfile登録_3波分解},
       top.page10->lst3波長分解},
      {11, {top.page11->cmdGo_中波長, top.cmdMakeErd[7]}, top.page11->lst中波長},
      {12, {top.page12->cmdGo_短波長, top.cmdMakeErd[5]}, top.page12->lst短波長},
      {13,
       {top.page13->cmdGo_理想形状, top.cmdMakeErd[8], top.page13->cmdProfile登録_理想形状},
       top.page13->lst理想形状},
  };
  const int shown = top.currentPage();
  for (const StudyPage& p : pages) {
    if (p.page == shown) continue;
    for (QPushButton* command : p.commands) {
      if (command) command->setEnabled(false);
    }
    platform::uListClearSelect(p.list);
  }
  for (int i : {0, 1}) {
    if (top.lst_M波選択[i]) top.lst_M波選択[i]->clear();
  }
}

}  // namespace

bool getParam_補修形状検討_3波分解(mainwindow::frmTop& top, double& longSide, double& shortSide, double& iriBaseLength,
                                   std::array<std::string, 10>& texts) {
  try {
    QLineEdit* longBox = top.page10->txt_3波長分解波長[0];
    QLineEdit* shortBox = top.page10->txt_3波長分解波長[1];
    QLineEdit* baseBox = top.page12->txt_IRI評価値_短波長;
    const struct {
      QLineEdit* box;
      const char* empty;
      const char* notNumeric;
    } checks[] = {
        {longBox, "長波側境界値が指定されていません。", "長波側境界値は数値で指定して下さい。"},
        {shortBox, "短波側境界値が指定されていません。", "短波側境界値は数値で指定して下さい。"},
        {baseBox, "IRI算出基準長が指定されていません。", "IRI算出基準長は数値で指定して下さい。"},
    };
    const auto refuse = [](QLineEdit* box, const char* message) {
      platform::msgBox(message, platform::Buttons::OK, platform::Icon::Exclamation, "警告");
      platform::uSetFocus(box);
      return false;
    };
    for (const auto& c : checks) {
      if (boxText(c.box).empty()) return refuse(c.box, c.empty);
    }
    for (const auto& c : checks) {
      if (!core::parseNumber(boxText(c.box))) return refuse(c.box, c.notNumeric);
    }
    longSide = core::uCDbl(boxText(longBox));
    shortSide = core::uCDbl(boxText(shortBox));
    iriBaseLength = core::uCDbl(boxText(baseBox));
    for (int i = 1; i <= 9; ++i) texts[i] = boxText(top.page12->txt_短波長ライン[i - 1]);
    return true;
  } catch (const std::exception&) {
    core::ShowErrorBox("getParam_補修形状検討_3波分解");
    return false;
  }
}

std::vector<int> SelectedProfiles(const QListWidget* list, const core::typProject& project) {
  int count = 0;
  std::vector<int> positions;
  std::vector<std::string> names;
  platform::subGetSelectList(list, count, positions, names);
  positions.resize(static_cast<size_t>(count) + 1);
  for (int k = 1; k <= count; ++k) {
    if (positions[k] < 1 || positions[k] > project.ProfileCount) core::raise(core::ErrorNumber::SubscriptOutOfRange);
  }
  return positions;
}

bool RepairConditionsChanged(const mainwindow::typRepairCond& current, const mainwindow::typRepairCond& stored) {
  if (current.LongSide != stored.LongSide || current.ShortSide != stored.ShortSide ||
      current.IRIBaseLength != stored.IRIBaseLength) {
    return true;
  }
  for (int i = 1; i <= 9; ++i) {
    if (!core::uStrEqual(current.Texts[i], stored.Texts[i])) return true;
  }
  return false;
}

bool SplitIntoThreeWaves(core::typProfile& profile, double longSide, double shortSide) {
  core::typProfileAnalysis& a = profile.Analysis;
  core::typRepairStudy& study = a.RepairStudy;
  if (!analysis::Cal_補修形状3波分解_SUB(longSide, shortSide, a.PointCount, a.FFTLength, a.FFTLength2, 1.0 / a.InvPitch,
                                         a.Profile.Values, study.SSet.Wave, study.MSet.Wave, study.LWave.Series)) {
    return false;
  }
  study.SSet.Wave.Valid = true;
  return true;
}

bool PubCal_補修形状検討_3波分解(mainwindow::frmTop& top, QListWidget* list, double longSide, double shortSide,
                                 double iriBaseLength, const std::array<std::string, 10>& texts,
                                 core::typProject& project) {
  try {
    if (project.ProfileCount < 1) return true;
    const std::vector<int> positions = SelectedProfiles(list, project);
    const int count = static_cast<int>(positions.size()) - 1;
    if (count == 0) return true;

    mainwindow::LongWork work(top, top.SSTab1, "３波長分解", "しばらくお待ちください。");
    platform::doEvents();
    mainwindow::typRepairCond current;
    current.LongSide = longSide;
    current.ShortSide = shortSide;
    current.IRIBaseLength = iriBaseLength;
    current.Texts = texts;
    const bool changed = RepairConditionsChanged(current, mainwindow::g補修形状前回条件);
    if (changed) {
      for (int p = 1; p <= project.ProfileCount; ++p) InvalidateRepairWaves(project.Profiles[p].Analysis.RepairStudy);
    }
    top.setProgressLine(0, "しばらくお待ちください。");
    platform::doEvents();

    for (int k = 1; k <= count; ++k) {
      core::typProfile& p = project.Profiles[positions[k]];
      top.subProgressValue(static_cast<double>(k) / count * 100);
      top.setProgressLine(1, core::flGetFileName(p.FileName));
      platform::doEvents();
      if (!p.Analysis.RepairStudy.SSet.Wave.Valid || changed) {
        // A failed split leaves the old conditions stored, so the next run resets the results.
        if (!SplitIntoThreeWaves(p, longSide, shortSide)) return false;
      }
    }
    top.subProgressExit();

    if (changed) {
      platform::msgBox("補修形状算出の境界値が変更されました。\n\nＭ波、Ｓ波、理想形状案のデータが初期化されます。",
                       platform::Buttons::OK, platform::Icon::Information, "確認");
      resetOtherStudyPages(top);
      for (int p = 1; p <= project.ProfileCount; ++p) DeleteRepairStudyItems(project.Profiles[p].Analysis.RepairStudy);
      // Every compared condition is stored, so the next run with them resets nothing.
      mainwindow::g補修形状前回条件 = current;
    }
    platform::doEvents();
    return true;
  } catch (const std::exception&) {
    core::ShowErrorBox("PubCal_補修形状検討_3波分解");
    return false;
  }
}

}  // namespace repair
