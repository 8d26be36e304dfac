/*
 * Lays out and draws a graph with a logarithmic x axis and either a logarithmic or a linear y
 * axis, on a device context handed over by runPlotter. The DrawGraph2D_ routines give runPlotter
 * the target, runPlotter calls the matching _WithAPI routine with a device context, and that
 * routine runs the shared worker drawLogGraph, logging any std::exception instead of passing it
 * on. The worker takes the data ranges from the series' stored bounds, rounds them to tick values,
 * sizes the margins from measured label text, then draws the background, labels, grid, frame and
 * titles, and the series last.
 */
#include "graph/log_graphs.h"

#include "core/checked_math.h"
#include "core/geometry.h"
#include "core/logs.h"
#include "core/settings.h"
#include "core/text_routines.h"
#include "graph/axis_scaling.h"
#include "graph/canvas_conversion.h"
#include "graph/picture_box.h"
#include "graph/plot_target.h"
#include "graph/shapes.h"
#include "graph/text_placement.h"

#include <algorithm>
#include <array>
#include <functional>

namespace graph {
namespace {

const char* const kModule = "basDraw波形図";
constexpr int kBlack = 0;
// Octave boundaries in metres; band i lies between boundary i and boundary i - 1.
constexpr std::array<double, 10> kOctaveBoundary = {102.4, 51.2, 25.6, 12.8, 6.4, 3.2, 1.6, 0.8, 0.4, 0.2};

// Converts a 1-based index to a vector subscript; the series and tick vectors leave element 0
// unused.
size_t at(int i) { return static_cast<size_t>(i); }
bool blank(const std::string& text) { return core::Trim(text).empty(); }

enum class YAxis { Log, Linear };

void drawLogGraph(YAxis yAxis, int dc, PictureBox* picture, PictureBox* measure, int count,
                  std::vector<typGraphSeries>& series, LogGraphLabels& labels, const LogGraphRanges& ranges,
                  int showMaximum) {
  // A count of 0 draws nothing, not even axes, and does not refresh the picture.
  if (count == 0) return;
  // Series 1..count must all exist: the loops below index up to count with no further checks.
  if (!picture || series.size() <= at(count)) core::raise(core::ErrorNumber::SubscriptOutOfRange);
  picture->Font().Name = "ＭＳ ゴシック";
  picture->Font().Size = 8;

  // 2. Data ranges from the series' stored bounds; the maximum shown is the data's own, taken before
  // a flat range is widened.
  double xMin = series[1].XMin, xMax = series[1].XMax, yMin = series[1].YMin, yMax = series[1].YMax;
  for (int i = 2; i <= count; ++i) {
    const typGraphSeries& one = series[at(i)];
    xMin = core::uMin(xMin, one.XMin);
    xMax = core::uMax(xMax, one.XMax);
    yMin = core::uMin(yMin, one.YMin);
    yMax = core::uMax(yMax, one.YMax);
  }
  // Kept before the flat-range widening and the user's y maximum, so "Max:" shows the data's real
  // maximum.
  const double dataMax = yMax;
  // A flat range would make the log span 0 and the scale factors divide by zero; widening by 1
  // turns xMin = xMax = 5 into 5..6.
  if (xMin == xMax) xMax = xMin + 1;
  if (yMin == yMax) yMax = yMin + 1;
  // Only the y maximum and the x bounds can be overridden; the y minimum always comes from the
  // data.
  if (!ranges.text2.empty()) yMax = core::uCDbl(ranges.text2);
  if (!ranges.text4.empty()) xMin = core::uCDbl(ranges.text4);
  if (!ranges.text5.empty()) xMax = core::uCDbl(ranges.text5);

  // 3. Axis values.
  int nX = 0, nY = 0;
  std::vector<double> xTicks, yTicks;
  autoScaleLogAxis(xMin, xMax, nX, xTicks);
  if (yAxis == YAxis::Log)
    autoScaleLogAxis(yMin, yMax, nY, yTicks);
  else
    autoScaleAxis(yMin, yMax, 5, nY, yTicks);
  // The tick arrays are 1-based with nX and nY entries; the first and last ticks replace the
  // range, so the plot spans whole tick intervals.
  xMin = xTicks[1];
  xMax = xTicks[at(nX)];
  yMin = yTicks[1];
  yMax = yTicks[at(nY)];

  // 4. Text sizes.
  const auto size = [&](const std::string& text, typGraphText& font, bool vertical, double& width, double& height) {
    GetStringSize(picture, measure, text, width, height, font.FontName, font.FontSize, vertical);
  };
  double w = 0, hSym = 0;
  std::string symFace = "ＭＳ ゴシック";
  int symSize = 10;
  // The height of three square symbols is the least title band (hTitle starts from it).
  GetStringSize(picture, measure, "■■■", w, hSym, symFace, symSize, false);
  double hYCap = 0;
  // The turned-up sample gives the y caption's thickness; a blank caption leaves it 0 and so takes
  // no margin.
  if (!blank(labels.yCaption.Text)) size("Abcdefg", labels.yCaption, true, w, hYCap);
  double wNum = 0, hNum = 0;
  // A five-digit sample sets the number size, used for the right margin and the space below the
  // plot.
  size("00000", labels.number, false, wNum, hNum);
  double wXUnit = 0, h = 0;
  if (!blank(labels.xUnit.Text)) size(labels.xUnit.Text + " ", labels.xUnit, false, wXUnit, h);
  // Right margin: room for the x unit label or one number, whichever is wider.
  const double rightM = core::uMax(wXUnit, wNum);
  double leftM = 0;
  // Left margin: the widest y tick label with a trailing space, plus twice the y caption's
  // thickness.
  for (int i = 1; i <= nY; ++i) {
    double width = 0;
    size(FormatByMagnitude(yTicks[at(i)]) + " ", labels.number, false, width, h);
    leftM = std::max(leftM, 2 * hYCap + width);
  }
  double hXCap = 0;
  if (!blank(labels.xCaption.Text)) size("Abcdefg", labels.xCaption, false, w, hXCap);
  double hTitle = hSym;
  if (!blank(labels.title.Text)) size("Abcdefg", labels.title, false, w, hTitle);

  // 5. Plot rectangle; 6. mapping.
  const double x0 = leftM;
  // The layout is a 0..100 logical square in which y grows upwards: y0 is the bottom margin and
  // the titles sit above y0 + ph. With leftM 12 and rightM 6, pw is 82.
  const double pw = 100 - (x0 + rightM);
  const double y0 = 2 * hXCap + 1.5 * hNum;
  const double ph = 100 - (y0 + 2 * hTitle);
  // Logical units per decade: xMin 0.1 to xMax 100 is three decades, so a pw of 81 gives kx = 27.
  const double kx = core::checkedDiv(pw, core::Log10(xMax) - core::Log10(xMin));
  const double ky = yAxis == YAxis::Log ? core::checkedDiv(ph, core::Log10(yMax) - core::Log10(yMin))
                                        : core::checkedDiv(ph, yMax - yMin);
  // The logarithms of the lower bounds once, not per point: long spectra are mapped point by point.
  const double logXMin = core::Log10(xMin);
  const double logYMin = yAxis == YAxis::Log ? core::Log10(yMin) : 0.0;
  // With the numbers above, x = 1 maps to x0 + (0 − (−1)) × 27 = x0 + 27.
  const auto X = [&](double x) { return x0 + (core::Log10(x) - logXMin) * kx; };
  const auto Y = [&](double y) {
    return yAxis == YAxis::Log ? y0 + (core::Log10(y) - logYMin) * ky : y0 + (y - yMin) * ky;
  };
  // One pixel in logical units, for the few-pixel gaps between the labels and the plot edges.
  const double px = ConvertPixel2User_forWidth(picture, 1);
  const double py = ConvertPixel2User_forHeight(picture, 1);

  const auto label = [&](const std::string& text, double x, double y, typGraphText& font, int orientation,
                         typTextBox& box, int alignment) {
    DrawStringPos(dc, picture, measure, text, x, y, font.FontName, font.FontSize, font.Color, orientation, box,
                  alignment);
  };
  const auto single = [&](const std::string& text, double x, double y, typGraphText& font, int orientation,
                          int alignment) {
    // Each single label gets a fresh box of its own, not shared with any other label.
    typTextBox none;
    label(text, x, y, font, orientation, none, alignment);
  };

  // 7. Unit labels.
  if (!blank(labels.xUnit.Text)) single(labels.xUnit.Text, x0 + pw + 5 * px, y0, labels.xUnit, kHorizontal, 6);
  if (!blank(labels.yUnit.Text)) single(labels.yUnit.Text, x0, y0 + ph + 5 * py, labels.yUnit, kHorizontal, 6);

  // 8. Background: the octave bands in their colours (not limited to the plot), or the plot shaded.
  const bool bands = core::g表示オプション.gPSD色分け表示;
  const auto bandEdges = [&](int i, double& xA, double& xB) {
    // Band edges are the octave boundaries in metres, or their reciprocals when gPSD周波数表示 is
    // non-zero; band 1 runs from 102.4 to 51.2, or from 1/102.4 to 1/51.2.
    if (core::g表示オプション.gPSD周波数表示 == 0) {
      xA = X(kOctaveBoundary[at(i)]);
      xB = X(kOctaveBoundary[at(i - 1)]);
    } else {
      xA = X(1 / kOctaveBoundary[at(i)]);
      xB = X(1 / kOctaveBoundary[at(i - 1)]);
    }
  };
  if (bands) {
    // Nine bands from the ten boundaries, each filled in its gOctColor entry 1..9.
    for (int i = 1; i <= 9; ++i) {
      double xA = 0, xB = 0;
      bandEdges(i, xA, xB);
      const int colour = core::g表示オプション.gOctColor[at(i)];
      flBox(dc, xA, y0, xB, y0 + ph, 0, 1, colour, colour);
    }
  } else {
    flBox(dc, x0, y0, x0 + pw, y0 + ph, 0, 1, kBlack, kPlotAreaColor);
  }

  // 9. Maximum.
  if (showMaximum != 0)
    single("Max:" + FormatByMagnitude(dataMax), x0 + pw, y0 + ph + 5 * py, labels.number, kHorizontal, 8);

  // 10. y axis: labels sharing one overlap box, grid lines, minor lines between decades (log axis).
  typTextBox box;
  // Each y tick gets its label and grid line; on a log axis lines at 2..9 times the tick are added
  // before the next tick (0.01 adds 0.02 to 0.09), none after the last.
  for (int i = 1; i <= nY; ++i) {
    const double v = yTicks[at(i)];
    // A log axis labels its ticks in exponent form, a linear axis by FormatByMagnitude.
    const std::string text = yAxis == YAxis::Log ? core::FormatNumber(v, "0.00e+00") : FormatByMagnitude(v);
    label(text, x0 - 5 * px, Y(v), labels.number, kHorizontal, box, 5);
    drLine(dc, x0, Y(v), x0 + pw, Y(v), 0, 1, kGridColor);
    if (yAxis == YAxis::Log && i < nY)
      for (int k = 2; k <= 9; ++k) drLine(dc, x0, Y(k * v), x0 + pw, Y(k * v), 0, 1, kGridColor);
  }

  // 11. x axis.
  box = {};
  // Each x tick likewise adds minor lines at 2..9 times its value, up to the last tick; the x
  // labels share the overlap box, which was emptied after the y labels.
  for (int i = 1; i <= nX; ++i) {
    const double v = xTicks[at(i)];
    // Ticks at or below 0.1 get three decimals, so 0.01 does not print as 0; larger ticks print as
    // integers.
    label(core::FormatNumber(v, v <= 0.1 ? "0.000" : "0"), X(v), y0 - 10 * py, labels.number, kHorizontal, box, 1);
    drLine(dc, X(v), y0, X(v), y0 + ph, 0, 1, kGridColor);
    if (i < nX)
      for (int k = 2; k <= 9; ++k) drLine(dc, X(k * v), y0, X(k * v), y0 + ph, 0, 1, kGridColor);
  }

  // 12. Frame; 13. titles.
  drBox(dc, x0, y0, x0 + pw, y0 + ph, 0, 1, kBlack);
  if (!labels.title.Text.empty())
    single(labels.title.Text, x0 + pw / 2, y0 + ph + 0.5 * hTitle, labels.title, kHorizontal, 7);
  if (!labels.xCaption.Text.empty())
    single(labels.xCaption.Text, x0 + pw / 2, 0.5 * hXCap, labels.xCaption, kHorizontal, 7);
  if (!labels.yCaption.Text.empty())
    single(labels.yCaption.Text, hYCap / 2, y0 + ph / 2, labels.yCaption, kTurnedUp, 3);

  // 14. Band names.
  if (bands)
    for (int i = 1; i <= 9; ++i) {
      double xA = 0, xB = 0;
      bandEdges(i, xA, xB);
      // Band names are centred between their edges, just above the bottom of the plot.
      single(std::to_string(i) + "-OCT", (xA + xB) / 2, y0 + 5 * py, labels.number, kHorizontal, 7);
    }

  // 15. Series, last: every point, nothing clipped (a point whose logarithm is undefined stops here).
  // One line per series, which the drawing layer reduces to the target's pixel columns; what was
  // collected before an error is still drawn when the line goes out of scope. A point whose value
  // is unset is empty: the line breaks there.
  for (int s = 1; s <= count; ++s) {
    const typGraphSeries& one = series[at(s)];
    // lastPoint caps the loop at the points the storage actually holds, so a PointCount larger
    // than the storage is not read past its end.
    const int last = one.lastPoint();
    // A series with fewer than two readable points is skipped.
    if (last < 2) continue;
    SeriesLine line(dc, 0, 1, one.LineColor);
    // Starts broken so the first set point opens a stroke with moveTo. Values 3, unset, 5, 6 give
    // a move to 3, then a move to 5 and a segment to 6.
    bool broken = true;
    for (int j = 1; j <= last; ++j) {
      const double y = one.pointY(j);
      if (y == core::kUnset) {
        broken = true;
        continue;
      }
      if (broken)
        line.moveTo(X(one.pointX(j)), Y(y));
      else
        line.lineTo(X(one.pointX(j)), Y(y));
      broken = false;
    }
  }
  // Schedules a repaint of the picture; the drawing itself is already in place.
  picture->Refresh();
}

}  // namespace

void drawGraph_LogLog_WithAPI(int dc, PictureBox* picture, PictureBox* measure, int count,
                              std::vector<typGraphSeries>& series, LogGraphLabels& labels, const LogGraphRanges& ranges,
                              int showMaximum) {
  try {
    // Any std::exception ends this graph with a log entry; whatever was drawn before it stays.
    drawLogGraph(YAxis::Log, dc, picture, measure, count, series, labels, ranges, showMaximum);
  } catch (const std::exception&) {
    core::ErrLogWrite(kModule, "drawGraph_LogLog_WithAPI");
  }
}

void drawGraph_XLogYLiner_WithAPI(int dc, PictureBox* picture, PictureBox* measure, int count,
                                  std::vector<typGraphSeries>& series, LogGraphLabels& labels,
                                  const LogGraphRanges& ranges, int showMaximum) {
  try {
    drawLogGraph(YAxis::Linear, dc, picture, measure, count, series, labels, ranges, showMaximum);
  } catch (const std::exception&) {
    core::ErrLogWrite(kModule, "drawGraph_XLogYLiner_WithAPI");
  }
}

void DrawGraph2D_LogLog(PictureBox* picture, PictureBox* measure, int count, std::vector<typGraphSeries>& series,
                        LogGraphLabels labels, const LogGraphRanges& ranges, int showMaximum) {
  // The labels are a copy here and go by reference into the worker, so the caller's labels are
  // never changed.
  runPlotter(picture, count, labels.title.Text, "DrawGraph2D_LogLog", [&](int dc) {
    drawGraph_LogLog_WithAPI(dc, picture, measure, count, series, labels, ranges, showMaximum);
  });
}

void DrawGraph2D_XLogYLiner(PictureBox* picture, PictureBox* measure, int count, std::vector<typGraphSeries>& series,
                            LogGraphLabels labels, const LogGraphRanges& ranges, int showMaximum) {
  runPlotter(picture, count, labels.title.Text, "DrawGraph2D_XLogYLiner", [&](int dc) {
    drawGraph_XLogYLiner_WithAPI(dc, picture, measure, count, series, labels, ranges, showMaximum);
  });
}

}  // namespace graph
