/*
 * Drives the drawing layer on PictureBox objects and reads back pixel colours: the device-context
 * table that hands out and releases integer handles, the mapping from user coordinates to pixels,
 * SVG page files written when a metafile handle is released, and the shape and text routines
 * called through a registered handle. Each drawing call takes an hDC first registered with
 * regHDCPicture or regHDCMetaFile; calls on other handles draw nothing. TableGuard empties the
 * global gDCTable at the end of a test so the next starts with no entries.
 */
#include "graph/canvas_conversion.h"
#include "graph/device_context.h"
#include "graph/picture_box.h"
#include "graph/shapes.h"
#include "graph/text_drawing.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>

#include <filesystem>
#include <memory>

using namespace graph;

namespace {

// A picture of the given pixel size with the graphs' user scale: x 0..100, y 0 (bottom) .. 100.
std::unique_ptr<PictureBox> graphPicture(int width, int height) {
  // Scale mode is set before the scale values; setting them leaves ScaleMode at kUser, as the last
  // test checks. ScaleHeight −100 with ScaleTop 100 puts y = 0 at the bottom, and Cls leaves every
  // pixel white.
  auto picture = std::make_unique<PictureBox>();
  picture->resize(width, height);
  picture->setScaleMode(PictureBox::kPixels);
  picture->setScaleLeft(0);
  picture->setScaleTop(100);
  picture->setScaleWidth(100);
  picture->setScaleHeight(-100);
  picture->Cls();
  return picture;
}

// Counts exact colour matches only.
int countPixels(const QImage& image, const QColor& color) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == color) ++n;
  return n;
}

// Smallest rectangle around all pixels of the colour; an empty QRect when none match.
QRect boundsOf(const QImage& image, const QColor& color) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == color) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

// Releases everything a test registered, so each test starts with an empty table.
struct TableGuard {
  // Always releases entry 1: a release moves later entries down, as the first test shows, so entry
  // 1 stays filled while gDCCount > 0.
  ~TableGuard() {
    while (gDCCount > 0) releaseHDC(gDCTable[1].hDC);
  }
};

}  // namespace

TEST(DeviceContextTable, RegistrationOrderAndRelease) {
  TableGuard guard;
  auto a = graphPicture(10, 10), b = graphPicture(10, 10), c = graphPicture(10, 10);
  const int ha = regHDCPicture(a.get());
  EXPECT_EQ(ha, a->hDC());
  EXPECT_EQ(regHDCPicture(a.get()), ha);  // twice: one entry
  EXPECT_EQ(gDCCount, 1);
  releaseHDC(ha);
  EXPECT_EQ(gDCCount, 0);
  // Entries start at index 1.
  EXPECT_EQ(gDCTable.size(), 1u);  // element 0 alone
  // -1 marks a handle not in the table.
  EXPECT_EQ(getHDCnumber(ha), -1);

  regHDCPicture(a.get());
  regHDCPicture(b.get());
  regHDCPicture(c.get());
  EXPECT_EQ(getHDCnumber(a->hDC()), 1);
  releaseHDC(b->hDC());
  EXPECT_EQ(gDCCount, 2);
  EXPECT_EQ(getHDCnumber(c->hDC()), 2);  // the former entry 3
  EXPECT_EQ(gDCTable[2].DCKind, kDCPicture);
  releaseHDC(12345);  // not registered: ignored
  EXPECT_EQ(gDCCount, 2);
  // A null picture is refused with handle 0.
  EXPECT_EQ(regHDCPicture(nullptr), 0);
}

TEST(DeviceContextTable, UserCoordinatesToPixelsHalvesToEven) {
  auto picture = graphPicture(400, 300);
  // (0, 0) maps to the bottom-left corner, row 300 of a 300-pixel picture.
  EXPECT_EQ(userToDevice(*picture, 0, 0), QPoint(0, 300));
  EXPECT_EQ(userToDevice(*picture, 100, 100), QPoint(400, 0));
  picture->resize(4, 4);
  picture->setScaleWidth(8);                         // half a pixel per unit
  // With 4 pixels for 8 units, x = 1 is 0.5 pixel and x = 3 is 1.5: halves go to the even pixel, 0
  // and 2.
  EXPECT_EQ(userToDevice(*picture, 1, 100).x(), 0);  // 0.5
  EXPECT_EQ(userToDevice(*picture, 3, 100).x(), 2);  // 1.5
}

