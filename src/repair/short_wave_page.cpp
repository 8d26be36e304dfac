/*
 * Drives page 12. ReDraw_短波長 computes the profile split, then S', then the study IRI, and draws
 * the view chosen by the option buttons only when all three succeed. redrawView reads up to ten
 * graph options from the settings section: records 1 to 10 for the band view, 11 to 20 for the IRI
 * view. It sizes the stacked panel for the present ones and builds 2s series, with S-side data in
 * 1..s and S'-side data in s+1..2s. Each drawn pane stores its frame in gFrameS波 for the pointer
 * read-out. It shares the global markers with the graph routines.
 */
#include "repair/short_wave_page.h"

#include "core/calc_conditions.h"
#include "core/checked_math.h"
#include "core/logs.h"
#include "core/run_time_error.h"
#include "core/settings.h"
#include "core/text_routines.h"
#include "graph/graph_frame.h"
#include "graph/waveform_graphs.h"
#include "graph/waveform_plotters.h"
#include "mainwindow/dialog_controls.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "mainwindow/twips.h"
#include "pages/graph_stack.h"
#include "pages/octave_driver.h"
#include "pages/reduction_lines.h"
#include "pages/result_graphs.h"
#include "platform/event_loop.h"
#include "profiles/position_display_options.h"
#include "repair/short_wave_drivers.h"
#include "repair/study_graph_series.h"
#include "repair/study_page_state.h"
#include "repair/study_records.h"
#include "repair/study_selection.h"
#include "repair/three_wave_split_run.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <array>
#include <string>
#include <vector>

