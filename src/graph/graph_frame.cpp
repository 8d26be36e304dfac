/*
 * Defines the shared frames, axis view and marker list the graphs use, builds a graph series from
 * a profile's 1-based values, and converts between pointer positions, data coordinates and picture
 * pixels through a frame. SetGraphSeries copies the values into its own Points list, while
 * LinkGraphSeries only stores the caller's vector. Both go through setSeriesFields, which checks
 * the vector's size and fills the ranges and statistics.
 */
#include "graph/graph_frame.h"

#include "core/checked_math.h"
#include "core/logs.h"
#include "core/text_routines.h"

#include <cmath>

namespace graph {

typGraphFrame gCurFrame;
typGraphFrame gFrameProfile;
typGraphFrame gFrameFilter;
std::array<typGraphFrame, 12> gFrameOct;
std::array<typGraphFrame, 12> gFrameBand;
std::array<typGraphFrame, 14> gFrameIRI;
std::array<typGraphFrame, 7> gFrame3波長;
std::array<typGraphFrame, 11> gFrameS波;
std::array<typGraphFrame, 12> gFrameM波;
std::array<typGraphFrame, 11> gFrame理想形状;
typAxisView gAxisView;
int gMarkerCount = 0;
// One element from the start, while the marker count is still 0.
std::vector<typMarker> gMarkers(1);

namespace {

// What both series builders set: the count, the x range from the pitch, the y range, the
// statistics and the IRI value. Returns the pitch (1 / pointsPerMetre).
double setSeriesFields(int count, double pointsPerMetre, const std::vector<double>& values, double yLow, double yHigh,
                       const core::typStat& stat, double iriValue, typGraphSeries& series) {
  // The spacing between points along x. For example, 4 points per metre gives a pitch of 0.25 m,
  // and 5 points then give XMax = 4 × 0.25 = 1.0.
  const double pitch = core::checkedDiv(1.0, pointsPerMetre);
  // Values are read at indices 1..count, so the vector needs count + 1 elements. For example,
  // count 3 needs 4. A count of 0 or less skips the check.
  if (count > 0 && values.size() <= static_cast<size_t>(count)) core::raise(core::ErrorNumber::SubscriptOutOfRange);
  series.PointCount = count;
  series.XMin = 0;
  series.XMax = (count - 1) * pitch;
  series.YMin = yLow;
  series.YMax = yHigh;
  series.Stat = stat;
  series.IRIValue = iriValue;
  return pitch;
}

}  // namespace

void SetGraphSeries(int count, double pointsPerMetre, const std::vector<double>& values, double yLow, double yHigh,
                    const core::typStat& stat, double iriValue, typGraphSeries& series) {
  const double pitch = setSeriesFields(count, pointsPerMetre, values, yLow, yHigh, stat, iriValue, series);
  // The series now holds its own copy of the values and no longer refers to any caller's vector.
  series.Values = nullptr;
  // Element 0 stays default-constructed so that point i sits at index i. A negative count still
  // leaves that one element.
  series.Points.assign(static_cast<size_t>(std::max(count, 0)) + 1, typGraphPoint{});
  for (int i = 1; i <= count; ++i) {
    typGraphPoint& point = series.Points[static_cast<size_t>(i)];
    point.X = (i - 1) * pitch;
    point.Y = values[static_cast<size_t>(i)];
  }
}

void LinkGraphSeries(int count, double pointsPerMetre, const std::vector<double>& values, double yLow, double yHigh,
                     const core::typStat& stat, double iriValue, typGraphSeries& series) {
  // The pitch is kept on the series because no Points list carries the x values here.
  series.ValuePitch = setSeriesFields(count, pointsPerMetre, values, yLow, yHigh, stat, iriValue, series);
  series.Values = &values;
  series.Points.clear();
}

// The pointer's offset from PlotLeft or PlotBottom is scaled by the data range per plot unit. For
// example, XMin 0, XMax 100 and PlotWidth 50 give kx = 2, and a pointer 10 units right of PlotLeft
// then reads 20, or 80 when x is reversed.
void DispMousePosition(double x, double y, const typGraphFrame& frame, double& dataX, double& dataY,
                       StatusPanels* statusBar) {
  // A zero scale size marks a frame never drawn. dataX and dataY keep their old values.
  if (frame.ScaleWidth == 0 || frame.ScaleHeight == 0) return;
  const double kx = core::checkedDiv(frame.XMax - frame.XMin, frame.PlotWidth);
  const double ky = core::checkedDiv(frame.YMax - frame.YMin, frame.PlotHeight);
  dataX = frame.XReversed != 0 ? frame.XMax - (x - frame.PlotLeft) * kx : frame.XMin + (x - frame.PlotLeft) * kx;
  dataY = frame.YReversed != 0 ? frame.YMax - (y - frame.PlotBottom) * ky : frame.YMin + (y - frame.PlotBottom) * ky;
  if (!statusBar) return;
  // The test is inclusive, so a point exactly on a range end is still shown.
  if (frame.XMin <= dataX && dataX <= frame.XMax && frame.YMin <= dataY && dataY <= frame.YMax)
    statusBar->setPanelText(3, core::uFormatTrimZero(dataX) + " , " + core::uFormatTrimZero(dataY));
  else
    statusBar->setPanelText(3, "");
}

QPoint GetPixelFromMousePoint(double dataX, double dataY, const typGraphFrame& frame) {
  try {
    // Plot units per data unit, the inverse of DispMousePosition's factors. Coinciding axis ends
    // make this division throw, and the catch below handles it.
    const double kx = core::checkedDiv(frame.PlotWidth, frame.XMax - frame.XMin);
    const double ky = core::checkedDiv(frame.PlotHeight, frame.YMax - frame.YMin);
    const int widthPixels = frame.Picture ? frame.Picture->pixelWidth() : 0;
    const int heightPixels = frame.Picture ? frame.Picture->pixelHeight() : 0;
    // Pixels per scale unit of the picture at its present size. A zero scale size throws here as
    // well.
    const double rx = core::checkedDiv(widthPixels, frame.ScaleWidth);
    const double ry = -core::checkedDiv(heightPixels, frame.ScaleHeight);
    // A reversed x axis is measured back from the plot's right edge, PlotLeft + PlotWidth.
    const double x = frame.XReversed != 0 ? rx * (frame.PlotLeft + frame.PlotWidth - kx * (dataX - frame.XMin))
                                          : rx * (frame.PlotLeft + kx * (dataX - frame.XMin));
    const double y = ry * (frame.PlotBottom + ky * (dataY - frame.YMin));
    // Both coordinates are rounded half to even into whole pixels.
    return QPoint(core::toLong(core::checked(x)), core::toLong(core::checked(y)));
  } catch (const std::exception&) {
    core::ShowErrorBox("GetPixelFromMousePoint");
    return QPoint(0, 0);
  }
}

}  // namespace graph