TEST(DeviceContextTable, PageFileFrameAndFile) {
  TableGuard guard;
  // right = 1000 × 320 / 1280 × 100 = 25000; bottom = 500 × 240 / 1024 × 100 = 11718.75, rounded
  // to 11719.
  const MetaFileFrame frame = metaFileFrame(0, 0, 1000, 500, 320, 240, 1280, 1024);
  EXPECT_EQ(frame.left, 0);
  EXPECT_EQ(frame.top, 0);
  EXPECT_EQ(frame.right, 25000);
  EXPECT_EQ(frame.bottom, 11719);
  // Any extension, in either case, becomes .svg; an .svg path is kept.
  EXPECT_EQ(pageFilePath("/x/Veltrane/Veltrane.emf"), "/x/Veltrane/Veltrane.svg");
  EXPECT_EQ(pageFilePath("/x/Work-EMF.EMF"), "/x/Work-EMF.svg");
  EXPECT_EQ(pageFilePath("/x/page.svg"), "/x/page.svg");

  testing_support::TempFolder folder;
  const std::string svg = folder.file("Page.svg");
  testing_support::writeFile(svg, "old contents");
  auto picture = graphPicture(200, 100);
  // Registered under the .emf name, but the page goes to Page.svg when the handle is released,
  // replacing the old contents.
  const int hdc = regHDCMetaFile(folder.file("Page.emf"), picture.get());
  ASSERT_NE(hdc, 0);
  EXPECT_EQ(gDCTable[static_cast<size_t>(getHDCnumber(hdc))].DCKind, kDCMetaFile);
  drLine(hdc, 0, 0, 100, 100, 0, 1, 0xFF);
  releaseHDC(hdc);
  const std::string text = testing_support::readFile(svg);
  EXPECT_EQ(text.find("old contents"), std::string::npos);
  EXPECT_NE(text.find("<svg"), std::string::npos);
  EXPECT_NE(text.find("TestPicture"), std::string::npos);
  EXPECT_NE(text.find("</svg>"), std::string::npos);

  // A folder that does not exist gives handle 0 and leaves the table empty.
  EXPECT_EQ(regHDCMetaFile(folder.file("no/such/folder/x.emf"), picture.get()), 0);
  EXPECT_EQ(gDCCount, 0);
}

TEST(Shapes, LinesRectanglesAndPenStyles) {
  TableGuard guard;
  auto picture = graphPicture(400, 300);
  const int hdc = regHDCPicture(picture.get());

  // Colours carry red in the low byte (0x0000FF draws Qt::red); a line whose ends round to one
  // pixel still plots that pixel, (200, 150).
  drLine(hdc, 50, 50, 50.01, 50.01, 0, 1, 0x0000FF);  // both ends on one pixel
  EXPECT_EQ(countPixels(picture->snapshot(), Qt::red), 1);
  EXPECT_EQ(picture->snapshot().pixelColor(200, 150), QColor(Qt::red));

  picture->Cls();
  picture->setDrawStyle(5);                     // invisible
  drLine(hdc, 10, 10, 90, 10, 7, 1, 0xFF0000);  // style 7 is not a style: the picture's applies
  EXPECT_EQ(countPixels(picture->snapshot(), Qt::blue), 0);
  drLine(hdc, 10, 10, 90, 10, 0, 1, 0xFF0000);
  EXPECT_GT(countPixels(picture->snapshot(), Qt::blue), 300);
  picture->setDrawStyle(0);

  picture->Cls();
  // After the pen come the outline colour, then the fill colour.
  flBox(hdc, 25, 25, 75, 75, 0, 1, 0x000000, 0xFFFFFF);
  flBox(hdc, 0, 0, 20, 20, 0, 1, 0x000000, 0x00FF00);
  const QImage image = picture->snapshot();
  EXPECT_EQ(image.pixelColor(100, 225), QColor(Qt::black));  // corner (25, 25)
  EXPECT_EQ(image.pixelColor(200, 150), QColor(Qt::white));  // inside
  EXPECT_EQ(image.pixelColor(40, 270), QColor(Qt::green));
  // The green box starts at x = 0, so its black outline holds the leftmost black pixel.
  EXPECT_EQ(boundsOf(image, Qt::black).left(), 0);  // the green box's outline

  // Nothing on a handle that is not registered.
  picture->Cls();
  drLine(987654, 0, 0, 100, 100, 0, 1, 0);
  drBox(987654, 0, 0, 100, 100);
  // All 400 × 300 pixels still white.
  EXPECT_EQ(countPixels(picture->snapshot(), Qt::white), 400 * 300);
}

TEST(Shapes, CircleIsRoundWhateverTheScales) {
  TableGuard guard;
  auto picture = graphPicture(400, 300);
  picture->setScaleHeight(-50);  // y units twice the size of x units in pixels
  const int hdc = regHDCPicture(picture.get());
  // Here x has 4 pixels per unit and y 6, yet the circle keeps the x radius both ways: 2 × 40 + 1
  // = 81 pixels across.
  drCircle(hdc, 50, 75, 10, 0, 1, 0x0000FF);  // radius 10 x units = 40 pixels
  const QRect bounds = boundsOf(picture->snapshot(), Qt::red);
  EXPECT_NEAR(bounds.width(), 81, 2);
  EXPECT_NEAR(bounds.height(), 81, 2);
  EXPECT_NEAR(bounds.center().x(), 200, 1);
  EXPECT_NEAR(bounds.center().y(), 150, 1);
}

