/*
 * Drives the rubber-band picker entirely through its globals. The fixture points the picture,
 * frame and status-bar globals at its own objects, sets the first prompt and a mode, and starts
 * the band. Each test then stores a pointer event in gRubberEvent and calls RubberBand_Start
 * again, so one entry point handles both starting and events. Assertions read the cross-hair, box,
 * phase and picked globals. They also compare two images: the grab, which shows the overlay, and
 * the snapshot, which holds only the drawing.
 */
#include "graph/rubber_band.h"

#include "graph/picture_box.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include <cmath>
#include <map>

namespace {

using namespace graph;

// Keeps each panel's text in a map so tests can read back what the band wrote; a panel never
// written reads as the empty string, which is also what the tests expect once the band clears its
// panels.
class RecordingStatusBar : public StatusPanels {
 public:
  void setPanelText(int panel, const std::string& text) override { panels[panel] = text; }
  std::string panelText(int panel) const override {
    const auto it = panels.find(panel);
    return it == panels.end() ? "" : it->second;
  }
  std::map<int, std::string> panels;
};

// Event kinds that feed() stores in gRubberEvent; the tests use the first as a pointer move and
// the second as a button release, and send no other kind.
constexpr int kMoved = 16;
constexpr int kReleased = 14;

class RubberBand : public testing::Test {
 protected:
  // The picture runs x 0..100 left to right and y from 100 at the top down to 0, so 400 x 300
  // pixels give 4 pixels per x unit and 3 per y unit. The frame repeats that scale and maps the
  // plot area 10..90 on both axes to data x 12.0..12.8 and y -20..20; scale point (90, 50) reads x
  // = 12.0 + 80/80 x 0.8 = 12.8 and y = -20 + 40/80 x 40 = 0.
  void SetUp() override {
    picture_.resize(400, 300);
    picture_.setScaleLeft(0);
    picture_.setScaleTop(100);
    picture_.setScaleWidth(100);
    picture_.setScaleHeight(-100);
    picture_.Cls();
    frame_.ScaleLeft = 0;
    frame_.ScaleTop = 100;
    frame_.ScaleWidth = 100;
    frame_.ScaleHeight = -100;
    frame_.PlotLeft = 10;
    frame_.PlotBottom = 10;
    frame_.PlotWidth = 80;
    frame_.PlotHeight = 80;
    frame_.XMin = 12.0;
    frame_.XMax = 12.8;
    frame_.YMin = -20;
    frame_.YMax = 20;
    gRubberStatusBar = &status_;
    // Cleared so that a rectangle picked in an earlier test cannot make Valid or DataValid read
    // true here.
    gRubberPicked = {};
    start();
  }
  void TearDown() override {
    // Ends the band while the picture and status-bar pointers still reach the fixture's objects,
    // since ending resets the cursor and clears the panels through them.
    RubberBand_End();
    gRubberPicture = nullptr;
    gRubberFrame = nullptr;
    gRubberStatusBar = nullptr;
  }

  // What the Profile page's starting command does.
  void start() {
    gRubberPicture = &picture_;
    gRubberFrame = &frame_;
    RubberBand_SetPrompt(1, "始点を指定してください");
    gRubberMode = 23;
    RubberBand_Start();
  }
  // Once a finishing release has set the mode to 0, later events are dropped here instead of
  // reaching RubberBand_Start; picking again needs a new start().
  void feed(int kind, double x, double y) {
    if (gRubberMode == 0) return;
    gRubberEvent = {kind, x, y};
    RubberBand_Start();
  }
  QPoint pixel(double x, double y) const {
    // Rounds the picture's fractional pixel position to the nearest pixel; scale point (30, 80)
    // becomes pixel (120, 60).
    return {static_cast<int>(std::lround(picture_.toPixelX(x))), static_cast<int>(std::lround(picture_.toPixelY(y)))};
  }
  // The picture as the user sees it: the drawing with the overlay laid over it.
  QImage shown() { return picture_.grab().toImage(); }
  // A figure line passes through the pixel or one of its neighbours.
  static bool blackNear(const QImage& image, QPoint p) {
    // Looks at the 3 x 3 block around the point, because a diagonal line rounded to pixels need
    // not cover the exact pixel computed for a point on it.
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (image.pixelColor(p + QPoint(dx, dy)) == QColor(Qt::black)) return true;
    return false;
  }
  // Reads the drawing without the overlay, so only what the band leaves behind is seen.
  QColor drawn(double x, double y) { return picture_.snapshot().pixelColor(pixel(x, y)); }

