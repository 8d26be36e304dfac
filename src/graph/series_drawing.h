#pragma once
// A graph series drawn as one line: its segments cut at a rectangle of the graph's data and mapped
// to the picture's user units, joined where they meet, the long runs of points within one pixel
// column of the target drawn by their lowest, highest and last point (see SeriesLine).
#include "graph/graph_records.h"

namespace graph {

// Where a series' points go. Point i lies at x = origin + direction * pointX(i) / divisor and
// y = pointY(i) in data units; segments are cut at clipX1 .. clipX2 by clipY1 .. clipY2; a data
// value v goes to the user unit at + (v - from) * scale on its axis (a negative scale runs the
// axis the other way).
struct SeriesPlacement {
  double origin = 0, direction = 1, divisor = 1;
  double clipX1 = 0, clipY1 = 0, clipX2 = 0, clipY2 = 0;
  double atX = 0, fromX = 0, scaleX = 1;
  double atY = 0, fromY = 0, scaleY = 1;
};

// Draws points 1 .. lastPoint() of the series with a solid pen of its line width and colour on a
// registered device context: the same pixels as drawing every cut segment with drLine.
void drawSeriesLine(int hDC, const typGraphSeries& series, const SeriesPlacement& placement);

}  // namespace graph
