/*
 * Draws page 11, the M-wave study, in two views. The profile view brings the selected profiles'
 * M-wave results up to date. For each present display option it draws every profile's M wave
 * against its M' or M'' (its own, or a chosen study target's), whole, by band, as IRI or as the
 * thickness change M' - M. The correction view draws the study state's view: M, M' and the
 * adjusted M' as waves, as differences from M and as IRI. It also rings the tops and valleys so
 * that the mouse can pick one and jump to its row in the adjustment tables. ReDraw_中波長 chooses the
 * view by whether picFrame_中波長[1] is shown; drawn frames are stored in graph::gFrameM波 for the
 * read-out and the picking.
 */
#include "repair/m_wave_page.h"

#include "core/app_globals.h"
#include "core/calc_conditions.h"
#include "core/checked_math.h"
#include "core/geometry.h"
#include "core/logs.h"
#include "core/run_time_error.h"
#include "core/settings.h"
#include "core/statistics.h"
#include "graph/device_context.h"
#include "graph/canvas_conversion.h"
#include "graph/graph_frame.h"
#include "graph/shapes.h"
#include "graph/waveform_graphs.h"
#include "graph/waveform_plotters.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "mainwindow/progress_panel.h"
#include "mainwindow/twips.h"
#include "pages/graph_stack.h"
#include "pages/result_graphs.h"
#include "platform/event_loop.h"
#include "platform/qt/table_grid.h"
#include "profiles/position_display_options.h"
#include "repair/ideal_shape_drivers.h"
#include "repair/m_wave_run.h"
#include "repair/m_wave_study.h"
#include "repair/repair_plan.h"
#include "repair/study_graph_series.h"
#include "repair/study_page_state.h"
#include "repair/study_records.h"
#include "repair/study_selection.h"
#include "repair/three_wave_split_run.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace repair {

