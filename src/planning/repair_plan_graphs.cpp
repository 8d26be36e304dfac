/*
 * Draws the repair-plan window's two scrolling graph panes and handles the pointer read-out and
 * point picking over them. The redraw sizes and stacks the panes and draws the thickness graph
 * with its plan points and the IRI graph. It stores each drawn frame in gFrame補修計画. The mouse
 * handlers read those frames back to show positions, to draw crosshairs through the overlay
 * cursors and to pick a plan point, which a click then selects in the adjustment grid.
 */
#include "core/checked_math.h"
#include "core/logs.h"
#include "core/run_time_error.h"
#include "core/app_globals.h"
#include "core/calc_conditions.h"
#include "core/settings.h"
#include "core/statistics.h"
#include "core/text_routines.h"
#include "graph/graph_frame.h"
#include "graph/waveform_graphs.h"
#include "graph/waveform_plotters.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "mainwindow/twips.h"
#include "platform/event_loop.h"
#include "platform/message_box.h"
#include "platform/qt/form_routines.h"
#include "platform/qt/table_grid.h"
#include "planning/repair_plan_window.h"
#include "profiles/position_display_options.h"
#include "repair/study_records.h"

#include <QPainter>
#include <QTableWidget>

#include <cmath>

namespace planning {

using namespace mainwindow;

namespace {

// Settings section under which the graph options are read, with keys 厚さ変化_Graph01 to 03.
const char* const kOptionSection = "補修形状検討_M波_表示オプション";

// Closes the progress panel and enables the window on every way out of a drawing.
class DrawingGuard {
 public:
  explicit DrawingGuard(frm補修計画& window) : window_(window) {}
  ~DrawingGuard() {
    graph::gMarkerCount = 0;
    window_.subProgressExit();
    platform::doEvents();
    window_.setEnabled(true);
  }
  DrawingGuard(const DrawingGuard&) = delete;
  DrawingGuard& operator=(const DrawingGuard&) = delete;

