/*
 * Builds the shared fixtures for the graph tests. GraphTest::SetUp resets the graph and
 * calculation globals that the plotters read, so each test starts from the same state, and it
 * points the pictures path at a temporary folder that holds a "Veltrane" subfolder. waveSeries
 * fills a 1-based value array from a formula, computes its statistics and hands both to
 * SetGraphSeries. The image readers scan every pixel for an exact colour, and plotAreaPixels maps
 * the plot rectangle of gCurFrame from picture scale to pixels. differingShare compares two images
 * after shrinking them.
 */
#include "graph_fixtures.h"

#include "core/app_globals.h"
#include "core/calc_conditions.h"
#include "core/settings.h"
#include "core/text_routines.h"
#include "graph/graph_image_output.h"
#include "graph/plot_target.h"
#include "support/qt_test_helpers.h"
#include "support/test_environment.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace graph_testing {

// Runs before each test. The graph globals live for the whole process, so a print mode or marker
// list left by one test would otherwise reach the next plot.
void GraphTest::SetUp() {
  graph::gPrintMode = 0;
  graph::gPrintPicture = nullptr;
  graph::gPlotBusy = false;
  graph::gAxisView = graph::typAxisView{};
  graph::gMarkerCount = 0;
  // gMarkers is indexed from 1, with slot 0 unused. One default entry with gMarkerCount 0
  // therefore means no level lines.
  graph::gMarkers.assign(1, graph::typMarker{});
  graph::gCurFrame = graph::typGraphFrame{};
  // A value of 0 means short sections are computed; the IRI tests set it to 1 to leave them out.
  core::g計算条件.IRI短区間 = 0;
  core::g表示オプション.gPSD色分け表示 = false;
  core::g表示オプション.gPSD周波数表示 = 0;
  core::gMyPicturesPath = pictures_.path();
  // The report page file goes in this subfolder, and BeginDrawEMF fails in mode 2 without it, as
  // the PageOutput start-failure test shows by removing it.
  std::filesystem::create_directories(pictures_.path() + "/Veltrane");
}

typGraphSeries waveSeries(int n, double pitch, const std::function<double(int)>& f, int colour, double startKP,
                          int kpDirection) {
  // Slot 0 is unused, so values[i] holds point i for i = 1..n. For example, n = 21 gives 22 slots.
  std::vector<double> values(static_cast<size_t>(n) + 1, 0.0);
  for (int i = 1; i <= n; ++i) values[static_cast<size_t>(i)] = f(i);
  core::typStat stat;
  core::CalcMeanStdDev(n, values, stat);
  typGraphSeries series;
  // The reciprocal of the pitch goes in as the second argument, and X then advances by the pitch
  // from point to point: the GraphSeries test passes 10 and gets steps of 0.1. Min and max come
  // from the computed statistics, and the IRI value is 0.
  graph::SetGraphSeries(n, 1 / pitch, values, stat.Min, stat.Max, stat, 0, series);
  series.LineColor = colour;
  series.StatColor = colour;
  series.StartKP = startKP;
  series.KPDirection = kpDirection;
  series.ShowStat = true;
  // Slots 1..5 are set and slot 0 is left as it is.
  for (int k = 1; k <= 5; ++k) series.StatFlags[static_cast<size_t>(k)] = true;
  return series;
}

typGraphText label(const std::string& text, int size, int colour) { return {text, "ＭＳ ゴシック", size, colour}; }

std::unique_ptr<graph::PictureBox> picture(int width, int height) {
  auto p = std::make_unique<graph::PictureBox>();
  p->resize(width, height);
  // Clears the freshly resized picture so that pixel counts see only its background before the
  // first drawing.
  p->Cls();
  return p;
}

// QColor equality needs every channel to match, so antialiased edge pixels of a nearby shade are
// not counted.
int countColour(const QImage& image, const QColor& colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == colour) ++n;
  return n;
}

// Unites one-pixel rectangles. An image without the colour yields a null QRect, which callers test
// with isNull.
QRect boundsOfColour(const QImage& image, const QColor& colour) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == colour) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

QRect plotAreaPixels(const graph::typGraphFrame& frame, int width, int height) {
  // Pixels per scale unit on each axis. With drawnFrame's scale (top 100, height -100) on a
  // 400-high picture, ky is -4, so the plot's upper edge (90) lands on row (90 - 100) * -4 = 40
  // and its lower edge (10) on row 360.
  const double kx = width / frame.ScaleWidth, ky = height / frame.ScaleHeight;
  const int left = static_cast<int>(std::lround((frame.PlotLeft - frame.ScaleLeft) * kx));
  const int right = static_cast<int>(std::lround((frame.PlotLeft + frame.PlotWidth - frame.ScaleLeft) * kx));
  const int top = static_cast<int>(std::lround((frame.PlotBottom + frame.PlotHeight - frame.ScaleTop) * ky));
  const int bottom = static_cast<int>(std::lround((frame.PlotBottom - frame.ScaleTop) * ky));
  // A QRect built from two corner points includes both, so its width is right - left + 1.
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

std::vector<std::string> svgTexts(const std::string& path) { return testing_support::svgTexts(path); }

bool hasText(const std::vector<std::string>& texts, const std::string& text) {
  // Each text is trimmed before comparing, so texts padded with spaces still match.
  return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return core::Trim(t) == text; });
}

std::string joinTexts(const std::vector<std::string>& texts) {
  std::string joined;
  // Texts are joined with no separator, so a phrase split across elements can be searched as one
  // string.
  for (const std::string& t : texts) joined += t;
  return joined;
}

void keepImage(const QImage& image, const std::string& name) {
  // The result of save is ignored, so a failed save never fails a test.
  image.save(QString::fromStdString(testing_support::testOutputDir() + "/" + name));
}

double differingShare(const QImage& first, const QImage& second) {
  // Images of different sizes count as wholly different.
  if (first.size() != second.size()) return 1.0;
  // Compared at a quarter of the size, so smoothing of edges (a renderer's antialiasing) does not count.
  const QSize small = first.size() / 4;
  const QImage a =
      first.convertToFormat(QImage::Format_ARGB32).scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  const QImage b =
      second.convertToFormat(QImage::Format_ARGB32).scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  int differing = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
      // Alpha is ignored. A pixel differs when the summed red, green and blue differences exceed
      // 96 of the possible 765.
      if (std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue()) > 96)
        ++differing;
    }
  // The result is the share of the shrunken pixels that differ, from 0 to 1.
  return static_cast<double>(differing) / (a.width() * a.height());
}

}  // namespace graph_testing
