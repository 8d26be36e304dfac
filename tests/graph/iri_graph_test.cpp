/*
 * Checks the IRI plotters by drawing into a picture and reading its pixels. DrawIRI10m draws one
 * box per section for each profile, and Draw波形図 draws the continuous IRI as a waveform; in print
 * mode 2 it writes the report page, whose texts are then checked. Series vectors are 1-based, with
 * an empty slot 0. The helpers turn data coordinates into pixels through GetPixelFromMousePoint on
 * gCurFrame, so they describe only the graph drawn last. They also flip y, because that mapping
 * counts up from the bottom while image rows count down from the top.
 */
#include "core/calc_conditions.h"
#include "graph/graph_image_output.h"
#include "graph/waveform_plotters.h"
#include "graph_fixtures.h"

#include <gtest/gtest.h>

using namespace graph;
using namespace graph_testing;

namespace {

// The integer colours keep red in the low byte and blue in the high byte, matching kRedQ and
// kBlueQ.
constexpr int kRed = 0x0000FF;
constexpr int kBlue = 0xFF0000;
const QColor kRedQ(255, 0, 0), kBlueQ(0, 0, 255);
// A section whose value is kUnset is left out of YMin and YMax and gets no box.
constexpr double kUnset = -99999.0;

struct Section {
  double start, length, value;
  // A value of 1 marks a short section, which is drawn hatched.
  int shortSection;
};

typGraphSeries sectionSeries(const std::vector<Section>& sections, int colour, double startKP = 0, int direction = 0) {
  typGraphSeries series;
  series.PointCount = static_cast<int>(sections.size());
  series.Points.assign(sections.size() + 1, typGraphPoint{});
  // The bounds start at extremes so that the first set value replaces both.
  series.YMin = 1e30;
  series.YMax = -1e30;
  for (size_t i = 0; i < sections.size(); ++i) {
    typGraphPoint& p = series.Points[i + 1];
    p.X = sections[i].start;
    p.SectionLength = sections[i].length;
    p.Y = sections[i].value;
    p.ShortSection = sections[i].shortSection;
    if (p.Y != kUnset) {
      series.YMin = std::min(series.YMin, p.Y);
      series.YMax = std::max(series.YMax, p.Y);
    }
    // XMax is the end of the furthest section, start plus length; for example 200 + 50 = 250.
    series.XMax = std::max(series.XMax, p.X + p.SectionLength);
  }
  series.LineColor = colour;
  // The statistics colour is fixed and differs from both profile colours.
  series.StatColor = 0x808080;
  series.StartKP = startKP;
  series.KPDirection = direction;
  return series;
}

class IriGraph : public GraphTest {
 protected:
  // Two profiles, sections of 100 m and a short last one of 50 m; profile 2's middle section unset.
  std::vector<typGraphSeries> twoProfiles() {
    return {typGraphSeries{}, sectionSeries({{0, 100, 1.3, 0}, {100, 100, 4.6, 0}, {200, 50, 2.0, 1}}, kRed),
            sectionSeries({{0, 100, 2.2, 0}, {100, 100, kUnset, 0}, {200, 50, 3.0, 1}}, kBlue)};
  }

  void plotBoxes(PictureBox* p, std::vector<typGraphSeries>& series, const typAxisScale& scale = typAxisScale{}) {
    // The count passed is size - 1 because slot 0 is empty.
    DrawIRI10m(p, nullptr, static_cast<int>(series.size()) - 1, series, label("IRI(固定区間)", 10, 0xFF0000),
               label("距離"), label("IRI"), label("(KP)"), label("(mm/m)"), label("", 9), scale);
  }

  // The colour at a data point of the graph drawn last.
  QColor colourAt(const QImage& image, double x, double y) {
    const QPoint pixel = GetPixelFromMousePoint(x, y, gCurFrame);
    return image.pixelColor(pixel.x(), image.height() - pixel.y());
  }

