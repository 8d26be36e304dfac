/*
 * Drives the log-log and log-linear graph drawers with small series and checks the results in two
 * ways. The picture checks rely on the frame being the only black and the series being the only
 * red. With gPrintMode set to 2, the same call instead writes a page file, and its texts are read
 * back. The fixture gives the nine octave bands light colours before each test. Series are passed
 * with an empty entry at index 0 and the data at index 1.
 */
#include "core/settings.h"
#include "graph/graph_image_output.h"
#include "graph/log_graphs.h"
#include "graph/plot_target.h"
#include "graph_fixtures.h"
#include "support/message_recorder.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>

using namespace graph;
using namespace graph_testing;

namespace {

constexpr int kRed = 0x0000FF;
constexpr int kGrey = 0x606060;
const QColor kRedQ(255, 0, 0);

// Points (x, y) with the series' stored bounds taken from them.
typGraphSeries pointSeries(const std::vector<std::pair<double, double>>& points, int colour) {
  typGraphSeries series;
  series.PointCount = static_cast<int>(points.size());
  // Points are read from index 1, so slot 0 stays a default point and the vector holds one more
  // than the count.
  series.Points.assign(points.size() + 1, typGraphPoint{});
  // The extremes start past any real value, so the first point sets both bounds; an empty list
  // leaves them there with a count of 0.
  series.XMin = series.YMin = 1e300;
  series.XMax = series.YMax = -1e300;
  for (size_t i = 0; i < points.size(); ++i) {
    series.Points[i + 1].X = points[i].first;
    series.Points[i + 1].Y = points[i].second;
    series.XMin = std::min(series.XMin, points[i].first);
    series.XMax = std::max(series.XMax, points[i].first);
    series.YMin = std::min(series.YMin, points[i].second);
    series.YMax = std::max(series.YMax, points[i].second);
  }
  series.LineColor = colour;
  return series;
}

// A density over wavelengths 0.25 .. 80 m: y = 0.001 x^1.5.
typGraphSeries psd() {
  std::vector<std::pair<double, double>> points;
  for (int i = 0; i <= 30; ++i) {
    // The exponent runs 0..1, so x goes from 0.25 to 0.25 * 320 = 80 in 31 steps of equal ratio.
    const double x = 0.25 * std::pow(320.0, i / 30.0);
    // At x = 80: 80^1.5 = 715.54, times 0.001 gives 0.71554, the maximum the first test expects to
    // see printed.
    points.emplace_back(x, 0.001 * std::pow(x, 1.5));
  }
  return pointSeries(points, kRed);
}

class LogGraph : public GraphTest {
 protected:
  void SetUp() override {
    GraphTest::SetUp();
    // Each band gets a light colour that differs from the others by 2i in the low byte, and none
    // of them is black or pure red.
    for (int i = 1; i <= 9; ++i) core::g表示オプション.gOctColor[static_cast<size_t>(i)] = 0xE0E0E0 + i * 0x000002;
  }

  // Labels in grey, so the only black is the frame.
  LogGraphLabels labels(const std::string& title) {
    // The title's 0xFF0000 is blue under the low-byte-red layout, so it is never counted as the
    // series' red.
    return {label(title, 10, 0xFF0000), label("波長", 10, kGrey),        label("PSD", 10, kGrey), label(""),
            label("(m)", 10, kGrey),    label("(mm2/(c/m))", 10, kGrey), label("", 9, kGrey)};
  }

  std::unique_ptr<PictureBox> greyPicture() {
    auto p = picture(700, 450);
    // Drawing in the fore colour comes out grey, which leaves black to the frame alone.
    p->setForeColor(kGrey);
    return p;
  }
};

}  // namespace

TEST_F(LogGraph, LogLogWithOctaveBands) {
  // This switch turns on the octave band labels; the flat-data test leaves it off and finds no
  // "1-OCT".
  core::g表示オプション.gPSD色分け表示 = true;
  auto p = greyPicture();
  std::vector<typGraphSeries> series = {typGraphSeries{}, psd()};
  DrawGraph2D_LogLog(p.get(), nullptr, 1, series, labels("PSD"), {}, 1);
  const QImage image = p->snapshot();
  keepImage(image, "psd-loglog.png");
  EXPECT_FALSE(gPlotBusy);

  // The series stays inside the frame (the only black in the picture).
  const QRect frame = boundsOfColour(image, Qt::black);
  ASSERT_FALSE(frame.isNull());
  EXPECT_GT(countColour(image, kRedQ), 300);
  // The one-pixel margin lets the line touch the frame's own pixels.
  EXPECT_TRUE(frame.adjusted(-1, -1, 1, 1).contains(boundsOfColour(image, kRedQ)));

  gPrintMode = 2;
  DrawGraph2D_LogLog(p.get(), nullptr, 1, series, labels("PSD"), {}, 1);
  // The print mode is expected to fall back to 0 once the page file is written.
  EXPECT_EQ(gPrintMode, 0);
  const auto texts = svgTexts(pageFile());
  for (const char* text : {"1.00e-04", "1.00e-03", "1.00e-02", "1.00e-01", "1.00e+00", "0.100", "1", "10", "100",
                           "1-OCT", "5-OCT", "9-OCT", "PSD", "波長", "(m)", "Max:0.71554"})
    EXPECT_TRUE(hasText(texts, text)) << text;
}

