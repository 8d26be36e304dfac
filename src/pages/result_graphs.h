#pragma once
// The graph wrappers of the result pages: a display option turned into the plotter's captions, units
// and fixed y range, and the plotter called with the main window's measuring picture.
#include "core/profile_records.h"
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

// The Filter page graph of one profile: the profile in red and its current filter result in blue,
// with a y axis symmetric about 0, unit "(mm)", drawn into the Filter page's picture.
void DrawHigtpassFillter(mainwindow::frmTop& top, const core::typProfile& profile, const core::typGraphOption& option);

// A power spectral density graph on log-log axes, y unit "(m^2・m/cycle)"; the option's fixed range
// does not apply.
void DrawPSD(mainwindow::frmTop& top, graph::PictureBox* picture, int count, std::vector<graph::typGraphSeries>& series,
             const core::typGraphOption& option);

// A PSD ratio graph: logarithmic x, linear y, no units.
void DrawPSD比率(mainwindow::frmTop& top, graph::PictureBox* picture, int count,
                 std::vector<graph::typGraphSeries>& series, const core::typGraphOption& option);

}  // namespace pages
