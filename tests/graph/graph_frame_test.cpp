/*
 * Checks the frame and series helpers of the graph layer. It covers how SetGraphSeries fills a
 * series from 1-based values, how DispMousePosition maps a picture-scale point to data coordinates
 * and reports it in a status panel, and how GetPixelFromMousePoint maps a data point back to
 * pixels of the frame's picture. A fake status bar keeps panel texts in a map, and drawnFrame
 * gives a fixed frame so every expected number can be worked out by hand.
 */
#include "core/run_time_error.h"
#include "graph/graph_frame.h"
#include "support/message_recorder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace graph;

namespace {

// Records panel texts; a panel that was never set reads back as an empty string.
class FakeStatusBar : public StatusPanels {
 public:
  void setPanelText(int panel, const std::string& text) override { panels[panel] = text; }
  std::string panelText(int panel) const override {
    const auto it = panels.find(panel);
    return it == panels.end() ? std::string() : it->second;
  }
  std::map<int, std::string> panels;
};

// A frame as the plotters leave it: picture scale 0..100 by 100..0, plot area (10, 10) 80 x 80.
typGraphFrame drawnFrame(PictureBox* picture) {
  typGraphFrame frame;
  frame.Picture = picture;
  frame.ScaleLeft = 0;
  frame.ScaleTop = 100;
  frame.ScaleWidth = 100;
  frame.ScaleHeight = -100;
  frame.PlotLeft = 10;
  frame.PlotBottom = 10;
  frame.PlotWidth = 80;
  frame.PlotHeight = 80;
  frame.XMin = 0;
  frame.XMax = 10;
  frame.YMin = 0;
  frame.YMax = 5;
  return frame;
}

}  // namespace

TEST(GraphSeries, PointsAreMetresFromTheFirstPoint) {
  typGraphSeries series;
  series.LineColor = 0xFF;
  series.StartKP = 12.5;
  core::typStat stat{-1, 4, 1.5, 0.5};
  // Six values for five points because slot 0 is unused. A second argument of 10 gives X steps of
  // 0.1 starting at 0.
  SetGraphSeries(5, 10, {0, 1, -1, 4, 2, 3}, -1, 4, stat, 2.25, series);
  ASSERT_EQ(series.PointCount, 5);
  ASSERT_EQ(series.Points.size(), 6u);
  const double xs[] = {0, 0.1, 0.2, 0.3, 0.4};
  for (int i = 1; i <= 5; ++i) EXPECT_DOUBLE_EQ(series.Points[static_cast<size_t>(i)].X, xs[i - 1]);
  EXPECT_EQ(series.Points[3].Y, 4);
  EXPECT_DOUBLE_EQ(series.XMax, 0.4);
  EXPECT_EQ(series.XMin, 0);
  EXPECT_EQ(series.YMin, -1);
  EXPECT_EQ(series.Stat.Mean, 1.5);
  EXPECT_EQ(series.IRIValue, 2.25);
  EXPECT_EQ(series.LineColor, 0xFF);  // left as it was
  EXPECT_EQ(series.StartKP, 12.5);
  // A second argument of 0 throws RunTimeError.
  EXPECT_THROW(SetGraphSeries(5, 0, {0, 1, 2, 3, 4, 5}, 0, 0, stat, 0, series), core::RunTimeError);
}

TEST(PointerMapping, StatusBarShowsDataInsideTheFrame) {
  FakeStatusBar bar;
  bar.panels[3] = "unchanged";
  double dataX = -1, dataY = -1;
  DispMousePosition(50, 50, typGraphFrame{}, dataX, dataY, &bar);  // never drawn
  EXPECT_EQ(bar.panelText(3), "unchanged");
  EXPECT_EQ(dataX, -1);

  const typGraphFrame frame = drawnFrame(nullptr);
  // The point (50, 30) is in scale units: x = (50 - 10) / 80 * 10 = 5 and y = (30 - 10) / 80 * 5 =
  // 1.25. Panel 3 shows them joined by " , ".
  DispMousePosition(50, 30, frame, dataX, dataY, &bar);
  EXPECT_DOUBLE_EQ(dataX, 5);
  EXPECT_DOUBLE_EQ(dataY, 1.25);
  EXPECT_EQ(bar.panelText(3), "5 , 1.25");

  // Outside the plot area the data value is still computed, (95 - 10) / 80 * 10 = 10.625, but
  // panel 3 is cleared.
  DispMousePosition(95, 30, frame, dataX, dataY, &bar);  // right of the plot area
  EXPECT_DOUBLE_EQ(dataX, 10.625);
  EXPECT_EQ(bar.panelText(3), "");

  typGraphFrame reversed = frame;
  reversed.XReversed = 1;
  // With XReversed set, the left edge of the plot maps to XMax and the right edge to XMin.
  DispMousePosition(10, 30, reversed, dataX, dataY, &bar);
  EXPECT_DOUBLE_EQ(dataX, 10);
  DispMousePosition(90, 30, reversed, dataX, dataY, &bar);
  EXPECT_DOUBLE_EQ(dataX, 0);

  typGraphFrame flat = frame;
  flat.PlotWidth = 0;
  // A plot width of 0 throws RunTimeError.
  EXPECT_THROW(DispMousePosition(50, 30, flat, dataX, dataY, &bar), core::RunTimeError);
}

TEST(PointerMapping, PixelOfADataPointFollowsThePictureSize) {
  auto picture = std::make_unique<PictureBox>();
  picture->resize(400, 300);
  const typGraphFrame frame = drawnFrame(picture.get());
  // Data (5, 2.5) is the centre of the plot area, so it lands at the centre of the picture. The
  // picture's size is read on each call, so doubling it doubles the pixel.
  EXPECT_EQ(GetPixelFromMousePoint(5, 2.5, frame), QPoint(200, 150));
  picture->resize(800, 600);
  EXPECT_EQ(GetPixelFromMousePoint(5, 2.5, frame), QPoint(400, 300));
  typGraphFrame reversed = frame;
  reversed.XReversed = 1;
  // With X reversed, 2.5 lies three quarters of the way from the left: scale 10 + 0.75 * 80 = 70,
  // which is 70 * 8 = 560 pixels on the 800-wide picture.
  EXPECT_EQ(GetPixelFromMousePoint(2.5, 2.5, reversed), QPoint(560, 300));

  testing_support::MessageRecorder recorder;
  // A frame with no picture gives (0, 0) and raises exactly one critical message naming the
  // function.
  EXPECT_EQ(GetPixelFromMousePoint(5, 2.5, typGraphFrame{}), QPoint(0, 0));
  ASSERT_EQ(recorder.count(), 1u);
  EXPECT_NE(recorder.last().text.find("GetPixelFromMousePoint"), std::string::npos);
  EXPECT_EQ(recorder.last().icon, platform::Icon::Critical);
}
