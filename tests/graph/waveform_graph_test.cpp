#include "core/app_globals.h"
#include "core/calc_conditions.h"
#include "core/run_time_error.h"
#include "core/text_routines.h"
#include "graph/device_context.h"
#include "graph/graph_image_output.h"
#include "graph/waveform_graphs.h"
#include "graph/waveform_plotters.h"
#include "graph_fixtures.h"
#include "support/message_recorder.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QSvgRenderer>

#include <filesystem>

using namespace graph;
using namespace graph_testing;

namespace {

constexpr int kRed = 0x0000FF;
constexpr int kGreen = 0x00A000;
constexpr int kBlue = 0xFF0000;
const QColor kRedQ(255, 0, 0), kGreenQ(0, 160, 0);

class WaveformGraph : public GraphTest {
 protected:
  // Series 1: five points 25 m apart from KP 10.000 (values -3.2 .. 7.9, statistics in blue);
  // series 2: a flat line at 1 showing only its mean.
  std::vector<typGraphSeries> twoSeries() {
    std::vector<typGraphSeries> series(3);
    const double values[] = {-3.2, 7.9, 1.0, 2.0, 0.3};
    series[1] = waveSeries(
        5, 25, [&](int i) { return values[i - 1]; }, kRed, 10.0);
    series[1].StatColor = kBlue;
    series[2] = waveSeries(
        5, 25, [](int) { return 1.0; }, kGreen, 10.0);
    series[2].StatColor = kBlue;
    // Series 2 shows its mean and an IRI not computed yet (the unset value): an empty IRI line.
    series[2].StatFlags = {false, true, false, false, false, true};
    series[2].IRIValue = core::kUnset;
    return series;
  }

  void plotWave(PictureBox* p, std::vector<typGraphSeries>& series, int symmetric = 0,
                const typAxisScale& scale = typAxisScale{}) {
    Draw波形図(p, nullptr, symmetric, 0, static_cast<int>(series.size()) - 1, series, label("共通波形図", 10, kBlue),
               label("距離"), label("標高"), label("(KP)"), label("(mm)"), label("", 9), scale);
  }