namespace {

using mainwindow::frmTop;

// The profile view uses at most eleven panes (wave entries 1..11); the correction view uses three,
// one per graph kind.
constexpr int kProfilePanes = 11;
constexpr int kCorrectionPanes = 3;
constexpr int kStack = 5;
// The page number used to mark the page stale or drawn.
constexpr int kPage = 11;
const char* const kOptionSection = "補修形状検討_M波_表示オプション";
constexpr int kBlack = 0x000000;
constexpr int kBlue = 0xFF0000;  // 0x00BBGGRR
constexpr int kRed = 0x0000FF;
// Grey marks the first and last top, which can never be picked.
constexpr int kGrey = 0x808080;
// A mark is picked when the pointer is less than this many pixels from its centre.
constexpr double kPickPixels = 5.0;

// What the display-option entries 1..24 of the profile view draw: entries 1..11 make the wave view,
// 12..21 the IRI view and 22..24 the thickness view. Each graph shows every profile before (M) and
// after (M' or M''), except the thickness change, which shows M' - M alone.
enum class EntryGraph {
  MAndMDash,        // the M and M' waves
  MAndMDoubleDash,  // the M and M'' waves
  Band,             // one octave band of M and M''
  Iri,              // the continuous IRI of M and M'', each point at the middle of its window
  BandIri,          // the continuous IRI of one band of M and M''
  ThicknessChange,  // M' - M with its zero line
};
struct EntryKind {
  EntryGraph graph = EntryGraph::MAndMDash;
  int band = 0;  // 1..9 for the band graphs
};
// Entries 3..11 are bands 1..9 and entries 13..21 their IRI, so entry 15 is BandIri of band 3.
// Entries 22..24 form the thickness view, and entry 0 is unused.
constexpr std::array<EntryKind, 25> kEntryKinds = [] {
  std::array<EntryKind, 25> kinds{};
  kinds[1] = {EntryGraph::MAndMDash, 0};
  kinds[2] = {EntryGraph::MAndMDoubleDash, 0};
  for (int band = 1; band <= 9; ++band) {
    kinds[static_cast<size_t>(2 + band)] = {EntryGraph::Band, band};
    kinds[static_cast<size_t>(12 + band)] = {EntryGraph::BandIri, band};
  }
  kinds[12] = {EntryGraph::Iri, 0};
  kinds[22] = {EntryGraph::MAndMDash, 0};
  kinds[23] = {EntryGraph::ThicknessChange, 0};
  kinds[24] = {EntryGraph::Iri, 0};
  return kinds;
}();

// The 24 option keys of the page, entries 1..24.
std::string optionKey(int entry) {
  if (entry == 1) return "Profile1";
  if (entry == 2) return "Profile2";
  // Entries 3..11 map to wave keys 1..9 and entries 12..21 to IRI keys 0..9. Entries 22..24 become
  // 厚さ変化_Graph01..03.
  if (entry <= 11) return studyGraphOptionKey(false, entry - 2);
  if (entry <= 21) return studyGraphOptionKey(true, entry - 12);
  return "厚さ変化_Graph0" + std::to_string(entry - 21);
}

void readOptions(std::array<core::typGraphOption, 25>& options, int first, int last) {
  for (int e = first; e <= last; ++e)
    core::Get表示オプション(kOptionSection, optionKey(e), options[static_cast<size_t>(e)]);
}

// The study target chosen for the M-wave views: 0 while the choice list is disabled.
int chosenStudyIndex(const frmTop& top) {
  const QListWidget* choice = top.lst_M波選択[0];
  // The choice counts only while the list is enabled; a disabled list or no current row gives 0,
  // which means the profile's own waves.
  return choice && choice->isEnabled() ? std::max(0, choice->currentRow()) : 0;
}

// The centre of a mark at point k with value v on a drawn frame, in the picture's scale units.
QPointF markPosition(const graph::typGraphFrame& f, int k, double v, double pitch, int kpDirection) {
  // d is the distance of point k from the start. With KP位置表示 0 the axis value is d / 1000 +
  // XOrigin; with a KP unit set it is d / 1000; otherwise it is d. For k = 50, pitch 0.25, KP位置表示
  // 0 and XOrigin 2, that gives 12.5 / 1000 + 2 = 2.0125.
  const double d = k * pitch;
  double axis = d;
  if (graph::gAxisView.KP位置表示 == 0)
    axis = d / 1000 + graph::gAxisView.XOrigin;
  else if (graph::gAxisView.KP単位 != 0)
    axis = d / 1000;
  const double x = axis - f.XMin;
  const double xs = f.PlotWidth / (f.XMax - f.XMin);
  const double ys = f.PlotHeight / (f.YMax - f.YMin);
  // x is mirrored when exactly one of the two is set: the frame's reversal or the view's KP
  // direction.
  const bool reversed = (f.XReversed != 0) != (kpDirection != 0);
  const double cx = reversed ? f.PlotLeft + f.PlotWidth - xs * x : f.PlotLeft + xs * x;
  // v = YMin lands on PlotBottom and v = YMax lands on PlotBottom + PlotHeight.
  return {cx, f.PlotBottom + (v - f.YMin) * ys};
}

// Gives the pane the frame's scale and registers it; 0 when it cannot be drawn on.
int openFrame(graph::PictureBox* pane, const graph::typGraphFrame& f) {
  // The pane takes the frame's scale, so marks given in scale units fall where the graph was
  // drawn.
  pane->setScaleLeft(f.ScaleLeft);
  pane->setScaleTop(f.ScaleTop);
  pane->setScaleWidth(f.ScaleWidth);
  pane->setScaleHeight(f.ScaleHeight);
  return graph::regHDCPicture(pane);
}

// The zero line of a thickness-change graph of the profile view, when 0 lies in its range.
void drawZeroLine(graph::PictureBox* pane, const graph::typGraphFrame& f) {
  // Skipped when 0 is outside the y range or the range is empty, which also keeps the division
  // below from dividing by zero.
  if (!(f.YMin <= 0 && 0 <= f.YMax) || f.YMax == f.YMin) return;
  const int dc = openFrame(pane, f);
  if (dc == 0) return;
  // The same y mapping as markPosition's, for v = 0.
  const double y = f.PlotBottom - f.YMin * f.PlotHeight / (f.YMax - f.YMin);
  graph::drLine(dc, f.PlotLeft, y, f.PlotLeft + f.PlotWidth, y, 0, 2, 0);
  pane->Refresh();
  graph::releaseHDC(dc);
}

// Statistics and range of a difference series, as a series record.
core::typSeries differenceSeries(int n, const std::vector<double>& a, const std::vector<double>& b) {
  const size_t need = static_cast<size_t>(n) + 1;
  // Both inputs must hold points 1..n; slot 0 of the result stays 0.
  if (a.size() < need || b.size() < need) core::raise(core::ErrorNumber::SubscriptOutOfRange);
  core::typSeries d;
  d.Values.assign(need, 0.0);
  for (int i = 1; i <= n; ++i) d.Values[i] = a[i] - b[i];
  core::setSeriesStatistics(n, d);
  return d;
}

// What the profile view draws of one profile: its M set and the after-waves of the view.
struct ProfileWaves {
  const core::typProfile* profile = nullptr;
  const core::typWaveSet* m = nullptr;
  const core::typSeries* mDash = nullptr;         // M' (the profile's or the target's)
  const core::typWaveSet* mDoubleDash = nullptr;  // M'' (the profile's or the target's)
  double mDashIRI = 0;                            // IRI value shown for M'
  double mDoubleDashIRI = 0;
};

void finishDrawing(frmTop& top, int exportIndex) {
  // Marks the page as drawn and enables export slot exportIndex and page 9's print commands.
  top.setNeedsRedraw(kPage, false);
  top.cmdMakeErd[exportIndex]->setEnabled(true);
  top.page9->cboPrintOut->setEnabled(true);
  top.page9->cmdPrintPreView->setEnabled(true);
}

void drawProfileView(frmTop& top) {
  mainwindow::MWavePage& page = *top.page11;
  auto& panes = page.pic中波長;
  // Panes 1..10 are loaded as needed. All eleven are then cleared, hidden and set to the standard
  // graph height, but never lower than kMinimumPaneHeight.
  for (int i = 1; i < kProfilePanes; ++i) panes.load(i);
  const double paneHeight = std::max(top.standardGraphHeight, kMinimumPaneHeight);
  for (int i = 0; i < kProfilePanes; ++i) {
    mainwindow::clearPicture(panes[i]);
    panes[i]->ClearPicture();
    panes[i]->hide();
    mainwindow::setHeight(panes[i], paneHeight);
  }
  pages::scrollStackToTop(top, kStack);
  core::typProject& project = top.loadedProject;
  QListWidget* list = page.lst中波長;
  const std::vector<int> positions = SelectedProfiles(list, project);
  const int s = static_cast<int>(positions.size()) - 1;
  const double evalLength = core::g計算条件.補修IRI.EvalLength;
  if (s < 1) return;
  // The M-wave driver must succeed before anything is drawn; with a target chosen, that target's
  // study is run next.
  if (!PubCal_補修形状検討_M波(top, list, RepairPlanRangeSwitch(top), project)) return;
  const int k = chosenStudyIndex(top);
  if (k > 0) Cal_M波検討(top, list, k);

  std::vector<ProfileWaves> waves(static_cast<size_t>(s) + 1);
  for (int j = 1; j <= s; ++j) {
    const core::typProfile& p = project.Profiles[positions[j]];
    const core::typRepairStudy& study = p.Analysis.RepairStudy;
    ProfileWaves& w = waves[j];
    w.profile = &p;
    w.m = &study.MSet;
    // An invalid M set in any profile stops the drawing before any pane is sized.
    if (!study.MSet.Wave.Valid) return;
    if (k == 0) {
      w.mDash = &study.MDashSet.Wave;
      w.mDoubleDash = &study.MDoubleDashSet;
      w.mDashIRI = study.MDashSet.IRIValue;
      w.mDoubleDashIRI = study.MDoubleDashSet.IRIValue;
      continue;
    }
    // A target the profile does not have, or one left uncomputed, is not drawn.
    const core::typMWaveStudy* target = studyTarget(project, positions[j], k);
    if (!target) return;
    // The thickness-mode plan is read only for the first selected profile. Other profiles use the
    // target's own M' and M'', whose M'' must be valid.
    if (j == 1 && target->Plan.ThicknessMode) {
      // A thickness-mode target shows its plan's adjusted waves; the target itself is not touched.
      w.mDash = &target->Plan.ThicknessAdjustedWave;
      w.mDoubleDash = &target->Plan.PlanMDoubleDashSet;
    } else {
      w.mDash = &target->MDashSet.Wave;
      w.mDoubleDash = &target->MDoubleDashSet;
      if (!target->MDoubleDashSet.Wave.Valid) return;
    }
  }

  // With chkDispGrp ticked the graphs are skipped and only the export command is enabled.
  if (top.chkDispGrp->isChecked()) {
    top.cmdMakeErd[7]->setEnabled(true);
    return;
  }
  std::array<core::typGraphOption, 25>& options = core::g表示オプション.MWaveOption;
  readOptions(options, 1, 24);
  // Entries 12 and 24 are the whole-profile IRI graphs, so only they carry the evaluation length.
  core::putEvaluationLength(options[12], evalLength);
  core::putEvaluationLength(options[24], evalLength);
  // Opt中波長[0] chooses the wave view (entries 1..11) and Opt中波長[1] the IRI view (12..21); otherwise
  // the thickness view (22..24) is drawn.
  int first = 22, last = 24;
  if (page.Opt中波長[0]->isChecked()) {
    first = 1;
    last = 11;
  } else if (page.Opt中波長[1]->isChecked()) {
    first = 12;
    last = 21;
  }
  int present = 0;
  for (int e = first; e <= last; ++e)
    if (options[static_cast<size_t>(e)].Present) ++present;
  if (present == 0) return;

  pages::sizeStackPanel(top, kStack, paneHeight, present);
  profiles::getParam_表示オプション(top);
  graph::gMarkerCount = 0;
  // Slots 1..s hold each profile's M and slots s+1..2s its after-wave; slot 0 is unused.
  int count = 2 * s;
  const std::vector<graph::typGraphSeries> bases =
      beforeAfterBases(top, project, positions, page.cmdColor_中波長_前, page.cmdColor_中波長_後);
  std::vector<graph::typGraphSeries> series(static_cast<size_t>(count) + 1);

  double nextTop = mainwindow::topOf(panes[0]);
  {
    mainwindow::LongWork work(top, top.SSTab1, "Ｍ波の描画中", "しばらくお待ちください。");
    platform::doEvents();
    int pane = 0;
    for (int e = first; e <= last; ++e) {
      const core::typGraphOption& option = options[static_cast<size_t>(e)];
      if (!option.Present) continue;
      const EntryKind kind = kEntryKinds[static_cast<size_t>(e)];
      const int band = kind.band;
      // Only band and band-IRI entries move the progress: band 3 shows about 33 %.
      if (band > 0) {
        top.subProgressValue(band / 9.0 * 100);
        top.setProgressLine(0, "中波長 Octave-" + std::to_string(band));
        platform::doEvents();
      }
      // The number of series the pane draws. It is all 2s except for the thickness change, which
      // fills and draws slots 1..s only.
      int drawn = count;
      for (int j = 1; j <= s; ++j) {
        const ProfileWaves& w = waves[j];
        const core::typProfile& p = *w.profile;
        const core::typWaveSet& m = *w.m;
        graph::typGraphSeries& before = series[j];
        graph::typGraphSeries& after = series[s + j];
        switch (kind.graph) {
          case EntryGraph::MAndMDash:
            before = waveSeries(bases[j], p, m.Wave, m.IRIValue);
            after = waveSeries(bases[s + j], p, *w.mDash, w.mDashIRI);
            break;
          case EntryGraph::MAndMDoubleDash:
            before = waveSeries(bases[j], p, m.Wave, m.IRIValue);
            after = waveSeries(bases[s + j], p, w.mDoubleDash->Wave, w.mDoubleDashIRI);
            break;
          case EntryGraph::Band:
            before = waveSeries(bases[j], p, m.Bands[band], m.IRIValue);
            after = waveSeries(bases[s + j], p, w.mDoubleDash->Bands[band], w.mDoubleDashIRI);
            break;
          case EntryGraph::Iri:
            before = iriSeries(bases[j], p, m.IRI, evalLength / 2, m.IRIValue);
            after = iriSeries(bases[s + j], p, w.mDoubleDash->IRI, evalLength / 2, w.mDoubleDashIRI);
            break;
          case EntryGraph::BandIri:
            before = iriSeries(bases[j], p, m.BandIRI[band], 0.0, m.IRIValue);
            after = iriSeries(bases[s + j], p, w.mDoubleDash->BandIRI[band], 0.0, w.mDoubleDashIRI);
            break;
          case EntryGraph::ThicknessChange: {
            // Each profile in its after-colour, drawn alone.
            graph::typGraphSeries coloured = bases[j];
            coloured.LineColor = bases[s + j].LineColor;
            coloured.StatColor = bases[s + j].StatColor;
            // d(i) = M'(i) - M(i) for the profile's points 1..PointCount.
            const core::typSeries d = differenceSeries(p.Analysis.PointCount, w.mDash->Values, m.Wave.Values);
            before = waveSeries(coloured, p, d, 0.0);
            drawn = s;
            break;
          }
        }
      }
      pages::placePane(panes[pane], paneHeight, nextTop);
      // IRI graphs carry the IRI unit "(mm/m)".
      if (kind.graph == EntryGraph::Iri || kind.graph == EntryGraph::BandIri)
        pages::Draw_IRI10m_連続グラフ(top, panes[pane], drawn, series, option);
      else
        graph::DrawProfile(panes[pane], top.picTemp, drawn, series, option);
      // The zero line uses the frame that the graph just left in gCurFrame.
      if (kind.graph == EntryGraph::ThicknessChange) drawZeroLine(panes[pane], graph::gCurFrame);
      ++pane;
      // Frames are stored 1-based by pane, and pic中波長_MouseMove reads them back at index + 1.
      graph::gFrameM波[static_cast<size_t>(pane)] = graph::gCurFrame;
    }
    graph::gMarkerCount = 0;
  }
  platform::doEvents();
  finishDrawing(top, 7);
  graph::ClearGraphSeries(count, series);
}

// The display order of the shape-correction view: graph kinds top to bottom.
std::array<int, 3> displayOrder(const frmTop& top) {
  const auto& order = top.page11->optM波表示順序;
  // Kinds are 1 waves, 2 differences and 3 IRI. optM波表示順序[2] gives differences, IRI, waves; [1]
  // gives waves, IRI, differences; anything else gives waves, differences, IRI.
  if (order[2] && order[2]->isChecked()) return {2, 3, 1};
  if (order[1] && order[1]->isChecked()) return {1, 3, 2};
  return {1, 2, 3};
}

// Circles around the marks of a drawn graph; false when the frame has no scale (the view stops).
bool drawMarks(graph::PictureBox* pane, const graph::typGraphFrame& f, const typMWaveView& view, bool tops) {
  // A frame with no scale size ends the whole view (false), while an empty x or y range only skips
  // the marks.
  if (f.ScaleWidth == 0 || f.ScaleHeight == 0) return false;
  if (f.XMax == f.XMin || f.YMax == f.YMin) return true;
  const int dc = openFrame(pane, f);
  if (dc == 0) return true;
  const double pitch = core::checkedDiv(1.0, view.InvPitch);
  // The ring radius is 4 pixels, converted to the pane's user units.
  const double r = graph::ConvertPixel2User_forWidth(pane, 4);
  const core::typRepairAux& lists = view.Extremes;
  if (tops) {
    for (int j = 1; j <= lists.PointCount && j < static_cast<int>(lists.Points.size()); ++j) {
      const QPointF c = markPosition(f, lists.Points[j].Index, lists.Points[j].Height, pitch, view.KPDirection);
      // The first and last tops are drawn grey, matching that they are never picked.
      const int colour = (j == 1 || j == lists.PointCount) ? kGrey : kBlue;
      graph::drCircle(dc, c.x(), c.y(), r, 0, 1, colour);
    }
  } else {
    for (int j = 1; j <= lists.ValleyCount && j < static_cast<int>(lists.Valleys.size()); ++j) {
      // Valleys are placed by their thickness on the differences graph, since valley marks are
      // drawn only for kind 2.
      const QPointF c = markPosition(f, lists.Valleys[j].Index, lists.Valleys[j].Thickness, pitch, view.KPDirection);
      graph::drCircle(dc, c.x(), c.y(), r, 0, 1, kBlue);
    }
  }
  pane->Refresh();
  graph::releaseHDC(dc);
  return true;
}

// The finished graph becomes the pane's background, so clearing the pane (hover marks) leaves it
// in place. The image is taken from memory: each pane keeps its own graph.
void keepAsBackground(graph::PictureBox* pane) {
  const QImage image = pane->snapshot();
  if (!image.isNull()) pane->setPicture(image);
}

void drawCorrectionView(frmTop& top, const typMWaveView& view) {
  mainwindow::MWavePage& page = *top.page11;
  auto& panes = page.pic中波長;
  const std::array<int, 3> order = displayOrder(top);
  for (int i = 1; i < kCorrectionPanes; ++i) panes.load(i);
  // The fit height is half of the tab panel's height less Frame_Comm[27] and 400, rounded. For
  // 6400 and 1200 that is (6400 - 1200 - 400) / 2 = 2400. Panes are twice the standard height,
  // capped by this fit and never below the minimum.
  const double fit =
      std::round((mainwindow::heightOf(top.pnlTab[11]) - mainwindow::heightOf(top.Frame_Comm[27]) - 400) / 2);
  const double paneHeight = std::max(std::min(2 * top.standardGraphHeight, fit), kMinimumPaneHeight);
  for (int i = 0; i < kCorrectionPanes; ++i) {
    mainwindow::clearPicture(panes[i]);
    panes[i]->ClearPicture();
    panes[i]->hide();
    mainwindow::setHeight(panes[i], paneHeight);
  }
  // The profile view's further panes would show stale graphs below these.
  for (int i : panes.indexes())
    if (i >= kCorrectionPanes) panes[i]->hide();
  pages::scrollStackToTop(top, kStack);
  // An empty selection leaves the panes hidden; the graphs themselves come from the view, not from
  // the list.
  if (page.lst中波長->selectedItems().isEmpty()) return;

  const double evalLength = core::g計算条件.補修IRI.EvalLength;
  std::array<core::typGraphOption, 25>& options = core::g表示オプション.MWaveOption;
  readOptions(options, 22, 24);
  // Entry 24, the IRI graph, is the only correction graph that carries the evaluation length.
  core::putEvaluationLength(options[24], evalLength);
  int present = 0;
  for (int e = 22; e <= 24; ++e)
    if (options[static_cast<size_t>(e)].Present) ++present;
  if (present == 0) return;
  pages::sizeStackPanel(top, kStack, paneHeight, present);
  profiles::getParam_表示オプション(top);
  graph::gMarkerCount = 0;

  const int n = view.PointCount;
  const double pitch = core::checkedDiv(1.0, view.InvPitch);
  graph::typGraphSeries base;
  base.StartKP = view.StartKP;
  base.KPDirection = view.KPDirection;
  base.XMin = 0;
  // x runs from 0 to (n - 1) × pitch, so 401 points at pitch 0.25 span 0..100.
  base.XMax = (n - 1) * pitch;
  // Slot 0 is unused. Each helper resets its slot from base, so nothing set for the previous graph
  // kind carries over.
  std::vector<graph::typGraphSeries> series(4, base);
  auto fromSeries = [&](int slot, int colour, int width, const core::typSeries& values) {
    graph::typGraphSeries& out = series[static_cast<size_t>(slot)];
    out = base;
    out.LineColor = colour;
    out.LineWidth = width;
    out.StatColor = colour;
    graph::SetGraphSeries(n, view.InvPitch, values.Values, values.MinValue, values.MaxValue, values.Stat, 0.0, out);
  };
  std::array<bool, 6> flags{};
  // The statistics flags are read once and shared by all IRI series.
  const bool anyStat = top.set統計値設定情報(flags);
  auto iriFromSeries = [&](int slot, int colour, int width, const core::typSeries& values) {
    graph::typGraphSeries& out = series[static_cast<size_t>(slot)];
    out = base;
    out.LineColor = colour;
    out.LineWidth = width;
    out.StatColor = colour;
    out.StatFlags = flags;
    out.ShowStat = anyStat;
    const int m = SeriesCount(values);
    out.PointCount = m;
    out.Points.assign(static_cast<size_t>(m) + 1, {});
    // IRI point j sits at j × pitch plus half the evaluation length: with pitch 0.25 and length
    // 10, point 4 sits at 6.
    for (int j = 1; j <= m; ++j) out.Points[j] = {j * pitch + evalLength / 2, values.Values[j]};
    out.YMin = values.MinValue;
    out.YMax = values.MaxValue;
    out.Stat = values.Stat;
    out.IRIValue = 0;
  };

  double nextTop = mainwindow::topOf(panes[0]);
  mainwindow::LongWork work(top, top.SSTab1, "Ｍ波の描画中", "しばらくお待ちください。");
  platform::doEvents();
  int c = 0;
  // Panes fill top to bottom in display order, and kinds whose option is absent are skipped, so
  // pane c need not show kind c.
  for (int kind : order) {
    const core::typGraphOption& option = options[static_cast<size_t>(21 + kind)];
    if (!option.Present) continue;
    if (kind == 1) {
      fromSeries(1, kBlack, 0, view.MWave);
      fromSeries(2, kBlue, 0, view.MDashWave);
      fromSeries(3, kRed, 2, view.AdjustedMDashWave);
    } else if (kind == 2) {
      fromSeries(1, kBlue, 0, differenceSeries(n, view.MDashWave.Values, view.MWave.Values));
      fromSeries(2, kRed, 2, differenceSeries(n, view.AdjustedMDashWave.Values, view.MWave.Values));
      graph::typGraphSeries& zero = series[3];
      zero = base;
      zero.LineColor = kBlack;
      zero.LineWidth = 2;
      zero.PointCount = 2;
      // Two points span the x range at 0; Points[0] is the unused first entry.
      zero.Points = {{}, {0, 0}, {(n - 1) * pitch, 0}};
      zero.Stat = {};
      zero.ShowStat = false;
    } else {
      iriFromSeries(1, kBlack, 0, view.MWaveIRI);
      iriFromSeries(2, kBlue, 0, view.MDoubleDashIRI);
      iriFromSeries(3, kRed, 2, view.AdjustedIRI);
    }
    pages::placePane(panes[c], paneHeight, nextTop);
    if (kind == 3)
      pages::Draw_IRI10m_連続グラフ(top, panes[c], 3, series, option);
    else
      graph::DrawProfile(panes[c], top.picTemp, 3, series, option);
    ++c;
    graph::gFrameM波[static_cast<size_t>(c)] = graph::gCurFrame;
    // Marks go only on the waves graph (tops) and the differences graph (valleys). A frame without
    // scale ends the drawing before the page is marked as drawn.
    if (kind != 3 && !drawMarks(panes[c - 1], graph::gCurFrame, view, kind == 1)) {
      graph::gMarkerCount = 0;
      return;
    }
    // The snapshot is taken after the marks, so the rings stay in the background when the hover
    // overlay changes.
    keepAsBackground(panes[c - 1]);
  }
  graph::gMarkerCount = 0;
  platform::doEvents();
  finishDrawing(top, 7);
}

// The grey cross-hair and the red ring of the picked mark, laid over the panes.
void showCursor(frmTop& top, int index, double x, double y, const QPointF* ring) {
  auto& panes = top.page11->pic中波長;
  graph::PictureBox* under = panes[index];
  // The pointer is converted to pixels of the pane it is over. Every correction pane gets a
  // vertical line at that x, but only this pane gets the horizontal line and the ring.
  const double px = under->toPixelX(x);
  const double py = under->toPixelY(y);
  const std::optional<QPointF> ringPixels =
      ring ? std::optional<QPointF>(QPointF(under->toPixelX(ring->x()), under->toPixelY(ring->y()))) : std::nullopt;
  for (int i = 0; i < kCorrectionPanes; ++i) {
    graph::PictureBox* pane = panes[i];
    if (!pane) continue;
    const bool self = i == index;
    // The painter holds copies of the positions, so each repaint shows this pointer position until
    // the next move replaces the painter.
    pane->setOverlayPainter([px, py, self, ringPixels, pane](QPainter& painter) {
      painter.setPen(QPen(QColor(128, 128, 128), 1));
      painter.drawLine(QPointF(px, 0), QPointF(px, pane->height()));
      if (!self) return;
      painter.drawLine(QPointF(0, py), QPointF(pane->width(), py));
      if (ringPixels) {
        painter.setPen(QPen(QColor(255, 0, 0), 1));
        painter.drawEllipse(*ringPixels, 7.5, 7.5);
      }
    });
    pane->update();
  }
}

}  // namespace