  // Pixels of a colour and of the plot background inside a data rectangle.
  void countIn(const QImage& image, double x1, double x2, double y1, double y2, const QColor& colour, int& inColour,
               int& background) {
    const QPoint a = GetPixelFromMousePoint(x1, y1, gCurFrame), b = GetPixelFromMousePoint(x2, y2, gCurFrame);
    inColour = background = 0;
    // Shrinks the rectangle by 2 pixels at its low ends and 1 at its high ends, so pixels on its
    // borders are not counted.
    for (int x = a.x() + 2; x < b.x() - 1; ++x)
      for (int y = image.height() - b.y() + 2; y < image.height() - a.y() - 1; ++y) {
        const QColor c = image.pixelColor(x, y);
        if (c == colour) ++inColour;
        // This is the plot background colour, which the check above profile 2's box also expects.
        if (c == QColor(253, 244, 230)) ++background;
      }
  }
};

}  // namespace

TEST_F(IriGraph, BoxesSideBySideFromZeroWithHatchedShortSections) {
  auto p = picture(600, 400);
  auto series = twoProfiles();
  plotBoxes(p.get(), series);
  const QImage image = p->snapshot();
  keepImage(image, "iri-boxes.png");

  EXPECT_DOUBLE_EQ(gCurFrame.YMin, 0);  // values 1.3 .. 4.6: the axis starts at 0
  EXPECT_DOUBLE_EQ(gCurFrame.YMax, 5);
  EXPECT_DOUBLE_EQ(gCurFrame.XMin, 0);
  // Sections ending at 250 give an X range of 0 to 0.25.
  EXPECT_DOUBLE_EQ(gCurFrame.XMax, 0.25);

  // Each profile takes half of every section, profile 1 first.
  EXPECT_EQ(colourAt(image, 0.025, 0.65), kRedQ);
  EXPECT_EQ(colourAt(image, 0.075, 1.1), kBlueQ);
  EXPECT_EQ(colourAt(image, 0.125, 4.0), kRedQ);
  EXPECT_EQ(colourAt(image, 0.075, 2.5), QColor(253, 244, 230));  // above profile 2's box
  int colour = 0, background = 0;
  // Profile 2's unset section is the one at 0.15 .. 0.2.
  countIn(image, 0.15, 0.2, 0.1, 4.5, kBlueQ, colour, background);  // profile 2's unset section
  EXPECT_EQ(colour, 0);

  // Short sections: hatched in the profile's colour with the plot showing between the lines.
  countIn(image, 0.2, 0.225, 0, 2.0, kRedQ, colour, background);
  EXPECT_GT(colour, 20);
  EXPECT_GT(background, 2 * colour);
  // Widened by one pixel on each side to allow for lines drawn on the plot border.
  const QRect plot = plotAreaPixels(gCurFrame, 600, 400).adjusted(-1, -1, 1, 1);
  EXPECT_TRUE(plot.contains(boundsOfColour(image, kRedQ)));

  // Short sections not computed: left out.
  core::g計算条件.IRI短区間 = 1;
  plotBoxes(p.get(), series);
  countIn(p->snapshot(), 0.2, 0.225, 0, 2.0, kRedQ, colour, background);
  EXPECT_EQ(colour, 0);
}

TEST_F(IriGraph, LevelLinesOnlyInsideTheAxis) {
  auto p = picture(600, 400);
  auto series = twoProfiles();
  gMarkerCount = 1;
  // Slot 0 is unused, leaving one magenta marker of value 3.
  gMarkers = {{}, {3, 0xFF00FF}};  // +3 lies on the axis 0 .. 5, -3 below it
  plotBoxes(p.get(), series);
  const QRect magenta = boundsOfColour(p->snapshot(), QColor(255, 0, 255));
  ASSERT_FALSE(magenta.isNull());
  // A height of one row shows a single horizontal line, drawn at the row of data y 3.
  EXPECT_EQ(magenta.height(), 1);
  EXPECT_NEAR(magenta.top(), 400 - GetPixelFromMousePoint(0.125, 3, gCurFrame).y(), 1);
}