  // The page file of a 600 x 400 picture drawn on white at one pixel per unit of the given view box,
  // which may reach past the page; an unreadable file gives an empty image.
  QImage renderedPage(const QRect& viewBox) {
    QSvgRenderer renderer(QString::fromStdString(pageFile()));
    EXPECT_TRUE(renderer.isValid());
    if (!renderer.isValid()) return {};
    EXPECT_EQ(renderer.viewBox(), QRect(0, 0, 600, 400));
    renderer.setViewBox(viewBox);
    QImage page(viewBox.size(), QImage::Format_ARGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    renderer.render(&painter, QRectF(QPointF(0, 0), viewBox.size()));
    painter.end();
    return page;
  }
};

}  // namespace

TEST_F(WaveformGraph, FrameTicksSeriesAndStatistics) {
  auto p = picture(600, 400);
  auto series = twoSeries();
  plotWave(p.get(), series);
  const QImage image = p->snapshot();
  keepImage(image, "waveform.png");

  EXPECT_EQ(gCurFrame.Picture, p.get());
  EXPECT_EQ(gCurFrame.ScaleLeft, 0);
  EXPECT_EQ(gCurFrame.ScaleTop, 100);
  EXPECT_EQ(gCurFrame.ScaleWidth, 100);
  EXPECT_EQ(gCurFrame.ScaleHeight, -100);
  EXPECT_DOUBLE_EQ(gCurFrame.XMin, 10.0);
  EXPECT_DOUBLE_EQ(gCurFrame.XMax, 10.1);
  EXPECT_DOUBLE_EQ(gCurFrame.YMin, -5);
  EXPECT_DOUBLE_EQ(gCurFrame.YMax, 10);
  EXPECT_EQ(gCurFrame.XReversed, 0);
  EXPECT_EQ(gCurFrame.YReversed, 0);
  EXPECT_DOUBLE_EQ(gAxisView.XOrigin, 10.0);
  EXPECT_NEAR(gAxisView.XSpan, 0.1, 1e-12);
  EXPECT_GT(gCurFrame.PlotLeft, 0);
  EXPECT_LT(gCurFrame.PlotLeft + gCurFrame.PlotWidth, 100);
  EXPECT_GT(gCurFrame.PlotBottom, 0);
  EXPECT_LT(gCurFrame.PlotBottom + gCurFrame.PlotHeight, 100);
  EXPECT_FALSE(gPlotBusy);
  EXPECT_EQ(gDCCount, 0);  // the picture's device context was released

  // Every pixel of the series colours lies in the plot area, and the line passes the data points.
  const QRect plot = plotAreaPixels(gCurFrame, 600, 400).adjusted(-1, -1, 1, 1);
  EXPECT_GT(countColour(image, kRedQ), 200);
  EXPECT_TRUE(plot.contains(boundsOfColour(image, kRedQ)));
  EXPECT_TRUE(plot.contains(boundsOfColour(image, kGreenQ)));
  const QPoint peak = GetPixelFromMousePoint(10.025, 7.9, gCurFrame);  // y counted from the bottom
  bool onLine = false;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (image.pixelColor(peak.x() + dx, 400 - peak.y() + dy) == kRedQ) onLine = true;
  EXPECT_TRUE(onLine);

  // The pointer over the middle of the plot area reads the middle of the data ranges.
  double dataX = 0, dataY = 0;
  DispMousePosition(gCurFrame.PlotLeft + gCurFrame.PlotWidth / 2, gCurFrame.PlotBottom + gCurFrame.PlotHeight / 2,
                    gCurFrame, dataX, dataY, nullptr);
  EXPECT_NEAR(dataX, 10.05, 1e-12);
  EXPECT_NEAR(dataY, 2.5, 1e-12);

  // The same graph as a report page: its texts are the tick labels, titles and statistics lines.
  gPrintMode = 2;
  plotWave(p.get(), series);
  EXPECT_EQ(gPrintMode, 0);
  const std::vector<std::string> texts = svgTexts(pageFile());
  for (const char* tick : {"-5", "-2.5", "0", "2.5", "5", "7.5", "10", "10.02", "10.04", "10.06", "10.08", "10.1"})
    EXPECT_TRUE(hasText(texts, tick)) << tick;
  for (const char* text : {"共通波形図", "距離", "標高", "(KP)", "(mm)", "Ave:1.6000", "Max:7.9000", "Min:-3.2000",
                           "IRI:0.0", ":3.6039", "σ", "Ave:1.0000", "IRI:"})
    EXPECT_TRUE(hasText(texts, text)) << text;
  EXPECT_FALSE(hasText(texts, "Max:1.0000"));  // series 2 shows its mean and IRI only
  EXPECT_FALSE(hasText(texts, "IRI:-99999.0000"));
}

// A series offset along the road: every point moves by the offset, the axis stays where the
// series' x range puts it.
TEST_F(WaveformGraph, SeriesOffsetMovesEveryPointButNotTheAxis) {
  auto p = picture(600, 400);
  std::vector<typGraphSeries> series(2);
  series[1] = waveSeries(
      5, 25, [](int i) { return i == 2 ? 7.9 : 0.0; }, kRed, 10.0);
  plotWave(p.get(), series);
  const typGraphFrame plain = gCurFrame;
  series[1].XOffset = 50;
  plotWave(p.get(), series);
  EXPECT_EQ(gCurFrame.XMin, plain.XMin);
  EXPECT_EQ(gCurFrame.XMax, plain.XMax);
  const QImage image = p->snapshot();
  auto redNear = [&](double kp, double y) {
    const QPoint at = GetPixelFromMousePoint(kp, y, gCurFrame);
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (image.pixelColor(at.x() + dx, 400 - at.y() + dy) == kRedQ) return true;
    return false;
  };
  EXPECT_TRUE(redNear(10.075, 7.9));   // the peak, 25 m + 50 m along
  EXPECT_FALSE(redNear(10.025, 7.9));  // where it lies without the offset
}

TEST_F(WaveformGraph, APageFileOpensAsTheSamePicture) {
  auto p = picture(600, 400);
  auto series = twoSeries();
  plotWave(p.get(), series);
  const QImage screen = p->snapshot();

  gPrintMode = 2;
  plotWave(p.get(), series);
  const QImage page = renderedPage(QRect(0, 0, 600, 400));
  keepImage(page, "waveform-page.png");
  EXPECT_LT(differingShare(screen.convertToFormat(QImage::Format_ARGB32), page), 0.01);
}

TEST_F(WaveformGraph, SymmetricAxisAndLevelLinesInsideIt) {
  auto p = picture(600, 400);
  std::vector<typGraphSeries> series(2);
  const double values[] = {-4, 4.5, 0, 1, -1};
  series[1] = waveSeries(
      5, 25, [&](int i) { return values[i - 1]; }, kRed, 10.0);
  series[1].ShowStat = false;
  gMarkerCount = 2;
  gMarkers = {{}, {3, 0xFF00FF}, {7, 0xFFFF00}};  // a level of 7 lies outside -5 .. 5
  plotWave(p.get(), series, 1);
  keepImage(p->snapshot(), "waveform-symmetric.png");
  EXPECT_DOUBLE_EQ(gCurFrame.YMin, -5);
  EXPECT_DOUBLE_EQ(gCurFrame.YMax, 5);
  const QImage image = p->snapshot();
  const QRect magenta = boundsOfColour(image, QColor(255, 0, 255));
  const QRect plot = plotAreaPixels(gCurFrame, 600, 400);
  ASSERT_FALSE(magenta.isNull());
  const int y3 = 400 - GetPixelFromMousePoint(10.05, 3, gCurFrame).y();
  const int yMinus3 = 400 - GetPixelFromMousePoint(10.05, -3, gCurFrame).y();
  EXPECT_NEAR(magenta.top(), y3, 1);
  EXPECT_NEAR(magenta.bottom(), yMinus3, 1);
  EXPECT_NEAR(magenta.width(), plot.width(), 2);
  EXPECT_EQ(countColour(image, QColor(0, 255, 255)), 0);

  // Data from -3.2 to 7.9 on a symmetric axis: -8 .. 8.
  auto two = twoSeries();
  plotWave(p.get(), two, 1);
  EXPECT_DOUBLE_EQ(gCurFrame.YMin, -8);
  EXPECT_DOUBLE_EQ(gCurFrame.YMax, 8);
}

TEST_F(WaveformGraph, NegativeLevelOnAnAxisFromZeroDrawsOnlyInside) {
  auto p = picture(600, 400);
  std::vector<typGraphSeries> series(2);
  series[1] = waveSeries(
      5, 25, [](int i) { return i * 1.9; }, kRed, 10.0);  // 1.9 .. 9.5: axis 0 .. 10
  series[1].ShowStat = false;
  gMarkerCount = 1;
  gMarkers = {{}, {-3, 0xFF00FF}};
  plotWave(p.get(), series);
  ASSERT_DOUBLE_EQ(gCurFrame.YMin, 0);
  const QRect magenta = boundsOfColour(p->snapshot(), QColor(255, 0, 255));
  ASSERT_FALSE(magenta.isNull());
  EXPECT_EQ(magenta.height(), 1);  // only +3; -3 lies below the axis
  EXPECT_NEAR(magenta.top(), 400 - GetPixelFromMousePoint(10.05, 3, gCurFrame).y(), 1);
}

TEST_F(WaveformGraph, XRangeFollowsKpDirectionAndDistanceDisplay) {
  auto p = picture(600, 400);
  std::vector<typGraphSeries> series(2);
  series[1] = waveSeries(
      5, 25, [](int i) { return i; }, kRed, 10.0, 1);  // KP decreasing
  plotWave(p.get(), series);
  EXPECT_DOUBLE_EQ(gCurFrame.XMin, 9.9);
  EXPECT_DOUBLE_EQ(gCurFrame.XMax, 10.0);
  EXPECT_EQ(gCurFrame.KPDescending, 1);

  gAxisView.KP位置表示 = 1;  // distance from the start, in metres
  gAxisView.KP単位 = 0;
  gPrintMode = 2;
  plotWave(p.get(), series);
  EXPECT_DOUBLE_EQ(gCurFrame.XMin, 0);
  EXPECT_DOUBLE_EQ(gCurFrame.XMax, 100);  // labels and frame in metres
  EXPECT_DOUBLE_EQ(gAxisView.XSpan, 0.1);
  const auto texts = svgTexts(pageFile());
  EXPECT_TRUE(hasText(texts, "100"));
  EXPECT_TRUE(hasText(texts, "20"));

  // A fixed x maximum keeps the ticks of the fixed range.
  gAxisView.KP位置表示 = 0;
  typAxisScale scale;
  scale.FixX = 1;
  scale.XMin = 9.95;
  scale.XMax = 10.2;
  series[1].KPDirection = 0;
  plotWave(p.get(), series, 0, scale);
  EXPECT_DOUBLE_EQ(gCurFrame.XMin, 9.95);
  EXPECT_DOUBLE_EQ(gCurFrame.XMax, 10.2);

  // A reversed axis mirrors the frame: the left edge of the plot reads the largest x.
  gAxisView.X軸反転 = 1;
  plotWave(p.get(), series);
  EXPECT_EQ(gCurFrame.XReversed, 1);
  double dataX = 0, dataY = 0;
  DispMousePosition(gCurFrame.PlotLeft, gCurFrame.PlotBottom, gCurFrame, dataX, dataY, nullptr);
  EXPECT_DOUBLE_EQ(dataX, 10.1);
}

// Data from -0.55 to 0.35: the y ticks step by 0.2 from -0.6, and the fourth, reached by adding the
// step three times, is labelled "0".
TEST_F(WaveformGraph, AZeroTickReachedFromBelowIsLabelledZero) {
  auto p = picture(600, 400);
  std::vector<typGraphSeries> series(2);
  const double values[] = {-0.55, 0.35, 0, 0.1, -0.2};
  series[1] = waveSeries(
      5, 25, [&](int i) { return values[i - 1]; }, kRed, 10.0);
  series[1].ShowStat = false;
  gPrintMode = 2;
  plotWave(p.get(), series);
  const auto texts = svgTexts(pageFile());
  for (const char* tick : {"-0.6", "-0.4", "-0.2", "0", "0.2", "0.4"})
    EXPECT_TRUE(hasText(texts, tick)) << tick << " in " << joinTexts(texts);
  EXPECT_FALSE(hasText(texts, "-0")) << joinTexts(texts);
}

// Data at one position (a profile of one sample) keep the range the ticks widen them to, so the
// axis has a length and nothing divides by zero; on the symmetric axis too.
TEST_F(WaveformGraph, DataAtOnePositionGetAnAxisOfSomeLength) {
  testing_support::MessageRecorder recorder;
  auto p = picture(600, 400);
  for (const int symmetric : {0, 1}) {
    SCOPED_TRACE(symmetric);
    std::vector<typGraphSeries> series(2);
    series[1] = waveSeries(
        1, 0.25, [](int) { return 2.5; }, kRed, 10.0);
    plotWave(p.get(), series, symmetric);
    EXPECT_EQ(recorder.count(), 0u);
    EXPECT_GT(gCurFrame.PlotWidth, 0.0);
    EXPECT_DOUBLE_EQ(gCurFrame.XMin, 10.0);
    EXPECT_GT(gCurFrame.XMax, 10.0);
  }
}

// A metre of road at an eight-digit KP: the axis ends on a tick, whose label "12345678.891" is wider
// than the margin right of the plot area; it is moved in so that the picture shows it whole.
TEST_F(WaveformGraph, LongEndLabelsStayInsideThePicture) {
  auto p = picture(600, 400);
  std::vector<typGraphSeries> series(2);
  series[1] = waveSeries(
      5, 0.25, [](int i) { return i; }, kRed, 12345678.89);
  series[1].ShowStat = false;
  gPrintMode = 2;
  plotWave(p.get(), series);
  const auto texts = svgTexts(pageFile());
  EXPECT_TRUE(hasText(texts, "12345678.89")) << joinTexts(texts);
  EXPECT_TRUE(hasText(texts, "12345678.891")) << joinTexts(texts);

  // The page drawn with 300 pixels more room on either side: nothing is drawn in that room.
  const QImage page = renderedPage(QRect(-300, 0, 1200, 400));
  keepImage(page, "waveform-long-end-labels.png");
  EXPECT_EQ(countColour(page.copy(0, 0, 300, 400), Qt::white), 300 * 400);
  EXPECT_EQ(countColour(page.copy(900, 0, 300, 400), Qt::white), 300 * 400);
}

TEST_F(WaveformGraph, NothingIsDrawnWithoutSeriesOrWhileAPlotRuns) {
  auto p = picture(200, 100);
  {
    QPainter painter(&p->Image());
    painter.fillRect(0, 0, 50, 50, Qt::red);
  }
  std::vector<typGraphSeries> none(1);
  plotWave(p.get(), none);
  EXPECT_EQ(countColour(p->snapshot(), Qt::white), 200 * 100);  // cleared, nothing else

  auto series = twoSeries();
  gPlotBusy = true;
  plotWave(p.get(), series);
  EXPECT_EQ(countColour(p->snapshot(), Qt::white), 200 * 100);
  EXPECT_TRUE(gPlotBusy);
  gPlotBusy = false;
}

TEST_F(WaveformGraph, APageFileThatCannotStartIsReportedAndTheScreenTargetRestored) {
  testing_support::MessageRecorder recorder;
  auto p = picture(200, 100);
  auto series = twoSeries();
  std::filesystem::remove_all(pictures_.path() + "/Veltrane");
  gPrintMode = 2;
  plotWave(p.get(), series);
  EXPECT_EQ(gPrintMode, 0);
  EXPECT_FALSE(gPlotBusy);
  EXPECT_EQ(gDCCount, 0);
  ASSERT_EQ(recorder.count(), 1u);
  EXPECT_EQ(recorder.last().title, "エラー");
  EXPECT_NE(recorder.last().text.find("Veltrane/Veltrane.svg"), std::string::npos);
  // The next plot is a screen plot again and writes no file.
  plotWave(p.get(), series);
  EXPECT_FALSE(std::filesystem::exists(pictures_.path() + "/Veltrane"));
  EXPECT_LT(countColour(p->snapshot(), Qt::white), 200 * 100);
}

TEST_F(WaveformGraph, ErrorsAreLoggedAndTheGraphEndsQuietly) {
  testing_support::MessageRecorder recorder;
  auto p = picture(200, 100);
  const int dc = regHDCPicture(p.get());
  auto series = twoSeries();
  typGraphText t = label("t"), x = label("x"), y = label("y"), xu = label(""), yu = label(""), tick = label("", 9);
  const std::vector<double> flat = {0, 5, 5};  // first and last tick equal: the y scale divides by zero
  drawWaveGraph_WithAPI(dc, p.get(), nullptr, 0, 2, series, t, x, y, xu, yu, tick, 2, {0, 10, 10.1}, 2, flat);
  releaseHDC(dc);
  ASSERT_EQ(recorder.count(), 1u);
  EXPECT_NE(recorder.last().title.find("drawWaveGraph_WithAPI"), std::string::npos);
}

TEST_F(WaveformGraph, MarginsFollowTheTextSizes) {
  // 600 x 400 pixels; "ＭＳ ゴシック" cells: 9 pt 12 pixels (6 per byte), 10 pt 13, 14 pt 19. The widest
  // y label measured is "-5.0000 " (8 bytes).
  struct Row {
    const char *title, *xTitle, *yTitle, *xUnit;
    double left, bottom, width, height;
  };
  const Row rows[] = {
      // y-title room 13/6 twice + 48/6; right: "(KP) " 32.5/6; bottom: 2 x 3.25 + 1.5 x 3; title 19/4 twice.
      {"共通波形図", "距離", "標高", "(KP)", 13.0 / 3 + 8, 11, 100 - 32.5 / 6 - (13.0 / 3 + 8), 79.5},
      // A blank title keeps twice the height of "■■■" at 10 pt; no captions: 1.5 tick heights below.
      {" ", "", "", "", 8, 4.5, 87, 89},
  };
  auto p = picture(600, 400);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.title);
    auto series = twoSeries();
    Draw波形図(p.get(), nullptr, 0, 0, 2, series, label(r.title, 14), label(r.xTitle), label(r.yTitle), label(r.xUnit),
               label("(mm)"), label("", 9), typAxisScale{});
    EXPECT_NEAR(gCurFrame.PlotLeft, r.left, 1e-9);
    EXPECT_NEAR(gCurFrame.PlotBottom, r.bottom, 1e-9);
    EXPECT_NEAR(gCurFrame.PlotWidth, r.width, 1e-9);
    EXPECT_NEAR(gCurFrame.PlotHeight, r.height, 1e-9);
  }
}