void ReDraw_中波長_プロファイル(frmTop& top) {
  try {
    drawProfileView(top);
  } catch (const std::exception&) {
    // The marker count is reset here just as it is after a normal drawing.
    graph::gMarkerCount = 0;
    core::ShowErrorBox("ReDraw_中波長_プロファイル");
  }
}

void ReDraw_中波長_形状補正(frmTop& top, const typMWaveView& view) {
  try {
    drawCorrectionView(top, view);
  } catch (const std::exception&) {
    graph::gMarkerCount = 0;
    core::ShowErrorBox("ReDraw_中波長_形状補正");
  }
}

void ReDraw_中波長(frmTop& top) {
  StudyCommand command(top);
  if (command.refused()) {
    top.setNeedsRedraw(kPage);
    return;
  }
  const StudySelection taken(top, top.page11->lst中波長, kMWaveWork);
  // The correction view is drawn while picFrame_中波長[1] would be visible within its parent;
  // otherwise the profile view is drawn.
  if (top.page11->picFrame_中波長[1]->isVisibleTo(top.page11->picFrame_中波長[1]->parentWidget()))
    ReDraw_中波長_形状補正(top, studyState(top).view);
  else
    ReDraw_中波長_プロファイル(top);
}

void cmdGo_中波長_Click(frmTop& top) {
  if (top.EventStopLocal || top.loadedProject.ProfileCount < 1) return;
  // A profile left out as too short offers no shape adjustment.
  std::optional<StudySelection> taken;
  // The selection is taken only when no study is busy. While busy, taken stays empty and the
  // adjustment command depends on the selection count alone.
  if (!studyState(top).busy) taken.emplace(top, top.page11->lst中波長, kMWaveWork);
  ReDraw_中波長(top);
  const int selected = static_cast<int>(top.page11->lst中波長->selectedItems().size());
  top.page11->cmd形状調整[0]->setEnabled(false);
  // cmd形状調整[0] is always disabled here; [1] is enabled for exactly one selected profile that was
  // not left out.
  top.page11->cmd形状調整[1]->setEnabled(selected == 1 && !(taken && taken->anyLeftOut()));
}