TEST_F(IriGraph, BoxesAreClippedToThePlotArea) {
  auto p = picture(600, 400);
  auto series = twoProfiles();
  typAxisScale scale;
  // FixY with YMax 4 fixes the top of the axis at 4, instead of the 5 the data would choose.
  scale.FixY = 1;
  scale.YMax = 4;  // profile 1's 4.6 reaches above the axis
  plotBoxes(p.get(), series, scale);
  const QImage image = p->snapshot();
  const QRect plot = plotAreaPixels(gCurFrame, 600, 400);
  EXPECT_DOUBLE_EQ(gCurFrame.YMax, 4);
  // The red box for 4.6 stops at the top edge of the plot, within a pixel.
  EXPECT_GE(boundsOfColour(image, kRedQ).top(), plot.top() - 1);
}

TEST_F(IriGraph, DecreasingKpMovesEachBoxBackByItsSection) {
  auto p = picture(600, 400);
  // Start KP 1.0 with direction 1 makes the KP decrease, so the sections run 1.0 .. 0.9 and 0.9 ..
  // 0.8 and the axis spans 0.8 .. 1.0.
  std::vector<typGraphSeries> series = {typGraphSeries{},
                                        sectionSeries({{0, 100, 2.0, 0}, {100, 100, 3.0, 0}}, kRed, 1.0, 1)};
  plotBoxes(p.get(), series);
  EXPECT_DOUBLE_EQ(gCurFrame.XMin, 0.8);
  EXPECT_DOUBLE_EQ(gCurFrame.XMax, 1.0);
  const QImage image = p->snapshot();
  EXPECT_EQ(colourAt(image, 0.95, 1.0), kRedQ);  // section 1 covers KP 1.0 .. 0.9
  EXPECT_EQ(colourAt(image, 0.85, 2.5), kRedQ);  // section 2 covers KP 0.9 .. 0.8
  // Section 1's box reaches only 2.0, so 2.5 lies above it.
  EXPECT_NE(colourAt(image, 0.95, 2.5), kRedQ);
}

TEST_F(IriGraph, ContinuousIriIsAWaveformWithItsIriLine) {
  auto p = picture(600, 300);
  std::vector<typGraphSeries> series(2);
  series[1] = waveSeries(
      21, 10, [](int i) { return 1.5 + (i % 5) * 0.4; }, kRed, 3.0);
  series[1].IRIValue = 2.5;
  series[1].StatColor = kBlue;
  // Distance is shown in km: 20 steps of 10 give the X range 0 .. 0.2.
  gAxisView.KP位置表示 = 1;
  gAxisView.KP単位 = 1;  // distance in kilometres
  gPrintMode = 0;
  Draw波形図(p.get(), nullptr, 0, 1, 1, series, label("IRI(10m連続)", 10, 0xFF0000), label("距離"), label("IRI"),
             label("(km)"), label("(mm/m)"), label("", 9), typAxisScale{});
  keepImage(p->snapshot(), "iri-10m.png");
  EXPECT_DOUBLE_EQ(gCurFrame.XMin, 0);
  EXPECT_DOUBLE_EQ(gCurFrame.XMax, 0.2);
  const QRect plot = plotAreaPixels(gCurFrame, 600, 300).adjusted(-1, -1, 1, 1);
  EXPECT_TRUE(plot.contains(boundsOfColour(p->snapshot(), kRedQ)));

  // Mode 2 writes the report page file. Its texts must hold the IRI value with four decimals and
  // the km tick labels.
  gPrintMode = 2;
  Draw波形図(p.get(), nullptr, 0, 1, 1, series, label("IRI(10m連続)", 10, 0xFF0000), label("距離"), label("IRI"),
             label("(km)"), label("(mm/m)"), label("", 9), typAxisScale{});
  const auto texts = svgTexts(pageFile());
  EXPECT_TRUE(hasText(texts, "IRI:2.5000"));
  EXPECT_TRUE(hasText(texts, "0.2"));
  EXPECT_TRUE(hasText(texts, "0.1"));
}