TEST_F(WaveformGraph, StatisticsBoxesStandSideBySideFromTheRight) {
  // Series 4 (magenta) rightmost; series 3 shows no box and takes no room; series 2 asks for a box
  // with no line in it, which still moves the next one left by a blank; series 1 (cyan) after that.
  auto p = picture(600, 400);
  auto two = twoSeries();
  std::vector<typGraphSeries> series = {typGraphSeries{}, two[1], two[1], two[1], two[1]};
  series[4].StatColor = 0xFF00FF;
  series[3].ShowStat = false;
  series[2].StatFlags = {};
  series[1].StatColor = 0xFFFF00;
  series[1].StatFlags = {false, true, false, false, false, false};
  plotWave(p.get(), series);
  keepImage(p->snapshot(), "waveform-statistics.png");

  // The ink of the box colours (smoothed edges included) in the five rows of the boxes.
  const QImage image = p->snapshot();
  QRect magenta, cyan;
  for (int y = 0; y < 66; ++y)
    for (int x = 0; x < 600; ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 150 && c.blue() > 150 && c.green() < 128) magenta |= QRect(x, y, 1, 1);
      if (c.red() < 128 && c.green() > 150 && c.blue() > 150) cyan |= QRect(x, y, 1, 1);
    }
  ASSERT_FALSE(magenta.isNull());
  ASSERT_FALSE(cyan.isNull());
  const double right = (gCurFrame.PlotLeft + gCurFrame.PlotWidth) * 6;  // pixels
  EXPECT_LE(magenta.right(), right);
  EXPECT_GE(magenta.right(), right - 3);
  EXPECT_GE(magenta.top(), 2);  // 0.2 tick heights below the top
  // Between the boxes: the blank after box 4 and the blank of series 2's empty box (12 pixels) and
  // the glyphs' side bearings.
  EXPECT_GE(magenta.left() - cyan.right(), 10);
  EXPECT_LE(magenta.left() - cyan.right(), 16);
}