namespace repair {

namespace {

using mainwindow::frmTop;

constexpr int kPanes = 10;
constexpr int kStack = 3;
constexpr int kPage = 12;
const char* const kOptionSection = "補修形状検討_S波_表示オプション";

// The IRI value a statistics box shows: none until the IRI is computed.
double shownIRI(const core::typSeries& iri, double value) { return iri.Valid ? value : core::kUnset; }

// The reduction line of band n as a marker at plus and minus its value; none for an empty or
// non-numeric box.
void setBandMarker(frmTop& top, int band) {
  // Band n reads box n-1.
  std::string t = core::Trim(top.page12->txt_短波長ライン[band - 1]->text().toStdString());
  if (!core::parseNumber(t)) t.clear();
  // 99999 is only a placeholder: with an empty text the marker count is 0, so it is never drawn.
  // gMarkers is used from element 1.
  const double v = t.empty() ? 99999.0 : core::uCDbl(t);
  graph::gMarkers.assign(2, {});
  graph::gMarkers[1] = {v, core::g計算条件.BandLineColor};
  graph::gMarkerCount = t.empty() ? 0 : 1;
}

// What every completed redraw of the page does at its end.
void finish(frmTop& top, bool reportControls) {
  // Clears this page's redraw flag; callers reach this only after a completed draw.
  top.setNeedsRedraw(kPage, false);
  top.cmdMakeErd[5]->setEnabled(true);
  if (reportControls) {
    top.page9->cboPrintOut->setEnabled(true);
    top.page9->cmdPrintPreView->setEnabled(true);
  }
}

void redrawView(frmTop& top, bool iriView) {
  mainwindow::SWavePage& page = *top.page12;
  auto& panes = page.pic短波長;
  pages::resetPanes(panes, kPanes);
  // While chkDispGrp is ticked the panes stay empty, only cmdMakeErd[5] is enabled, and the redraw
  // flag is left set.
  if (top.chkDispGrp->isChecked()) {
    top.cmdMakeErd[5]->setEnabled(true);
    return;
  }
  pages::scrollStackToTop(top, kStack);
  core::typProject& project = top.loadedProject;
  const std::vector<int> positions = SelectedProfiles(page.lst短波長, project);
  const int s = static_cast<int>(positions.size()) - 1;
  // With no profile selected the IRI view still clears the redraw flag; the band view leaves it
  // set.
  if (s < 1) {
    if (iriView) finish(top, false);
    return;
  }

  const double evalLength = core::g計算条件.補修IRI.EvalLength;
  std::array<core::typGraphOption, 21>& options = core::g表示オプション.SWaveOption;
  // Band view uses records 1..10 and IRI view records 11..20 of the 21-entry array; entry 0 is
  // unused.
  const int firstRecord = iriView ? 11 : 1;
  int present = 0;
  for (int g = 0; g < 10; ++g) {
    core::typGraphOption& option = options[static_cast<size_t>(firstRecord + g)];
    core::Get表示オプション(kOptionSection, studyGraphOptionKey(iriView, g), option);
    if (option.Present) ++present;
  }
  // The evaluation length is written into record 11, the first IRI graph's option.
  if (iriView) core::putEvaluationLength(options[11], evalLength);
  // Nothing present: nothing is drawn and the redraw flag stays set.
  if (present == 0) return;
  const double paneHeight = mainwindow::heightOf(panes[0]);
  pages::sizeStackPanel(top, kStack, paneHeight, present);
  profiles::getParam_表示オプション(top);
  graph::gMarkerCount = 0;

  // series and bases share one layout: element 0 unused, S side at 1..s, S' side at s+1..2s.
  int count = 2 * s;
  std::vector<graph::typGraphSeries> series(static_cast<size_t>(count) + 1);
  const std::vector<graph::typGraphSeries> bases =
      beforeAfterBases(top, project, positions, page.cmdColor_短波長_前, page.cmdColor_短波長_後);

  double nextTop = mainwindow::topOf(panes[0]);
  {
    mainwindow::LongWork work(top, top.SSTab1, iriView ? "IRIの計算" : "Ｓ波の計算", "しばらくお待ちください。");
    platform::doEvents();
    int pane = 0;
    for (int g = 0; g < 10; ++g) {
      const core::typGraphOption& option = options[static_cast<size_t>(firstRecord + g)];
      if (!option.Present) continue;
      if (iriView) {
        // The IRI view steps (g+1)/10 from graph 0. The band view reports from band 1 as g/9, so
        // graph 0 (S and S') leaves the bar as it was.
        top.subProgressValue((g + 1) / 10.0 * 100);
        top.setProgressLine(0, g == 0 ? std::string("IRI (10m連続)") : "IRI (Octave-" + std::to_string(g) + ")");
      } else if (g > 0) {
        top.subProgressValue(g / 9.0 * 100);
        top.setProgressLine(0, "短波長 Octave-" + std::to_string(g));
      }
      graph::gMarkerCount = 0;
      for (int j = 1; j <= s; ++j) {
        const core::typProfile& p = project.Profiles[positions[j]];
        const core::typRepairStudy& study = p.Analysis.RepairStudy;
        const double sIRI = shownIRI(study.SSet.IRI, study.SSet.IRIValue);
        const double sDashIRI = shownIRI(study.SDashSet.IRI, study.SDashSet.IRIValue);
        if (iriView) {
          // Graph 0 shows the whole-wave IRI series and graphs 1..9 the band IRI. Every pane's
          // statistics box shows the whole-wave value, or kUnset until the IRI is computed.
          const core::typSeries& beforeIRI = g == 0 ? study.SSet.IRI : study.SSet.BandIRI[g];
          const core::typSeries& afterIRI = g == 0 ? study.SDashSet.IRI : study.SDashSet.BandIRI[g];
          series[j] = iriSeries(bases[j], p, beforeIRI, evalLength / 2, sIRI);
          series[s + j] = iriSeries(bases[s + j], p, afterIRI, evalLength / 2, sDashIRI);
        } else if (g == 0) {
          const core::typSeries& S = study.SSet.Wave;
          const core::typSeries& SDash = study.SDashSet.Wave;
          series[j] = waveSeries(bases[j], p, S.Values, SeriesCount(S), S.MinValue, S.MaxValue, S.Stat, sIRI);
          series[s + j] = waveSeries(bases[s + j], p, SDash.Values, SeriesCount(SDash), SDash.MinValue, SDash.MaxValue,
                                     SDash.Stat, sDashIRI);
        } else {
          series[j] = waveSeries(bases[j], p, study.SSet.Bands[g], sIRI);
          const core::typSeries& reduced = study.SSet.ReducedBands[g];
          series[s + j] = waveSeries(bases[s + j], p, reduced.Values, SeriesCount(reduced), reduced.MinValue,
                                     reduced.MaxValue, reduced.Stat, sIRI);
        }
      }
      // Set only for band panes, after the series are built and just before drawing. The count is
      // cleared per pane and after the loop, so it does not carry into the next pane.
      if (!iriView && g > 0) setBandMarker(top, g);
      pages::placePane(panes[pane], paneHeight, nextTop);
      if (iriView)
        pages::Draw_IRI10m_連続グラフ(top, panes[pane], count, series, option);
      else
        graph::DrawProfile(panes[pane], top.picTemp, count, series, option);
      ++pane;
      // pane is raised first, so the frame of the n-th drawn pane is at index n; the pointer
      // handler adds 1 to the pane index.
      graph::gFrameS波[static_cast<size_t>(pane)] = graph::gCurFrame;
    }
    graph::gMarkerCount = 0;
  }
  platform::doEvents();
  finish(top, !iriView);
  graph::ClearGraphSeries(count, series);
}

}  // namespace

void ReDraw_短波長_バンド別低減(frmTop& top) {
  try {
    redrawView(top, false);
  } catch (const std::exception&) {
    // Reset because the throw may come after setBandMarker set a marker.
    graph::gMarkerCount = 0;
    core::ShowErrorBox("ReDraw_短波長_バンド別低減");
  }
}

void ReDraw_短波長_IRI(frmTop& top) {
  // Only the IRI redraw is ignored while events are stopped; the band redraw is not.
  if (top.EventStopLocal) return;
  try {
    redrawView(top, true);
  } catch (const std::exception&) {
    core::ShowErrorBox("ReDraw_短波長_IRI");
  }
}

void ReDraw_短波長(frmTop& top) {
  StudyCommand command(top);
  if (command.refused()) {
    // Refused while another study command runs; the page is marked for a later redraw.
    top.setNeedsRedraw(kPage);
    return;
  }
  QListWidget* list = top.page12->lst短波長;
  const StudySelection taken(top, list, kSWaveWork);
  try {
    // A failure returns without drawing, so the page's redraw flag stays set.
    if (!pages::Cal_プロファイル分解(top, list, false)) return;
    if (!Cal_補修形状_中波長(top, list)) return;
    if (!Cal_補修形状_IRI(top, list)) return;
  } catch (const std::exception&) {
    core::ShowErrorBox("ReDraw_短波長");
    return;
  }
  // The first option button selects the band view; otherwise the IRI view is drawn.
  if (top.page12->Opt短波長[0]->isChecked())
    ReDraw_短波長_バンド別低減(top);
  else
    ReDraw_短波長_IRI(top);
}

void cmdGo_短波長_Click(frmTop& top) {
  if (top.EventStopLocal || top.loadedProject.ProfileCount < 1) return;
  ReDraw_短波長(top);
}

void lst短波長_Click(frmTop& top) {
  if (top.EventStopLocal) return;
  top.page12->cmdGo_短波長->setEnabled(!top.page12->lst短波長->selectedItems().isEmpty());
}

void lbl_短波長初期値_Click(frmTop& top, int index) {
  auto& boxes = top.page12->txt_短波長ライン;
  if (index == 0) {
    if (!mainwindow::confirmLoadDefaults()) return;
    // Defaults set 5 holds the lines. Value[1..9] fill boxes 0..8 with five decimals.
    core::Read規定値(5);
    for (int n = 1; n <= 9; ++n) {
      boxes[n - 1]->setText(QString::fromStdString(core::uFormatD(core::gDef補修Band.Value[n], "0.00000")));
    }
  } else if (index == 1) {
    // Lines the reduction would refuse are refused here too, not stored as 0.
    std::array<std::string, 10> texts;
    // Lines are checked before the confirmation, so a refused line asks nothing and stores
    // nothing.
    if (!pages::getReductionLines(boxes, texts)) return;
    if (!mainwindow::confirmSaveDefaults()) return;
    for (int n = 1; n <= 9; ++n) core::gDef補修Band.Value[n] = core::uCDblUnset(texts[n]);
    core::Write規定値(5);
  }
}

void pic短波長_MouseMove(frmTop& top, int index, double x, double y) {
  // A pane index with no frame at index+1 is ignored.
  if (index < 0 || index + 1 >= static_cast<int>(graph::gFrameS波.size())) return;
  pages::showPointer(top, x, y, graph::gFrameS波[static_cast<size_t>(index) + 1]);
}

}  // namespace repair