// Returns the 1-based pane that shows kind 1..3 in the current order, or 0 for any other kind;
// with order {2, 3, 1}, kind 1 is pane 3.
int paneOfKind(const frmTop& top, int kind) {
  const std::array<int, 3> order = displayOrder(top);
  for (int pane = 0; pane < 3; ++pane)
    if (order[static_cast<size_t>(pane)] == kind) return pane + 1;
  return 0;
}

void pic中波長_MouseMove(frmTop& top, int index, double x, double y) {
  if (index < 0 || index + 1 >= static_cast<int>(graph::gFrameM波.size())) return;
  const graph::typGraphFrame& frame = graph::gFrameM波[static_cast<size_t>(index) + 1];
  pages::showPointer(top, x, y, frame);
  mainwindow::MWavePage& page = *top.page11;
  // The pointer read-out above runs in both views, but picking works only in the correction view
  // and on its three panes.
  if (!page.picFrame_中波長[1]->isVisibleTo(page.picFrame_中波長[1]->parentWidget())) return;
  if (index >= kCorrectionPanes) return;
  StudyPageState& state = studyState(top);
  // The picks are cleared on every move, so a click acts only on a mark that was under the pointer
  // at the last move.
  state.pickedTop = 0;
  state.pickedValley = 0;
  const typMWaveView& view = state.view;
  profiles::getParam_表示オプション(top);
  std::optional<QPointF> ring;
  const int pane = index + 1;
  graph::PictureBox* picture = page.pic中波長[index];
  const bool topsPane = pane == paneOfKind(top, 1);
  const bool valleysPane = pane == paneOfKind(top, 2);
  // Picking needs a non-empty range and a positive InvPitch, which the division below relies on.
  if ((topsPane || valleysPane) && frame.XMax != frame.XMin && frame.YMax != frame.YMin && view.InvPitch > 0) {
    const double pitch = 1.0 / view.InvPitch;
    const core::typRepairAux& lists = view.Extremes;
    auto near = [&](int k, double v) {
      const QPointF c = markPosition(frame, k, v, pitch, view.KPDirection);
      const double d = core::mlDistPointToPoint(picture->toPixelX(c.x()), picture->toPixelY(c.y()),
                                                picture->toPixelX(x), picture->toPixelY(y));
      // Distances are measured in pixels, so the pick radius does not depend on the graph's scale.
      return d < kPickPixels ? std::optional<QPointF>(c) : std::nullopt;
    };
    // The first and the last top (the ends of the line) are never picked.
    if (topsPane) {
      // Only tops 2..PointCount - 1 can be picked, and the first match wins.
      for (int j = 2; j <= lists.PointCount - 1 && j < static_cast<int>(lists.Points.size()); ++j) {
        if ((ring = near(lists.Points[j].Index, lists.Points[j].Height))) {
          state.pickedTop = j;
          break;
        }
      }
    } else {
      for (int j = 1; j <= lists.ValleyCount && j < static_cast<int>(lists.Valleys.size()); ++j) {
        if ((ring = near(lists.Valleys[j].Index, lists.Valleys[j].Thickness))) {
          state.pickedValley = j;
          break;
        }
      }
    }
  }
  showCursor(top, index, x, y, ring ? &*ring : nullptr);
}

