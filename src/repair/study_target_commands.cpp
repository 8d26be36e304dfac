/*
 * Handles the M-wave page's study-target commands. Each handler first checks EventStopLocal or the
 * page's busy flag, then takes the one profile selected in lst中波長, and works on that profile's
 * StudyItems and on the workingTarget and referenceTarget pair kept in StudyPageState. Redraw,
 * save, new and reset all go through cmd調整波長_Click; save and new run the redraw case again after
 * their StudyCommand scope has closed. Lists are refilled with EventStopLocal raised so their own
 * click handlers stay silent. The mode button moves the page between shape and thickness
 * adjustment, and the M wave is computed before the thickness panel is shown.
 */
#include "repair/study_target_commands.h"

#include "core/record_housekeeping.h"
#include "core/text_routines.h"
#include "core/unwritable_text.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "mainwindow/twips.h"
#include "platform/input_box.h"
#include "platform/message_box.h"
#include "profiles/profile_list_commands.h"
#include "repair/m_wave_page.h"
#include "repair/m_wave_run.h"
#include "repair/m_wave_study.h"
#include "repair/m_wave_view.h"
#include "repair/repair_plan.h"
#include "repair/study_page_state.h"
#include "repair/study_selection.h"
#include "repair/study_targets.h"
#include "repair/three_wave_split_run.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>

