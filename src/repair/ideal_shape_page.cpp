/*
 * Draws page 13. The drivers first bring the original and ideal wave sets of the selected profiles
 * up to date. Then one pane is drawn for each present display option, and each pane holds every
 * profile's original set and its ideal set. The ideal set is the profile's own IdealSet when
 * lst_M波選択[1] chooses no target, or else the chosen target's IdealSet. ReDraw_理想形状 is the entry
 * point: it holds the study command and the selection around the drawing. Drawn frames are kept in
 * graph::gFrame理想形状 for the pointer read-out.
 */
#include "repair/ideal_shape_page.h"

#include "core/calc_conditions.h"
#include "core/logs.h"
#include "core/run_time_error.h"
#include "core/settings.h"
#include "graph/graph_frame.h"
#include "graph/waveform_graphs.h"
#include "graph/waveform_plotters.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "mainwindow/progress_panel.h"
#include "mainwindow/twips.h"
#include "pages/graph_stack.h"
#include "pages/octave_driver.h"
#include "pages/result_graphs.h"
#include "platform/event_loop.h"
#include "platform/message_box.h"
#include "profiles/profile_list_commands.h"
#include "profiles/position_display_options.h"
#include "repair/ideal_shape_drivers.h"
#include "repair/m_wave_study.h"
#include "repair/study_graph_series.h"
#include "repair/study_page_state.h"
#include "repair/study_selection.h"
#include "repair/three_wave_split_run.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>