 private:
  frm補修計画& window_;
};

// A wave series of the view: values 1..n at (i − 1) × pitch, statistics computed from them.
void waveSeries(const typMWaveView& v, const core::typSeries& wave, int colour, int width,
                graph::typGraphSeries& series) {
  const int n = v.PointCount;
  // Values are 1-based, so n points need n + 1 entries; with n = 100, a vector of 100 values is
  // refused.
  if (static_cast<int>(wave.Values.size()) <= n) {
    throw core::RunTimeError(core::ErrorNumber::SubscriptOutOfRange);
  }
  core::typStat stat;
  core::CalcMeanStdDev(n, wave.Values, stat);
  graph::SetGraphSeries(n, v.InvPitch, wave.Values, stat.Min, stat.Max, stat, 0.0, series);
  series.LineColor = colour;
  series.LineWidth = width;
  series.StatColor = colour;
}

// An IRI series of the view: value j at j × pitch + half the evaluation length, its range and
// statistics as stored.
void iriSeries(const typMWaveView& v, const core::typSeries& iri, double evalLength, int colour, int width,
               graph::typGraphSeries& series) {
  const double dx = core::checkedDiv(1.0, v.InvPitch);
  const int m = repair::SeriesCount(iri);  // every IRI series is drawn with its own length
  series.PointCount = std::max(m, 0);
  // Slot 0 stays unused because points are numbered from 1; a negative count gives an empty series
  // of one slot.
  series.Points.assign(static_cast<size_t>(series.PointCount) + 1, {});
  for (int j = 1; j <= m; ++j) {
    // Each IRI value sits at the centre of its evaluation window: with a pitch of 0.25 and an
    // evaluation length of 10, j = 3 lands at 0.75 + 5 = 5.75.
    series.Points[static_cast<size_t>(j)].X = j * dx + evalLength / 2.0;
    series.Points[static_cast<size_t>(j)].Y = iri.Values[static_cast<size_t>(j)];
  }
  series.XMin = 0;
  // The X range is that of the wave, not of the IRI points, so the IRI graph shares the wave
  // graph's horizontal scale.
  series.XMax = (v.PointCount - 1) * dx;
  series.YMin = iri.MinValue;
  series.YMax = iri.MaxValue;
  series.Stat = iri.Stat;
  series.LineColor = colour;
  series.LineWidth = width;
  series.StatColor = colour;
}

}  // namespace

// Maps a plan point (1-based index, height) to a drawn frame's plot coordinates, converting the
// distance to the axis unit the display options choose. With InvPitch 4 and index 101 the distance
// is 25; with KP display off it becomes 0.025 + XOrigin. X is mirrored when exactly one of the
// frame's reversal and the view's KP direction is set. Returns false for a zero pitch or a flat
// frame range, which would divide by zero.
bool planPointPosition(const graph::typGraphFrame& frame, const typMWaveView& view, int index, double height, double& x,
                       double& y) {
  if (view.InvPitch == 0 || frame.XMax == frame.XMin || frame.YMax == frame.YMin) return false;
  double d = (index - 1) / view.InvPitch;
  if (graph::gAxisView.KP位置表示 == 0) {
    d = d / 1000.0 + graph::gAxisView.XOrigin;
  } else if (graph::gAxisView.KP単位 != 0) {
    d /= 1000.0;
  }
  d -= frame.XMin;
  const double xScale = frame.PlotWidth / (frame.XMax - frame.XMin);
  const double yScale = frame.PlotHeight / (frame.YMax - frame.YMin);
  const bool mirrored = (frame.XReversed != 0) != (view.KPDirection != 0);
  x = mirrored ? frame.PlotLeft + frame.PlotWidth - xScale * d : frame.PlotLeft + xScale * d;
  y = frame.PlotBottom + yScale * (height - frame.YMin);
  return true;
}

void frm補修計画::ReDraw_補修計画() { ReDraw_中波長_形状補正(view); }

// Paints each plan point as a filled circle of radius 4 pixels onto the pane's image, and stops at
// the first point that cannot be placed.
void frm補修計画::drawPlanPoints(GraphPicture* pane, const graph::typGraphFrame& frame, const typMWaveView& v) {
  QPainter painter(&pane->Image());
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(QColor(0, 0, 255));
  for (int j = 1; j <= v.PlanPoints.PointCount && j < static_cast<int>(v.PlanPoints.Points.size()); ++j) {
    const core::typPeakPoint& p = v.PlanPoints.Points[static_cast<size_t>(j)];
    double x = 0, y = 0;
    if (!planPointPosition(frame, v, p.Index, p.Height, x, y)) return;
    painter.drawEllipse(QPointF(pane->toPixelX(x), pane->toPixelY(y)), 4.0, 4.0);
  }
  painter.end();
  pane->update();
}

// Draws up to two stacked panes for the profile selected on the M-wave page: the thickness graph
// when option 2 is present, then the IRI graph when option 3 is. Pane height: with a design height
// of 3400 and a tab panel of 7000, it is min(6800, 3300) = 3300.
void frm補修計画::ReDraw_中波長_形状補正(typMWaveView& v) {
  // Every redraw starts from empty, hidden panes at the top of the scrolling panel.
  const double paneHeight = std::min(2 * paneDesignHeight_, (heightOf(pnlTab[11]) - 400) / 2);
  for (int i : pic中波長.indexes()) {
    clearPicture(pic中波長[i]);
    pic中波長[i]->hide();
    setHeight(pic中波長[i], paneHeight);
  }
  cursors_ = {};
  pickedPoint = 0;
  moveTo(picPanel[5], 0, 0);
  VScroll[5]->setValue(0);

  int count = 0;
  std::vector<int> positions;
  std::vector<std::string> texts;
  platform::subGetSelectList(top_.page11->lst中波長, count, positions, texts);
  if (count == 0 || v.PointCount < 1) return;

  core::typGraphOption options[4];
  for (int k = 1; k <= 3; ++k)
    core::Get表示オプション(kOptionSection, "厚さ変化_Graph0" + std::to_string(k), options[k]);
  const double evalLength = core::g計算条件.補修IRI.EvalLength;
  core::putEvaluationLength(options[3], evalLength);
  // Each present graph takes one pane plus a 100 gap: two graphs of 3300 make a panel of 2 × 3400
  // + 100 = 6900.
  const int graphs = (options[2].Present ? 1 : 0) + (options[3].Present ? 1 : 0);
  if (graphs == 0) return;

  QFrame* panel = picPanel[5];
  QFrame* base = picBase[5];
  ScrollBar* scroll = VScroll[5];
  setHeight(panel, (paneHeight + 100) * graphs + 100);
  setGeometryTwips(scroll, widthOf(base) - widthOf(scroll) - 70, 0, widthOf(scroll), heightOf(base) - 80);
  // Half the overflow, because VScroll_Change moves the panel by twice the bar's value; a 6900
  // panel in a 7540 base gives (6900 − 7540 + 100) / 2 = −270, and the bar is disabled.
  const int maximum = static_cast<int>((heightOf(panel) - heightOf(base) + 100) / 2);
  scroll->setMax(maximum);
  scroll->setEnabled(maximum > 0);

  profiles::getParam_表示オプション(top_);
  graph::gMarkerCount = 0;
  std::vector<graph::typGraphSeries> series(4);
  for (graph::typGraphSeries& s : series) {
    s.StartKP = v.StartKP;
    s.KPDirection = v.KPDirection;
  }
  int pane = 0;
  double nextTop = topOf(pic中波長[0]);

  subProgressStart("Ｍ波の描画中", "しばらくお待ちください。");
  setEnabled(false);
  // Declared after the window is disabled, so every way out below, including the early return,
  // enables it again.
  DrawingGuard guard(*this);
  platform::doEvents();
  try {
    const auto place = [&](GraphPicture* picture) {
      setTop(picture, nextTop);
      picture->show();
      nextTop = std::nearbyint(nextTop + paneHeight + 100);
    };
    if (options[2].Present) {
      waveSeries(v, v.PlanWave, rgb(255, 0, 0), 1, series[1]);
      waveSeries(v, v.AdjustedPlanMDashWave, rgb(0, 255, 0), 2, series[2]);
      // An empty series holding 0 inside the vertical range.
      series[3].PointCount = 0;
      series[3].Points.assign(1, {});
      series[3].XMin = 0;
      series[3].XMax = (v.PointCount - 1) / v.InvPitch;
      series[3].YMin = series[3].YMax = 0;
      GraphPicture* picture = pic中波長[pane];
      place(picture);
      graph::DrawProfile(picture, picTemp, 3, series, options[2]);
      gFrame補修計画[static_cast<size_t>(pane) + 1] = graph::gCurFrame;
      const graph::typGraphFrame& frame = gFrame補修計画[static_cast<size_t>(pane) + 1];
      // A frame without a scale area ends the drawing, so neither the plan points nor the IRI
      // graph are drawn.
      if (frame.ScaleTop == 0 || frame.ScaleHeight == 0) return;
      drawPlanPoints(picture, frame, v);
      ++pane;
    }
    if (options[3].Present) {
      std::array<bool, 6> flags{};
      const bool any = top_.set統計値設定情報(flags);
      const core::typSeries* iris[] = {&v.MWaveIRI, &v.MDoubleDashIRI, &v.AdjustedIRI};
      const int colours[] = {rgb(0, 0, 0), rgb(255, 0, 0), rgb(0, 255, 0)};
      for (int k = 1; k <= 3; ++k) {
        graph::typGraphSeries& s = series[static_cast<size_t>(k)];
        // Each series is cleared first because the thickness graph left its points and range in
        // entries 1 to 3.
        s = graph::typGraphSeries{};
        s.StartKP = v.StartKP;
        s.KPDirection = v.KPDirection;
        iriSeries(v, *iris[k - 1], evalLength, colours[k - 1], k == 3 ? 2 : 1, s);
        s.StatFlags = flags;
        s.ShowStat = any;
      }
      GraphPicture* picture = pic中波長[pane];
      place(picture);
      graph::DrawProfile(picture, picTemp, 3, series, options[3]);
      gFrame補修計画[static_cast<size_t>(pane) + 1] = graph::gCurFrame;
    }
  } catch (const std::exception& e) {
    core::ShowErrorBox("ReDraw_中波長_形状補正", core::errorDescription(e));
  }
}

// ---- Pointer read-out and point picking ----

void frm補修計画::pic中波長_MouseMove(int index, int, int, double x, double y) {
  if (index < 0 || index > 1) return;
  const graph::typGraphFrame& frame = gFrame補修計画[static_cast<size_t>(index) + 1];
  try {
    double dataX = 0, dataY = 0;
    graph::DispMousePosition(x, y, frame, dataX, dataY, this);
  } catch (const std::exception&) {
    // A pane without a drawn graph shows no position.
  }
  // Crosshairs and picking work only while the side panel is shown.
  if (picFrame_中波長[1]->isHidden()) return;
  profiles::getParam_表示オプション(top_);
  GraphPicture* pane = pic中波長[index];
  const double px = pane->toPixelX(x);
  const double py = pane->toPixelY(y);
  // The hovered pane gets both lines; the other pane gets only the vertical line at the same pixel
  // column.
  cursors_[static_cast<size_t>(index)] = {px, py, true, -1, -1};
  cursors_[static_cast<size_t>(1 - index)] = {px, -1, false, -1, -1};
  pickedPoint = 0;
  if (index == 0 && frame.Picture == pane) {
    const core::typRepairAux& points = currentTarget.Plan.PlanPoints;
    for (int j = 1; j <= points.PointCount && j < static_cast<int>(points.Points.size()); ++j) {
      const core::typPeakPoint& p = points.Points[static_cast<size_t>(j)];
      double sx = 0, sy = 0;
      if (!planPointPosition(frame, view, p.Index, p.Height, sx, sy)) break;
      const double qx = pane->toPixelX(sx), qy = pane->toPixelY(sy);
      // The first plan point within 5 pixels of the pointer is picked, and the overlay rings it at
      // the point's own position rather than the pointer's.
      if (std::hypot(qx - px, qy - py) < 5.0) {
        pickedPoint = j;
        cursors_[0].ringX = qx;
        cursors_[0].ringY = qy;
        break;
      }
    }
  }
  for (int i : {0, 1}) pic中波長[i]->update();
}

void frm補修計画::pic中波長_MouseDown(int, int, int, double, double) {
  // A pick selects the exclusion checkbox of that point's row (column 4, row j) and gives the grid
  // the focus.
  if (pickedPoint == 0) return;
  platform::TableGrid grid(ss調整波長[0]);
  grid.setActiveCell(4, pickedPoint);
  platform::uSetFocus(ss調整波長[0]);
}

}  // namespace planning
