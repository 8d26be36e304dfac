/*
 * Tests two panel drawers for printed sheets, Print_Profile_v01 and Print_Profile. Each test draws
 * through the PageFileTest fixture into a page file, then checks the axis texts and the pixels of
 * the rendered page. series builds a typGraphSeries with its points from index 1, setMarkers fills
 * the global marker list, and panelV01 puts the empty slot 0 in front of the series before
 * drawing. The tests read their other results from the global graph::gAxisView and from the
 * recorded messages.
 */
#include "reports/sheets/printed_panels.h"

#include "core/text_routines.h"
#include "graph/graph_records.h"
#include "report_page_files.h"
#include "support/message_recorder.h"

#include <gtest/gtest.h>

namespace {

using graph::typAxisScale;
using graph::typGraphSeries;
using reports_testing::colourIn;
using reports_testing::pageTexts;
using reports_testing::renderPage;

// QColor versions are compared with rendered pixels.
const QColor kRedQ(255, 0, 0), kGreenQ(0, 255, 0), kBlueQ(0, 0, 255), kGreyQ(150, 150, 150), kCyanQ(0, 255, 255);
// The same colours in the packed form the drawing code takes, red in the low byte, so kRed
// 0x0000FF draws as kRedQ.
constexpr int kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kCyan = 0xFFFF00;

// A series through the points (x, y), with its bounds and extent given.
typGraphSeries series(std::vector<std::pair<double, double>> points, double yLow, double yHigh, double xEnd,
                      int colour = kRed, double offset = 0) {
  typGraphSeries s;
  s.PointCount = static_cast<int>(points.size());
  // One extra element so the points sit at 1..PointCount, with element 0 left default.
  s.Points.resize(points.size() + 1);
  for (size_t i = 0; i < points.size(); ++i) s.Points[i + 1] = {points[i].first, points[i].second};
  s.YMin = yLow;
  s.YMax = yHigh;
  s.XMin = 0;
  s.XMax = xEnd;
  s.XOffset = offset;
  s.LineColor = colour;
  s.LineWidth = 1;
  return s;
}

void setMarkers(std::vector<std::pair<double, int>> markers) {
  graph::gMarkerCount = static_cast<int>(markers.size());
  // Slot 0 is an empty marker, and the markers follow from index 1, with the count set to the
  // number given.
  graph::gMarkers.assign(1, graph::typMarker{});
  for (const auto& [level, colour] : markers) graph::gMarkers.push_back({level, colour});
}

class PrintedPanel : public reports_testing::PageFileTest {
 protected:
  testing_support::MessageRecorder messages;

