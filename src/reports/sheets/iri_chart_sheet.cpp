/*
 * Draws the IRI chart sheet. It lays down the frame and labels, then charts the profiles selected
 * on the IRI page, less those in leftOut, as bars and lines on one KP axis. chartSeries turns each
 * profile's 10 m continuous IRI into a line and samples every k-th value as a bar. The print
 * routine merges the series' ranges, auto-scales the y axis into ticks and sets the Chart's
 * scales. drawAxes and drawData then read those scales. Chart carries the device context, the tick
 * list (1-based), sy in paper units per IRI unit, sx in paper units per metre, lo as the leftmost
 * metre and span, and all of these must be set before drawing.
 */
#include "reports/sheets/iri_chart_sheet.h"

#include "core/checked_math.h"
#include "core/geometry.h"
#include "core/logs.h"
#include "core/run_time_error.h"
#include "core/text_routines.h"
#include "graph/axis_scaling.h"
#include "graph/device_context.h"
#include "graph/graph_image_output.h"
#include "graph/graph_records.h"
#include "graph/picture_box.h"
#include "graph/series_drawing.h"
#include "graph/shapes.h"
#include "graph/text_placement.h"
#include "mainwindow/controls.h"
#include "mainwindow/main_window.h"
#include "mainwindow/pages.h"
#include "mainwindow/progress_panel.h"
#include "platform/qt/form_routines.h"
#include "reports/sheets/report_profiles.h"
#include "reports/sheets/sheet_page.h"

#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace reports {
namespace {

constexpr int kBlack = 0;
constexpr int kWhite = 0xFFFFFF;
// The colour of the interior grid lines.
constexpr int kGrid = 150 + 256 * 150 + 65536 * 150;
constexpr int kTextSize = 25;
// The plot area is x 90 to 390 and y 45 to 260, inside the 80..395 by 30..267 frame.
constexpr double kPlotLeft = 90, kPlotBottom = 45, kPlotWidth = 300, kPlotHeight = 215;

size_t at(int i) { return static_cast<size_t>(i); }

// One selected profile: its continuous IRI (x metres from its first sample, at the window centre)
// and its place on the common axis.
struct ChartSeries {
  graph::typGraphSeries line;
  std::vector<std::pair<double, double>> bars;  // every k-th continuous value
  double offset = 0;                            // metres of its start KP
};

ChartSeries chartSeries(const core::typProfile& p, int colour) {
  const core::typProfileAnalysis& a = p.Analysis;
  // Metres per sample.
  const double pitch = core::checkedDiv(1.0, a.InvPitch);
  const int m = a.IRI10mCount;
  ChartSeries s;
  graph::typGraphSeries& line = s.line;
  line.PointCount = m;
  line.Points.assign(at(m) + 1, graph::typGraphPoint{});
  line.LineColor = colour;
  line.LineWidth = 2;
  line.XMin = 0;
  // The x range covers the whole profile length, pitch*PointCount, not just the IRI points; it is
  // 0..1 when there are none.
  line.XMax = m > 0 ? pitch * a.PointCount : 1;
  // The range starts inverted so that the first value sets both ends; with no values the range is
  // 0..1.
  line.YMin = m > 0 ? 1e300 : 0;
  line.YMax = m > 0 ? -1e300 : 1;
  for (int j = 1; j <= m; ++j) {
    const double y = a.IRI10m.Values.at(at(j));
    // With a pitch of 0.25, value 40 sits at x 15.
    line.Points[at(j)] = {j * pitch + 5, y};
    line.YMin = std::min(line.YMin, y);
    line.YMax = std::max(line.YMax, y);
  }
  // Samples per 10 m, halves up; a pitch above 20 m has none and gives no bars.
  const int k = static_cast<int>(std::floor(10.0 / p.ERDHeader.Step + 0.5));
  // With a Step of 0.25, floor(40.5) is 40, so every 40th value becomes a bar, one per 10 m.
  if (k >= 1)
    for (int j = 1; j <= m; j += k) s.bars.emplace_back(line.Points[at(j)].X, line.Points[at(j)].Y);
  // StartKP is converted from km to metres, and an unset StartKP counts as 0.
  s.offset = core::uUnset2Zero(p.ERDHeader.StartKP) * 1000;
  return s;
}

struct Chart {
  int dc = 0;
  graph::PictureBox* report = nullptr;
  graph::PictureBox* measure = nullptr;
  std::vector<double> ticks;  // 1..T
  int T = 0;
  double sy = 0, lo = 0, span = 0, sx = 0;

