#pragma once
// The graph wrappers of the result pages: a display option turned into the plotter's captions, units
// and fixed y range, and the plotter called with the main window's measuring picture.
#include "core/settings.h"
#include "graph/graph_records.h"

#include <vector>

namespace mainwindow {
class frmTop;
}

namespace pages {

// An octave band or band-sum graph: waveform with a y axis symmetric about 0, unit "(mm)".
void DrawSection(mainwindow::frmTop& top, graph::PictureBox* picture, int count,
                 std::vector<graph::typGraphSeries>& series, const core::typGraphOption& option);

// A 10 m continuous IRI graph: waveform with unit "(mm/m)".
void Draw_IRI10m_連続グラフ(mainwindow::frmTop& top, graph::PictureBox* picture, int count,
                            std::vector<graph::typGraphSeries>& series, const core::typGraphOption& option);

// A fixed-section IRI bar graph, unit "(mm/m)".
void Draw_IRI10m_棒グラフ(mainwindow::frmTop& top, graph::PictureBox* picture, int count,
                          std::vector<graph::typGraphSeries>& series, const core::typGraphOption& option);

}  // namespace pages
