#pragma once
// The records of a drawn graph: its series and points, its labels, the frame that maps pointer
// positions back to data, the axis view of the graph being drawn and the level lines. Series lists
// are 1-based (element 0 allocated and empty).
#include "core/statistics.h"
#include "graph/picture_box.h"

#include <QPointer>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace graph {

struct typGraphPoint {
  double X = 0;              // metres from the first point of the series
  double Y = 0;              // the value
  double SectionLength = 0;  // bar graphs: the section's length in metres
  int ShortSection = 0;      // bar graphs: non-zero for a section shorter than the evaluation length
};

struct typGraphSeries {
  int PointCount = 0;
  std::vector<typGraphPoint> Points;  // 0..PointCount, points from 1
  int LineColor = 0;                  // 0x00BBGGRR
  int LineWidth = 0;                  // pixels; 0 draws the normal (one-pixel) width
  double XMin = 0;                    // x start, metres (0: the first point)
  double XMax = 0;                    // x end, metres from the first point
  double YMin = 0;                    // lowest value
  double YMax = 0;                    // highest value
  double StartKP = 0;                 // KP of the first point, km
  int KPDirection = 0;                // non-zero when the KP decreases along the series
  double SectionLength = 0;           // bar graphs: section length in metres
  double XOffset = 0;                 // metres added to every x of the series (not to XMin, XMax)
  core::typStat Stat;                 // statistics of the plotted data
  int StatColor = 0;                  // colour of the series' statistics box
  bool ShowStat = false;              // true when any statistic line is to be written
  std::array<bool, 6> StatFlags{};    // 1 mean, 2 standard deviation, 3 maximum, 4 minimum, 5 IRI
  double IRIValue = 0;                // shown after "IRI:"
  // A series may read its points from an evenly spaced value array it refers to instead of Points
  // (LinkGraphSeries): point i at x = (i - 1) * ValuePitch, y = (*Values)[i]. The array is not
  // copied; it must outlive every use of the series.
  const std::vector<double>* Values = nullptr;
  double ValuePitch = 0;

  // Point i's x and y, from Points or from the linked values.
  double pointX(int i) const { return Values ? (i - 1) * ValuePitch : Points[static_cast<size_t>(i)].X; }
  double pointY(int i) const { return Values ? (*Values)[static_cast<size_t>(i)] : Points[static_cast<size_t>(i)].Y; }
  // The last point that can be read: PointCount, or fewer when the storage holds fewer.
  int lastPoint() const {
    const size_t held = Values ? Values->size() : Points.size();
    return held == 0 ? 0 : static_cast<int>(std::min(static_cast<size_t>(std::max(PointCount, 0)), held - 1));
  }
};

// A graph label: text, face, size in points, colour.
struct typGraphText {
  std::string Text;
  std::string FontName;
  int FontSize = 0;
  int Color = 0;
};

// A drawn graph: the picture, its logical system at drawing time, the plot area and the data ranges.
// A frame whose ScaleWidth or ScaleHeight is 0 belongs to no drawn graph.
struct typGraphFrame {
  QPointer<graph::PictureBox> Picture;
  double ScaleLeft = 0;
  double ScaleTop = 0;
  double ScaleWidth = 0;
  double ScaleHeight = 0;
  double PlotLeft = 0;
  double PlotBottom = 0;
  double PlotWidth = 0;
  double PlotHeight = 0;
  double XMin = 0;  // at the left end of the x axis (the right end when XReversed is 1)
  double YMin = 0;
  double XMax = 0;
  double YMax = 0;
  int XReversed = 0;
  int YReversed = 0;
  int KPDescending = 0;  // the KP direction of the graph's first series
};

// The frame of the graph drawn last.
extern typGraphFrame gCurFrame;

// The pages' frames of their graph panes: Profile, Filter, octave bands and band-wise reduction
// (entries 1..11), IRI (entries 1..13), three wavelengths (entries 1..6), S wave (entries 1..10);
// entry 0 of each array is not used.
extern typGraphFrame gFrameProfile;
extern typGraphFrame gFrameFilter;
extern std::array<typGraphFrame, 12> gFrameOct;
extern std::array<typGraphFrame, 12> gFrameBand;
extern std::array<typGraphFrame, 14> gFrameIRI;
extern std::array<typGraphFrame, 7> gFrame3波長;
extern std::array<typGraphFrame, 11> gFrameS波;
extern std::array<typGraphFrame, 12> gFrameM波;       // M-wave page panes 0..10, frame k + 1
extern std::array<typGraphFrame, 11> gFrame理想形状;  // ideal-shape page panes 0..9, frame k + 1

// The axis view of the graph being drawn: its x range (written by every waveform and IRI plot) and
// the position display options (read).
struct typAxisView {
  double XOrigin = 0;  // km: the start of the x range
  double XSpan = 0;    // km: the width of the x range
  int KP位置表示 = 0;  // 0 positions as KP, non-zero distance from the start of the profile
  int KP単位 = 0;      // distance display: 0 metres, non-zero kilometres
  int X軸反転 = 0;     // non-zero: the x axis runs from right to left
};

extern typAxisView gAxisView;

// A level line of the waveform and IRI box graphs: level in y units (0 = none) and colour.
struct typMarker {
  double Level = 0;
  int Color = 0;
};

// Level entries 1..gMarkerCount (element 0 unused), set by the callers before a plot.
extern int gMarkerCount;
extern std::vector<typMarker> gMarkers;

}  // namespace graph