  PictureBox picture_;
  typGraphFrame frame_;
  RecordingStatusBar status_;
};

TEST_F(RubberBand, CrossHairFollowsThePointerOverTheWholePicture) {
  EXPECT_EQ(status_.panelText(1), "始点を指定してください");
  feed(kMoved, 30, 40);
  // Before any release the phase stays 0 and only the cross-hair is drawn; its two lines span the
  // whole scale, not just the plot area: a vertical line at x = 30 from y 100 to 0 and a
  // horizontal one at y = 40 from x 0 to 100.
  EXPECT_EQ(gRubberCross.Shown, -1);
  EXPECT_EQ(gRubberCross.Count, 2);
  EXPECT_EQ(gRubberCross.Points[1].x1, 30);
  EXPECT_EQ(gRubberCross.Points[1].y1, 100);
  EXPECT_EQ(gRubberCross.Points[1].y2, 0);
  EXPECT_EQ(gRubberCross.Points[2].x1, 0);
  EXPECT_EQ(gRubberCross.Points[2].x2, 100);
  EXPECT_EQ(gRubberCross.Points[2].y1, 40);
  EXPECT_EQ(shown().pixelColor(pixel(30, 80)), QColor(Qt::black));  // inverted white
  EXPECT_EQ(shown().pixelColor(pixel(70, 40)), QColor(Qt::black));

  feed(kMoved, 60, 20);
  EXPECT_EQ(shown().pixelColor(pixel(30, 80)), QColor(Qt::white));  // the old cross-hair is gone
  EXPECT_EQ(shown().pixelColor(pixel(60, 80)), QColor(Qt::black));
  EXPECT_EQ(drawn(60, 80), QColor(Qt::white));  // the drawing itself is never touched
  EXPECT_EQ(gRubberPhase, 0);
}

TEST_F(RubberBand, TwoReleasesPickTheRectangleInDataCoordinates) {
  feed(kMoved, 10, 10);
  // The first release fixes a corner at the pointer, hides the cross-hair, moves to phase 1 and
  // changes the prompt.
  feed(kReleased, 10, 10);
  EXPECT_EQ(gRubberCross.Shown, 0);
  EXPECT_EQ(gRubberPhase, 1);
  EXPECT_EQ(gRubberPoints[1].x, 10);
  EXPECT_EQ(status_.panelText(1), "対角点を指定してください");

  // The first move after a fixed corner moves to phase 2 and shows the rectangle from (10, 10) to
  // (50, 70) with its diagonal, whose midpoint is (30, 40).
  feed(kMoved, 50, 70);
  EXPECT_EQ(gRubberPhase, 2);
  EXPECT_EQ(gRubberCross.Shown, 0);  // no cross-hair once a corner is fixed
  EXPECT_EQ(gRubberBox.Shown, -1);
  EXPECT_EQ(gRubberBox.Points[2].x1, 50);
  EXPECT_TRUE(blackNear(shown(), pixel(30, 40)));                   // on the diagonal
  EXPECT_EQ(shown().pixelColor(pixel(50, 40)), QColor(Qt::black));  // on the right edge

  feed(kMoved, 90, 50);
  // The finishing release returns mode and phase to 0 and clears both panels. It keeps the
  // rectangle (10, 10)-(90, 50) in scale units and converts it through the frame to data (12.0,
  // -20)-(12.8, 0).
  feed(kReleased, 90, 50);
  EXPECT_EQ(gRubberMode, 0);
  EXPECT_EQ(gRubberPhase, 0);
  EXPECT_EQ(gRubberBox.Shown, 0);
  EXPECT_EQ(status_.panelText(1), "");
  EXPECT_EQ(status_.panelText(2), "");
  ASSERT_TRUE(gRubberPicked.Valid);
  EXPECT_EQ(gRubberPicked.x1, 10);
  EXPECT_EQ(gRubberPicked.y2, 50);
  ASSERT_TRUE(gRubberPicked.DataValid);
  EXPECT_NEAR(gRubberPicked.DataX1, 12.0, 1e-12);
  EXPECT_NEAR(gRubberPicked.DataY1, -20.0, 1e-12);
  EXPECT_NEAR(gRubberPicked.DataX2, 12.8, 1e-12);
  EXPECT_NEAR(gRubberPicked.DataY2, 0.0, 1e-12);

  // The red outline stays on the drawing; nothing of the rubber rectangle remains.
  EXPECT_EQ(drawn(50, 10), QColor(255, 0, 0));
  // (50, 10) is the middle of the bottom edge and (90, 30) the middle of the right edge, so both
  // lie on the outline, while (30, 30) lies inside it.
  EXPECT_EQ(drawn(90, 30), QColor(255, 0, 0));
  EXPECT_EQ(drawn(30, 30), QColor(Qt::white));
  EXPECT_EQ(shown().pixelColor(pixel(30, 40)), QColor(Qt::white));
  EXPECT_EQ(shown().pixelColor(pixel(50, 40)), QColor(Qt::white));

  // Further events are ignored.
  feed(kMoved, 20, 20);
  EXPECT_EQ(gRubberCross.Shown, 0);
}

TEST_F(RubberBand, ReleasingTwiceWithoutMovingPicksOnePoint) {
  // Two releases at one point give a rectangle of zero size, whose outline is a single red pixel
  // with white neighbours.
  feed(kReleased, 50, 50);
  feed(kReleased, 50, 50);
  EXPECT_EQ(gRubberMode, 0);
  EXPECT_EQ(gRubberPicked.x1, gRubberPicked.x2);
  EXPECT_EQ(gRubberPicked.y1, gRubberPicked.y2);
  EXPECT_EQ(drawn(50, 50), QColor(255, 0, 0));
  const QPoint p = pixel(50, 50);
  EXPECT_EQ(picture_.snapshot().pixelColor(p + QPoint(1, 0)), QColor(Qt::white));
  EXPECT_EQ(picture_.snapshot().pixelColor(p + QPoint(0, 1)), QColor(Qt::white));
}

TEST_F(RubberBand, EndCancelsAndClearsEverything) {
  // Set beforehand so that the reset to the arrow pointer can be seen.
  picture_.setCursor(Qt::CrossCursor);
  feed(kMoved, 30, 40);
  // Written by the test itself, so panel 2 is shown to be cleared by RubberBand_End whatever the
  // move left in it.
  status_.setPanelText(2, "X=30.0000  Y=40.0000");
  RubberBand_End();
  EXPECT_EQ(gRubberMode, 0);
  EXPECT_EQ(gRubberCross.Shown, 0);
  EXPECT_EQ(gRubberEvent.Kind, 0);
  EXPECT_EQ(status_.panelText(1), "");
  EXPECT_EQ(status_.panelText(2), "");
  EXPECT_EQ(picture_.cursor().shape(), Qt::ArrowCursor);  // default pointer
  EXPECT_EQ(shown().pixelColor(pixel(30, 80)), QColor(Qt::white));
  EXPECT_FALSE(gRubberPicked.Valid);

  // Cancelling with a rubber rectangle shown.
  start();
  feed(kReleased, 10, 10);
  feed(kMoved, 40, 40);
  RubberBand_End();
  EXPECT_EQ(gRubberBox.Shown, 0);
  // Ending also clears the stored first corner.
  EXPECT_EQ(gRubberPoints[1].x, 0);
  EXPECT_EQ(shown().pixelColor(pixel(25, 25)), QColor(Qt::white));
  EXPECT_EQ(drawn(40, 25), QColor(Qt::white));  // no red outline
}

TEST_F(RubberBand, NoGraphOnThePictureGivesNoDataCoordinates) {
  // A default-constructed frame: the pick still completes in scale units, but no data coordinates
  // come out of it.
  typGraphFrame never;
  gRubberFrame = &never;
  feed(kReleased, 10, 10);
  feed(kReleased, 20, 30);
  EXPECT_TRUE(gRubberPicked.Valid);
  EXPECT_FALSE(gRubberPicked.DataValid);
}

}  // namespace