namespace repair {

namespace {

using mainwindow::frmTop;

// One pane per graph of a view: the whole profile and octave bands 1..9, so at most ten panes are
// drawn.
constexpr int kPanes = 10;
constexpr int kStack = 6;
// The page number used to mark the page stale or drawn.
constexpr int kPage = 13;
const char* const kOptionSection = "補修形状検討_理想形状案_表示オプション";

// Brings the original and ideal shapes (and the chosen target's) of the selected profiles up to
// date; false when a driver stopped.
bool computeIdealPage(frmTop& top) {
  QListWidget* list = top.page13->lst理想形状;
  // The drivers run in this order and the first one that stops ends the computation with false;
  // none of the later ones runs.
  if (!pages::Cal_プロファイル分解(top, list, false)) return false;
  if (!Cal_補修形状_オリジナル(top, list)) return false;
  if (!Cal_理想形状案(top, list)) return false;
  const int k = chosenIdealTarget(top);
  if (k > 0) {
    core::typProject& project = top.loadedProject;
    const std::vector<int> positions = SelectedProfiles(list, project);
    // The chosen target's M-wave study is run before its ideal shapes are computed.
    Cal_M波検討(top, list, k);
    // positions[1] is the first selected profile. Targets are only offered while exactly one
    // profile is selected (see lst理想形状_Click), so this is that profile.
    core::typMWaveStudy* target = studyTarget(project, positions[1], k);
    if (!target) return false;
    if (!Cal_検討対象_理想形状案(top, list, *target)) return false;
    // Both target drivers write target->IdealSet, so for a thickness-mode target the set left
    // behind is the one made from the thickness-adjusted M wave.
    if (target->Plan.ThicknessMode && !Cal_検討対象_理想形状案_厚調整(top, list, *target)) return false;
  }
  return true;
}

void draw(frmTop& top) {
  mainwindow::IdealShapePage& page = *top.page13;
  auto& panes = page.pic理想形状;
  pages::resetPanes(panes, kPanes);
  pages::scrollStackToTop(top, kStack);
  core::typProject& project = top.loadedProject;
  const std::vector<int> positions = SelectedProfiles(page.lst理想形状, project);
  // positions is 1-based with slot 0 unused, so s is the number of selected profiles.
  const int s = static_cast<int>(positions.size()) - 1;
  const double evalLength = core::g計算条件.補修IRI.EvalLength;
  if (s < 1) return;
  if (!computeIdealPage(top)) return;
  const int k = chosenIdealTarget(top);
  // With a target chosen every selected profile must hold it (the list offers it for one profile).
  std::vector<const core::typWaveSet*> after(static_cast<size_t>(s) + 1, nullptr);
  // after[j] is the ideal set drawn against profile j's original. A missing target or an invalid
  // set in any profile stops the drawing before any pane is sized.
  for (int j = 1; j <= s; ++j) {
    core::typRepairStudy& study = project.Profiles[positions[j]].Analysis.RepairStudy;
    if (k == 0) {
      after[j] = &study.IdealSet;
    } else if (core::typMWaveStudy* target = studyTarget(project, positions[j], k)) {
      after[j] = &target->IdealSet;
    } else {
      return;
    }
    if (!after[j]->Wave.Valid || !study.ProfileSet.Wave.Valid) return;
  }

  // With chkDispGrp ticked the graphs are skipped. Only the export command is enabled, plus the
  // register command when a single profile is selected.
  if (top.chkDispGrp->isChecked()) {
    top.cmdMakeErd[8]->setEnabled(true);
    page.cmdProfile登録_理想形状->setEnabled(s == 1);
    return;
  }

  // Opt理想形状[0] gives the wave view and reads records 1..10; otherwise the IRI view reads records
  // 11..20.
  const bool iriView = !page.Opt理想形状[0]->isChecked();
  std::array<core::typGraphOption, 21>& options = core::g表示オプション.IdealShapeOption;
  for (int r = 1; r <= 20; ++r) {
    core::Get表示オプション(kOptionSection, studyGraphOptionKey(r > 10, (r - 1) % 10), options[static_cast<size_t>(r)]);
  }
  // Record 11, the IRI view's whole-profile graph, is the only one that carries the evaluation
  // length.
  core::putEvaluationLength(options[11], evalLength);
  const int firstRecord = iriView ? 11 : 1;
  int present = 0;
  for (int g = 0; g < 10; ++g)
    if (options[static_cast<size_t>(firstRecord + g)].Present) ++present;
  // With no present graph nothing is sized or drawn, and the page is not marked as drawn.
  if (present == 0) return;

  const double paneHeight = mainwindow::heightOf(panes[0]);
  pages::sizeStackPanel(top, kStack, paneHeight, present);
  profiles::getParam_表示オプション(top);
  graph::gMarkerCount = 0;
  // Slots 1..s hold the originals and slots s+1..2s the ideal shapes, matching the layout of
  // bases; slot 0 is unused. With s = 2, profile 2's ideal shape goes to slot 4.
  int count = 2 * s;
  std::vector<graph::typGraphSeries> series(static_cast<size_t>(count) + 1);
  const std::vector<graph::typGraphSeries> bases =
      beforeAfterBases(top, project, positions, page.cmdColor_理想形状_前, page.cmdColor_理想形状_後);

  double nextTop = mainwindow::topOf(panes[0]);
  {
    mainwindow::LongWork work(top, top.SSTab1, "理想形状案の描画", "しばらくお待ちください。");
    platform::doEvents();
    int pane = 0;
    for (int g = 0; g < 10; ++g) {
      const core::typGraphOption& option = options[static_cast<size_t>(firstRecord + g)];
      if (!option.Present) continue;
      // Graph g sets the progress to g/9 of 100, so octave 3 shows about 33 %.
      if (g > 0) top.subProgressValue(g / 9.0 * 100);
      top.setProgressLine(1, g == 0 ? std::string("Profile") : "Octave-" + std::to_string(g));
      platform::doEvents();
      for (int j = 1; j <= s; ++j) {
        const core::typProfile& p = project.Profiles[positions[j]];
        const core::typWaveSet* sets[2] = {&p.Analysis.RepairStudy.ProfileSet, after[j]};
        for (int side = 0; side < 2; ++side) {
          const core::typWaveSet& set = *sets[side];
          const graph::typGraphSeries& base = bases[j + side * s];
          graph::typGraphSeries& out = series[j + side * s];
          if (iriView)
            out = iriSeries(base, p, g == 0 ? set.IRI : set.BandIRI[g], g == 0 ? evalLength / 2 : 0.0, set.IRIValue);
          else if (g == 0)
            out = waveSeries(base, p, set.Wave, set.IRIValue);
          else
            out = waveSeries(base, p, set.Bands[g], set.IRIValue);
        }
      }
      pages::placePane(panes[pane], paneHeight, nextTop);
      // IRI graphs carry the IRI unit "(mm/m)".
      if (iriView)
        pages::Draw_IRI10m_連続グラフ(top, panes[pane], count, series, option);
      else
        graph::DrawProfile(panes[pane], top.picTemp, count, series, option);
      ++pane;
      // Frames are stored 1-based by pane, and pic理想形状_MouseMove reads them back at index + 1.
      graph::gFrame理想形状[static_cast<size_t>(pane)] = graph::gCurFrame;
    }
    graph::gMarkerCount = 0;
  }
  platform::doEvents();
  top.setNeedsRedraw(kPage, false);
  top.cmdMakeErd[8]->setEnabled(true);
  page.cmdProfile登録_理想形状->setEnabled(s == 1);
  top.page9->cboPrintOut->setEnabled(true);
  top.page9->cmdPrintPreView->setEnabled(true);
  page.cmd施工数量算出->setEnabled(s == 1);
  graph::ClearGraphSeries(count, series);
}

}  // namespace

// A missing list or a list with no current row (-1) gives 0, meaning no target.
int chosenIdealTarget(const frmTop& top) {
  const QListWidget* choice = top.lst_M波選択[1];
  return choice ? std::max(0, choice->currentRow()) : 0;
}

void ReDraw_理想形状(frmTop& top) {
  StudyCommand command(top);
  // While another repair-study command runs, the page is only marked for redraw.
  if (command.refused()) {
    top.setNeedsRedraw(kPage);
    return;
  }
  // The selection is held for the whole drawing and asked afterwards whether any profile was left
  // out.
  const StudySelection taken(top, top.page13->lst理想形状, kIdealShapeWork);
  try {
    draw(top);
  } catch (const std::exception&) {
    // The marker count is reset here just as it is after a normal drawing.
    graph::gMarkerCount = 0;
    core::ShowErrorBox("ReDraw_理想形状");
  }
  // The commands for one profile are not offered for a choice the page could not draw whole.
  if (taken.anyLeftOut()) {
    top.page13->cmd施工数量算出->setEnabled(false);
    top.page13->cmdProfile登録_理想形状->setEnabled(false);
  }
}

void cmdGo_理想形状_Click(frmTop& top) {
  if (top.EventStopLocal || top.loadedProject.ProfileCount < 1) return;
  ReDraw_理想形状(top);
}

void lst理想形状_Click(frmTop& top) {
  if (top.EventStopLocal) return;
  mainwindow::IdealShapePage& page = *top.page13;
  QListWidget* list = page.lst理想形状;
  int c = 0, q = 0;
  // c counts the selected rows and q becomes the 1-based number of the last selected row. Profile
  // p is list row p - 1, as in cmd施工数量算出_Click.
  for (int row = 0; row < list->count(); ++row) {
    if (!list->item(row)->isSelected()) continue;
    ++c;
    q = row + 1;
  }
  page.cmdGo_理想形状->setEnabled(c > 0);
  page.cmd施工数量算出->setEnabled(false);
  page.cmdProfile登録_理想形状->setEnabled(false);
  top.cmdMakeErd[8]->setEnabled(false);
  QListWidget* choice = top.lst_M波選択[1];
  const bool stop = top.EventStopLocal;
  // EventStopLocal is raised while the target list is refilled, so that clear and addItem fire no
  // handlers; it is then restored to its earlier value.
  top.EventStopLocal = true;
  choice->clear();
  // Row 0 means no adjustment, so row k is study target k of profile q.
  choice->addItem(QString::fromUtf8(kNoAdjustment));
  if (q >= 1 && q <= top.loadedProject.ProfileCount) {
    const core::typMWaveStudyList& targets = top.loadedProject.Profiles[q].Analysis.RepairStudy.StudyItems;
    // Targets are 1-based; the bound on Items.size() stops a Count larger than the stored items
    // from reading past them.
    for (int k = 1; k <= targets.Count && k < static_cast<int>(targets.Items.size()); ++k)
      choice->addItem(QString::fromStdString(targets.Items[k].Name));
  }
  choice->setCurrentRow(0);
  // Targets can be chosen only when exactly one profile is selected.
  choice->setEnabled(c == 1);
  top.EventStopLocal = stop;
}

void Opt理想形状_Click(frmTop& top) {
  if (top.EventStopLocal) return;
  // Re-applies the one-profile rule to the target list.
  top.lst_M波選択[1]->setEnabled(top.page13->lst理想形状->selectedItems().size() == 1);
}

void pic理想形状_MouseMove(frmTop& top, int index, double x, double y) {
  // index is the 0-based pane, while frames are stored 1-based.
  if (index < 0 || index + 1 >= static_cast<int>(graph::gFrame理想形状.size())) return;
  pages::showPointer(top, x, y, graph::gFrame理想形状[static_cast<size_t>(index) + 1]);
}

void cmd施工数量算出_Click(frmTop& top) {
  core::typProject& project = top.loadedProject;
  QListWidget* list = top.page13->lst理想形状;
  const std::vector<int> positions = SelectedProfiles(list, project);
  // Needs a selected profile; only the first selected one is handed over.
  if (positions.size() < 2) return;
  const int p = positions[1];
  const int k = chosenIdealTarget(top);
  const core::typProfile& profile = project.Profiles[static_cast<size_t>(p)];
  const core::typWaveSet* ideal = &profile.Analysis.RepairStudy.IdealSet;
  if (k > 0) {
    const core::typMWaveStudy* target = studyTarget(project, p, k);
    if (!target) return;
    ideal = &target->IdealSet;
  }
  // Only shapes computed for the profile as it is now are handed over.
  if (!ideal->Wave.Valid || !profile.Analysis.RepairStudy.ProfileSet.Wave.Valid) return;
  StudyPageState& state = studyState(top);
  // When no construction-quantity window is registered, the user is told it is not available.
  if (!state.openConstructionQuantity) {
    platform::msgBox(profiles::kNotAvailable, platform::Buttons::OK, platform::Icon::Information, "");
    return;
  }
  const QListWidgetItem* chosen = top.lst_M波選択[1]->currentItem();
  // The target list's current text names the chosen ideal; with no current row the name is empty.
  const std::string idealName = chosen && top.lst_M波選択[1]->currentRow() >= 0 ? chosen->text().toStdString() : "";
  // Row p - 1 of the list is profile p.
  state.openConstructionQuantity(profile, list->item(p - 1)->text().toStdString(), idealName, ideal->Wave.Values);
}

}  // namespace repair