  std::string panelV01(int mode, std::vector<typGraphSeries> list, const typAxisScale& scale = {}) {
    // Slot 0 is empty, so the series count passed is size - 1.
    list.insert(list.begin(), typGraphSeries{});
    return draw([&](int dc) {
      // The panel spans page units 10..90 both ways, which are pixels 100..900 in a 1000-pixel
      // render.
      reports::Print_Profile_v01(dc, picture.get(), measure.get(), mode, 10, 10, 80, 80,
                                 static_cast<int>(list.size()) - 1, list, scale);
    });
  }
};

TEST_F(PrintedPanel, VerticalScaleOfTheSheetPanelsByModeAndFixedValues) {
  typAxisScale fixedMax;
  // FixY with YMax 7 pins the top of the scale at 7, giving a symmetric -7..7 with labels every 2
  // plus the two ends.
  fixedMax.FixY = 1;
  fixedMax.YMax = 7;
  struct Case {
    const char* name;
    int mode;
    double low, high;
    typAxisScale scale;
    std::vector<std::string> labels;
  };
  const std::vector<Case> cases = {
      {"symmetric", 1, -1.2, 3.7, {}, {"-4", "-3", "-2", "-1", "0", "1", "2", "3", "4"}},
      {"symmetric with a fixed maximum", 1, -1.2, 3.7, fixedMax, {"-7", "-6", "-4", "-2", "0", "2", "4", "6", "7"}},
      {"plain", 0, 0.5, 6.2, {}, {"0", "2", "4", "6", "8"}},
      {"another mode is plain", 2, 0.5, 6.2, {}, {"0", "2", "4", "6", "8"}},
      {"all zero widens to one",
       1,
       0,
       0,
       {},
       {"-1", "-0.8", "-0.6", "-0.4", "-0.2", "0", "0.2", "0.4", "0.6", "0.8", "1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A straight series from low to high over x 0..100, so its bounds are exactly low and high.
    const std::string page = panelV01(c.mode, {series({{0, c.low}, {100, c.high}}, c.low, c.high, 100)}, c.scale);
    EXPECT_EQ(pageTexts(page), c.labels);
  }
  EXPECT_EQ(messages.count(), 0u);
}

TEST_F(PrintedPanel, SheetPanelPlacesOffsetSeriesOnATenUnitGridAndClipsThem) {
  // Plain scale -6 .. 4 (ky = 8 units per mm); two series at offsets 100 and 250, each 100 long:
  // origin 100, span 250, kx = 80 / 250.
  setMarkers({{1, kBlue}, {0, kCyan}, {5, kCyan}});
  const std::string page = panelV01(0, {series({{0, -6}, {50, 20}, {100, 3.5}}, -6, 3.5, 100, kRed, 100),
                                        series({{0, 0.5}, {100, 0.5}}, 0, 1, 100, kGreen, 250)});
  // The origin is the smallest offset, and the span runs from 100 to 350, the end of the second
  // series.
  EXPECT_EQ(graph::gAxisView.XOrigin, 100);
  EXPECT_EQ(graph::gAxisView.XSpan, 250);
  const QImage image = renderPage(page, 1000, 1000);
  reports_testing::keepImage(image, "printed_panel_v01.png");

  // Counts pixels of a colour in a 3-pixel band across the frame's inside at page height y.
  const auto row = [&](double y, const QColor& c) { return colourIn(image, c, 105, py(y) - 1, 895, py(y) + 1); };
  const auto column = [&](double x, const QColor& c) { return colourIn(image, c, px(x) - 1, 105, px(x) + 1, 895); };
  // With 8 units per data unit from y 10 at -6, the value -4 sits at 26 and 0 at 58.
  EXPECT_GT(row(26, kGreyQ), 700);  // -4 keeps its grid line in a plain scale
  EXPECT_GT(row(58, kGreyQ), 700);
  EXPECT_LT(row(10, kGreyQ), 100);  // none over the bottom and top edges
  EXPECT_LT(row(90, kGreyQ), 100);
  // Vertical grid lines every 10 data units: 10 * 0.32 = 3.2 page units from the left edge, up to
  // 240.
  EXPECT_GT(column(10 + 10 * 0.32, kGreyQ), 700);
  EXPECT_GT(column(10 + 240 * 0.32, kGreyQ), 700);
  // The green series has offset 250, so it starts 150 past the origin, at 10 + 48 = 58.
  EXPECT_EQ(colourIn(image, kGreenQ, 0, 0, px(10 + 150 * 0.32) - 3, 999), 0);  // the second starts 150 in
  EXPECT_GT(colourIn(image, kGreenQ, px(10 + 150 * 0.32), 0, 999, 999), 0);
  // The point at 20 is far above the top at 4, so red must stop at the frame's top edge at 90.
  EXPECT_EQ(colourIn(image, kRedQ, 0, 0, 999, py(90) - 2), 0);  // the spike is cut at the top
  EXPECT_GT(colourIn(image, kRedQ, 0, py(90) - 1, 999, py(90) + 1), 0);
  // A marker draws at plus and minus its level: +1 at 10 + 7 * 8 = 66 and -1 at 50.
  EXPECT_GT(row(66, kBlueQ), 700);  // the marker at +1 and -1
  EXPECT_GT(row(50, kBlueQ), 700);
  // +5 lies above the top, so only -5 draws, at 10 + 1 * 8 = 18, and nothing cyan appears above
  // it.
  EXPECT_GT(row(18, kCyanQ), 700);  // 5 is above the top: only its -5 line; 0 draws nothing
  EXPECT_EQ(row(58, kCyanQ), 0);
  EXPECT_EQ(colourIn(image, kCyanQ, 0, 0, 999, py(18) - 3), 0);
}

TEST_F(PrintedPanel, SheetPanelRefusesAnEmptyOrTooLongSpanBeforeDrawing) {
  struct Case {
    const char* name;
    double end;
    bool fails;
  };
  // The span limit lies between 9980 and 9990, and a span of 0 is also refused.
  for (const Case& c : std::vector<Case>{{"span 0", 0, true}, {"span 9990", 9990, true}, {"span 9980", 9980, false}}) {
    SCOPED_TRACE(c.name);
    messages.clear();
    const std::string page = panelV01(1, {series({{0, 1}, {c.end, -1}}, -1, 1, c.end, kRed, 30)});
    // The origin and span are stored even when the panel is refused.
    EXPECT_EQ(graph::gAxisView.XOrigin, 30);
    EXPECT_EQ(graph::gAxisView.XSpan, c.end);
    const int black = colourIn(renderPage(page, 1000, 1000), Qt::black, 0, 0, 999, 999);
    if (c.fails) {
      ASSERT_EQ(messages.count(), 1u);
      // The message text after its first line break is the function's name.
      EXPECT_EQ(messages.last().text.substr(messages.last().text.find('\n')), "\nPrint_Profile_v01");
      // A refused panel draws nothing black, so neither its frame nor its axes appear.
      EXPECT_EQ(black, 0);
    } else {
      EXPECT_EQ(messages.count(), 0u);
      EXPECT_GT(black, 0);
    }
  }
  graph::gAxisView.XOrigin = 5;
  // An empty list returns before touching gAxisView and shows no message.
  panelV01(1, {});
  EXPECT_EQ(graph::gAxisView.XOrigin, 5);
  EXPECT_EQ(messages.count(), 0u);
}

TEST_F(PrintedPanel, DecompositionPanelScalesSymmetricallyAndEndsAtTheDataEnd) {
  setMarkers({{3, kBlue}});
  std::vector<typGraphSeries> list = {typGraphSeries{}, series({{0, -1.2}, {210, 0.8}}, -1.2, 0.8, 210)};
  const std::string page =
      draw([&](int dc) { reports::Print_Profile(dc, picture.get(), measure.get(), 10, 30, 80, 40, 1, list); });
  // -1.2..0.8 widens to a symmetric -2..2 labelled with one decimal.
  EXPECT_EQ(pageTexts(page), (std::vector<std::string>{"-2.0", "-1.0", "0.0", "1.0", "2.0"}));
  const QImage image = renderPage(page, 1000, 1000);
  // The frame's 80 units cover the data's 210, so grid lines every 50 fall at x * 80 / 210.
  const double kx = 80.0 / 210;
  for (const double x : {50.0, 100.0, 150.0, 200.0})
    EXPECT_GT(colourIn(image, kGreyQ, px(10 + x * kx) - 1, py(68), px(10 + x * kx) + 1, py(32)), 300) << x;
  // The right side of the frame is at 90, where the data ends at 210.
  EXPECT_GT(colourIn(image, Qt::black, px(90) - 2, py(60), px(90) + 2, py(40)), 150);  // the frame ends at 210
  // Grid lines at -1, 0 and 1, none on the edges; the marker above the top draws outside the frame.
  EXPECT_GT(colourIn(image, kGreyQ, 105, py(40) - 1, 895, py(40) + 1), 700);
  EXPECT_LT(colourIn(image, kGreyQ, 105, py(30) - 1, 895, py(30) + 1), 100);
  // The marker at 3 lies outside the ±2 scale, yet it still draws at 50 ± 3 * 10, which is 80 and
  // 20.
  EXPECT_GT(colourIn(image, kBlueQ, 105, py(80) - 1, 895, py(80) + 1), 700);
  EXPECT_GT(colourIn(image, kBlueQ, 105, py(20) - 1, 895, py(20) + 1), 700);

  // All-zero data with extent 0 is refused with one message and no drawing.
  list[1] = series({{0, 0}, {0, 0}}, 0, 0, 0);
  const std::string empty =
      draw([&](int dc) { reports::Print_Profile(dc, picture.get(), measure.get(), 10, 30, 80, 40, 1, list); });
  ASSERT_EQ(messages.count(), 1u);
  EXPECT_EQ(messages.last().text.substr(messages.last().text.find('\n')), "\nPrint_Profile");
  EXPECT_EQ(colourIn(renderPage(empty, 1000, 1000), Qt::black, 0, 0, 999, 999), 0);
}

}  // namespace
