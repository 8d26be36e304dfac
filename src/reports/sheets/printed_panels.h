#pragma once
// The graph panels of the printed report sheets: a frame with a labelled vertical scale, grey grid
// lines, the series cut at the scale and a pair of level lines for each entry of the drawing
// layer's marker list. They draw on a registered device context (the sheet's page file) in its
// user coordinates; (x, y) is the panel's bottom-left corner on a sheet whose y grows upward.
// A run-time error ends the panel with a critical box naming the routine; the caller goes on.
#include "graph/axis_scaling.h"
#include "graph/graph_records.h"

#include <vector>

namespace graph {
class PictureBox;
}

namespace reports {

// The panel of the decomposition sheet: a scale symmetric about zero built from the series' bounds,
// unlabelled horizontal ticks in about seven steps ending at the largest x end, labels "0.0" in
// size 25, a frame of width 2 and marker lines of width 1.
void Print_Profile(int device, const graph::PictureBox* picture, const graph::PictureBox* measure, double x, double y,
                   double w, double h, int seriesCount, std::vector<graph::typGraphSeries>& series);

// The panel of the pre-repair sheet: mode 1 a scale symmetric about zero, any other mode a plain
// scale, either fixed where the scale record's vertical part says; each series placed at its x
// offset, the horizontal axis a grid every 10 units from the smallest series start (at most 999
// ticks); labels without trailing zeros in size 10, a frame of width 1, marker lines of width 2.
// Writes the x origin and span to gAxisView before it draws.
void Print_Profile_v01(int device, const graph::PictureBox* picture, const graph::PictureBox* measure, int mode,
                       double x, double y, double w, double h, int seriesCount,
                       std::vector<graph::typGraphSeries>& series, const graph::typAxisScale& scale);

// The ticks 0, 10, 20, ... up to and including the first one not below the span: 1-based, element
// 0 unused. A span that needs more than 999 ticks (or is not a number) raises a subscript error.
std::vector<double> tenUnitTicks(double span);

}  // namespace reports
