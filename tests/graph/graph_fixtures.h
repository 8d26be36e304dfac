#pragma once
// Small graph fixtures for the graph tests: pictures with the graphs' scale, series built from a
// formula, labels, and readers of what a drawing left (pixels of a colour, texts of a page file).
#include "core/statistics.h"
#include "graph/graph_frame.h"
#include "graph/picture_box.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace graph_testing {

using graph::typGraphSeries;
using graph::typGraphText;

// Every graph test starts from the screen target, no plot running, KP display, no level lines and
// short sections computed, with a pictures folder holding "Veltrane" for the report page file.
class GraphTest : public testing::Test {
 protected:
  void SetUp() override;
  std::string pageFile() const { return pictures_.path() + "/Veltrane/Veltrane.svg"; }
  testing_support::TempFolder pictures_;
};

// A waveform series of n points at the pitch (metres): y = f(i), i = 1..n, with its statistics;
// every statistic line is switched on, in the series colour.
typGraphSeries waveSeries(int n, double pitch, const std::function<double(int)>& f, int colour, double startKP = 0,
                          int kpDirection = 0);

// A label in "ＭＳ ゴシック".
typGraphText label(const std::string& text, int size = 10, int colour = 0);

// A visible-size picture (not shown) with a white background.
std::unique_ptr<graph::PictureBox> picture(int width, int height);

// Pixels of exactly this colour and their bounding box.
int countColour(const QImage& image, const QColor& colour);
QRect boundsOfColour(const QImage& image, const QColor& colour);

// The plot area of gCurFrame in pixels of a picture of the given size (the plotters' scale).
QRect plotAreaPixels(const graph::typGraphFrame& frame, int width, int height);

// Every text element of an SVG page file, in order.
std::vector<std::string> svgTexts(const std::string& path);
bool hasText(const std::vector<std::string>& texts, const std::string& text);
std::string joinTexts(const std::vector<std::string>& texts);

// Saves an image for a person to look at, in the test output folder.
void keepImage(const QImage& image, const std::string& name);

// The share of pixels whose colours differ by more than a small amount.
double differingShare(const QImage& a, const QImage& b);

}  // namespace graph_testing