  // ticks[1] maps to the plot bottom and values rise with sy.
  double Y(double v) const { return kPlotBottom + (v - ticks[1]) * sy; }
  void label(const std::string& s, double x, double y, int orientation, int anchor, graph::typTextBox& box) const {
    std::string font = "ＭＳ ゴシック";
    int size = kTextSize;
    int colour = kBlack;
    graph::DrawStringPos(dc, report, measure, s, x, y, font, size, colour, orientation, box, anchor);
  }
};

void drawAxes(Chart& c) {
  graph::drBox(c.dc, kPlotLeft, kPlotBottom, kPlotLeft + kPlotWidth, kPlotBottom + kPlotHeight, 0, 1, kBlack);
  const double first = c.ticks[1], last = c.ticks[at(c.T)];
  // The tolerance is relative to the last tick: with a last tick of 10 it is 1e-4. The first and
  // last ticks lie on the box edges, so they get no grid line.
  const double eps = std::abs(last) / 100000;
  graph::typTextBox box;
  for (int k = 1; k <= c.T; ++k) {
    const double t = c.ticks[at(k)];
    c.label(core::FormatNumber(t, "0.0") + " ", kPlotLeft, c.Y(t), graph::kHorizontal, 5, box);
    if (std::abs(t - first) <= eps || std::abs(t - last) <= eps) continue;
    graph::drLine(c.dc, kPlotLeft, c.Y(t), kPlotLeft + kPlotWidth, c.Y(t), 0, 1, kGrid);
  }
  box = {};
  double X = 0;
  // Labels mark 10 m windows from lo at their centres. A span of 35 gives labels at X 0, 10 and
  // 20, and at most 999 are drawn.
  for (int n = 0; n < 999 && X + 10 < c.span; ++n, X += 10)
    c.label(core::FormatNumber(c.lo + X, "0.00"), kPlotLeft + (X + 5) * c.sx, 44, graph::kTurnedUp, 1, box);
}

void drawData(const Chart& c, const std::vector<ChartSeries>& series) {
  const int n = static_cast<int>(series.size());
  // The n profiles share each 10 m slot: with n 2 each bar is 5 m wide and profile i is shifted by
  // i*w.
  const double w = 10.0 / n;
  for (int i = 0; i < n; ++i) {
    const ChartSeries& s = series[at(i)];
    for (const auto& [x, y] : s.bars) {
      // x - 5 is the window start; offset - lo moves it from the profile's own origin onto the
      // common axis.
      const double left = s.offset - c.lo + x - 5 + i * w;
      // Each bar rises from the bottom tick to its value.
      graph::flBox(c.dc, kPlotLeft + left * c.sx, c.Y(c.ticks[1]), kPlotLeft + (left + w) * c.sx, c.Y(y), 0, 1, kBlack,
                   s.line.LineColor);
    }
  }
  // The lines over all bars, cut at the plot area.
  for (const ChartSeries& s : series) {
    // Lines with fewer than two points are not drawn.
    if (s.line.PointCount < 2) continue;
    graph::SeriesPlacement place;
    place.origin = s.offset - c.lo;
    // Drawing is clipped in metres to 0..span and in IRI to the tick range.
    place.clipX1 = 0;
    place.clipX2 = c.span;
    place.clipY1 = c.ticks[1];
    place.clipY2 = c.ticks[at(c.T)];
    place.atX = kPlotLeft;
    place.scaleX = c.sx;
    place.atY = kPlotBottom;
    place.fromY = c.ticks[1];
    place.scaleY = c.sy;
    graph::drawSeriesLine(c.dc, s.line, place);
  }
}

}  // namespace