void pic中波長_MouseDown(frmTop& top, int index) {
  mainwindow::MWavePage& page = *top.page11;
  if (!page.picFrame_中波長[1]->isVisibleTo(page.picFrame_中波長[1]->parentWidget())) return;
  const StudyPageState& state = studyState(top);
  const int pane = index + 1;
  int tab = -1, row = 0;
  // A pick on the tops pane selects row pickedTop in tab 0; a pick on the valleys pane selects row
  // pickedValley in tab 1.
  if (pane == paneOfKind(top, 1) && state.pickedTop != 0) {
    tab = 0;
    row = state.pickedTop;
  } else if (pane == paneOfKind(top, 2) && state.pickedValley != 0) {
    tab = 1;
    row = state.pickedValley;
  }
  if (tab < 0) return;
  page.SSTab_調整波長->setCurrentIndex(tab);
  platform::TableGrid grid(page.ss調整波長[tab]);
  // Column 4 of the picked row becomes the active cell.
  grid.setActiveCell(4, row);
  page.ss調整波長[tab]->setFocus();
}

void ss調整波長_Change(frmTop& top) {
  StudyPageState& state = studyState(top);
  core::typMWaveStudy& target = state.workingTarget;
  // Any table edit marks the working target's M', M'' and ideal sets invalid, so drivers that
  // recompute only invalid sets will rebuild them.
  target.MDashSet.Wave.Valid = false;
  target.MDoubleDashSet.Wave.Valid = false;
  target.IdealSet.Wave.Valid = false;
}

}  // namespace repair
