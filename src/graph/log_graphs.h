#pragma once
// Graphs with a logarithmic x axis: the log-log graph (power spectral densities against wavelength or
// wave number) and the x-log / y-linear graph (PSD ratios), with octave-band colouring. The entry
// routines prepare the target (window picture or page file) with the plotters' re-entry guard; the
// workers lay out and draw the whole graph on a registered device context.
#include "graph/graph_records.h"

#include <string>
#include <vector>

namespace graph {

class PictureBox;

// Seven labels: title, x caption, y caption, a spare label (unused), x unit, y unit, and the number
// label whose face, size and colour serve the tick labels, band names and maximum. Of the six range
// texts, text 2 sets the y maximum, text 4 the x minimum and text 5 the x maximum when not empty.
// showMaximum non-zero writes "Max:" and the data maximum above the plot.
struct LogGraphLabels {
  typGraphText title, xCaption, yCaption, spare, xUnit, yUnit, number;
};
struct LogGraphRanges {
  std::string text1, text2, text3, text4, text5, text6;
};

void DrawGraph2D_LogLog(PictureBox* picture, PictureBox* measure, int count, std::vector<typGraphSeries>& series,
                        LogGraphLabels labels, const LogGraphRanges& ranges, int showMaximum);
void DrawGraph2D_XLogYLiner(PictureBox* picture, PictureBox* measure, int count, std::vector<typGraphSeries>& series,
                            LogGraphLabels labels, const LogGraphRanges& ranges, int showMaximum);

void drawGraph_LogLog_WithAPI(int dc, PictureBox* picture, PictureBox* measure, int count,
                              std::vector<typGraphSeries>& series, LogGraphLabels& labels, const LogGraphRanges& ranges,
                              int showMaximum);
void drawGraph_XLogYLiner_WithAPI(int dc, PictureBox* picture, PictureBox* measure, int count,
                                  std::vector<typGraphSeries>& series, LogGraphLabels& labels,
                                  const LogGraphRanges& ranges, int showMaximum);

}  // namespace graph