TEST(Shapes, HatchLeavesTheAreaBetweenItsLines) {
  TableGuard guard;
  auto picture = graphPicture(400, 300);
  const int hdc = regHDCPicture(picture.get());
  flBox(hdc, 10, 10, 90, 90, 0, 1, 0x00FF00, 0x00FF00);
  // Style 3 draws lines rising to the right and leaves the green fill showing between them; the
  // outline is black.
  drBoxHatch(hdc, 20, 20, 80, 80, 0, 1, 0x000000, 0x0000FF, 3);
  const QImage image = picture->snapshot();
  int hatch = 0, between = 0, rising = 0;
  for (int y = 100; y < 200; ++y)
    for (int x = 120; x < 280; ++x) {
      if (image.pixelColor(x, y) == QColor(Qt::red)) {
        ++hatch;
        if (image.pixelColor(x + 1, y - 1) == QColor(Qt::red)) ++rising;  // lines rise to the right
      } else if (image.pixelColor(x, y) == QColor(Qt::green)) {
        ++between;
      }
    }
  EXPECT_GT(hatch, 1000);
  EXPECT_GT(between, 5 * hatch);
  EXPECT_GT(rising, hatch * 9 / 10);
  EXPECT_EQ(image.pixelColor(80, 240), QColor(Qt::black));  // outline corner (20, 20)
}

TEST(Shapes, ClipBoxKeepsOnlyThePartInside) {
  TableGuard guard;
  auto picture = graphPicture(400, 300);
  const int hdc = regHDCPicture(picture.get());
  // x 25..75 is pixels 100..300, so the last red column is 299.
  clipBox(hdc, 25, 0, 75, 100);
  drLine(hdc, 0, 50, 100, 50, 0, 1, 0x0000FF);
  const QRect bounds = boundsOf(picture->snapshot(), Qt::red);
  EXPECT_EQ(bounds.left(), 100);
  EXPECT_EQ(bounds.right(), 299);
  // The clip stays until the device context is released.
  releaseHDC(hdc);
  // Re-registering returns the same hdc, the picture's own hDC; the new entry has no clip, so the
  // blue line starts at pixel 0.
  regHDCPicture(picture.get());
  drLine(hdc, 0, 40, 100, 40, 0, 1, 0xFF0000);
  EXPECT_EQ(boundsOf(picture->snapshot(), Qt::blue).left(), 0);
}

TEST(TextDrawing, TextStandsBelowAndRightOfItsPointOrTurnsUpwards) {
  TableGuard guard;
  auto picture = graphPicture(400, 300);
  const int hdc = regHDCPicture(picture.get());
  // The bounds allow six pixels per character and twelve for the line at 9 points.
  drText(hdc, 50, 50, "HHHH", "ＭＳ ゴシック", 9.0, 0x0000FF);  // point at pixel (200, 150)
  QRect bounds;
  const QImage image = picture->snapshot();
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x)
      if (image.pixelColor(x, y) != QColor(Qt::white)) bounds |= QRect(x, y, 1, 1);
  ASSERT_FALSE(bounds.isNull());
  EXPECT_GE(bounds.left(), 200);
  EXPECT_LE(bounds.right(), 200 + 24);  // four cells of six pixels
  EXPECT_GE(bounds.top(), 150);
  EXPECT_LE(bounds.bottom(), 150 + 12);

  picture->Cls();
  // The last argument, 90 degrees, turns the text to run upwards from the point; the braced
  // arguments before it are left empty.
  drText(hdc, 50, 50, "HHHH", "ＭＳ ゴシック", 9.0, 0x0000FF, {}, {}, {}, {}, 90.0);
  bounds = QRect();
  const QImage turned = picture->snapshot();
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x)
      if (turned.pixelColor(x, y) != QColor(Qt::white)) bounds |= QRect(x, y, 1, 1);
  ASSERT_FALSE(bounds.isNull());
  EXPECT_LE(bounds.bottom(), 150);  // runs upwards from the point
  EXPECT_GE(bounds.top(), 150 - 24);
  EXPECT_GE(bounds.left(), 200);
  EXPECT_LE(bounds.right(), 200 + 12);
}

TEST(CanvasConversion, PixelLengthsInUserUnitsArePositive) {
  auto picture = graphPicture(400, 300);
  // 400 pixels span 100 units, so 8 pixels are 2 units; 6 of 300 pixels are also 2 units though
  // ScaleHeight is negative, and a negative pixel count still gives a positive length.
  EXPECT_DOUBLE_EQ(ConvertPixel2User_forWidth(picture.get(), 8), 2.0);
  EXPECT_DOUBLE_EQ(ConvertPixel2User_forHeight(picture.get(), 6), 2.0);
  EXPECT_DOUBLE_EQ(ConvertPixel2User_forWidth(picture.get(), -8), 2.0);
  EXPECT_DOUBLE_EQ(picture->ScaleTop(), 100);
  EXPECT_DOUBLE_EQ(picture->ScaleHeight(), -100);
  EXPECT_EQ(picture->ScaleMode(), PictureBox::kUser);
}
