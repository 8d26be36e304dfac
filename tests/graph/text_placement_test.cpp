/*
 * Checks how text is measured and placed on a PictureBox. picture() builds a 400 x 300 box that is
 * 100 units wide, with y running up (negative scale height, top 100) or down (positive, top 0).
 * GetStringSize and DrawStringPos work in those units. Results are checked both as numbers and as
 * the bounding box of the non-white pixels. DrawStringPos needs a device-context handle, which
 * Registered takes from regHDCPicture and gives back at the end of its scope.
 */
#include "graph/device_context.h"
#include "graph/text_placement.h"

#include <gtest/gtest.h>

#include <QImage>

#include <memory>

using namespace graph;

namespace {

std::unique_ptr<PictureBox> picture(double scaleHeight) {
  auto p = std::make_unique<PictureBox>();
  p->resize(400, 300);
  p->setScaleLeft(0);
  p->setScaleTop(scaleHeight < 0 ? 100 : 0);
  p->setScaleWidth(100);
  p->setScaleHeight(scaleHeight);
  p->Cls();
  return p;
}

// Returns the union of all non-white pixels, or a null rectangle when nothing is drawn, which the
// last test relies on.
QRect inkBounds(const QImage& image) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) != QColor(Qt::white)) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

// Ties one handle to a scope so that it is released even when an assertion ends the test early.
struct Registered {
  explicit Registered(PictureBox* p) : hdc(regHDCPicture(p)) {}
  ~Registered() { releaseHDC(hdc); }
  int hdc;
};

}  // namespace

TEST(TextPlacement, MeasuringWritesTheDefaultsBack) {
  auto p = picture(-100);
  std::string face = "  ";
  int size = 0;
  double width = 0, height = 0;
  // A blank face and a zero size are replaced by the defaults and written back through the
  // reference arguments.
  GetStringSize(p.get(), nullptr, "0000", width, height, face, size, false);
  EXPECT_EQ(face, "ＭＳ ゴシック");
  EXPECT_EQ(size, 8);
  face = "ＭＳ ゴシック";
  size = 9;  // 12 pixels: 6 per byte
  GetStringSize(p.get(), nullptr, "0000", width, height, face, size, false);
  EXPECT_DOUBLE_EQ(width, 6);   // 24 of 400 pixels
  EXPECT_DOUBLE_EQ(height, 4);  // 12 of 300 pixels
  GetStringSize(p.get(), nullptr, "0000", width, height, face, size, true);
  EXPECT_DOUBLE_EQ(width, 8);   // along y: 24 of 300
  EXPECT_DOUBLE_EQ(height, 3);  // across x: 12 of 400
}

TEST(TextPlacement, AlignmentPutsTheNamedPointOnTheAnchor) {
  // Run for both y directions, so the alignment is shown not to depend on the sign of the scale
  // height.
  for (const double scaleHeight : {-100.0, 100.0}) {
    SCOPED_TRACE(scaleHeight);
    auto p = picture(scaleHeight);
    Registered dc(p.get());
    std::string face = "ＭＳ ゴシック";
    int size = 9, colour = 0;
    typTextBox box;
    // Centre: a 24 x 12 pixel cell around pixel (200, 150).
    DrawStringPos(dc.hdc, p.get(), nullptr, "0000", 50, 50, face, size, colour, kHorizontal, box, 4);
    QRect ink = inkBounds(p->snapshot());
    // Ink within 200 +/- 12 pixels across and 150 +/- 6 down, the 24 x 12 cell.
    EXPECT_GE(ink.left(), 188);
    EXPECT_LE(ink.right(), 212);
    EXPECT_GE(ink.top(), 144);
    EXPECT_LE(ink.bottom(), 156);
    EXPECT_DOUBLE_EQ(box.x, 47);
    EXPECT_DOUBLE_EQ(box.width, 7.5);  // measured with a trailing blank
    EXPECT_DOUBLE_EQ(box.height, 4);

    // Bottom centre: the text stands above the anchor on the screen, whichever way y runs.
    p->Cls();
    // Reset so that the box of the centred text is not tested against the second draw as an
    // overlap.
    box = {};
    DrawStringPos(dc.hdc, p.get(), nullptr, "0000", 50, 50, face, size, colour, kHorizontal, box, 7);
    ink = inkBounds(p->snapshot());
    EXPECT_LE(ink.bottom(), 150);
    EXPECT_GE(ink.top(), 138);
  }
}

TEST(TextPlacement, OverlappingTextIsLeftOutButItsBoxComesBack) {
  auto p = picture(-100);
  Registered dc(p.get());
  std::string face = "ＭＳ ゴシック";
  int size = 9, colour = 0;
  typTextBox box;
  // The box returned by this draw is passed into the next one, which tests its text against it
  // before drawing.
  DrawStringPos(dc.hdc, p.get(), nullptr, "0000", 50, 50, face, size, colour, kHorizontal, box, 0);
  const typTextBox first = box;
  const QImage before = p->snapshot();
  DrawStringPos(dc.hdc, p.get(), nullptr, "1111", 52, 50, face, size, colour, kHorizontal, box, 0);
  EXPECT_EQ(p->snapshot(), before);  // not drawn
  EXPECT_DOUBLE_EQ(box.x, 52);       // but the box is its own
  EXPECT_NE(box.x, first.x);
  box.width = 0;  // no box: no test
  DrawStringPos(dc.hdc, p.get(), nullptr, "1111", 52, 50, face, size, colour, kHorizontal, box, 0);
  EXPECT_NE(p->snapshot(), before);
}

TEST(TextPlacement, TurnedTextTakesTheForeColour) {
  auto p = picture(-100);
  p->setForeColor(0xFF0000);  // blue
  Registered dc(p.get());
  std::string face = "ＭＳ ゴシック";
  int size = 12, colour = 0x0000FF;  // red, not used for turned text
  typTextBox box;
  DrawStringPos(dc.hdc, p.get(), nullptr, "HHHH", 50, 50, face, size, colour, kTurnedUp, box, 3);
  const QImage image = p->snapshot();
  int blue = 0, red = 0;
  // Counts clearly blue and clearly red pixels, with loose limits that allow for smoothed glyph
  // edges.
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.blue() > 200 && c.red() < 50) ++blue;
      if (c.red() > 200 && c.blue() < 50) ++red;
    }
  EXPECT_GT(blue, 10);
  EXPECT_EQ(red, 0);
  // Middle left: the turned box (16 pixels across, 32 along) is centred on y = 150, right of x = 200.
  const QRect ink = inkBounds(image);
  EXPECT_GE(ink.left(), 200);
  EXPECT_LE(ink.right(), 216);
  EXPECT_GE(ink.top(), 134);
  EXPECT_LE(ink.bottom(), 166);

  p->Cls();
  // A direction value of 5 with the same anchor leaves the picture blank.
  DrawStringPos(dc.hdc, p.get(), nullptr, "HHHH", 50, 50, face, size, colour, 5, box, 3);
  EXPECT_TRUE(inkBounds(p->snapshot()).isNull());
}