namespace repair {

namespace {

using mainwindow::frmTop;

// Put before the name typed for a new target saved from thickness adjustment; askTargetName tests
// the prefixed name against the existing targets.
const char* const kThicknessPrefix = "[厚]";

// Rows selected in a list: their count and the last one (-1 when none).
struct Selection {
  int count = 0;
  int last = -1;
  int first = -1;
};

// Walks every row once, and a null list gives count 0 and last -1. Example: rows 2 and 5 selected
// give count 2, first 2, last 5.
Selection selectionOf(const QListWidget* list) {
  Selection s;
  for (int row = 0; list && row < list->count(); ++row) {
    if (!list->item(row)->isSelected()) continue;
    if (s.count++ == 0) s.first = row;
    s.last = row;
  }
  return s;
}

// The one profile the target commands work on: the selected profile of the M-wave list, or 0
// (quietly with none selected, after a message with several).
int workedProfile(frmTop& top) {
  const Selection s = selectionOf(top.page11->lst中波長);
  if (s.count == 0) return 0;
  if (s.count > 1) {
    platform::msgBox("検討対象はプロファイルを一つだけ選択して操作してください。", platform::Buttons::OK,
                     platform::Icon::Exclamation, "警告");
    return 0;
  }
  // List row r stands for profile r + 1 (row 0 is profile 1). A row beyond ProfileCount yields 0,
  // the same as no selection.
  const int p = s.last + 1;
  return p <= top.loadedProject.ProfileCount ? p : 0;
}

core::typMWaveStudyList& targetsOf(frmTop& top, int p) {
  // There is no range check here: callers pass a p from workedProfile or one already tested
  // against ProfileCount.
  return top.loadedProject.Profiles[static_cast<size_t>(p)].Analysis.RepairStudy.StudyItems;
}

std::string selectedText(const QListWidget* list) {
  const QListWidgetItem* item = list->currentItem();
  // Empty when there is no current item or the current item is not selected, so a focused but
  // unselected row counts as no selection.
  return item && item->isSelected() ? item->text().toStdString() : std::string();
}

// Fills a target list: lst検討対象 leaves thickness-mode targets out (they belong to the repair plan).
void fillTargetRows(QListWidget* list, const core::typMWaveStudyList& targets, bool withChoiceRow, bool skipThickness) {
  list->clear();
  if (withChoiceRow) list->addItem(QString::fromUtf8(kNoAdjustment));
  // Items is indexed from 1 with slot 0 unused, and the loop stops at Count or at the vector's
  // end, whichever comes first. In a choice list, row k is target k. In lst検討対象, skipped thickness
  // targets shift the rows, which is why callers look targets up by name.
  for (int k = 1; k <= targets.Count && k < static_cast<int>(targets.Items.size()); ++k) {
    const core::typMWaveStudy& t = targets.Items[static_cast<size_t>(k)];
    if (skipThickness && t.Plan.ThicknessMode) continue;
    list->addItem(QString::fromStdString(t.Name));
  }
}

// Refills every list that shows the targets of profile p, keeping the window's handlers out.
void refillTargetLists(frmTop& top, int p) {
  // The old flag is kept and restored, so a caller that already holds it raised does not find it
  // lowered.
  const bool stop = top.EventStopLocal;
  top.EventStopLocal = true;
  const core::typMWaveStudyList& targets = targetsOf(top, p);
  // Only lists now showing profile p are refilled. With no selection, last + 1 is 0 and never
  // matches p, which is at least 1.
  if (selectionOf(top.page11->lst中波長).last + 1 == p) {
    fillTargetRows(top.page11->lst検討対象, targets, false, true);
    fillTargetRows(top.lst_M波選択[0], targets, true, false);
    // Each refilled choice list starts on its first row, kNoAdjustment.
    top.lst_M波選択[0]->setCurrentRow(0);
  }
  if (selectionOf(top.page13->lst理想形状).last + 1 == p) {
    fillTargetRows(top.lst_M波選択[1], targets, true, false);
    top.lst_M波選択[1]->setCurrentRow(0);
  }
  top.EventStopLocal = stop;
}

// Marks the target's M', M'' and ideal waves as not computed, so the next computation rebuilds
// them.
void clearTargetFlags(core::typMWaveStudy& target) {
  target.MDashSet.Wave.Valid = false;
  target.MDoubleDashSet.Wave.Valid = false;
  target.IdealSet.Wave.Valid = false;
}

// Rebuilds the working target from the grids, recomputes it and shows it in the view; false when
// a computation stopped.
bool recomputeWorkingTarget(frmTop& top, int p, const std::string& name) {
  StudyPageState& state = studyState(top);
  QListWidget* list = top.page11->lst中波長;
  core::typMWaveStudy& w = state.workingTarget;
  // Runs three steps in order: read the grids into w under the given name, write them back and
  // recompute M', then run the M-wave study on w. The first step that fails ends the chain with
  // false.
  if (!get調整波長情報(top, p, name, w)) return false;
  if (!set調整波長情報(top, list, w)) return false;
  if (!Cal_M波検討_SUB(top, list, w)) return false;
  return true;
}

// Saves the working target: appended under a new "[厚]" name, or over the target named by the
// selected row. False when refused or a computation stopped.
bool saveWorkingTarget(frmTop& top, int p) {
  StudyPageState& state = studyState(top);
  mainwindow::MWavePage& page = *top.page11;
  core::typMWaveStudyList& targets = targetsOf(top, p);
  const std::string selected = selectedText(page.lst検討対象);
  // A thickness that is no number is refused before a name is asked for.
  if (!chkDat_谷厚さ(top)) return false;
  // No selected row means a new target: a name is asked for, the target is recomputed under the
  // prefixed name, and it is appended.
  if (selected.empty()) {
    const std::string answer = askTargetName("", kThicknessPrefix, [&](const std::string& name) {
      return core::uStrEqual(name, kNoAdjustment) || findStudyTarget(targets, name) != 0;
    });
    // A blank answer cancels here, before anything has changed.
    if (answer.empty()) return false;
    const std::string name = kThicknessPrefix + answer;
    if (!recomputeWorkingTarget(top, p, name)) return false;
    state.referenceTarget = state.workingTarget;
    // Slot 0 stays unused, so Count + 2 slots leave room at index Count + 1. Example: with 3
    // targets the vector grows to 5 slots, the new target lands in Items[4] and Count becomes 4.
    targets.Items.resize(static_cast<size_t>(targets.Count) + 2);
    targets.Items[static_cast<size_t>(++targets.Count)] = state.workingTarget;
    refillTargetLists(top, p);
    // The new row is selected with handlers silenced so lst検討対象_Click does not reload it; with
    // several equal names the last matching row is taken.
    const bool stop = top.EventStopLocal;
    top.EventStopLocal = true;
    const QList<QListWidgetItem*> rows = page.lst検討対象->findItems(QString::fromStdString(name), Qt::MatchExactly);
    if (!rows.isEmpty()) page.lst検討対象->setCurrentItem(rows.back());
    top.EventStopLocal = stop;
    return true;
  }
  // An existing target keeps its stored name and is overwritten in place by the recomputed working
  // target, which also becomes the reference.
  const int j = findStudyTarget(targets, selected);
  if (j == 0) {
    platform::msgBox("選択された検討対象が見つかりません。\n\n検討対象名：" + selected, platform::Buttons::OK,
                     platform::Icon::Exclamation, "警告");
    return false;
  }
  if (!recomputeWorkingTarget(top, p, targets.Items[static_cast<size_t>(j)].Name)) return false;
  state.referenceTarget = state.workingTarget;
  targets.Items[static_cast<size_t>(j)] = state.workingTarget;
  return true;
}

// Delete or F2 on target j of profile p (0: nothing).
void deleteOrRename(frmTop& top, int p, int j, int keyCode, const char* fromWhere, bool beginNewWhenEmpty) {
  // j is 0 when findStudyTarget found no such name. A p or j below 1 leaves everything unchanged.
  if (p < 1 || j < 1) return;
  core::typMWaveStudyList& targets = targetsOf(top, p);
  if (keyCode == 46) {
    const std::string name = targets.Items[static_cast<size_t>(j)].Name;
    // fromWhere completes the question after the target's name. Any answer but OK cancels the
    // deletion.
    if (platform::msgBox(name + fromWhere + "\n\nよろしいですか？", platform::Buttons::OKCancel,
                         platform::Icon::Question, "確認") != platform::Answer::OK)
      return;
    removeStudyTarget(targets, j);
    refillTargetLists(top, p);
    // Only for lst検討対象: once the last target is gone, case 2 of cmd調整波長_Click starts a fresh
    // working target.
    if (beginNewWhenEmpty && targets.Count == 0) cmd調整波長_Click(top, 2);
  } else if (keyCode == 113) {
    const std::string current = targets.Items[static_cast<size_t>(j)].Name;
    // A rename offers the current name with no prefix. Typing the current name again is reported
    // as taken, because the target itself is found, and the question repeats.
    const std::string answer = askTargetName(current, "", [&](const std::string& name) {
      return core::uStrEqual(name, kNoAdjustment) || findStudyTarget(targets, name) != 0;
    });
    if (answer.empty()) return;
    // The stored name is the trimmed answer, and refillTargetLists shows it in every list now
    // showing profile p.
    targets.Items[static_cast<size_t>(j)].Name = answer;
    refillTargetLists(top, p);
  }
}

}  // namespace

std::string askTargetName(const std::string& first, const std::string& prefix,
                          const std::function<bool(const std::string&)>& taken) {
  std::string proposal = first;
  // Loops until the answer is blank or unused. Each refusal asks again and offers the refused text
  // as the proposal.
  for (;;) {
    const std::string answer = core::Trim(platform::inputBox("検討対象名を指定してください。", "新規作成", proposal));
    if (answer.empty()) return {};
    proposal = answer;
    if (core::refuseUnwritable("検討対象名", answer)) continue;
    // The test uses prefix + answer, but only the answer is returned, so callers add the prefix
    // themselves.
    if (!taken(prefix + answer)) return answer;
    platform::msgBox("指定された検討対象名は既に登録されています。\n\n指定検討対象名：" + answer, platform::Buttons::OK,
                     platform::Icon::Exclamation, "警告");
  }
}

int findStudyTarget(const core::typMWaveStudyList& targets, const std::string& name) {
  // Linear search over slots 1..Count with uStrEqual. The first match wins, so duplicate names
  // resolve to the lowest number.
  for (int k = 1; k <= targets.Count && k < static_cast<int>(targets.Items.size()); ++k)
    if (core::uStrEqual(targets.Items[static_cast<size_t>(k)].Name, name)) return k;
  return 0;
}

void removeStudyTarget(core::typMWaveStudyList& targets, int k) {
  // An out-of-range k, or a vector shorter than Count + 1, leaves the list untouched.
  if (k < 1 || k > targets.Count || targets.Items.size() < static_cast<size_t>(targets.Count) + 1) return;
  // Each later entry moves down one slot. Example: with Count 4 and k 2, items 3 and 4 move to 2
  // and 3, slot 4 is cleared, Count becomes 3 and the vector shrinks to 4 slots.
  for (int j = k; j < targets.Count; ++j)
    targets.Items[static_cast<size_t>(j)] = targets.Items[static_cast<size_t>(j) + 1];
  core::Clear検討対象Record(targets.Items[static_cast<size_t>(targets.Count)]);
  --targets.Count;
  targets.Items.resize(static_cast<size_t>(targets.Count) + 1);
  // An empty list keeps no slot 0 either.
  if (targets.Count == 0) targets.Items.clear();
}

void cmd調整波長_Click(frmTop& top, int index) {
  // Indexes outside 0..3, a busy page or no single worked profile end the command at once.
  if (index < 0 || index > 3) return;
  StudyPageState& state = studyState(top);
  if (state.busy) return;
  const int p = workedProfile(top);
  if (p == 0) return;
  mainwindow::MWavePage& page = *top.page11;
  core::typMWaveStudy& w = state.workingTarget;
  switch (index) {
    case 0: {
      {
        // StudyCommand lives in an inner scope, so it has ended before ReDraw_中波長 runs.
        StudyCommand command(top);
        // The working target takes the selected row's name, or an empty name when no row is
        // selected.
        if (!recomputeWorkingTarget(top, p, selectedText(page.lst検討対象))) return;
        TakeTargetIntoView(state.view, w);
      }
      ReDraw_中波長(top);
      return;
    }
    case 1: {
      {
        StudyCommand command(top);
        // A failed save returns without redrawing. A successful save is followed by case 0 as a
        // separate command.
        if (!saveWorkingTarget(top, p)) return;
      }
      cmd調整波長_Click(top, 0);
      return;
    }
    case 2: {
      {
        StudyCommand command(top);
        // A new working target starts empty with only the profile's own extremes, and the
        // reference is set equal to it.
        w = core::typMWaveStudy{};
        w.Extremes = top.loadedProject.Profiles[static_cast<size_t>(p)].Analysis.RepairStudy.Extremes;
        state.referenceTarget = w;
        const bool stop = top.EventStopLocal;
        top.EventStopLocal = true;
        // The selection is cleared with handlers silenced, so the next save asks for a new name
        // instead of overwriting.
        page.lst検討対象->clearSelection();
        page.lst検討対象->setCurrentRow(-1);
        top.EventStopLocal = stop;
        // The grids are reloaded from the project and the wave flags cleared; the redraw of case 0
        // then recomputes from them.
        setGrid_山谷情報(top, top.loadedProject);
        clearTargetFlags(w);
      }
      cmd調整波長_Click(top, 0);
      return;
    }
    // Index 3 reloads the grids and clears the flags, without a redraw.
    default: {
      StudyCommand command(top);
      setGrid_山谷情報(top, top.loadedProject);
      clearTargetFlags(w);
    }
  }
}

// Any display-order change just redraws the working target.
void optM波表示順序_Click(frmTop& top, int) { cmd調整波長_Click(top, 0); }

void lst中波長_Click(frmTop& top) {
  if (top.EventStopLocal) return;
  mainwindow::MWavePage& page = *top.page11;
  const Selection s = selectionOf(page.lst中波長);
  page.cmdGo_中波長->setEnabled(s.count > 0);
  // Both mode buttons stay disabled until switchMode enables them again.
  page.cmd形状調整[0]->setEnabled(false);
  page.cmd形状調整[1]->setEnabled(false);
  QListWidget* choice = top.lst_M波選択[0];
  top.EventStopLocal = true;
  choice->clear();
  // The choice list is filled only for exactly one selected profile within ProfileCount. It is
  // left empty and disabled otherwise, and EventStopLocal ends lowered.
  if (s.count == 1 && s.last + 1 <= top.loadedProject.ProfileCount) {
    fillTargetRows(choice, targetsOf(top, s.last + 1), true, false);
    choice->setCurrentRow(0);
  }
  choice->setEnabled(s.count == 1);
  top.EventStopLocal = false;
}

void lst検討対象_Click(frmTop& top) {
  if (top.EventStopLocal) return;
  mainwindow::MWavePage& page = *top.page11;
  const std::string name = selectedText(page.lst検討対象);
  StudyPageState& state = studyState(top);
  if (name.empty() || state.busy) return;
  const int p = workedProfile(top);
  if (p == 0) return;
  {
    StudyCommand command(top);
    // The row is looked up by name: rows need not match the list's order of targets.
    if (findStudyTarget(targetsOf(top, p), name) == 0) return;
    // The profile's M-wave study runs first. After it and after Cal_M波検討, the target is found
    // again by name, and a missing name ends the load quietly.
    if (!PubCal_補修形状検討_M波(top, page.lst中波長, RepairPlanRangeSwitch(top), top.loadedProject)) return;
    const int j = findStudyTarget(targetsOf(top, p), name);
    if (j == 0) return;
    Cal_M波検討(top, page.lst中波長, j);
    const int k = findStudyTarget(targetsOf(top, p), name);
    if (k == 0) return;
    // The stored target becomes both the working and the reference copy before the grids show it.
    state.workingTarget = targetsOf(top, p).Items[static_cast<size_t>(k)];
    state.referenceTarget = state.workingTarget;
    if (!set調整波長情報(top, page.lst中波長, state.workingTarget)) return;
  }
  cmd調整波長_Click(top, 0);
}

void lst検討対象_KeyDown(frmTop& top, int keyCode, int) {
  // Only Delete (46) and F2 (113) are handled, and the shift argument is not used.
  if (top.EventStopLocal || (keyCode != 46 && keyCode != 113) || studyState(top).busy) return;
  const std::string name = selectedText(top.page11->lst検討対象);
  if (name.empty()) return;
  const int p = workedProfile(top);
  if (p == 0) return;
  deleteOrRename(top, p, findStudyTarget(targetsOf(top, p), name), keyCode, " を検討対象から削除します。", true);
}

void lst_M波選択_KeyDown(frmTop& top, int index, int keyCode, int) {
  if (top.EventStopLocal || (index != 0 && index != 1) || (keyCode != 46 && keyCode != 113) || studyState(top).busy)
    return;
  QListWidget* choice = top.lst_M波選択[index];
  // Row 0 is kNoAdjustment and cannot be deleted or renamed.
  if (choice->currentRow() <= 0) return;
  // Choice 0 follows lst中波長 on page 11 and choice 1 follows lst理想形状 on page 13. Each needs exactly
  // one selected profile, as workedProfile does.
  const Selection s = selectionOf(index == 0 ? top.page11->lst中波長 : top.page13->lst理想形状);
  if (s.count == 0) return;
  if (s.count > 1) {
    platform::msgBox("検討対象はプロファイルを一つだけ選択して操作してください。", platform::Buttons::OK,
                     platform::Icon::Exclamation, "警告");
    return;
  }
  const int p = s.last + 1;
  if (p > top.loadedProject.ProfileCount) return;
  const std::string name = choice->currentItem()->text().toStdString();
  // Deleting from a choice list never starts a new working target.
  deleteOrRename(top, p, findStudyTarget(targetsOf(top, p), name), keyCode, " をM波選択から削除します。", false);
}

bool inThicknessAdjustment(const frmTop& top) {
  QWidget* panel = top.page11->picFrame_中波長[1];
  // Visibility is tested relative to the parent, so the answer holds even while the window itself
  // is hidden.
  return panel && panel->isVisibleTo(panel->parentWidget());
}

namespace {

// Shows the panel of the mode and switches the controls that belong to it.
void switchMode(frmTop& top, bool thickness) {
  mainwindow::MWavePage& page = *top.page11;
  // The label names the mode. Mode button 0 is enabled only in thickness mode, while button 1 is
  // enabled in both modes.
  top.lbl_Comm[16]->setText(QString::fromUtf8(thickness ? "厚さ調整 " : "形状調整  "));
  page.cmd形状調整[0]->setEnabled(thickness);
  page.cmd形状調整[1]->setEnabled(true);
  page.picFrame_中波長[0]->setVisible(!thickness);
  page.picFrame_中波長[1]->setVisible(thickness);
  for (int i = 0; i <= 2; ++i) page.Opt中波長[i]->setEnabled(!thickness);
  // In thickness mode every tab except index 11 is disabled, along with the range button and four
  // menus, so only tab 11 can be reached.
  for (int i = 0; i < top.SSTab1->count(); ++i) top.SSTab1->setTabEnabled(i, !thickness || i == 11);
  top.cmd補修計画範囲確認[0]->setEnabled(!thickness);
  top.mnuFile->setEnabled(!thickness);
  top.mnu計算条件の設定->setEnabled(!thickness);
  top.mnuBunseki->setEnabled(!thickness);
  top.mnuTool->setEnabled(!thickness);

  // The graph area takes the room beside the panel now shown.
  QWidget* panel = page.picFrame_中波長[thickness ? 1 : 0];
  QFrame* base = top.picBase[5];
  QFrame* scrolled = top.picPanel[5];
  auto* bar = top.VScroll[5];
  using namespace mainwindow;
  // The graph base starts 50 units right of the shown panel and spans the rest of tab 11's width,
  // less twice picBase(1)'s top offset. The scroll bar and scrolled panel keep a 70-unit margin
  // from its right edge.
  setLeft(base, leftOf(panel) + widthOf(panel) + 50);
  setWidth(base, widthOf(top.pnlTab[11]) - widthOf(panel) - 2 * topOf(top.picBase[1]));
  moveTo(bar, widthOf(base) - widthOf(bar) - 70, 0);
  setHeight(bar, heightOf(base) - 80);
  moveTo(scrolled, 0, 0);
  setWidth(scrolled, widthOf(base) - widthOf(bar) - 70);
  // Each graph keeps equal margins left and right inside the scrolled panel.
  for (int i : page.pic中波長.indexes()) setWidth(page.pic中波長[i], widthOf(scrolled) - 2 * leftOf(page.pic中波長[i]));
  QWidget* row[] = {top.lbl_Comm[16], page.cmd形状調整[0], page.cmd形状調整[1], top.cmd補修計画範囲確認[0],
                    top.Frame_Comm[27]};
  setLeft(row[0], leftOf(base));
  // The label, both mode buttons, the range button and frame 27 are placed left to right, 50 units
  // apart, from the base's left edge. The frame is then stretched to the base's right edge.
  for (int i = 1; i < 5; ++i) setLeft(row[i], leftOf(row[i - 1]) + widthOf(row[i - 1]) + 50);
  setWidth(top.Frame_Comm[27], leftOf(base) + widthOf(base) - leftOf(top.Frame_Comm[27]));
}

// Enters thickness adjustment for the selected profile: its M-wave results are computed first,
// and only then the working target, the target list and the view are set and the mode switched.
bool enterThicknessAdjustment(frmTop& top) {
  mainwindow::MWavePage& page = *top.page11;
  StudyPageState& state = studyState(top);
  const Selection s = selectionOf(page.lst中波長);
  // With no profile selected this returns true, so the mode switches with nothing computed.
  if (s.count == 0) return true;
  const int p = workedProfile(top);
  if (p == 0) return false;
  StudyCommand command(top);
  // A profile too short for the M wave is named, and the mode stays.
  const StudySelection taken(top, page.lst中波長, kMWaveWork);
  if (taken.anyLeftOut()) return false;
  // The M-wave computation must succeed and leave a valid M wave before anything on the page
  // changes.
  if (!PubCal_補修形状検討_M波(top, page.lst中波長, RepairPlanRangeSwitch(top), top.loadedProject)) return false;
  const core::typProfile& profile = top.loadedProject.Profiles[static_cast<size_t>(p)];
  const core::typRepairStudy& study = profile.Analysis.RepairStudy;
  if (!study.MSet.Wave.Valid) return false;
  setGrid_山谷情報(top, top.loadedProject);
  // The working target starts empty with the profile's extremes and its current M', and the
  // reference is set equal to it.
  state.workingTarget = core::typMWaveStudy{};
  state.workingTarget.Extremes = study.Extremes;
  state.workingTarget.MDashSet = study.MDashSet;
  state.referenceTarget = state.workingTarget;
  const bool stop = top.EventStopLocal;
  top.EventStopLocal = true;
  // Only targets not in thickness mode are listed, and none is selected, so a save asks for a new
  // name.
  fillTargetRows(page.lst検討対象, study.StudyItems, false, true);
  page.lst検討対象->setCurrentRow(-1);
  top.EventStopLocal = stop;
  FillMWaveView(state.view, profile);
  return true;
}

}  // namespace

void cmd形状調整_Click(frmTop& top, int index) {
  if (index != 0 && index != 1) return;
  StudyPageState& state = studyState(top);
  if (state.busy) return;
  mainwindow::MWavePage& page = *top.page11;
  const bool thickness = inThicknessAdjustment(top);
  if (index == 1 && thickness) {
    // In thickness mode button 1 stores the selected row's name in Plan.Texts(1) and hands the
    // working target to openRepairPlan. Without that callback a notice is shown instead.
    state.workingTarget.Plan.Texts[1] = selectedText(page.lst検討対象);
    if (!state.openRepairPlan) {
      platform::msgBox(profiles::kNotAvailable, platform::Buttons::OK, platform::Icon::Information, "");
      return;
    }
    state.openRepairPlan(top.loadedProject, state.workingTarget);
    top.show();
    return;
  }
  // Otherwise either button toggles the mode. Entering thickness mode requires
  // enterThicknessAdjustment to succeed; leaving it empties the view. Both paths then redraw.
  if (!thickness) {
    if (!enterThicknessAdjustment(top)) return;
    switchMode(top, true);
  } else {
    EmptyMWaveView(state.view);
    switchMode(top, false);
  }
  ReDraw_中波長(top);
}

}  // namespace repair
