#include "graph/waveform_graphs.h"

#include "core/calc_conditions.h"
#include "core/checked_math.h"
#include "core/geometry.h"
#include "core/logs.h"
#include "core/text_routines.h"
#include "graph/axis_scaling.h"
#include "graph/picture_box.h"
#include "graph/plot_target.h"
#include "graph/series_drawing.h"
#include "graph/shapes.h"
#include "graph/text_placement.h"

#include <algorithm>
#include <cmath>

namespace graph {
namespace {

const char* const kModule = "basDraw波形図";
constexpr int kBlack = 0;
constexpr double kUnset = -99999.0;

size_t at(int i) { return static_cast<size_t>(i); }

bool blank(const std::string& text) { return core::Trim(text).empty(); }

// The layout of one graph and the mapping of its axes.
struct Layout {
  double L = 0, B = 0, W = 0, H = 0;  // plot area (L, B) .. (L + W, B + H)
  double xScale = 0, yScale = 0;
  double firstX = 0, lastX = 0, firstY = 0, lastY = 0;
  double tickHeight = 0, titleHeight = 0, xTitleHeight = 0, yTitleRoom = 0;
  int sign = 1;  // -1: the x axis runs from right to left

  double mapX(double x) const { return sign > 0 ? L + (x - firstX) * xScale : (L + W) - (x - firstX) * xScale; }
  double mapY(double y, double bottom) const { return B + (y - bottom) * yScale; }
};

struct Labels {
  typGraphText& title;
  typGraphText& xTitle;
  typGraphText& yTitle;
  typGraphText& xUnit;
  typGraphText& yUnit;
  typGraphText& tick;
};

double textWidth(const PictureBox* picture, const PictureBox* measure, const std::string& text, typGraphText& font) {
  double width = 0, height = 0;
  GetStringSize(picture, measure, text, width, height, font.FontName, font.FontSize, false);
  return width;
}

double lineHeight(const PictureBox* picture, const PictureBox* measure, const std::string& text, typGraphText& font,
                  bool vertical = false) {
  double width = 0, height = 0;
  GetStringSize(picture, measure, text, width, height, font.FontName, font.FontSize, vertical);
  return height;
}

void drawLabel(int dc, PictureBox* picture, PictureBox* measure, const std::string& text, double x, double y,
               typGraphText& font, int orientation, typTextBox& box, int alignment) {
  DrawStringPos(dc, picture, measure, text, x, y, font.FontName, font.FontSize, font.Color, orientation, box,
                alignment);
}

void drawLabel(int dc, PictureBox* picture, PictureBox* measure, const std::string& text, double x, double y,
               typGraphText& font, int orientation, int alignment) {
  typTextBox none;
  drawLabel(dc, picture, measure, text, x, y, font, orientation, none, alignment);
}

// Steps shared by both graphs: layout, plot area and unit labels, y and x ticks with their grid, and
// the frame record.
Layout drawAxes(int dc, PictureBox* picture, PictureBox* measure, int n, const std::vector<typGraphSeries>& series,
                Labels& labels, int nX, const std::vector<double>& xTicks, int nY, const std::vector<double>& yTicks) {
  if (nX < 1 || nY < 1 || xTicks.size() <= at(nX) || yTicks.size() <= at(nY))
    core::raise(core::ErrorNumber::SubscriptOutOfRange);
  Layout g;
  g.firstX = xTicks[1];
  g.lastX = xTicks[at(nX)];
  g.firstY = yTicks[1];
  g.lastY = yTicks[at(nY)];

  // 1. Layout.
  std::string fallbackFace = "ＭＳ ゴシック";
  int fallbackSize = 10;
  double ignored = 0, fallbackTitleHeight = 0;
  GetStringSize(picture, measure, "■■■", ignored, fallbackTitleHeight, fallbackFace, fallbackSize, false);
  g.yTitleRoom = blank(labels.yTitle.Text) ? 0.0 : lineHeight(picture, measure, "Abcdefg", labels.yTitle, true);
  const double unitWidth =
      blank(labels.xUnit.Text) ? 0.0 : textWidth(picture, measure, labels.xUnit.Text + " ", labels.xUnit);
  const double R = std::max(unitWidth, textWidth(picture, measure, "00000", labels.tick));
  double L = 0;
  for (int i = 1; i <= nY; ++i)
    L = std::max(L,
                 2 * g.yTitleRoom + textWidth(picture, measure, FormatByMagnitude(yTicks[at(i)]) + " ", labels.tick));
  g.L = L;
  g.W = picture->ScaleWidth() - (R + L);
  g.xTitleHeight = blank(labels.xTitle.Text) ? 0.0 : lineHeight(picture, measure, "Abcdefg", labels.xTitle);
  g.titleHeight =
      blank(labels.title.Text) ? fallbackTitleHeight : lineHeight(picture, measure, "Abcdefg", labels.title);
  g.tickHeight = lineHeight(picture, measure, "00000", labels.tick);
  g.B = 2 * g.xTitleHeight + 1.5 * g.tickHeight;
  g.H = std::abs(picture->ScaleHeight()) - (2 * g.titleHeight + g.B);
  g.xScale = core::checkedDiv(g.W, g.lastX - g.firstX);
  g.yScale = core::checkedDiv(g.H, g.lastY - g.firstY);

  // 2. Plot area and unit labels.
  flBox(dc, g.L, g.B, g.L + g.W, g.B + g.H, 0, 1, kPlotAreaColor, kPlotAreaColor);
  double w0 = 0, h0 = 0;
  GetStringSize(picture, measure, "0", w0, h0, labels.tick.FontName, labels.tick.FontSize, false);
  if (!blank(labels.xUnit.Text))
    drawLabel(dc, picture, measure, labels.xUnit.Text, g.L + g.W + w0, g.B, labels.xUnit, kHorizontal, 6);
  if (!blank(labels.yUnit.Text))
    drawLabel(dc, picture, measure, labels.yUnit.Text, g.L, g.B + g.H + h0 / 2, labels.yUnit, kHorizontal, 6);

  // 3. y ticks: no grid line at the top tick, nor at minus the top tick (the bottom of a symmetric axis).
  const double tY = std::abs(g.lastY / 100000);
  typTextBox box;
  for (int i = 1; i <= nY; ++i) {
    const double tick = yTicks[at(i)];
    const double Y = g.B + (tick - g.firstY) * g.yScale;
    drawLabel(dc, picture, measure, core::uFormatTrimZero(tick) + " ", g.L, Y, labels.tick, kHorizontal, box, 5);
    if (!(std::abs(tick + g.lastY) <= tY || std::abs(tick - g.lastY) <= tY))
      drLine(dc, g.L, Y, g.L + g.W, Y, 0, 1, kGridColor);
  }

  // 4. x ticks, labelled in metres under the distance display in metres.
  g.sign = gAxisView.X軸反転 != 0 ? -1 : 1;
  double shownMin = 1e30, shownMax = -1e30;
  const double tX = std::abs((g.lastX - g.firstX) / 100000);
  box = {};
  const double labelRow = g.B - 0.5 * g.tickHeight;
  const double toShown = (gAxisView.KP位置表示 != 0 && gAxisView.KP単位 == 0) ? 1000 : 1;
  const double shownSpan = (g.lastX - g.firstX) * toShown;
  for (int i = 1; i <= nX; ++i) {
    const double tick = xTicks[at(i)];
    const double shown = tick * toShown;
    const double d = std::abs(tick - g.firstX);
    double X = g.sign > 0 ? g.L + d * g.xScale : (g.L + g.W) - d * g.xScale;
    shownMin = std::min(shownMin, shown);
    shownMax = std::max(shownMax, shown);
    // The first and last ticks stand at the data's ends, no multiples of the step: rounded, and kept
    // inside the picture.
    const bool end = i == 1 || i == nX;
    const std::string text = end ? axisEndLabel(shown, shownSpan) : core::uFormatTrimZero(shown);
    const double half = end ? textWidth(picture, measure, text, labels.tick) / 2 : 0.0;
    if (end && 2 * half < picture->ScaleWidth())
      X = std::clamp(X, picture->ScaleLeft() + half, picture->ScaleLeft() + picture->ScaleWidth() - half);
    drawLabel(dc, picture, measure, text, X, labelRow, labels.tick, kHorizontal, box, 1);
    if (!(std::abs(tick - g.firstX) <= tX || std::abs(tick - g.lastX) <= tX))
      drLine(dc, X, g.B, X, g.B + g.H, 0, 1, kGridColor);
  }

  // 5. The frame record.
  gCurFrame.Picture = picture;
  gCurFrame.ScaleLeft = picture->ScaleLeft();
  gCurFrame.ScaleTop = picture->ScaleTop();
  gCurFrame.ScaleWidth = picture->ScaleWidth();
  gCurFrame.ScaleHeight = picture->ScaleHeight();
  gCurFrame.PlotLeft = g.L;
  gCurFrame.PlotBottom = g.B;
  gCurFrame.PlotWidth = g.W;
  gCurFrame.PlotHeight = g.H;
  gCurFrame.XMin = shownMin;
  gCurFrame.YMin = g.firstY;
  gCurFrame.XMax = shownMax;
  gCurFrame.YMax = g.lastY;
  gCurFrame.XReversed = g.sign < 0 ? 1 : 0;
  gCurFrame.YReversed = 0;
  gCurFrame.KPDescending = n >= 1 && series.size() > 1 ? series[1].KPDirection : 0;
  return g;
}

// Where a series' points lie along the x axis: at origin + direction * x / 1000 (km); the series'
// start KP and direction, or 0 and +1 under the distance display.
void seriesPosition(const typGraphSeries& one, double& origin, double& direction) {
  const bool distance = gAxisView.KP位置表示 != 0;
  origin = distance ? 0.0 : one.StartKP;
  direction = distance ? 1.0 : (one.KPDirection != 0 ? -1.0 : 1.0);
}

// Frame and titles (drawn over the grid lines that fall on the axis ends).
void drawFrameAndTitles(int dc, PictureBox* picture, PictureBox* measure, const Layout& g, Labels& labels) {
  drBox(dc, g.L, g.B, g.L + g.W, g.B + g.H, 0, 1, kBlack);
  if (!labels.title.Text.empty())
    drawLabel(dc, picture, measure, labels.title.Text, g.L + g.W / 2, g.B + g.H + 0.5 * g.titleHeight, labels.title,
              kHorizontal, 7);
  if (!labels.xTitle.Text.empty())
    drawLabel(dc, picture, measure, labels.xTitle.Text, g.L + g.W / 2, 0.5 * g.xTitleHeight, labels.xTitle, kHorizontal,
              7);
  if (!labels.yTitle.Text.empty())
    drawLabel(dc, picture, measure, labels.yTitle.Text, g.yTitleRoom / 2, g.B + g.H / 2, labels.yTitle, kTurnedUp, 3);
}

// Level lines at +level and -level, each only where it lies within the y axis (bottom .. top tick).
void drawLevelLines(int dc, const Layout& g, double bottom, bool skipZero) {
  for (int i = 1; i <= gMarkerCount && at(i) < gMarkers.size(); ++i) {
    const typMarker& marker = gMarkers[at(i)];
    if (skipZero && marker.Level == 0) continue;
    for (const double level : {marker.Level, -marker.Level}) {
      if (level < bottom || level > g.lastY) continue;
      const double Y = g.B + (level - g.firstY) * g.yScale;
      drLine(dc, g.L, Y, g.L + g.W, Y, 0, 1, marker.Color);
    }
  }
}

// The statistics boxes, side by side from the plot area's right edge leftwards, the last series
// rightmost; lines filled with blanks to the same ANSI length so both edges of a box are straight.
void drawStatisticsBoxes(int dc, PictureBox* picture, PictureBox* measure, const Layout& g, int n,
                         const std::vector<typGraphSeries>& series, typGraphText& tick) {
  double xR = g.L + g.W;
  for (int s = n; s >= 1; --s) {
    const typGraphSeries& one = series[at(s)];
    if (!one.ShowStat) continue;
    const struct {
      const char* label;
      double value;
    } rows[] = {{"Ave:", one.Stat.Mean},
                {"σ :", one.Stat.StdDev},
                {"Max:", one.Stat.Max},
                {"Min:", one.Stat.Min},
                {"IRI:", one.IRIValue}};
    std::string lines[5];
    int c = 0;
    for (int k = 1; k <= 5; ++k)
      if (one.StatFlags[at(k)])
        lines[c++] = rows[k - 1].label +
                     (rows[k - 1].value == core::kUnset ? std::string() : FormatByMagnitude(rows[k - 1].value));
    int m = 0;
    for (const std::string& line : lines) m = std::max(m, core::AnsiLenB(line));
    for (std::string& line : lines) line = core::AnsiLeftB(line + std::string(100, ' '), m);
    for (int k = 1; k <= c; ++k) {
      std::string face = tick.FontName;
      int size = tick.FontSize;
      int colour = one.StatColor;
      typTextBox none;
      DrawStringPos(dc, picture, measure, lines[k - 1], xR, 100 - (0.2 + (k - 1)) * g.tickHeight, face, size, colour,
                    kHorizontal, none, 2);
    }
    xR -= textWidth(picture, measure, lines[0] + " ", tick);
  }
}

}  // namespace

void drawWaveGraph_WithAPI(int dc, PictureBox* picture, PictureBox* measure, int symmetric, int n,
                           std::vector<typGraphSeries>& series, typGraphText& title, typGraphText& xTitle,
                           typGraphText& yTitle, typGraphText& xUnit, typGraphText& yUnit, typGraphText& tickLabel,
                           int nX, const std::vector<double>& xTicks, int nY, const std::vector<double>& yTicks) {
  try {
    if (!picture || series.size() <= at(std::max(n, 0))) core::raise(core::ErrorNumber::SubscriptOutOfRange);
    const PictureFont savedFont = picture->Font();
    Labels labels{title, xTitle, yTitle, xUnit, yUnit, tickLabel};
    const Layout g = drawAxes(dc, picture, measure, n, series, labels, nX, xTicks, nY, yTicks);
    drawFrameAndTitles(dc, picture, measure, g, labels);

    // 7. Series: segments cut at the axis rectangle.
    const double bottom = symmetric == 1 ? -g.lastY : g.firstY;
    for (int s = 1; s <= n; ++s) {
      const typGraphSeries& one = series[at(s)];
      // Metres along the series, kilometres along the axis.
      SeriesPlacement place{.divisor = 1000,
                            .clipX1 = g.firstX,
                            .clipY1 = bottom,
                            .clipX2 = g.lastX,
                            .clipY2 = g.lastY,
                            .atX = g.sign > 0 ? g.L : g.L + g.W,
                            .fromX = g.firstX,
                            .scaleX = g.sign > 0 ? g.xScale : -g.xScale,
                            .atY = g.B,
                            .fromY = bottom,
                            .scaleY = g.yScale};
      seriesPosition(one, place.origin, place.direction);
      place.origin += place.direction * one.XOffset / place.divisor;
      drawSeriesLine(dc, one, place);
    }

    // 8. Level lines.
    drawLevelLines(dc, g, bottom, true);

    // 9. Statistics boxes; 10. finish.
    drawStatisticsBoxes(dc, picture, measure, g, n, series, tickLabel);
    picture->Refresh();
    picture->Font() = savedFont;
  } catch (const std::exception&) {
    core::ErrLogWrite(kModule, "drawWaveGraph_WithAPI");
  }
}

void drawIriBoxGraph_WithAPI(int dc, PictureBox* picture, PictureBox* measure, int n,
                             std::vector<typGraphSeries>& series, typGraphText& title, typGraphText& xTitle,
                             typGraphText& yTitle, typGraphText& xUnit, typGraphText& yUnit, typGraphText& tickLabel,
                             int nX, const std::vector<double>& xTicks, int nY, const std::vector<double>& yTicks) {
  try {
    if (!picture || series.size() <= at(std::max(n, 0))) core::raise(core::ErrorNumber::SubscriptOutOfRange);
    const PictureFont savedFont = picture->Font();
    Labels labels{title, xTitle, yTitle, xUnit, yUnit, tickLabel};
    const Layout g = drawAxes(dc, picture, measure, n, series, labels, nX, xTicks, nY, yTicks);

    // 6. Level lines before the frame and the boxes, which cover them.
    drawLevelLines(dc, g, g.firstY, false);
    drawFrameAndTitles(dc, picture, measure, g, labels);

    // 8. One box per section and profile, the n profiles side by side within the section; unset
    // sections are left out and every box is kept inside the plot area.
    for (int i = 1; i <= n; ++i) {
      const typGraphSeries& one = series[at(i)];
      double origin = 0, direction = 1;
      seriesPosition(one, origin, direction);
      // A profile's solid boxes are drawn together as the pixels they cover (hatched ones at once:
      // all are of the profile's colour, so the order among them does not show).
      SeriesBoxes boxes(dc, one.LineWidth, one.LineColor);
      for (int j = 1; j <= one.PointCount && at(j) < one.Points.size(); ++j) {
        const typGraphPoint& point = one.Points[at(j)];
        if (point.Y == kUnset) continue;
        const double len = point.SectionLength;
        const double b = len / n / 1000;
        double a = origin + direction * point.X / 1000;
        if (g.sign > 0 && direction < 0) a -= len / 1000;
        if (g.sign < 0 && direction > 0) a += len / 1000;
        double e = 0;
        if (g.sign > 0) {
          a += b * (i - 1);
          e = a + b;
        } else {
          a -= b * (i - 1);
          e = a - b;
        }
        const double xa = std::clamp(g.mapX(a), g.L, g.L + g.W);
        const double xe = std::clamp(g.mapX(e), g.L, g.L + g.W);
        const double top = std::clamp(g.B + (point.Y - g.firstY) * g.yScale, g.B, g.B + g.H);
        if (xa == xe || top == g.B) continue;
        if (point.ShortSection == 0)
          boxes.box(xa, g.B, xe, top);
        else if (core::g計算条件.IRI短区間 == 0)
          drBoxHatch(dc, xa, g.B, xe, top, 0, one.LineWidth, one.LineColor, one.LineColor, 3);
      }
    }

    drawStatisticsBoxes(dc, picture, measure, g, n, series, tickLabel);
    picture->Refresh();
    picture->Font() = savedFont;
  } catch (const std::exception&) {
    core::ErrLogWrite(kModule, "drawIriBoxGraph_WithAPI");
  }
}

void ClearGraphSeries(int& count, std::vector<typGraphSeries>& series) {
  if (count < 1) {
    count = 0;
    return;
  }
  if (series.size() <= at(count)) core::raise(core::ErrorNumber::SubscriptOutOfRange);
  series.clear();
  series.shrink_to_fit();
  count = 0;
}

}  // namespace graph