void Print_印刷パターン_v02(mainwindow::frmTop& form, graph::PictureBox* report, graph::PictureBox* measure,
                            core::typProject& project, const std::vector<int>& leftOut) {
  Chart c;
  c.report = report;
  c.measure = measure;
  const SheetBuild build(form, report, "印刷イメージの作成", c.dc);
  try {
    if (!report) core::raise(core::ErrorNumber::InvalidProcedureCall);
    if (!beginSheetPage(c.dc, report)) return;
    graph::flBox(c.dc, 0, 0, 420, 297, 0, 1, kWhite, kWhite);
    graph::drBox(c.dc, 80, 30, 395, 267, 0, 1, kBlack);
    graph::typTextBox box;
    // The text box is reset for each label.
    c.label("IRI", 83, 265, graph::kHorizontal, 0, box = {});
    c.label("KP", 237.5, 31, graph::kHorizontal, 7, box = {});
    c.label("測定日：H99.99.99", 395, 29, graph::kHorizontal, 2, box = {});

    int count = 0;
    std::vector<int> positions;
    std::vector<std::string> names;
    platform::subGetSelectList(form.page6->lstIRI, count, positions, names);
    // Removes the leftOut project positions and lowers count to match.
    dropLeftOut(count, positions, leftOut);
    if (count > 0) {
      std::vector<ChartSeries> series;
      for (int i = 1; i <= count; ++i) {
        const int k = positions[at(i)];
        const QPushButton* button = form.page6->cmdColor_IRI[k - 1];
        const int colour = button ? static_cast<int>(mainwindow::backColor(button)) : kBlack;
        series.push_back(chartSeries(project.Profiles.at(at(k)), colour));
      }
      // The ranges are seeded from the first series, then widened over all series on the common
      // metre axis.
      double ylo = series[0].line.YMin, yhi = series[0].line.YMax;
      double xlo = series[0].offset + series[0].line.XMin, xhi = series[0].offset + series[0].line.XMax;
      for (const ChartSeries& s : series) {
        ylo = std::min(ylo, s.line.YMin);
        yhi = std::max(yhi, s.line.YMax);
        xlo = std::min(xlo, s.offset + s.line.XMin);
        xhi = std::max(xhi, s.offset + s.line.XMax);
      }
      // Equal values everywhere leave no range to scale: the axis then spans one unit either side.
      if (!(yhi > ylo)) {
        // For example, all values 3.0 give an axis from 2 to 4.
        ylo -= 1;
        yhi += 1;
      }
      // Fills c.T and ticks[1..T] covering ylo..yhi, with 5 passed as the count argument.
      graph::autoScaleAxis(ylo, yhi, 5, c.T, c.ticks);
      // The tick range is stretched over the 215-unit plot height.
      c.sy = core::checkedDiv(kPlotHeight, c.ticks[at(c.T)] - c.ticks[1]);
      c.lo = xlo;
      c.span = std::abs(xhi - xlo);
      // The same origin and span are also published in the global axis view.
      graph::gAxisView.XOrigin = c.lo;
      graph::gAxisView.XSpan = c.span;
      c.sx = core::checkedDiv(kPlotWidth, c.span);
      drawAxes(c);
      drawData(c, series);
    }
    report->Refresh();
    graph::EndDrawEMF(c.dc, "IRI図", false);
    c.dc = 0;
    if (QLabel* second = form.lblProgress[1]) second->clear();
  } catch (const std::exception& error) {
    core::ShowErrorBox("Print_印刷パターン_v02", core::errorDescription(error));
  }
}

}  // namespace reports
