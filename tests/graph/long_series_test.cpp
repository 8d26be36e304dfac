// Long series are drawn as one line (or one set of boxes) per series, reduced to the pixel columns
// of the target. These tests hold the reduced drawing against the drawing segment by segment (box
// by box) with the drawing layer's own primitives: the pixels must be the same on the screen, in a
// page file rendered at a printer's scale, and for the waveform graph of a 20 km profile.
#include "core/geometry.h"
#include "graph/device_context.h"
#include "graph/graph_frame.h"
#include "graph/series_drawing.h"
#include "graph/shapes.h"
#include "graph/waveform_graphs.h"
#include "graph_fixtures.h"
#include "support/message_recorder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <cmath>
#include <filesystem>
#include <functional>

using namespace graph;
using namespace graph_testing;

namespace {

// A picture with the graphs' user scale: x 0..100 left to right, y 0..100 bottom to top.
std::unique_ptr<PictureBox> scaledPicture(int width, int height) {
  auto p = picture(width, height);
  p->setScaleMode(PictureBox::kPixels);
  p->setScaleLeft(0);
  p->setScaleTop(100);
  p->setScaleWidth(100);
  p->setScaleHeight(-100);
  return p;
}

// Pixels that differ between two images of one size.
int differingPixels(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
  if (x.size() != y.size()) return x.width() * x.height();
  int n = 0;
  for (int row = 0; row < x.height(); ++row)
    for (int col = 0; col < x.width(); ++col)
      if (x.pixel(col, row) != y.pixel(col, row)) ++n;
  return n;
}

// Pixels fully in the line's colour in one image and blank in the other.
int inkedAgainstBlank(const QImage& a, const QImage& b) {
  const QRgb ink = qRgb(255, 0, 0), blank = qRgb(255, 255, 255);
  int n = 0;
  for (int row = 0; row < a.height(); ++row)
    for (int col = 0; col < a.width(); ++col) {
      const QRgb p = a.pixel(col, row), q = b.pixel(col, row);
      if ((p == ink && q == blank) || (p == blank && q == ink)) ++n;
    }
  return n;
}

// A page file rendered white-backed at `scale` times its own size, as the printer renders it.
QImage renderPage(const std::string& file, double scale) {
  QSvgRenderer renderer(QString::fromStdString(file));
  EXPECT_TRUE(renderer.isValid()) << file;
  const QSize size = (renderer.viewBoxF().size() * scale).toSize();
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
  return image;
}

// The points written into a page file's paths (a move or a line to each).
int pathPoints(const std::string& file) {
  QFile f(QString::fromStdString(file));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QString svg = QString::fromUtf8(f.readAll());
  int n = 0;
  QRegularExpression paths(QStringLiteral(" d=\"([^\"]*)\""));
  for (auto it = paths.globalMatch(svg); it.hasNext();)
    n += static_cast<int>(it.next().captured(1).count(QRegularExpression(QStringLiteral("[MLml]"))));
  return n;
}

struct Point {
  double x, y;
  bool move = false;  // starts a new piece
};

struct LineCase {
  const char* name;
  std::vector<Point> points;
  int style = 0, width = 1;
  std::optional<QRectF> clip;  // user coordinates
};

// Many points per pixel column, rising and falling, from left to right (or back).
std::vector<Point> zigzag(int n, double from, double to, double amplitude) {
  std::vector<Point> points;
  for (int i = 0; i < n; ++i)
    points.push_back(
        {from + (to - from) * i / (n - 1), 50 + amplitude * std::sin(i * 0.37) + amplitude / 3 * std::cos(i * 0.011)});
  return points;
}

// Draws the case on a registered device context: as one SeriesLine, or segment by segment.
void drawCase(int dc, const LineCase& c, bool asOneLine) {
  if (c.clip) clipBox(dc, c.clip->left(), c.clip->top(), c.clip->right(), c.clip->bottom());
  if (asOneLine) {
    SeriesLine line(dc, c.style, c.width, 0x0000FF);
    for (size_t i = 0; i < c.points.size(); ++i)
      if (i == 0 || c.points[i].move)
        line.moveTo(c.points[i].x, c.points[i].y);
      else
        line.lineTo(c.points[i].x, c.points[i].y);
    return;
  }
  for (size_t i = 1; i < c.points.size(); ++i)
    if (!c.points[i].move)
      drLine(dc, c.points[i - 1].x, c.points[i - 1].y, c.points[i].x, c.points[i].y, c.style, c.width, 0x0000FF);
}

std::vector<LineCase> lineCases() {
  std::vector<Point> pieces = zigzag(2000, 10, 90, 30);
  pieces[700].move = pieces[1500].move = true;
  std::vector<Point> column;  // up and down within one pixel column, then on
  for (int i = 0; i < 50; ++i) column.push_back({50.1 + (i % 3) * 0.01, 20.0 + (i * 37 % 60)});
  column.push_back({70, 40});
  const std::optional<QRectF> none;
  return {
      {"dense zigzag", zigzag(3000, 5, 95, 40), 0, 1, none},
      {"backwards", zigzag(2000, 95, 5, 40), 0, 1, none},
      {"sparse", zigzag(40, 5, 95, 40), 0, 1, none},
      {"one column", column, 0, 1, none},
      {"one pixel", {{50, 50}, {50.01, 50.01}, {50.02, 50.0}}, 0, 1, none},
      {"pieces", pieces, 0, 1, none},
      {"wide pen", zigzag(2000, 5, 95, 35), 0, 3, none},
      {"dashed pen", zigzag(600, 5, 95, 35), 1, 1, none},
      {"clipped", zigzag(2000, 5, 95, 45), 0, 1, QRectF(20, 15, 60, 70)},
  };
}

class LongSeries : public GraphTest {
 protected:
  void TearDown() override {
    while (gDCCount > 0) releaseHDC(gDCTable[1].hDC);
    GraphTest::TearDown();
  }
};

TEST_F(LongSeries, OneLineDrawsTheSamePixelsAsItsSegments) {
  for (const LineCase& c : lineCases()) {
    SCOPED_TRACE(c.name);
    auto reduced = scaledPicture(200, 100), full = scaledPicture(200, 100);
    const int a = regHDCPicture(reduced.get());
    drawCase(a, c, true);
    releaseHDC(a);
    const int b = regHDCPicture(full.get());
    drawCase(b, c, false);
    releaseHDC(b);
    EXPECT_GT(countColour(full->snapshot(), QColor(255, 0, 0)), 0);
    EXPECT_EQ(differingPixels(reduced->snapshot(), full->snapshot()), 0);
  }
}

TEST_F(LongSeries, APageFileKeepsAFewPointsPerColumnAndPrintsAsItsSegments) {
  testing_support::TempFolder folder;
  for (const LineCase& c : lineCases()) {
    SCOPED_TRACE(c.name);
    auto p = scaledPicture(200, 100);
    const std::string reducedFile = folder.file("reduced.svg"), fullFile = folder.file("full.svg");
    int dc = regHDCMetaFile(reducedFile, p.get());
    drawCase(dc, c, true);
    releaseHDC(dc);
    dc = regHDCMetaFile(fullFile, p.get());
    drawCase(dc, c, false);
    releaseHDC(dc);
    // Printed at three times the page's own size, both cover the same area: the renderer smooths
    // the edges of the one line and of the many overlapping segments differently, but no pixel is
    // fully inked in one and blank in the other.
    const QImage reduced = renderPage(reducedFile, 3), full = renderPage(fullFile, 3);
    EXPECT_GT(countColour(full, QColor(255, 0, 0)), 0);
    EXPECT_EQ(inkedAgainstBlank(reduced, full), 0);
    EXPECT_LT(differingShare(reduced, full), 0.02);
    if (c.points.size() >= 2000 && c.style == 0 && !c.clip) {
      EXPECT_LE(pathPoints(reducedFile), 2 * 2 * 200 + 20);  // a stroke and a join per column
      EXPECT_LT(std::filesystem::file_size(reducedFile) * 10, std::filesystem::file_size(fullFile));
    }
  }
}

TEST_F(LongSeries, APointWithoutAPixelIsLoggedAndLeavesAGap) {
  testing_support::MessageRecorder recorder;
  auto p = scaledPicture(200, 100);
  const int dc = regHDCPicture(p.get());
  {
    SeriesLine line(dc, 0, 1, 0x0000FF);
    line.moveTo(10, 50);
    line.lineTo(30, 50);
    line.lineTo(50, std::nan(""));
    line.lineTo(70, 50);
    line.lineTo(90, 50);
  }
  releaseHDC(dc);
  ASSERT_EQ(recorder.count(), 1u);
  EXPECT_NE(recorder.last().title.find("drawAPIcmn"), std::string::npos);
  const QImage image = p->snapshot();
  EXPECT_EQ(image.pixelColor(40, 50), QColor(255, 0, 0));   // 10 .. 30
  EXPECT_EQ(image.pixelColor(100, 50), QColor(Qt::white));  // 30 .. 70 left out
  EXPECT_EQ(image.pixelColor(160, 50), QColor(255, 0, 0));  // 70 .. 90
}

TEST_F(LongSeries, BarsDrawTheSamePixelsAsTheirBoxes) {
  struct Box {
    double x1, y1, x2, y2;
  };
  struct BoxCase {
    const char* name;
    std::vector<Box> boxes;
    int width = 1;
    std::optional<QRectF> clip;
  };
  std::vector<Box> narrow;  // 10 m sections of a 20 km graph: two boxes to a pixel, on one base line
  for (int i = 0; i < 400; ++i) {
    const double x = 5 + i * 0.225;
    narrow.push_back({x, 20, x + 0.225, 20 + 30 * (1.2 + std::sin(i * 0.7)) + (i % 7 == 0 ? -25 : 0)});
  }
  const std::vector<Box> wide = {{10, 20, 30, 60}, {30, 20, 52.3, 45}, {52.3, 20, 60, 5}, {60, 20, 60.2, 90}};
  const std::vector<Box> apart = {{10, 10, 40, 30}, {20, 60, 30, 90}};   // one column, two spans
  const std::vector<Box> nested = {{10, 10, 40, 60}, {20, 20, 30, 50}};  // one inside the other
  const std::optional<QRectF> none;
  const BoxCase cases[] = {
      {"narrow", narrow, 1, none},
      {"wide", wide, 1, none},
      {"apart", apart, 1, none},
      {"nested", nested, 1, none},
      {"clipped", narrow, 1, QRectF(20, 25, 50, 40)},
      {"wide pen", wide, 3, none},
  };
  testing_support::TempFolder folder;
  const auto draw = [](int dc, const BoxCase& c, bool together) {
    if (c.clip) clipBox(dc, c.clip->left(), c.clip->top(), c.clip->right(), c.clip->bottom());
    if (together) {
      SeriesBoxes boxes(dc, c.width, 0x0000FF);
      for (const Box& b : c.boxes) boxes.box(b.x1, b.y1, b.x2, b.y2);
    } else {
      for (const Box& b : c.boxes) flBox(dc, b.x1, b.y1, b.x2, b.y2, 0, c.width, 0x0000FF, 0x0000FF);
    }
    releaseHDC(dc);
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto reduced = scaledPicture(200, 100), full = scaledPicture(200, 100);
    draw(regHDCPicture(reduced.get()), c, true);
    draw(regHDCPicture(full.get()), c, false);
    EXPECT_GT(countColour(full->snapshot(), QColor(255, 0, 0)), 0);
    EXPECT_EQ(differingPixels(reduced->snapshot(), full->snapshot()), 0);
    // In page files, printed at three times their size, the boxes cover the same area. (A page
    // file is clipped to its whole page, which no bar reaches; at a clip edge inside the page the
    // drawing box by box fills half a pixel past its own outline, which the union does not copy.)
    if (c.clip) continue;
    const std::string reducedFile = folder.file("reduced.svg"), fullFile = folder.file("full.svg");
    draw(regHDCMetaFile(reducedFile, reduced.get()), c, true);
    draw(regHDCMetaFile(fullFile, full.get()), c, false);
    const QImage reducedPage = renderPage(reducedFile, 3), fullPage = renderPage(fullFile, 3);
    EXPECT_EQ(inkedAgainstBlank(reducedPage, fullPage), 0);
    EXPECT_LT(differingShare(reducedPage, fullPage), 0.02);
  }
}

// A series placed on a picture: cut at a data rectangle, mapped onto a (reversed) axis, with runs
// that leave the rectangle, x that turns back, and values read in place or from points.
TEST_F(LongSeries, ASeriesLineDrawsWhatItsCutSegmentsDraw) {
  constexpr int n = 20001;
  std::vector<double> values(n + 1, 0.0);
  for (int i = 1; i <= n; ++i) values[static_cast<size_t>(i)] = 8 * std::sin(i * 0.0007) + 3 * std::sin(i * 0.9);
  typGraphSeries linked;
  LinkGraphSeries(n, 1000, values, -11, 11, core::typStat{}, 0, linked);  // 1 mm apart: x 0 .. 20 m
  typGraphSeries turning = linked;  // the same values from points whose x turns back now and then
  turning.Values = nullptr;
  turning.Points.assign(n + 1, {});
  for (int i = 1; i <= n; ++i)
    turning.Points[static_cast<size_t>(i)] = {(i - 1) * 0.001 - (i % 50 == 0 ? 0.03 : 0.0), values[i], 0, 0};
  for (typGraphSeries* one : {&linked, &turning}) one->LineColor = 0x0000FF;

  // x 0 .. 20 m over user 10 .. 90, y -10 .. 10 (the peaks cut) over 10 .. 90; and from km 3.000
  // down, right to left, y cut at -6 .. 6.
  const SeriesPlacement ahead{
      .clipX1 = 0, .clipY1 = -10, .clipX2 = 20, .clipY2 = 10, .atX = 10, .scaleX = 4, .atY = 50, .scaleY = 4};
  const SeriesPlacement reversed{.origin = 3.0,
                                 .direction = -1,
                                 .divisor = 1000,
                                 .clipX1 = 2.98,
                                 .clipY1 = -6,
                                 .clipX2 = 3.0,
                                 .clipY2 = 6,
                                 .atX = 90,
                                 .fromX = 2.98,
                                 .scaleX = -4000,
                                 .atY = 50,
                                 .scaleY = 4};
  const struct {
    const char* name;
    const typGraphSeries& series;
    const SeriesPlacement& place;
  } cases[] = {{"linked", linked, ahead},
               {"linked reversed", linked, reversed},
               {"turning", turning, ahead},
               {"turning reversed", turning, reversed}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SeriesPlacement& p = c.place;
    auto reduced = scaledPicture(300, 150), full = scaledPicture(300, 150);
    int dc = regHDCPicture(reduced.get());
    drawSeriesLine(dc, c.series, p);
    releaseHDC(dc);
    dc = regHDCPicture(full.get());
    for (int j = 2; j <= n; ++j) {
      double x1 = p.origin + p.direction * c.series.pointX(j - 1) / p.divisor, y1 = c.series.pointY(j - 1);
      double x2 = p.origin + p.direction * c.series.pointX(j) / p.divisor, y2 = c.series.pointY(j);
      if (!core::mlClipLine(p.clipX1, p.clipY1, p.clipX2, p.clipY2, x1, y1, x2, y2)) continue;
      drLine(dc, p.atX + (x1 - p.fromX) * p.scaleX, p.atY + (y1 - p.fromY) * p.scaleY,
             p.atX + (x2 - p.fromX) * p.scaleX, p.atY + (y2 - p.fromY) * p.scaleY, 0, 0, 0x0000FF);
    }
    releaseHDC(dc);
    EXPECT_GT(countColour(full->snapshot(), QColor(255, 0, 0)), 1000);
    EXPECT_EQ(differingPixels(reduced->snapshot(), full->snapshot()), 0);
  }
}

// The waveform graph of a 20 km profile at 0.1 m: the graph as drawn, against the same graph
// without its line and the line added segment by segment as the graph used to draw it.
TEST_F(LongSeries, WaveformOfA20KmProfileIsTheFullDrawingInAFractionOfThePageFile) {
  constexpr int n = 200001;
  constexpr int kWidth = 1000, kHeight = 300;
  auto f = [](int i) {
    const double x = (i - 1) * 0.1;
    return 15 * std::sin(x / 40.0) + 4 * std::sin(x / 7.3 + 1) + 1.5 * std::cos(x / 1.9) + 0.5 * std::sin(x / 0.37) +
           0.4 * std::sin(i * 12.9898);
  };
  // The series reads the values in place, as the Profile page builds it.
  std::vector<double> values(n + 1, 0.0);
  for (int i = 1; i <= n; ++i) values[static_cast<size_t>(i)] = f(i);
  std::vector<typGraphSeries> series(2);
  LinkGraphSeries(n, 10, values, -25, 25, core::typStat{}, 0, series[1]);
  series[1].LineColor = 0x0000FF;
  series[1].StartKP = 12.0;
  std::vector<typGraphSeries> axesOnly = series;
  axesOnly[1].PointCount = 0;
  axesOnly[1].Points.assign(1, {});
  // Ticks as the plotter makes them: the x axis spans the data exactly, y -30 .. 30 cuts the peaks.
  const std::vector<double> xTicks = {0, 12.0, 16.0, 20.0, 24.0, 28.0, 32.0};
  const std::vector<double> yTicks = {0, -20, -10, 0, 10, 20};
  const auto graph = [&](int dc, PictureBox* p, std::vector<typGraphSeries>& s) {
    typGraphText t = label("プロファイル"), x = label("距離"), y = label("標高"), xu = label("(KP)"),
                 yu = label("(mm)"), tick = label("", 9);
    drawWaveGraph_WithAPI(dc, p, nullptr, 0, 1, s, t, x, y, xu, yu, tick, 6, xTicks, 5, yTicks);
  };
  // The graph's line, one drLine per segment cut at the axis rectangle, mapped as the graph maps.
  const auto segments = [&](int dc, int last) {
    const typGraphFrame& g = gCurFrame;
    const double xScale = g.PlotWidth / (g.XMax - g.XMin), yScale = g.PlotHeight / (g.YMax - g.YMin);
    for (int j = 2; j <= last; ++j) {
      double x1 = 12.0 + series[1].pointX(j - 1) / 1000, y1 = series[1].pointY(j - 1);
      double x2 = 12.0 + series[1].pointX(j) / 1000, y2 = series[1].pointY(j);
      if (!core::mlClipLine(g.XMin, g.YMin, g.XMax, g.YMax, x1, y1, x2, y2)) continue;
      drLine(dc, g.PlotLeft + (x1 - g.XMin) * xScale, g.PlotBottom + (y1 - g.YMin) * yScale,
             g.PlotLeft + (x2 - g.XMin) * xScale, g.PlotBottom + (y2 - g.YMin) * yScale, 0, 0, 0x0000FF);
    }
  };

  auto reduced = scaledPicture(kWidth, kHeight), full = scaledPicture(kWidth, kHeight);
  int dc = regHDCPicture(reduced.get());
  graph(dc, reduced.get(), series);
  releaseHDC(dc);
  dc = regHDCPicture(full.get());
  graph(dc, full.get(), axesOnly);
  segments(dc, n);
  releaseHDC(dc);
  keepImage(reduced->snapshot(), "long-series-reduced.png");
  const int differing = differingPixels(reduced->snapshot(), full->snapshot());
  RecordProperty("differing_pixels", differing);
  EXPECT_EQ(differing, 0);
  EXPECT_GT(countColour(full->snapshot(), QColor(255, 0, 0)), kWidth * 10);

  // The page file holds the reduced line. Drawn segment by segment it would hold one element per
  // segment: measured on the first 2,000 segments, the whole profile's file would be at least ten
  // times the size of the reduced one.
  testing_support::TempFolder folder;
  const std::string page = folder.file("graph.svg"), sample = folder.file("sample.svg");
  auto p = scaledPicture(kWidth, kHeight);
  dc = regHDCMetaFile(page, p.get());
  graph(dc, p.get(), series);
  releaseHDC(dc);
  dc = regHDCMetaFile(sample, p.get());
  graph(dc, p.get(), axesOnly);
  const auto axesBytes = static_cast<double>(std::filesystem::file_size(sample));
  segments(dc, 2001);
  releaseHDC(dc);
  const double bytesPerSegment = (static_cast<double>(std::filesystem::file_size(sample)) - axesBytes) / 2000;
  const double perSegmentFile = axesBytes + bytesPerSegment * (n - 1);
  const auto reducedBytes = static_cast<double>(std::filesystem::file_size(page));
  RecordProperty("page_file_bytes", static_cast<int>(reducedBytes));
  RecordProperty("per_segment_page_file_bytes", static_cast<int>(perSegmentFile));
  EXPECT_GT(bytesPerSegment, 10);
  EXPECT_LT(reducedBytes * 10, perSegmentFile);
  // Rendered at its own size the page file is the picture on the screen, but for the smoothing of
  // the many short strokes.
  EXPECT_LT(differingShare(renderPage(page, 1), reduced->snapshot()), 0.05);
}

// While a picture is registered the layer keeps one painter open on it; clearing the picture,
// painting on its image from outside the layer and resizing it all go on working.
TEST_F(LongSeries, ThePictureStaysUsableWhileTheLayerDrawsOnIt) {
  auto p = scaledPicture(200, 100);
  const int dc = regHDCPicture(p.get());
  EXPECT_TRUE(p->isDrawing());
  drLine(dc, 0, 50, 100, 50, 0, 1, 0x0000FF);
  EXPECT_GT(countColour(p->snapshot(), QColor(255, 0, 0)), 150);
  p->Cls();
  EXPECT_EQ(countColour(p->snapshot(), Qt::white), 200 * 100);
  {
    QPainter outside(&p->Image());  // the rubber band paints like this
    outside.fillRect(0, 0, 10, 10, Qt::green);
  }
  drLine(dc, 0, 50, 100, 50, 0, 1, 0x0000FF);
  p->resize(300, 100);
  drLine(dc, 0, 20, 100, 20, 0, 1, 0xFF0000);
  const QImage image = p->snapshot();
  EXPECT_EQ(image.size(), QSize(300, 100));
  EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::green));
  EXPECT_EQ(image.pixelColor(100, 50), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(250, 80), QColor(0, 0, 255));
  releaseHDC(dc);
  EXPECT_FALSE(p->isDrawing());
}

}  // namespace