TEST_F(WaveformGraph, DrawProfileTakesTheOptionsCaptionsAndRange) {
  auto p = picture(600, 400);
  auto series = twoSeries();
  core::typGraphOption option;
  option.Present = true;
  option.Caption1 = "距離";
  option.Caption2 = "高さ";
  option.Caption3 = "プロファイル";
  option.FixedRange = true;
  option.RangeMin = -20;
  option.RangeMax = 20;
  gPrintMode = 2;
  DrawProfile(p.get(), nullptr, 2, series, option);
  EXPECT_DOUBLE_EQ(gCurFrame.YMin, -20);
  EXPECT_DOUBLE_EQ(gCurFrame.YMax, 20);
  const auto texts = svgTexts(pageFile());
  // A page file may hold a text in pieces (one per script), so the texts are searched joined.
  const std::string joined = joinTexts(texts);
  for (const char* text : {"距離", "高さ", "プロファイル", "(KP)", "(mm)"})
    EXPECT_NE(joined.find(text), std::string::npos) << text;
}

TEST(GraphSeriesList, ClearGraphSeries) {
  std::vector<typGraphSeries> series(3);
  int count = 0;
  ClearGraphSeries(count, series);
  EXPECT_EQ(series.size(), 3u);  // a count below 1 leaves the list
  count = 2;
  ClearGraphSeries(count, series);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(series.empty());
  count = 4;
  std::vector<typGraphSeries> shorter(2);
  EXPECT_THROW(ClearGraphSeries(count, shorter), core::RunTimeError);
}
