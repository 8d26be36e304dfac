#pragma once
// The bodies of the waveform graph and the fixed-section IRI box graph: shaded plot area, unit
// labels, tick labels and grid, frame, titles, level lines, the series (polylines or section boxes)
// and one statistics box per series that asks for one. They draw on a registered device context in
// the picture's user coordinates (x 0..100 left to right, y 0..100 bottom to top) and record the
// graph's frame in gCurFrame. Errors are logged ("basDraw波形図") and end the drawing quietly.
#include "graph/graph_records.h"

#include <vector>

namespace graph {

class PictureBox;

// symmetric = 1 when the caller made the y ticks symmetric about zero. Series 1..n; ticks 1..nX
// (kilometres: KP or distance from the start) and 1..nY, ascending. The labels get the face and
// size defaults written into them when blank.
void drawWaveGraph_WithAPI(int dc, PictureBox* picture, PictureBox* measure, int symmetric, int n,
                           std::vector<typGraphSeries>& series, typGraphText& title, typGraphText& xTitle,
                           typGraphText& yTitle, typGraphText& xUnit, typGraphText& yUnit, typGraphText& tickLabel,
                           int nX, const std::vector<double>& xTicks, int nY, const std::vector<double>& yTicks);

// One box per evaluation section (point: x = section start in metres along the profile, y = IRI,
// SectionLength, ShortSection), the n profiles' boxes side by side within their section. A short
// section is hatched, or left out when the calculation conditions leave short sections uncomputed.
void drawIriBoxGraph_WithAPI(int dc, PictureBox* picture, PictureBox* measure, int n,
                             std::vector<typGraphSeries>& series, typGraphText& title, typGraphText& xTitle,
                             typGraphText& yTitle, typGraphText& xUnit, typGraphText& yUnit, typGraphText& tickLabel,
                             int nX, const std::vector<double>& xTicks, int nY, const std::vector<double>& yTicks);

// Frees the series list (records 0..count) and sets count to 0; a count below 1 only sets it to 0.
// A list that does not reach count raises SubscriptOutOfRange.
void ClearGraphSeries(int& count, std::vector<typGraphSeries>& series);

}  // namespace graph
