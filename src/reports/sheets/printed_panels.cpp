/*
 * Draws framed graph panels on a page-file device context: a vertical scale with labels, grey grid
 * lines, the series clipped to the scale and marker level lines. Both variants take the series'
 * extent with extentOf and build vertical ticks, mirrored about zero where the scale must be
 * symmetric. They then map data to the page through a PanelMapping and draw the frame, labels,
 * grid, series and markers in that order. Print_Profile_v01 also publishes its x origin and span
 * in gAxisView and grids x with tenUnitTicks. Errors are caught and shown, so one failed panel
 * leaves the rest of the sheet to be drawn.
 */
#include "reports/sheets/printed_panels.h"

#include "core/checked_math.h"
#include "core/logs.h"
#include "core/run_time_error.h"
#include "core/text_routines.h"
#include "graph/series_drawing.h"
#include "graph/shapes.h"
#include "graph/text_placement.h"

#include <cmath>

namespace reports {
namespace {

const int kGrey = core::RGB(150, 150, 150);
constexpr int kBlack = 0;

size_t at(int i) { return static_cast<size_t>(i); }

// The extent of the series 1..count: smallest start and lower bound, largest end and upper bound.
struct Extent {
  double xMin = 0, xMax = 0, yLow = 0, yHigh = 0;
};
// Needs index count in the vector (element 0 unused). Each bound is passed through core::checked
// before it is compared.
Extent extentOf(const std::vector<graph::typGraphSeries>& series, int count, bool withOffset) {
  if (series.size() <= at(count)) core::raise(core::ErrorNumber::SubscriptOutOfRange);
  Extent e;
  for (int s = 1; s <= count; ++s) {
    const graph::typGraphSeries& one = series[at(s)];
    const double offset = withOffset ? one.XOffset : 0.0;
    const double start = offset + one.XMin, end = offset + one.XMax;
    for (const double v : {start, end, one.YMin, one.YMax}) core::checked(v);
    // The test s == 1 seeds every bound from the first series, so the zero defaults of Extent
    // never take part.
    if (s == 1 || start < e.xMin) e.xMin = start;
    if (s == 1 || end > e.xMax) e.xMax = end;
    if (s == 1 || one.YMin < e.yLow) e.yLow = one.YMin;
    if (s == 1 || one.YMax > e.yHigh) e.yHigh = one.YMax;
  }
  return e;
}

// The ticks 0 = P(1) .. P(np) mirrored about zero: -P(np) .. -P(1), P(2) .. P(np), 1-based.
std::vector<double> mirrored(int np, const std::vector<double>& p) {
  std::vector<double> s(1, 0.0);
  for (int i = np; i >= 1; --i) s.push_back(-p[at(i)]);
  for (int i = 2; i <= np; ++i) s.push_back(p[at(i)]);
  return s;
}

// The segments of one series from point 1 to its last, each cut at the clip box (data values, the
// series' x shifted by `shift`) and drawn mapped by the panel's scale, as one line reduced to the
// page's pixel columns.
struct PanelMapping {
  // The page point (x, y) shows the data point (firstX, firstY); kx and ky are page units per data
  // unit.
  double x = 0, y = 0, kx = 0, ky = 0, firstX = 0, firstY = 0;
  // For example, x = 28, firstX = 0 and kx = 3.7 put u = 10 at 65.
  double mapX(double u) const { return x + (u - firstX) * kx; }
  double mapY(double v) const { return y + (v - firstY) * ky; }
};
void drawSeries(int device, const graph::typGraphSeries& one, double shift, double clipX1, double clipY1, double clipX2,
                double clipY2, const PanelMapping& m) {
  const graph::SeriesPlacement place{.origin = shift,
                                     .clipX1 = clipX1,
                                     .clipY1 = clipY1,
                                     .clipX2 = clipX2,
                                     .clipY2 = clipY2,
                                     .atX = m.x,
                                     .fromX = m.firstX,
                                     .scaleX = m.kx,
                                     .atY = m.y,
                                     .fromY = m.firstY,
                                     .scaleY = m.ky};
  graph::drawSeriesLine(device, one, place);
}

// The value labels to the left of the frame, each left out when it would overlap the one before.
void drawLabel(int device, const graph::PictureBox* picture, const graph::PictureBox* measure, const std::string& text,
               double x, double y, int size, graph::typTextBox& box) {
  std::string font = "ＭＳ ゴシック";
  int colour = kBlack;
  graph::DrawStringPos(device, picture, measure, text, x, y, font, size, colour, graph::kHorizontal, box, 5);
}

}  // namespace

// Element 0 is a placeholder, and i starts at 0, so ticks[1] is 0. A span of 95 gives 0..100 (nx =
// 11); a span of 0 gives just {_, 0}.
std::vector<double> tenUnitTicks(double span) {
  std::vector<double> ticks(1, 0.0);
  for (int i = 0;; ++i) {
    // Stops after 999 ticks (up to 9980). A NaN span never satisfies the >= test below, so it
    // always ends here.
    if (i >= 999) core::raise(core::ErrorNumber::SubscriptOutOfRange);
    ticks.push_back(i * 10.0);
    if (ticks.back() >= span) return ticks;
  }
}

void Print_Profile(int device, const graph::PictureBox* picture, const graph::PictureBox* measure, double x, double y,
                   double w, double h, int seriesCount, std::vector<graph::typGraphSeries>& series) {
  if (seriesCount <= 0) return;
  try {
    // Unlike Print_Profile_v01, this panel ignores XOffset and places every series by its own x
    // values.
    const Extent e = extentOf(series, seriesCount, false);
    // The scale reaches the largest magnitude on either side of zero, so that it can be mirrored.
    const double top = core::uMax(std::abs(e.yLow), std::abs(e.yHigh));
    int nx = 0, np = 0;
    std::vector<double> xt, p;
    graph::autoScaleAxis(e.xMin, e.xMax, 7, nx, xt);
    // The last tick is pulled to the data's end, so the right edge of the frame is where the
    // series end rather than a rounded value.
    xt[at(nx)] = e.xMax;
    graph::autoScaleAxis(0, top, 2, np, p);
    const std::vector<double> s = mirrored(np, p);
    const int ns = 2 * np - 1;
    // The first x tick and the lowest mirrored tick, -P(np), sit at the panel's bottom-left
    // corner.
    const PanelMapping m{x,     y,   core::checkedDiv(w, xt[at(nx)] - xt[1]), core::checkedDiv(h, s[at(ns)] - s[1]),
                         xt[1], s[1]};

    graph::drBox(device, x, y, x + w, y + h, 0, 2, kBlack);
    // The tolerance is scaled to the top tick, so that the comparisons below are not thrown off by
    // rounding in the tick values.
    const double eps = std::abs(s[at(ns)]) / 100000;
    graph::typTextBox box;
    for (int i = 1; i <= ns; ++i) {
      const double yi = m.mapY(s[at(i)]);
      drawLabel(device, picture, measure, core::FormatNumber(s[at(i)], "0.0") + " ", x, yi, 25, box);
      // Skips the ticks at -top and +top, where the frame is already drawn. s[i] + s[ns] is zero
      // only at the bottom tick.
      if (std::abs(s[at(i)] + s[at(ns)]) > eps && std::abs(s[at(i)] - s[at(ns)]) > eps)
        graph::drLine(device, x, yi, x + w, yi, 0, 1, kGrey);
    }
    // Only the inner x ticks get grid lines, because the first and last fall on the frame.
    for (int i = 2; i <= nx - 1; ++i) {
      const double xi = m.mapX(xt[at(i)]);
      graph::drLine(device, xi, y, xi, y + h, 0, 1, kGrey);
    }
    for (int k = 1; k <= seriesCount; ++k)
      drawSeries(device, series[at(k)], 0.0, xt[1], -s[at(ns)], xt[at(nx)], s[at(ns)], m);
    // Each marker is drawn at both +Level and -Level. The count is also held to the vector's size.
    for (int k = 1; k <= graph::gMarkerCount && at(k) < graph::gMarkers.size(); ++k) {
      const graph::typMarker& marker = graph::gMarkers[at(k)];
      for (const double v : {marker.Level, -marker.Level})
        graph::drLine(device, x, m.mapY(v), x + w, m.mapY(v), 0, 1, marker.Color);
    }
  } catch (const std::exception& error) {
    core::ShowErrorBox("Print_Profile", core::errorDescription(error));
  }
}

void Print_Profile_v01(int device, const graph::PictureBox* picture, const graph::PictureBox* measure, int mode,
                       double x, double y, double w, double h, int seriesCount,
                       std::vector<graph::typGraphSeries>& series, const graph::typAxisScale& scale) {
  if (seriesCount <= 0) return;
  try {
    // Here each series is placed at its XOffset, so the extent covers the shifted ranges.
    const Extent e = extentOf(series, seriesCount, true);
    int nDummy = 0, np = 0;
    std::vector<double> dummy, s;
    if (mode == 1) {
      std::vector<double> p;
      // Ticks run from 0 to the largest magnitude; after mirroring, np becomes the mirrored count,
      // so ns below is right for both modes.
      graph::GetAxisTicks(0, 0, 0, core::uMax(std::abs(e.yLow), std::abs(e.yHigh)), 5, 5, scale, nDummy, dummy, np, p);
      s = mirrored(np, p);
      np = 2 * np - 1;
    } else {
      graph::GetAxisTicks(0, 0, e.yLow, e.yHigh, 5, 5, scale, nDummy, dummy, np, s);
    }
    const int ns = np;

    // The earliest shifted start becomes x = 0 of the panel; each series is then shifted by
    // XOffset - origin.
    const double origin = e.xMin;
    const double span = std::abs(e.xMax - origin);
    graph::gAxisView.XOrigin = origin;
    graph::gAxisView.XSpan = span;
    const std::vector<double> xt = tenUnitTicks(span);
    const int nx = static_cast<int>(xt.size()) - 1;
    // firstX is 0 because the shift already moved the origin to 0; the last ten-unit tick spans
    // the full width.
    const PanelMapping m{x, y, core::checkedDiv(w, xt[at(nx)]), core::checkedDiv(h, s[at(ns)] - s[1]), 0.0, s[1]};

    graph::drBox(device, x, y, x + w, y + h, 0, 1, kBlack);
    const double eps = std::abs(s[at(ns)]) / 100000;
    graph::typTextBox box;
    for (int i = 1; i <= ns; ++i) {
      const double yi = m.mapY(s[at(i)]);
      drawLabel(device, picture, measure, core::uFormatTrimZero(s[at(i)]) + " ", x, yi, 10, box);
      // No grid line at the lowest and highest ticks, which lie on the frame.
      if (std::abs(s[at(i)] - s[1]) > eps && std::abs(s[at(i)] - s[at(ns)]) > eps)
        graph::drLine(device, x, yi, x + w, yi, 0, 1, kGrey);
    }
    for (int i = 2; i <= nx - 1; ++i) {
      const double xi = m.mapX(xt[at(i)]);
      graph::drLine(device, xi, y, xi, y + h, 0, 1, kGrey);
    }
    for (int k = 1; k <= seriesCount; ++k) {
      const graph::typGraphSeries& one = series[at(k)];
      drawSeries(device, one, one.XOffset - origin, 0.0, s[1], xt[at(nx)], s[at(ns)], m);
    }
    for (int k = 1; k <= graph::gMarkerCount && at(k) < graph::gMarkers.size(); ++k) {
      const graph::typMarker& marker = graph::gMarkers[at(k)];
      const double v = marker.Level;
      // A zero level is skipped, since it has no distinct upper and lower line.
      if (v == 0) continue;
      // Each half is drawn only inside the scale. On a scale of -10..10, a level of 12 draws
      // nothing and a level of 5 draws at 5 and -5.
      if (v <= s[at(ns)]) graph::drLine(device, x, m.mapY(v), x + w, m.mapY(v), 0, 2, marker.Color);
      if (-v >= s[1]) graph::drLine(device, x, m.mapY(-v), x + w, m.mapY(-v), 0, 2, marker.Color);
    }
  } catch (const std::exception& error) {
    core::ShowErrorBox("Print_Profile_v01", core::errorDescription(error));
  }
}

}  // namespace reports
