#pragma once
// Building a graph series from a profile's values, and mapping between pointer positions, data
// coordinates and pixels through a drawn graph's frame.
#include "graph/graph_records.h"
#include "graph/status_panels.h"

#include <QPoint>

#include <vector>

namespace graph {

// Points 1..count at x = (i - 1) / pointsPerMetre (metres from the first point), y = values(i);
// x start 0, x end (count - 1) / pointsPerMetre; the y range, statistics and IRI value as given.
// The KP origin, direction, colours and statistic-line fields are left as they were.
void SetGraphSeries(int count, double pointsPerMetre, const std::vector<double>& values, double yLow, double yHigh,
                    const core::typStat& stat, double iriValue, typGraphSeries& series);

// The same series without copying the values: the series refers to them (typGraphSeries::Values),
// so they must stay in place until the series is drawn and cleared. Points lists are left empty.
void LinkGraphSeries(int count, double pointsPerMetre, const std::vector<double>& values, double yLow, double yHigh,
                     const core::typStat& stat, double iriValue, typGraphSeries& series);

// The data coordinates of a pointer position (the picture's logical units) on a drawn frame, shown in
// panel 3 of the status bar ("x , y"), or the panel emptied when the point lies outside the frame's
// data ranges. A frame never drawn changes nothing. A zero plot width or height raises.
void DispMousePosition(double x, double y, const typGraphFrame& frame, double& dataX, double& dataY,
                       StatusPanels* statusBar);

// The pixel position of a data point on the frame's picture at its present size; y counts pixels
// upwards from the lower edge for the plotters' scale. A frame never drawn or with coinciding axis
// ends shows the error box and gives (0, 0).
QPoint GetPixelFromMousePoint(double dataX, double dataY, const typGraphFrame& frame);

}  // namespace graph
