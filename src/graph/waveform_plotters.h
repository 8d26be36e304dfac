#pragma once
// The plotters of every graph whose x axis is the position along the road: they clear the target,
// give the picture the graphs' user coordinates (x 0..100, y 0 at the bottom to 100 at the top), open
// the window picture's device context or a page file (gPrintMode), choose the ticks and hand the
// drawing to the waveform or IRI box graph. A plot requested while another runs does nothing.
#include "core/settings.h"
#include "graph/axis_scaling.h"
#include "graph/graph_records.h"
#include "graph/plot_target.h"

#include <vector>

namespace graph {

class PictureBox;

// A profile graph with the captions and fixed y range of a display option. measure is the hidden
// picture used to measure texts (may be null).
void DrawProfile(PictureBox* picture, PictureBox* measure, int count, std::vector<typGraphSeries>& series,
                 const core::typGraphOption& option);

// The common waveform plotter. symmetric = 1 makes the y axis symmetric about zero; iriStyle marks
// the 10 m continuous IRI graph (drawn like any waveform).
void Draw波形図(PictureBox* picture, PictureBox* measure, int symmetric, int iriStyle, int count,
                std::vector<typGraphSeries>& series, typGraphText title, typGraphText xCaption, typGraphText yCaption,
                typGraphText xUnit, typGraphText yUnit, typGraphText tickStyle, const typAxisScale& scale);

// The fixed-section IRI bar graph; its y axis starts at zero.
void DrawIRI10m(PictureBox* picture, PictureBox* measure, int count, std::vector<typGraphSeries>& series,
                typGraphText title, typGraphText xCaption, typGraphText yCaption, typGraphText xUnit,
                typGraphText yUnit, typGraphText tickStyle, const typAxisScale& scale);

}  // namespace graph