TEST_F(LogGraph, FlatDataShowsItsOwnMaximumAndSmallDecadesGetThreeDecimals) {
  auto p = greyPicture();
  std::vector<typGraphSeries> series = {typGraphSeries{}, pointSeries({{0.002, 2}, {0.5, 2}, {5, 2}}, kRed)};
  gPrintMode = 2;
  DrawGraph2D_LogLog(p.get(), nullptr, 1, series, labels("flat"), {}, 1);
  const auto texts = svgTexts(pageFile());
  EXPECT_TRUE(hasText(texts, "Max:2.0000"));  // the data's maximum, not the widened 3
  // Data from 0.002 to 5 spans the decades 0.001 to 10; labels below 1 get three decimals.
  for (const char* text : {"0.001", "0.010", "0.100", "1", "10", "1.00e+00", "1.00e+01"})
    EXPECT_TRUE(hasText(texts, text)) << text;
  EXPECT_FALSE(hasText(texts, "1-OCT"));  // no band colouring
}

TEST_F(LogGraph, RangeTextsAndUnclippedSeries) {
  auto p = greyPicture();
  std::vector<typGraphSeries> series = {typGraphSeries{}, pointSeries({{1, 0.5}, {10, 12}, {50, 3}}, kRed)};
  LogGraphRanges ranges;
  ranges.text2 = "5";  // y maximum: the axis ends at 10, the series runs out above it
  DrawGraph2D_LogLog(p.get(), nullptr, 1, series, labels("ranges"), ranges, 0);
  const QImage image = p->snapshot();
  const QRect frame = boundsOfColour(image, Qt::black);
  // The series must rise more than two pixels above the frame, which shows the line is not cut at
  // the axis.
  EXPECT_LT(boundsOfColour(image, kRedQ).top(), frame.top() - 2);
}

TEST_F(LogGraph, UndefinedLogarithmEndsTheDrawingWithALoggedError) {
  testing_support::MessageRecorder recorder;
  auto p = greyPicture();
  std::vector<typGraphSeries> series = {typGraphSeries{}, pointSeries({{1, 1}, {5, 2}, {10, 3}, {0, 4}}, kRed)};
  // The series still contains x = 0, whose logarithm is undefined.
  series[1].XMin = 1;  // the stored bounds leave the 0 out, as a page might
  DrawGraph2D_LogLog(p.get(), nullptr, 1, series, labels("error"), {}, 0);
  // Exactly one message is logged, and its title names the routine that failed.
  ASSERT_EQ(recorder.count(), 1u);
  EXPECT_NE(recorder.last().title.find("drawGraph_LogLog_WithAPI"), std::string::npos);
  EXPECT_GT(countColour(p->snapshot(), kRedQ), 50);  // the segments before the bad point stay
  EXPECT_FALSE(gPlotBusy);
}

TEST_F(LogGraph, LogLinearRatioOnAWaveNumberAxis) {
  core::g表示オプション.gPSD色分け表示 = true;
  // The test name reads this as switching the x axis to wave numbers; the y axis stays linear,
  // labelled with five significant digits.
  core::g表示オプション.gPSD周波数表示 = 1;
  auto p = greyPicture();
  std::vector<typGraphSeries> series = {typGraphSeries{},
                                        pointSeries({{0.02, 1.2}, {0.1, 0.5}, {0.5, 1.8}, {2, 1.0}}, kRed)};
  DrawGraph2D_XLogYLiner(p.get(), nullptr, 1, series, labels("PSD比率"), {}, 0);
  const QImage image = p->snapshot();
  keepImage(image, "psd-ratio.png");
  const QRect frame = boundsOfColour(image, Qt::black);
  EXPECT_TRUE(frame.adjusted(-1, -1, 1, 1).contains(boundsOfColour(image, kRedQ)));

  gPrintMode = 2;
  DrawGraph2D_XLogYLiner(p.get(), nullptr, 1, series, labels("PSD比率"), {}, 0);
  const auto texts = svgTexts(pageFile());
  for (const char* text : {"0.50000", "1.0000", "1.5000", "2.0000", "0.010", "0.100", "1", "10", "1-OCT", "9-OCT"})
    EXPECT_TRUE(hasText(texts, text)) << text;
}

TEST_F(LogGraph, NoSeriesClearsThePicture) {
  auto p = greyPicture();
  {
    QPainter painter(&p->Image());
    // The red square must disappear, which shows that a call with no series still clears the
    // picture.
    painter.fillRect(0, 0, 20, 20, Qt::red);
  }
  std::vector<typGraphSeries> none(1);
  DrawGraph2D_LogLog(p.get(), nullptr, 0, none, labels("none"), {}, 0);
  // Every one of the 700 * 450 pixels must be white.
  EXPECT_EQ(countColour(p->snapshot(), Qt::white), 700 * 450);
}
